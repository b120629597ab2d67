/*
 * Works out the styles the main editor should show and sends only the bytes that differ. On each
 * tick, restyle refreshes the text copy, its own marks, the bracket index and shown_, the model of
 * the editor's styles. The tick then updates the bracket marks, markMatches records occurrences
 * for the find box, and paint layers the three sets of marks and compares the result with shown_.
 * restyle keeps shown_ and own_ as long as text_, which paint's byte comparisons rely on.
 */
#include "editor/highlighter.h"

#include "editor/editor_config.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lorvex {

namespace {

// A byte whose colour in the editor is not known: edited since the last
// tick. No style has this number, so it is always sent.
constexpr char kUnknownStyle = static_cast<char>(0xFF);

// Equal stretches shorter than this between two differing ones are sent
// along, so one edit costs one styling call.
constexpr Pos kJoinGap = 64;

// Clips to the string; a start outside it marks nothing.
void mark(std::string& styles, Pos start, Pos length, int style) {
    if (start < 0 || start >= len(styles)) return;
    std::memset(styles.data() + start, style, static_cast<std::size_t>(std::min(length, len(styles) - start)));
}

// The first byte at or after `from` where the two differ, or their length.
Pos firstDifference(const std::string& a, const std::string& b, Pos from) {
    constexpr Pos kBlock = 64;
    const Pos n = len(a);
    while (from + kBlock <= n && std::memcmp(a.data() + from, b.data() + from, kBlock) == 0) from += kBlock;
    while (from < n && a[static_cast<std::size_t>(from)] == b[static_cast<std::size_t>(from)]) ++from;
    return from;
}

}  // namespace

Highlighter::Highlighter(const std::vector<KeywordEntry>& html, const std::vector<KeywordEntry>& css,
                         const std::vector<KeywordEntry>& js)
    : keywords_{KeywordSet(html), KeywordSet(css), KeywordSet(js)} {}

void Highlighter::tick(EditorFacade& editor, bool findBoxShown, TextView findField) {
    if (editor.isComposing()) return;
    bool wordChanged = false;
    if (findBoxShown) {
        searchWord_ = findField.empty() ? editor.getTextRange(editor.selectionStart(), editor.selectionEnd())
                                        : Text(findField);
        if (highlightedWord_ != searchWord_) {
            wordChanged = true;
            highlightedWord_ = searchWord_;
        }
    }
    // A change of search word alone also restyles, which reruns the occurrence marking below.
    const bool restyled = !styledOnce_ || editor.modificationCount() != styledAtCount_ || wordChanged;
    if (restyled) restyle(editor);

    bool changed = restyled;
    const Pos caret = editor.caretPosition();
    // Bracket marks are recomputed only after a restyle or a caret move, and they force a paint
    // only when they differ from the old ones.
    if (restyled || caret != find_.lastCaretPos) {
        find_.lastCaretPos = caret;
        std::vector<BracketMark> marks = brackets_.around(text_, caret);
        changed = changed || marks != bracketMarks_;
        bracketMarks_ = std::move(marks);
    }
    if (restyled) {
        // After a restyle, occurrence marks stay only if they are marked again here, so with the
        // box hidden or the word empty, that restyle's paint drops them.
        matchesMarked_ = false;
        if (findBoxShown && !searchWord_.empty()) markMatches(editor.selectionStart());
    }
    if (changed) paint(editor);
}

// The text's own marks and the bracket index are worked out again when the
// text changed; what the editor shows is carried over outside the edited
// span.
void Highlighter::restyle(EditorFacade& editor) {
    const bool textChanged = !styledOnce_ || editor.modificationCount() != styledAtCount_;
    // The old text is kept only for the incremental restyling below.
    const Text previous = textChanged ? std::exchange(text_, editor.getText()) : Text();
    std::optional<ChangedSpan> span;
    if (textChanged) {
        span = editor.takeChangedSpan();
        const Pos n = len(text_), was = len(shown_);
        // On the first tick, or when the span is unknown and the length changed, every byte counts
        // as unknown and gets sent.
        if (!styledOnce_ || (!span && n != was)) {
            shown_.assign(text_.size(), kUnknownStyle);
        } else if (span) {
            // Old text 100 bytes, new text 103, start 40, keptTail 50: 40 bytes are carried, 13
            // are unknown, then old bytes 50 to 99 are carried.
            const Pos head = std::clamp<Pos>(span->start, 0, std::min(n, was));
            const Pos tail = std::clamp<Pos>(span->keptTail, 0, std::min(n, was) - head);
            std::string carried = shown_.substr(0, static_cast<std::size_t>(head));
            carried.append(static_cast<std::size_t>(n - head - tail), kUnknownStyle);
            carried.append(shown_, static_cast<std::size_t>(was - tail), static_cast<std::size_t>(tail));
            shown_ = std::move(carried);
        }
        brackets_ = BracketIndex(text_);
        styledAtCount_ = editor.modificationCount();
        styledOnce_ = true;
    }
    const KeywordSet& keywords = keywords_[static_cast<std::size_t>(std::clamp(language_, 0, 2))];
    // A language change or an unknown span needs the whole text styled; otherwise only the region
    // around the edit is restyled.
    if (ownLanguage_ != language_ || (textChanged && !span)) {
        own_ = languageStyles(text_, language_, keywords);
    } else if (textChanged) {
        own_ = restyledAfterEdit(previous, own_, text_, span->start, span->keptTail, language_, keywords);
    }
    ownLanguage_ = language_;
}

void Highlighter::markMatches(Pos selectionStart) {
    markedPositions_ = successiveOccurrences(text_, searchWord_);
    find_.matchCount = 0;
    find_.searchWordLength = len(searchWord_);
    matchPositions_.clear();
    for (const Pos p : markedPositions_) {
        ++find_.matchCount;
        // currentMatch keeps its old value when no occurrence starts at the selection start.
        if (p == selectionStart) find_.currentMatch = find_.matchCount;
        matchPositions_.push_back(p + 1);
    }
    matchesMarked_ = true;
    // Recording the restyled count lets markAgainIfStale tell whether these marks still match the
    // editor's text.
    markedAtCount_ = styledAtCount_;
}

void Highlighter::paint(EditorFacade& editor) {
    std::string want = own_;
    for (const BracketMark& b : bracketMarks_) mark(want, b.position, b.width, kStyleCaretBracket);
    if (matchesMarked_) {
        for (const Pos p : markedPositions_) mark(want, p, find_.searchWordLength, kStyleSearchWord);
    }
    const Pos n = len(want);
    // Differences at bytes 10 to 12 and 40 to 41 lie 27 bytes apart, under kJoinGap, so a single
    // call styles bytes 10 to 41.
    Pos start = firstDifference(want, shown_, 0);
    while (start < n) {
        Pos end, next = start;
        do {  // a differing stretch, and those that follow it closely
            end = next;
            while (end < n && want[static_cast<std::size_t>(end)] != shown_[static_cast<std::size_t>(end)]) ++end;
            next = firstDifference(want, shown_, end);
        } while (next < n && next - end < kJoinGap);
        editor.setStyles(start, TextView(want).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
        start = next;
    }
    shown_ = std::move(want);
}

}  // namespace lorvex
