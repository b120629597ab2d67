// The editor facade: every operation the program performs on its two editing
// controls (the main editor and the gutter editor).
//
// The program sees the editor in its own terms: texts are GBK bytes and every
// position, length and style range is a 0-based GBK byte offset, whatever
// the control holds internally. Positions the program's text routines return
// are 1-based, so every crossing adds or subtracts 1.
//
// Colours are 0x00BBGGRR values, the form the editing component takes.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lorvex {

using Colour = std::uint32_t;  // 0x00BBGGRR

// A control's place in its parent, in pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a text changed: its first `start` bytes and its last `keptTail`
// bytes are the bytes they were, with the styles they had.
struct ChangedSpan {
    Pos start = 0;
    Pos keptTail = 0;
    friend bool operator==(const ChangedSpan&, const ChangedSpan&) = default;
};

class EditorFacade {
public:
    virtual ~EditorFacade() = default;

    // Changes. The count grows with every insertion and deletion in the
    // document, whoever made it; work that needs the whole text asks whether
    // it grew before taking it.
    virtual std::uint64_t modificationCount() const = 0;
    // Whether an input method is composing: its uncommitted text stands in
    // the document. Every change the program makes to the text (set, replace,
    // insert, undo, redo) commits the composition first.
    virtual bool isComposing() const = 0;
    virtual void commitComposition() = 0;
    // The caret's line from its start up to the caret.
    virtual Text caretLinePrefix() const = 0;

    // Text. Get text yields the empty text for an empty document.
    virtual Text getText() const = 0;
    virtual void setText(TextView text) = 0;
    virtual void replaceSelection(TextView text) = 0;
    // The bytes from start up to end (exclusive); end < start yields "".
    virtual Text getTextRange(Pos start, Pos end) const = 0;
    // position -1 inserts at the caret; the caret stays in front of the text.
    virtual void insertText(Pos position, TextView text) = 0;
    virtual Pos length() const = 0;

    // Undo history.
    virtual void setSavePoint() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;

    // Lines, caret and selection. A negative anchor, position or line is
    // ignored (nothing is done, 0 is returned).
    virtual Pos lineCount() const = 0;
    virtual Pos firstVisibleLine() const = 0;
    virtual void setSelection(Pos anchor, Pos caret) = 0;
    virtual void goToPosition(Pos position) = 0;
    virtual Pos caretPosition() const = 0;
    virtual Pos selectionStart() const = 0;
    virtual Pos selectionEnd() const = 0;
    virtual Pos lineFromPosition(Pos position) const = 0;
    virtual Pos positionFromLine(Pos line) const = 0;
    virtual void lineScroll(Pos columns, Pos lines) = 0;

    // Margins.
    virtual void setMarginType(int margin, int type) = 0;
    virtual void setMarginWidth(int margin, int pixels) = 0;
    virtual void setMarginMask(int margin, std::uint32_t mask) = 0;
    virtual void setMarginSensitive(int margin, bool sensitive) = 0;

    // Styles. The font name is GBK text like every other text.
    virtual void styleSetFont(int style, TextView fontName) = 0;
    virtual void styleSetSize(int style, int points) = 0;
    virtual void styleSetBold(int style, bool bold) = 0;
    virtual void styleSetFore(int style, Colour colour) = 0;
    virtual void styleSetBack(int style, Colour colour) = 0;
    // Gives `length` bytes from `position` the style (styling mask 31).
    virtual void styleRange(Pos position, Pos length, int style) = 0;
    // The style of the byte at position.
    virtual int styleAt(Pos position) const = 0;

    // Lexer and folding.
    virtual void setLexer(int lexer) = 0;
    virtual void setKeywords(int keywordSet, TextView words) = 0;
    virtual void setLexerProperty(TextView key, TextView value) = 0;
    virtual void setFoldFlags(int flags) = 0;
    virtual void markerDefine(int marker, int symbol) = 0;
    virtual void markerSetFore(int marker, Colour colour) = 0;
    virtual void markerSetBack(int marker, Colour colour) = 0;

    // Control properties.
    virtual Rect controlRect() const = 0;
    virtual void setControlRect(const Rect& rect) = 0;
    virtual void setCaretLineBack(Colour colour) = 0;
    virtual bool utf8Flag() const = 0;
    virtual void setUtf8Flag(bool on) = 0;

    // The span of the text changed since the last call; none when nothing
    // changed. The first call covers the whole text.
    virtual std::optional<ChangedSpan> takeChangedSpan() = 0;
    // Gives each byte from position on the style at the same place in
    // styles (one styling call).
    virtual void setStyles(Pos position, TextView styles) = 0;
    // Makes target's text equal to this one's, copying only what changed
    // since the last call; target keeps no undo history of it.
    virtual void mirrorTextTo(EditorFacade& target) = 0;
};

}  // namespace lorvex
