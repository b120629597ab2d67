/*
 * Tests FindReplace, which steps through occurrences of a search word, replaces them and reports
 * the count, using the find state a Highlighter keeps. It also tests findBoxLayout's rectangles
 * for the find box. The fixture sets the highlighter to CSS, fills the editor with three
 * occurrences of the word, and marks them once through tick. The tests then check four rules:
 * stepping stops at the ends, occurrences are marked again after edits before a button acts,
 * replacement applies only when the selection is the word, and replaceAll with nothing to replace
 * leaves the editor untouched.
 */
#include "editor/find_replace.h"

#include "editor/fake_editor.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::FakeEditor;
using testing::g;

class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.setLanguage(kLanguageCss);
        editor.setText(text);
        editor.goToPosition(len(text));  // no occurrence at the selection: the first number stays 0
        // The occurrences are marked only here; the tests that edit afterwards check that the
        // buttons mark them again.
        h.tick(editor, true, word);
    }
    Text selected() const { return editor.getTextRange(editor.selectionStart(), editor.selectionEnd()); }

    const Text word = g("甲");
    const Text text = g("甲a甲b甲");  // occurrences at 0, 3 and 6
    Highlighter h{{}, {}, {}};
    FindReplace find{h};
    FakeEditor editor;
};

TEST_F(FindReplaceTest, NextAndPreviousStopAtTheEnds) {
    EXPECT_EQ(h.findState().matchCount, 3);
    find.previous(editor, word);  // from 0: the first
    EXPECT_EQ(editor.selectionStart(), 0);
    // Two presses reach the third occurrence; the other two show that next stops there rather than
    // wrapping.
    for (int i = 0; i < 4; ++i) find.next(editor, word);
    EXPECT_EQ(h.findState().currentMatch, 3);
    EXPECT_EQ(editor.selectionStart(), 6);
    // The selection runs from 6 to 8, so the word takes two bytes of editor text.
    EXPECT_EQ(editor.selectionEnd(), 8);
    // The caption ends with the current and total counts, here 3 of 3.
    EXPECT_EQ(find.caption(), g("寻找替换文本操作框（3／3）"));
}

TEST(FindReplaceEmpty, NextWithoutOccurrencesSelectsNothing) {
    Highlighter h({}, {}, {});
    FindReplace find(h);
    FakeEditor editor;
    editor.setText("abc");
    editor.goToPosition(1);
    h.tick(editor, true, "x");
    // With no occurrences, next leaves the caret and the empty selection where they were.
    find.next(editor, "x");
    EXPECT_EQ(h.findState().currentMatch, 0);
    EXPECT_EQ(editor.selectionStart(), 1);
    EXPECT_EQ(editor.selectionEnd(), 1);
}

TEST_F(FindReplaceTest, ReplaceAndMoveDownSelectsTheShiftedNextOccurrence) {
    find.next(editor, word);
    // The two-byte word at 0 becomes three bytes, so the next occurrence moves from 3 to 4, which
    // is where the selection lands; false moves downwards.
    find.replaceAndMove(editor, word, "xyz", false);
    EXPECT_EQ(editor.getText(), "xyza" + g("甲b甲"));
    EXPECT_EQ(selected(), word);
    EXPECT_EQ(editor.selectionStart(), 4);
    EXPECT_EQ(h.findState().matchCount, 2);
    // After the replacement, two occurrences remain, and highlightedWord is empty.
    EXPECT_EQ(h.highlightedWord(), "");
}

TEST_F(FindReplaceTest, ReplaceAndMoveUpOnTheFirstStaysAtOne) {
    find.next(editor, word);
    // Upwards from the first occurrence there is no earlier one, so the new first occurrence is
    // selected and counted as 1.
    find.replaceAndMove(editor, word, "", true);
    EXPECT_EQ(editor.getText(), "a" + g("甲b甲"));
    EXPECT_EQ(h.findState().currentMatch, 1);
    EXPECT_EQ(selected(), word);
}

// A selection that is not the search word is not replaced.
TEST_F(FindReplaceTest, ReplaceAndMoveLeavesOtherSelectionsAlone) {
    find.next(editor, word);
    editor.setSelection(2, 3);  // "a"
    // The selection is not the word, so nothing is replaced and the text stays as the fixture set
    // it.
    find.replaceAndMove(editor, word, "Q", false);
    EXPECT_EQ(editor.getText(), text);
}

// Typing after the marking: the occurrences are marked again before a
// button acts, so it never selects a stale place.
TEST_F(FindReplaceTest, ActsOnOccurrencesMarkedAgainAfterAnEdit) {
    // The two inserted bytes shift the first occurrence from 0 to 2; next must find it there
    // rather than at the stale 0.
    editor.insertText(0, "zz");
    find.next(editor, word);
    EXPECT_EQ(editor.selectionStart(), 2);
    EXPECT_EQ(selected(), word);
}

TEST_F(FindReplaceTest, ReplaceAllTakesTheWordAtTheClick) {
    editor.insertText(0, "z");  // the marking is stale now
    // The insertion made the marked positions stale, yet every occurrence is removed, leaving
    // "zab".
    find.replaceAll(editor, word, "");
    EXPECT_EQ(editor.getText(), "zab");
    EXPECT_EQ(h.findState().matchCount, 0);
    const std::uint64_t count = editor.modificationCount();
    // With nothing to replace, the editor must not be touched, so modificationCount stays the
    // same.
    find.replaceAll(editor, word, "");  // nothing left: no change, no undo step
    EXPECT_EQ(editor.modificationCount(), count);
}

TEST(FindBoxLayout, FollowsTheBoxSizeAndClampsAtZero) {
    // The expected rectangles for a box 225 wide and 104 high.
    const FindBoxLayout l = findBoxLayout(225, 104);
    EXPECT_EQ(l.findField, (Rect{44, 11, 181, 30}));
    EXPECT_EQ(l.replaceField, (Rect{44, 41, 181, 30}));
    EXPECT_EQ(l.replaceLabel, (Rect{2, 41, 42, 11}));
    EXPECT_EQ(l.next, (Rect{132, 72, 48, 16}));
    EXPECT_EQ(l.replaceAll, (Rect{92, 72, 40, 16}));
    EXPECT_EQ(l.previous, (Rect{44, 72, 48, 16}));
    EXPECT_EQ(l.replaceUp, (Rect{56, 88, 56, 16}));
    EXPECT_EQ(l.replaceDown, (Rect{112, 88, 56, 16}));
    const FindBoxLayout tiny = findBoxLayout(3, 10);
    // A box smaller than the fixed margins gives zero-sized fields rather than negative ones,
    // though a position can still go below zero.
    EXPECT_EQ(tiny.findField.width, 0);
    EXPECT_EQ(tiny.findField.height, 0);
    EXPECT_EQ(tiny.previous.left, -66);  // 1.5 - 68, truncated towards zero
}

}  // namespace
}  // namespace lorvex
