/*
 * Tests for the gutter that follows the main editor, the per-digit margin width, caret line
 * colouring and the mark commands, each driven through FakeEditor.
 */
#include "editor/gutter.h"

#include "editor/caret_line.h"
#include "editor/fake_editor.h"
#include "editor/mark_commands.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::FakeEditor;
using testing::g;

TEST(Gutter, MarginGrowsWithTheDigitsAndTheMainEditorMoves) {
    FakeEditor mainEditor, gutter;
    gutter.rect = {0, 24, 472, 416};
    Gutter sync;
    mainEditor.setText(Text(8, '\n'));  // 9 lines
    sync.tick(mainEditor, gutter);
    EXPECT_EQ(gutter.getText(), mainEditor.getText());
    EXPECT_EQ(gutter.lineNumberMarginWidth, 10);
    // The main editor starts 13 pixels past the margin and loses as much width, so its right edge
    // stays at 472: 10 + 13 = 23 and 472 - 23 = 449.
    EXPECT_EQ(mainEditor.rect, (Rect{23, 24, 449, 416}));
    mainEditor.insertText(0, "\n");  // 10 lines
    sync.tick(mainEditor, gutter);
    // Ten lines need two digits, so the margin doubles and the main editor moves 10 pixels further
    // right.
    EXPECT_EQ(gutter.lineNumberMarginWidth, 20);
    EXPECT_EQ(mainEditor.rect, (Rect{33, 24, 439, 416}));
}

TEST(Gutter, ScrollsWithTheMainEditor) {
    FakeEditor mainEditor, gutter;
    Gutter sync;
    mainEditor.firstVisible = 7;
    gutter.firstVisible = 2;
    sync.tick(mainEditor, gutter);
    EXPECT_EQ(gutter.firstVisible, 7);
}

TEST(LineNumberMargin, TenPixelsPerDigit) {
    EXPECT_EQ(lineNumberMarginWidth(1), 10);
    EXPECT_EQ(lineNumberMarginWidth(9), 10);
    EXPECT_EQ(lineNumberMarginWidth(10), 20);
    EXPECT_EQ(lineNumberMarginWidth(100000), 60);
}

TEST(CaretLine, SetOnlyWhenTheColourChanges) {
    FakeEditor editor;
    CaretLine line;
    // Repeating one colour must reach the editor only once.
    for (int i = 0; i < 3; ++i) line.tick(editor, 0xC0C0C0);
    EXPECT_EQ(editor.caretLineSets, 1);
    line.tick(editor, 0x808080);
    EXPECT_EQ(editor.caretLineSets, 2);
    EXPECT_EQ(editor.caretLineBack, 0x808080u);
}

struct MarkCase {
    Mark mark;
    const char* inserted;
    Pos caretAfter;  // from the insertion point
};

TEST(MarkCommands, InsertAtTheCaretAndMoveIntoTheMarks) {
    const MarkCase cases[] = {
        {Mark::BookTitlePairs, "《》《》", 2}, {Mark::BookTitle, "《》", 2}, {Mark::Quotes, "\"\"", 1}, {Mark::Dot, ".", 1},
    };
    for (const MarkCase& c : cases) {
        FakeEditor editor;
        editor.setText(g("中文"));
        editor.setSelection(0, 2);  // caret after 中, 中 selected
        insertMark(editor, c.mark);
        EXPECT_EQ(editor.getText(), g("中") + g(c.inserted) + g("文")) << c.inserted;
        // caretAfter counts GBK bytes, two per 《 or 》, so 2 puts the caret after the first 《.
        EXPECT_EQ(editor.caretPosition(), 2 + c.caretAfter) << c.inserted;
        EXPECT_EQ(editor.selectionStart(), editor.selectionEnd()) << c.inserted;
    }
}

}  // namespace
}  // namespace lorvex
