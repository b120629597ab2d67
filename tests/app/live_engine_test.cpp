// The live loop in the real window, offscreen: typing becomes English in the
// preview page file, F3 shows the English in the editor, F2 turns it back.
#include "app/main_window.h"

#include "engine/engine.h"
#include "platform/scintilla_editor.h"
#include "support/test_support.h"
#include "translate/to_chinese.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace lorvex {
namespace {

using testing::g;

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Types text as a user does: ASCII on the keyboard, every other character
// through an input method (composed, then committed).
void type(QWidget* widget, const char* utf8) {
    for (const QChar c : QString::fromUtf8(utf8)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QInputMethodEvent compose(QStringLiteral("zi"), {});
        QCoreApplication::sendEvent(widget, &compose);
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(widget, &commit);
    }
}

class LiveEngine : public ::testing::Test {
protected:
    LiveEngine() {
        dir.installFixture();
        app.dataDir = dir.path();
        onMainWindowCreated(app, window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        editor().setFocus();
    }
    ScintillaEditor& editor() { return *window.controls().mainEditor; }

    testing::ScratchDir dir;
    AppState app;
    MainWindow window{app};
};

TEST_F(LiveEngine, TypingReachesThePreviewPageAndF3AndF2TurnTheTextOverAndBack) {
    const Text page = g("《块》你好《。块》");
    type(&editor(), "《块》你好《。块》");
    ASSERT_EQ(editor().getText(), page);

    const Text english = translateDocument(page, DocumentKind::WebPage, *app.vocabulary).english;
    ASSERT_NE(english, page);
    const auto previewPage = dir.path() / "lorvex-preview.html";
    EXPECT_TRUE(QTest::qWaitFor([&] { return contentOf(previewPage) == english; }, 5000))
        << "preview page holds: " << contentOf(previewPage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.controls().statusParts[0]->text().isEmpty(); }, 2000));
    bool isNumber = false;
    window.controls().statusParts[0]->text().toInt(&isNumber);
    EXPECT_TRUE(isNumber) << "the status bar shows the run's milliseconds";

    // F3 right after typing one more character: the English is that of the
    // text as it is now, never an older one.
    editor().goToPosition(len(g("《块》你好")));
    type(&editor(), "呀");
    QTest::keyClick(&editor(), Qt::Key_F3);
    const Text typed = g("《块》你好呀《。块》");
    const DocumentTranslation rendering =
        translateDocument(typed, DocumentKind::WebPage, *app.vocabulary, len(g("《块》你好呀")));
    EXPECT_EQ(editor().getText(), rendering.english);
    EXPECT_EQ(editor().caretPosition(), rendering.publishedCaret);

    // F2: back to Chinese keywords, the caret where it was in the English.
    const ChineseTranslation chinese =
        translateToChinese(rendering.english, *app.vocabulary, editor().caretPosition());
    QTest::keyClick(&editor(), Qt::Key_F2);
    EXPECT_EQ(editor().getText(), chinese.chinese);
    EXPECT_EQ(editor().caretPosition(), chinese.caret);
    EXPECT_NE(editor().getText(), rendering.english) << "the fixture's dictionary turns div into Chinese";

    // F2 is one undo step.
    editor().undo();
    EXPECT_EQ(editor().getText(), rendering.english);
}

TEST_F(LiveEngine, UndoAndRedoButtonsFollowTheHistory) {
    const auto& buttons = window.controls().toolButtons;
    QTest::keyClicks(&editor(), QStringLiteral("ab"));
    QTest::qWait(10);
    EXPECT_TRUE(buttons[2]->isEnabled());
    buttons[2]->trigger();
    buttons[2]->trigger();
    EXPECT_EQ(editor().getText(), "");
    EXPECT_FALSE(buttons[2]->isEnabled()) << "nothing left to undo";
    EXPECT_TRUE(buttons[3]->isEnabled());
    QTest::keyClicks(&editor(), QStringLiteral("c"));
    QTest::qWait(10);
    EXPECT_TRUE(buttons[2]->isEnabled()) << "a new edit can be undone again";
    EXPECT_FALSE(buttons[3]->isEnabled());
}

}  // namespace
}  // namespace lorvex
