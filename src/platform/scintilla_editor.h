// The editor facade on QScintilla.
//
// The control holds the document as UTF-8 (the only multi-byte encoding the
// component can draw); every text and offset crosses the facade through
// text/editor_encoding.h. The GBK form of the document and its offset map are kept
// and rebuilt lazily after the document changes, so a run of facade calls
// between two edits converts the document once.
#pragma once

#include "editor/editor_config.h"
#include "editor/editor_facade.h"
#include "text/editor_encoding.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>

#include <string>
#include <utility>
#include <vector>

namespace lorvex {

class ScintillaEditor : public QsciScintillaBase, public EditorFacade, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    ScintillaEditor(const EditorDesign& design, QWidget* parent = nullptr);
    ~ScintillaEditor() override;

    std::uint64_t modificationCount() const override { return modifications_; }
    bool isComposing() const override { return !preedit_.isEmpty(); }
    Text caretLinePrefix() const override;
    // Ends an input method's composition: the platform's input method is
    // asked to commit it, and if it does not (no input method, or the focus
    // is elsewhere) the text it showed is committed here.
    void commitComposition() override;

    Text getText() const override;
    void setText(TextView text) override;
    void replaceSelection(TextView text) override;
    Text getTextRange(Pos start, Pos end) const override;
    void insertText(Pos position, TextView text) override;
    Pos length() const override;

    void setSavePoint() override;
    void undo() override;
    void redo() override;
    bool canUndo() const override;
    bool canRedo() const override;

    Pos lineCount() const override;
    Pos firstVisibleLine() const override;
    void setSelection(Pos anchor, Pos caret) override;
    void goToPosition(Pos position) override;
    Pos caretPosition() const override;
    Pos selectionStart() const override;
    Pos selectionEnd() const override;
    Pos lineFromPosition(Pos position) const override;
    Pos positionFromLine(Pos line) const override;
    void lineScroll(Pos columns, Pos lines) override;

    void setMarginType(int margin, int type) override;
    void setMarginWidth(int margin, int pixels) override;
    void setMarginMask(int margin, std::uint32_t mask) override;
    void setMarginSensitive(int margin, bool sensitive) override;

    void styleSetFont(int style, TextView fontName) override;
    void styleSetSize(int style, int points) override;
    void styleSetBold(int style, bool bold) override;
    void styleSetFore(int style, Colour colour) override;
    void styleSetBack(int style, Colour colour) override;
    void styleRange(Pos position, Pos length, int style) override;
    int styleAt(Pos position) const override;

    void setLexer(int lexer) override;
    void setKeywords(int keywordSet, TextView words) override;
    void setLexerProperty(TextView key, TextView value) override;
    void setFoldFlags(int flags) override;
    void markerDefine(int marker, int symbol) override;
    void markerSetFore(int marker, Colour colour) override;
    void markerSetBack(int marker, Colour colour) override;

    Rect controlRect() const override;
    void setControlRect(const Rect& rect) override;
    void setCaretLineBack(Colour colour) override;
    bool utf8Flag() const override;
    void setUtf8Flag(bool on) override;

    std::optional<ChangedSpan> takeChangedSpan() override;
    void setStyles(Pos position, TextView styles) override;
    void mirrorTextTo(EditorFacade& target) override;

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Dropped files are for the window, not text to insert: the editor lets
    // them pass to its parent.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    long sendText(unsigned int message, unsigned long wParam, const std::string& utf8) const;
    void applyDesign(const EditorDesign& design);
    const EditorDocument& document() const;
    Pos toEditor(Pos gbkOffset) const { return document().map.toEditor(gbkOffset); }
    Pos toGbk(Pos editorOffset) const { return document().map.toGbk(editorOffset); }

    std::uint64_t modifications_ = 0;
    QString preedit_;  // an input method's uncommitted text, shown in the document
    // A changed span in the control's own offsets.
    struct NativeSpan {
        long start;
        long keptTail;
    };
    // A change about to be made at position, leaving keptTail bytes after it.
    void noteChange(long position, long keptTail);
    void modificationMask();
    void accessibilityActiveChanged(bool active) override;
    std::string nativeRange(long start, long end) const;

    // Since the last styling look and the last mirror; at first the whole
    // text.
    std::optional<NativeSpan> stylingSpan_{NativeSpan{0, 0}};
    std::optional<NativeSpan> mirrorSpan_{NativeSpan{0, 0}};
    mutable std::optional<NativeSpan> conversionSpan_;  // since document_ was last brought up to date
    mutable EditorDocument document_;
    mutable bool documentCurrent_ = true;  // an empty control, an empty document
    bool utf8Flag_ = false;
    std::vector<std::pair<std::string, std::string>> lexerProperties_;
};

// The installed font that stands in for a font name the program asks for:
// the font itself if installed, else a CJK font that draws the same text.
QString resolveFontFamily(const QString& wanted);

}  // namespace lorvex
