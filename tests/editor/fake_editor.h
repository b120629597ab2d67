// An editor facade over a plain byte string, with a style byte per text
// byte, for testing the editor behaviours without a control. Edits keep the
// styles of the bytes they do not touch and give inserted bytes style 0, as
// the component does.
#pragma once

#include "editor/editor_facade.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace lorvex::testing {

// Public fields and counters let tests read what the code under test did, while the text,
// selection, modification count and changed span change only through the facade calls.
class FakeEditor : public EditorFacade {
public:
    // edit keeps this the same length as the text, so styleAt and the styling calls index it by
    // text position.
    std::string styles;  // one per text byte
    int stylingCalls = 0;
    // stylingCalls and styledBytes grow only on styleRange or setStyles calls that are not
    // rejected.
    Pos styledBytes = 0;
    // isComposing reports this flag and commitComposition clears it; tests set it directly.
    bool composing = false;

    Text getText() const override { return text_; }
    void setText(TextView text) override {
        // Counts as a delete plus an insert, so replacing "xy" with "abc" raises modificationCount
        // by 2.
        edit(0, len(text_), text);
        anchor_ = caret_ = 0;
    }
    void replaceSelection(TextView text) override {
        const Pos s = selectionStart(), e = selectionEnd();
        edit(s, e - s, text);
        anchor_ = caret_ = s + len(text);
    }
    Text getTextRange(Pos start, Pos end) const override {
        // Both ends are clamped into the text, and a reversed or empty range gives empty text
        // rather than throwing.
        start = std::clamp<Pos>(start, 0, len(text_));
        end = std::clamp<Pos>(end, 0, len(text_));
        return end <= start ? Text() : text_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }
    void insertText(Pos position, TextView text) override {
        // A negative position inserts at the caret; a position past the end appends.
        const Pos at = position < 0 ? caret_ : std::min(position, len(text_));
        // The caret moves on only when it lies after the insertion point. For example, a caret at
        // 3 with "zz" inserted at 0 ends at 5, while a caret at the insertion point stays put.
        const Pos caret = caret_ > at ? caret_ + len(text) : caret_;
        edit(at, 0, text);
        anchor_ = caret_ = caret;
    }
    Pos length() const override { return len(text_); }

    void setSavePoint() override { ++savePoints; }
    void undo() override {}
    void redo() override {}
    bool canUndo() const override { return false; }
    bool canRedo() const override { return false; }

    // Counts newlines plus one, so empty text has one line.
    Pos lineCount() const override { return 1 + static_cast<Pos>(std::count(text_.begin(), text_.end(), '\n')); }
    Pos firstVisibleLine() const override { return firstVisible; }
    void setSelection(Pos anchor, Pos caret) override {
        // A negative anchor leaves the selection unchanged.
        if (anchor < 0) return;
        anchor_ = std::clamp<Pos>(anchor, 0, len(text_));
        caret_ = std::clamp<Pos>(caret, 0, len(text_));
    }
    void goToPosition(Pos position) override {
        if (position >= 0) anchor_ = caret_ = std::min(position, len(text_));
    }
    Pos caretPosition() const override { return caret_; }
    Pos selectionStart() const override { return std::min(anchor_, caret_); }
    Pos selectionEnd() const override { return std::max(anchor_, caret_); }
    Pos lineFromPosition(Pos) const override { return 0; }
    Pos positionFromLine(Pos) const override { return 0; }
    void lineScroll(Pos, Pos lines) override { firstVisible += lines; }

    void setMarginType(int, int) override {}
    // Only margin 1's width is recorded, in lineNumberMarginWidth.
    void setMarginWidth(int margin, int pixels) override { if (margin == 1) lineNumberMarginWidth = pixels; }
    void setMarginMask(int, std::uint32_t) override {}
    void setMarginSensitive(int, bool) override {}

    void styleSetFont(int, TextView) override {}
    void styleSetSize(int, int) override {}
    void styleSetBold(int, bool) override {}
    void styleSetFore(int, Colour) override {}
    void styleSetBack(int, Colour) override {}
    void styleRange(Pos position, Pos length, int style) override {
        // Negative, empty or out-of-range requests are ignored and not counted; a range running
        // past the end is cut at the end.
        if (position < 0 || length <= 0 || position >= len(styles)) return;
        std::fill_n(styles.begin() + position, std::min(length, len(styles) - position), static_cast<char>(style));
        ++stylingCalls;
        styledBytes += length;
    }
    void setStyles(Pos position, TextView s) override {
        // Unlike styleRange, this throws when the styles would run past the end of the text, so a
        // test notices such a write.
        if (position < 0 || position + len(s) > len(styles)) throw std::out_of_range("setStyles past the end");
        std::copy(s.begin(), s.end(), styles.begin() + position);
        ++stylingCalls;
        styledBytes += len(s);
    }
    int styleAt(Pos position) const override {
        // Positions outside the text read as style 0.
        return position >= 0 && position < len(styles) ? static_cast<unsigned char>(styles[static_cast<std::size_t>(position)]) : 0;
    }

    void setLexer(int) override {}
    void setKeywords(int, TextView) override {}
    void setLexerProperty(TextView, TextView) override {}
    void setFoldFlags(int) override {}
    void markerDefine(int, int) override {}
    void markerSetFore(int, Colour) override {}
    void markerSetBack(int, Colour) override {}

    Rect controlRect() const override { return rect; }
    void setControlRect(const Rect& r) override { rect = r; }
    void setCaretLineBack(Colour colour) override {
        caretLineBack = colour;
        ++caretLineSets;
    }
    bool utf8Flag() const override { return false; }
    void setUtf8Flag(bool) override {}

    std::uint64_t modificationCount() const override { return count_; }
    bool isComposing() const override { return composing; }
    void commitComposition() override { composing = false; }
    // Returns everything from the start of the text up to the caret.
    Text caretLinePrefix() const override { return text_.substr(0, static_cast<std::size_t>(caret_)); }
    std::optional<ChangedSpan> takeChangedSpan() override {
        // The span is handed out once and then cleared, so the next call sees only edits made
        // after this one.
        std::optional<ChangedSpan> span = span_;
        span_.reset();
        return span;
    }
    // Copies only the text into the target, through the target's own setText.
    void mirrorTextTo(EditorFacade& target) override { target.setText(text_); }

    Pos firstVisible = 0;
    int lineNumberMarginWidth = 0;
    Rect rect;
    Colour caretLineBack = 0;
    int caretLineSets = 0;
    int savePoints = 0;

private:
    // Replaces `removed` bytes at `at`; counts a delete and an insert as the
    // component does.
    void edit(Pos at, Pos removed, TextView inserted) {
        // The bytes after the replaced range, counted before the edit: the part of the old text's
        // end that stays intact.
        const Pos tailBefore = len(text_) - at - removed;
        const auto from = static_cast<std::size_t>(at);
        text_.erase(from, static_cast<std::size_t>(removed));
        text_.insert(from, inserted);
        styles.erase(from, static_cast<std::size_t>(removed));
        // Inserted bytes get style 0, while untouched bytes keep their styles and shift along with
        // their text.
        styles.insert(from, inserted.size(), '\0');
        // Adds one for a removal and one for an insertion, so a replacement counts 2 and an edit
        // that changes nothing counts 0.
        count_ += (removed > 0) + !inserted.empty();
        // An edit that changes nothing leaves any pending span as it was.
        if (removed == 0 && inserted.empty()) return;
        ChangedSpan span{at, tailBefore};
        // A pending span widens to cover both edits by taking the smaller start and the smaller
        // kept tail. In "abcdef", inserting at 4 gives {4, 2}; deleting one byte at 1 in the new
        // text gives {1, 5}, so the merged span is {1, 2}.
        if (span_) span = {std::min(span_->start, at), std::min(span_->keptTail, tailBefore)};
        span_ = span;
    }

    Text text_;
    Pos anchor_ = 0, caret_ = 0;
    std::uint64_t count_ = 0;
    std::optional<ChangedSpan> span_;
};

}  // namespace lorvex::testing
