/*
 * Runs the find box's commands on the main editor over the occurrence list and FindState the
 * highlighter keeps. Next and previous move the current ordinal and select its recorded
 * occurrence, while replace-and-move also edits that list itself. Commands that read the list call
 * markAgainIfStale first. Replacing commands clear the highlighted word so that the next tick
 * marks the occurrences afresh.
 */
#include "editor/find_replace.h"

#include <algorithm>
#include <cmath>

namespace lorvex {

// Ticks as if the box were shown, so the search word is reread and, if that tick restyles, the
// occurrences are counted again from the selection start.
void FindReplace::markAgainIfStale(EditorFacade& editor, TextView findField) {
    if (highlighter_.textChangedSinceMarking(editor)) highlighter_.tick(editor, true, findField);
}

void FindReplace::select(EditorFacade& editor, Pos position) {
    // Recorded positions are 1-based: position 5 with a 3-byte word selects bytes 4 to 7.
    const Pos start = position - 1;
    editor.setSelection(start, start + highlighter_.findState().searchWordLength);
}

void FindReplace::step(EditorFacade& editor, TextView findField, Pos by) {
    markAgainIfStale(editor, findField);
    FindState& f = highlighter_.findState();
    // Clamped with no wrap: at 4 of 4, next stays at 4 and reselects it. With no matches, min
    // yields 0 and nothing is selected.
    f.currentMatch = std::min(std::max<Pos>(f.currentMatch + by, 1), f.matchCount);
    if (f.currentMatch >= 1) select(editor, highlighter_.matchPositions()[static_cast<std::size_t>(f.currentMatch - 1)]);
}

void FindReplace::next(EditorFacade& editor, TextView findField) { step(editor, findField, 1); }
void FindReplace::previous(EditorFacade& editor, TextView findField) { step(editor, findField, -1); }

void FindReplace::replaceAll(EditorFacade& editor, TextView findField, TextView replacement) {
    const Text word = findField.empty() ? editor.getTextRange(editor.selectionStart(), editor.selectionEnd())
                                        : Text(findField);
    const Text text = editor.getText();
    const Text changed = word.empty() ? text : replace(text, word, replacement);
    if (changed != text) editor.setText(changed);
    highlighter_.forgetHighlightedWord();
    highlighter_.findState().matchCount = 0;
}

void FindReplace::replaceAndMove(EditorFacade& editor, TextView findField, TextView replacement, bool towardsStart) {
    markAgainIfStale(editor, findField);
    FindState& f = highlighter_.findState();
    std::vector<Pos>& positions = highlighter_.matchPositions();
    // The replaced occurrence leaves the list, so the same ordinal now names the one after it, and
    // towardsStart steps back to the one before. For example, [3,10,20] at ordinal 2 becomes
    // [3,20]: down selects 20, up selects 3.
    if (f.currentMatch >= 1 && f.currentMatch <= std::ssize(positions)) {
        positions.erase(positions.begin() + (f.currentMatch - 1));
        --f.matchCount;
    }
    if (towardsStart) --f.currentMatch;
    const Text word = highlighter_.searchWord();
    highlighter_.forgetHighlightedWord();

    const Pos s = editor.selectionStart(), e = editor.selectionEnd();
    Pos shift = 0;
    if (s != e && editor.getTextRange(s, e) == word) {
        editor.replaceSelection(replacement);
        shift = len(replacement) - (e - s);
    }
    f.currentMatch = std::min(std::max<Pos>(f.currentMatch, 1), f.matchCount);
    if (f.currentMatch < 1) return;
    const Pos recorded = positions[static_cast<std::size_t>(f.currentMatch - 1)];
    // Occurrences starting at or after the replaced end move by the length change: replacing 2
    // bytes with 3 turns 21 into 22.
    select(editor, recorded > e ? recorded + shift : recorded);
}

Text FindReplace::caption() const {
    const FindState& f = highlighter_.findState();
    // 寻找替换文本操作框（ n ／ m ）
    return concat("\xD1\xB0\xD5\xD2\xCC\xE6\xBB\xBB\xCE\xC4\xB1\xBE\xB2\xD9\xD7\xF7\xBF\xF2\xA3\xA8",
                  toDecimalText(f.currentMatch), "\xA3\xAF", toDecimalText(f.matchCount), "\xA3\xA9");
}

FindBoxLayout findBoxLayout(int width, int height) {
    const auto at = [](double v) { return std::max(0, static_cast<int>(std::trunc(v))); };
    // Fields take the width right of the 44-pixel label column and half of what is left of the
    // height after 43 pixels: width 300 and height 143 give 256 by 50.
    const int fieldWidth = at(width - 44), fieldHeight = at((height - 43) / 2.0);
    const int buttons = static_cast<int>(std::trunc(height - 32.0)), replaceButtons = static_cast<int>(std::trunc(height - 16.0));
    const auto left = [&](int offset) { return static_cast<int>(std::trunc(width / 2.0 + offset)); };
    return {
        .findLabel = {2, 11, 42, 11},
        .findField = {44, 11, fieldWidth, fieldHeight},
        .replaceLabel = {2, fieldHeight + 11, 42, 11},
        .replaceField = {44, fieldHeight + 11, fieldWidth, fieldHeight},
        .previous = {left(-68), buttons, 48, 16},
        .replaceAll = {left(-20), buttons, 40, 16},
        .next = {left(20), buttons, 48, 16},
        .replaceUp = {left(-56), replaceButtons, 56, 16},
        .replaceDown = {left(0), replaceButtons, 56, 16},
    };
}

}  // namespace lorvex
