// Changes the program makes while an input method is composing. The
// component holds the composing text as a tentative insertion that the next
// input method event takes back; these tests send the events a pinyin input
// method sends and check that the program's change survives them.
#include "platform/scintilla_editor.h"

#include "editor/editor_config.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <gtest/gtest.h>

#include <functional>

namespace lorvex {
namespace {

using testing::g;

void preedit(ScintillaEditor& editor, const char* utf8) {
    QInputMethodEvent event(QString::fromUtf8(utf8), {});
    QCoreApplication::sendEvent(&editor, &event);
}

void commit(ScintillaEditor& editor, const char* utf8) {
    QInputMethodEvent event;
    event.setCommitString(QString::fromUtf8(utf8));
    QCoreApplication::sendEvent(&editor, &event);
}

struct Change {
    const char* name;
    std::function<void(ScintillaEditor&)> apply;
    Text expected;  // after the change and a later composition of 好
};


// The text "ab", a composition "ni" typed at its end, then the change; then
// the user composes and commits 好. Literally the component takes the set
// text back, loses the insertion, or (undo collection off) aborts.
TEST(InputMethod, ChangesDuringACompositionSurviveTheNextInputMethodEvent) {
    const Change changes[] = {
        {"set text", [](ScintillaEditor& e) { e.setText(g("甲乙")); }, g("好甲乙")},
        {"insert", [](ScintillaEditor& e) { e.insertText(0, g("前")); }, g("前abni好")},
        {"replace selection", [](ScintillaEditor& e) { e.replaceSelection(g("丙")); }, g("abni丙好")},
        {"set text without undo",
         [](ScintillaEditor& e) {
             e.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
             e.setText(g("甲乙"));
             e.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
         },
         g("好甲乙")},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ScintillaEditor editor(kMainEditorDesign);
        editor.setText("ab");
        editor.goToPosition(2);
        preedit(editor, "n");
        preedit(editor, "ni");
        ASSERT_TRUE(editor.isComposing());
        ASSERT_EQ(editor.getText(), "abni");
        change.apply(editor);
        EXPECT_FALSE(editor.isComposing());
        preedit(editor, "h");
        preedit(editor, "hao");
        commit(editor, "好");
        EXPECT_EQ(editor.getText(), change.expected);
    }
}

TEST(InputMethod, UndoDuringACompositionUndoesTheLastChangeOnly) {
    ScintillaEditor editor(kMainEditorDesign);
    editor.setText("ab");
    editor.goToPosition(2);
    editor.replaceSelection("c");
    preedit(editor, "ni");
    editor.undo();
    commit(editor, "好");
    // The composition was committed as the typing it showed, then undone.
    EXPECT_EQ(editor.getText(), g("abc好"));
}

TEST(InputMethod, CompositionIsReportedUntilCommitted) {
    ScintillaEditor editor(kMainEditorDesign);
    EXPECT_FALSE(editor.isComposing());
    preedit(editor, "zhong");
    EXPECT_TRUE(editor.isComposing());
    commit(editor, "中");
    EXPECT_FALSE(editor.isComposing());
    EXPECT_EQ(editor.getText(), g("中"));
}

QVariant query(ScintillaEditor& editor, Qt::InputMethodQuery which) {
    QInputMethodQueryEvent event(which);
    QCoreApplication::sendEvent(&editor, &event);
    return event.value(which);
}

// An input method reads the text around the caret after every key. The
// component would give the caret's paragraph (here the whole text, which has
// no blank line) and the caret as a byte offset.
TEST(InputMethod, SurroundingTextIsTheCaretsLineWithCharacterOffsets) {
    const Text longLine = Text(6000, 'a') + g("中") + Text(6000, 'b');
    struct Case {
        const char* name;
        Text text;
        Pos anchor, caret;  // GBK offsets
        QString surrounding;
        int cursor, anchorAt;
    };
    const Case cases[] = {
        {"middle line", g("甲\r\n乙丙x丁\r\n戊"), 0, len(g("甲\r\n乙丙")), QString::fromUtf8("乙丙x丁"), 2, 0},
        {"selection within the line", g("甲\r\n乙丙x丁"), len(g("甲\r\n乙")), len(g("甲\r\n乙丙x")),
         QString::fromUtf8("乙丙x丁"), 3, 1},
        {"anchor on a later line", g("甲乙\r\n丙"), len(g("甲乙\r\n丙")), len(g("甲")), QString::fromUtf8("甲乙"), 1, 2},
        {"empty last line", g("甲\r\n"), 0, len(g("甲\r\n")), QString(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScintillaEditor editor(kMainEditorDesign);
        editor.setText(c.text);
        editor.setSelection(c.anchor, c.caret);
        EXPECT_EQ(query(editor, Qt::ImSurroundingText).toString(), c.surrounding);
        EXPECT_EQ(query(editor, Qt::ImCursorPosition).toInt(), c.cursor);
        EXPECT_EQ(query(editor, Qt::ImAnchorPosition).toInt(), c.anchorAt);
    }
    // On a very long line, a stretch around the caret, cut between
    // characters.
    ScintillaEditor editor(kMainEditorDesign);
    editor.setText(longLine);
    editor.goToPosition(6002);  // after 中
    const QString around = query(editor, Qt::ImSurroundingText).toString();
    const int cursor = query(editor, Qt::ImCursorPosition).toInt();
    EXPECT_LT(around.size(), 5000);
    EXPECT_EQ(around.mid(cursor - 2, 3), QString::fromUtf8("a中b"));
    EXPECT_TRUE(around.startsWith(u'a') && around.endsWith(u'b'));
}

TEST(EditorChanges, EveryInsertionAndDeletionCounts) {
    ScintillaEditor editor(kMainEditorDesign);
    const std::uint64_t start = editor.modificationCount();
    editor.setText("abc");
    const std::uint64_t afterSet = editor.modificationCount();
    EXPECT_GT(afterSet, start);
    editor.goToPosition(3);
    editor.SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
    EXPECT_GT(editor.modificationCount(), afterSet);
    const std::uint64_t afterDelete = editor.modificationCount();
    editor.goToPosition(0);
    editor.styleRange(0, 2, 3);
    EXPECT_EQ(editor.modificationCount(), afterDelete);
}

}  // namespace
}  // namespace lorvex
