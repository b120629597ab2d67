// The keyword highlighting of the main editor, run by the highlight timer.
//
// Each tick it brings the editor's colours up to date:
// - when the text changed (the editor's modification count moved) or the
//   search word changed, the text's own marks are worked out again
//   (keyword_styles.h) along with the bracket index;
// - the brackets that enclose the caret are marked (bracket_index.h), and
//   marks left from an earlier caret position go back to their colours;
// - while the find box is shown and the search word is not empty, every
//   occurrence of the search word is marked and counted again after each
//   restyling, and its positions recorded for the find box.
// Later marks win: the text's own marks, then brackets, then occurrences.
//
// Only the bytes whose colour differs from what the editor shows are sent,
// so a keystroke restyles the edited place and a caret move a few brackets.
// While an input method's composition stands in the document the tick does
// nothing: the composing text is not the user's text yet, and the tick after
// the commit sees the whole change.
#pragma once

#include "editor/bracket_index.h"
#include "editor/editor_facade.h"
#include "editor/keyword_styles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvex {

// What the last marking run found, shared with the find box.
struct FindState {
    Pos lastCaretPos = 0;      // caret offset at the last bracket marking
    Pos matchCount = 0;        // occurrences found by the last marking run
    Pos currentMatch = 0;      // 1-based ordinal of the occurrence at the selection start
    Pos searchWordLength = 0;  // byte length of the word of the last marking run
};

class Highlighter {
public:
    Highlighter(const std::vector<KeywordEntry>& html, const std::vector<KeywordEntry>& css,
                const std::vector<KeywordEntry>& js);

    // 0 html, 1 css, 2 javascript; shows at the next restyling.
    void setLanguage(int language) { language_ = language; }
    int language() const { return language_; }

    // One tick. findField is the find box's field; it is read only while the
    // box is shown.
    void tick(EditorFacade& editor, bool findBoxShown, TextView findField);

    // Makes the next tick mark the search word again.
    void forgetHighlightedWord() { highlightedWord_.clear(); }

    const Text& searchWord() const { return searchWord_; }
    const Text& highlightedWord() const { return highlightedWord_; }
    FindState& findState() { return find_; }
    // 1-based positions of the marked occurrences, in text order.
    std::vector<Pos>& matchPositions() { return matchPositions_; }
    // Whether the editor's text changed since the occurrences were marked.
    bool textChangedSinceMarking(const EditorFacade& editor) const {
        return editor.modificationCount() != markedAtCount_;
    }

private:
    void restyle(EditorFacade& editor);
    void markMatches(Pos selectionStart);
    void paint(EditorFacade& editor);

    std::array<KeywordSet, 3> keywords_;
    int language_ = 0;
    int ownLanguage_ = -1;  // the language own_ was worked out in

    std::uint64_t styledAtCount_ = 0;
    bool styledOnce_ = false;
    Text text_;           // the text as of the last restyling
    std::string own_;     // its own marks, one style per byte
    std::string shown_;   // what the editor shows, as far as we know; kUnknownStyle where not
    BracketIndex brackets_;
    std::vector<BracketMark> bracketMarks_;
    bool matchesMarked_ = false;
    std::vector<Pos> markedPositions_;  // 0-based, as marked
    std::uint64_t markedAtCount_ = 0;

    Text searchWord_;
    Text highlightedWord_;
    FindState find_;
    std::vector<Pos> matchPositions_;
};

}  // namespace lorvex
