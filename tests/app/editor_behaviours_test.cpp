// The editor behaviours in the real window, driven by keys, an input
// method's events and the find box's buttons, with the window's own timers.
#include "app/find_box.h"
#include "app/main_window.h"
#include "platform/scintilla_editor.h"
#include "support/test_support.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace lorvex {
namespace {

using testing::g;

// Runs the event loop until cond holds, for at most two seconds.
bool eventually(const std::function<bool()>& cond) {
    for (int waited = 0; waited < 2000; waited += 10) {
        if (cond()) return true;
        QTest::qWait(10);
    }
    return cond();
}

// Types text as key presses carrying their characters (Chinese ones too, as
// a keyboard layout without an input method would send them).
void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const int key = c == u'\r' ? Qt::Key_Return : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, c == u'\r' ? QString() : QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString());
        QApplication::sendEvent(widget, &release);
    }
}

class EditorBehaviours : public ::testing::Test {
protected:
    EditorBehaviours() {
        dir.installFixture();  // html keywords: 1 超链接, 2 块, 1 段落 ...
        app.dataDir = dir.path();
        onMainWindowCreated(app, window);
        window.show();
        QApplication::setActiveWindow(&window);
        editor().setFocus();
    }
    ScintillaEditor& editor() { return *window.controls().mainEditor; }
    ScintillaEditor& gutter() { return *window.controls().gutterEditor; }
    // The style of the character at a GBK offset.
    int styleAt(Pos p) { return editor().styleAt(p); }

    testing::ScratchDir dir;
    AppState app;
    MainWindow window{app};
};

TEST_F(EditorBehaviours, KeywordsTakeTheirColoursAsYouType) {
    type(&editor(), QStringLiteral("《段落》(x)"));
    const Text text = g("《段落》(x)");
    ASSERT_EQ(editor().getText(), text);
    EXPECT_TRUE(eventually([&] { return styleAt(2) == 5 && styleAt(4) == 5; })) << styleAt(2);
    EXPECT_EQ(styleAt(0), 5);  // the delimiters
    EXPECT_EQ(styleAt(6), 5);
    // The caret after ")" marks nothing; moved inside, the brackets.
    EXPECT_EQ(styleAt(8), 1);
    QTest::keyClick(&editor(), Qt::Key_Left);
    QTest::keyClick(&editor(), Qt::Key_Left);
    EXPECT_TRUE(eventually([&] { return styleAt(8) == 3 && styleAt(10) == 3; }));
}

// Nothing reads the control's modified state: every update sets the save
// point again.
TEST_F(EditorBehaviours, UpdatesSetTheSavePoint) {
    type(&editor(), QStringLiteral("x"));
    EXPECT_TRUE(eventually([&] { return editor().SendScintilla(QsciScintillaBase::SCI_GETMODIFY) == 0; }));
    EXPECT_TRUE(editor().canUndo());
}

// Pinyin composition: the composing text stands in the document while the
// timers run; the committed word takes its colour.
TEST_F(EditorBehaviours, InputMethodCompositionIsColouredAfterTheCommit) {
    type(&editor(), QStringLiteral("《》"));
    QTest::keyClick(&editor(), Qt::Key_Left);
    QInputMethodEvent preedit(QStringLiteral("duan"), {});
    QApplication::sendEvent(&editor(), &preedit);
    QTest::qWait(450);  // highlight, gutter and caret ticks over the composition
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("段落"));
    QApplication::sendEvent(&editor(), &commit);
    EXPECT_EQ(editor().getText(), g("《段落》"));
    EXPECT_TRUE(eventually([&] { return styleAt(2) == 5 && styleAt(4) == 5; }));
    EXPECT_TRUE(eventually([&] { return gutter().getText() == editor().getText(); }));
}

TEST_F(EditorBehaviours, GutterNumbersStayLevelWithTheText) {
    for (int i = 0; i < 60; ++i) type(&editor(), QStringLiteral("第行 line\r"));
    QTest::keyClick(&editor(), Qt::Key_PageDown);
    EXPECT_TRUE(eventually([&] { return gutter().getText() == editor().getText(); }));
    EXPECT_TRUE(eventually([&] { return gutter().firstVisibleLine() == editor().firstVisibleLine(); }));
    EXPECT_GT(editor().firstVisibleLine(), 0);
    const long mainHeight = editor().SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
    EXPECT_EQ(gutter().SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0), mainHeight);
    EXPECT_FALSE(gutter().SendScintilla(QsciScintillaBase::SCI_CANUNDO));
    EXPECT_EQ(window.controls().mainEditor->x(), gutter().x() + 20 + 13);  // 61 lines: two digits
}

TEST_F(EditorBehaviours, FindBoxMarksStepsAndReplaces) {
    editor().setText(g("甲乙甲乙甲"));
    editor().goToPosition(10);
    window.controls().toolButtons[5]->trigger();
    FindBox& box = *window.controls().findBox;
    ASSERT_TRUE(box.isVisible());
    box.findField()->setText(QStringLiteral("甲"));
    EXPECT_TRUE(eventually([&] { return styleAt(0) == 9 && styleAt(4) == 9 && styleAt(8) == 9; }));
    EXPECT_EQ(styleAt(2), 1);
    EXPECT_TRUE(eventually([&] { return box.title() == QStringLiteral("寻找替换文本操作框（0／3）"); }))
        << box.title().toStdString();
    emit box.nextClicked();
    emit box.nextClicked();
    EXPECT_EQ(editor().selectionStart(), 4);
    box.replaceField()->setText(QStringLiteral("丙"));
    emit box.replaceDownClicked();
    EXPECT_EQ(editor().getText(), g("甲乙丙乙甲"));
    EXPECT_EQ(editor().selectionStart(), 8);
    emit box.replaceAllClicked();
    EXPECT_EQ(editor().getText(), g("丙乙丙乙丙"));
    editor().undo();
    EXPECT_EQ(editor().getText(), g("甲乙丙乙甲")) << "replace all is one undo step";
}

}  // namespace
}  // namespace lorvex
