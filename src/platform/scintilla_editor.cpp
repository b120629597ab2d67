#include "platform/scintilla_editor.h"

#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QMimeData>

#include <algorithm>

namespace lorvex {

namespace {

// The component's accessibility support counts the characters from the start
// of the document to the caret on every update of the view and to the change
// after every insertion and deletion: a walk of the whole of a large document
// per keystroke. While no assistive tool listens, the editors stand for Qt's
// plain accessible widget instead (Qt makes one for every widget shown).
QAccessibleInterface* plainWhileNoToolListens(const QString& className, QObject* object) {
    if (className != QLatin1String(ScintillaEditor::staticMetaObject.className()) || QAccessible::isActive()) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

}  // namespace

ScintillaEditor::ScintillaEditor(const EditorDesign& design, QWidget* parent) : QsciScintillaBase(parent) {
    [[maybe_unused]] static const bool factoryInstalled = (QAccessible::installFactory(plainWhileNoToolListens), true);
    applyDesign(design);
    // Changes are learnt from the notices that come before them; the
    // notices after them are asked for only for the component's
    // accessibility support. Styling never comes back as a modification.
    modificationMask();
    QAccessible::installActivationObserver(this);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                const long now = send(SCI_GETLENGTH);
                if (type & SC_MOD_BEFOREINSERT) noteChange(position, now - position);
                if (type & SC_MOD_BEFOREDELETE) noteChange(position, now - position - length);
            });
}

ScintillaEditor::~ScintillaEditor() { QAccessible::removeActivationObserver(this); }

void ScintillaEditor::modificationMask() {
    const long afterwards = QAccessible::isActive() ? SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT : 0;
    send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | afterwards);
}

// An assistive tool came or went: the next accessible made for the editor is
// the one that fits.
void ScintillaEditor::accessibilityActiveChanged(bool) {
    modificationMask();
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

long ScintillaEditor::send(unsigned int message, unsigned long wParam, long lParam) const {
    return SendScintilla(message, wParam, lParam);
}

long ScintillaEditor::sendText(unsigned int message, unsigned long wParam, const std::string& utf8) const {
    return SendScintilla(message, static_cast<uintptr_t>(wParam), utf8.c_str());
}

void ScintillaEditor::applyDesign(const EditorDesign& d) {
    send(SCI_SETMARGINWIDTHN, 1, 0);
    send(SCI_SETREADONLY, d.readOnly);
    send(SCI_SETUNDOCOLLECTION, d.undoHistory);
    send(SCI_SETHSCROLLBAR, (d.scrollBars & 1) != 0);
    send(SCI_SETVSCROLLBAR, (d.scrollBars & 2) != 0);
    send(SCI_SETVIEWWS, static_cast<unsigned long>(d.whitespaceVisibility));
    send(SCI_SETWHITESPACEFORE, 1, d.whitespaceFore);
    send(SCI_SETWHITESPACEBACK, 1, d.whitespaceBack);
    send(SCI_SETCURSOR, static_cast<unsigned long>(SC_CURSORNORMAL));
    send(SCI_SETEOLMODE, static_cast<unsigned long>(d.eolMode));
    send(SCI_SETVIEWEOL, d.lineEndsShown);
    send(SCI_SETSELFORE, 1, d.selectionFore);
    send(SCI_SETSELBACK, 1, d.selectionBack);
    send(SCI_SETCARETFORE, d.caretFore);
    send(SCI_SETCARETLINEVISIBLE, d.caretLineVisible);
    send(SCI_SETCARETLINEBACK, d.caretLineBack);
    send(SCI_SETCARETPERIOD, static_cast<unsigned long>(std::max(0, d.caretPeriodMs)));
    send(SCI_SETCARETWIDTH, static_cast<unsigned long>(std::clamp(d.caretWidth, 0, 3)));
    // The document is held as UTF-8 whatever the program's flag says; see
    // text/editor_encoding.h.
    send(SCI_SETCODEPAGE, SC_CP_UTF8);
    send(SCI_SETINDENTATIONGUIDES, d.indentationGuides);
    send(SCI_SETWRAPMODE, d.wrap);
}

// After edits only the span they touched is converted again; the rest of
// the document keeps its GBK form and offsets.
const EditorDocument& ScintillaEditor::document() const {
    if (documentCurrent_) return document_;
    const long length = send(SCI_GETLENGTH), was = static_cast<long>(document_.utf8.size());
    if (conversionSpan_ && conversionSpan_->start + conversionSpan_->keptTail <= std::min(length, was)) {
        const NativeSpan span = *conversionSpan_;
        spliceDocument(document_, span.start, was - span.keptTail, nativeRange(span.start, length - span.keptTail));
    } else {
        document_ = documentFromUtf8(nativeRange(0, length));
    }
    conversionSpan_.reset();
    documentCurrent_ = true;
    return document_;
}

Text ScintillaEditor::caretLinePrefix() const {
    const long caret = send(SCI_GETCURRENTPOS);
    const long start = send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(send(SCI_LINEFROMPOSITION,
                                                                              static_cast<unsigned long>(caret))));
    const auto* bytes = reinterpret_cast<const char*>(send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start),
                                                           caret - start));
    return utf8ToGbkExact(std::string_view(bytes, static_cast<std::size_t>(caret - start)));
}

// The component keeps the composing text as a tentative insertion that the
// next input method event takes back: a change made meanwhile would be taken
// back with it, or, with undo collection off, break the component's buffer.
void ScintillaEditor::inputMethodEvent(QInputMethodEvent* event) {
    preedit_ = event->commitString().isEmpty() ? event->preeditString() : QString();
    QsciScintillaBase::inputMethodEvent(event);
}

// The component answers with the caret's paragraph, found by walking its
// lines and copied whole: with no blank line that is the whole document, on
// every keystroke an input method follows; and it gives the caret as a byte
// offset where a character offset is meant. Here the surrounding text is the
// caret's line, or on a very long line a stretch of it around the caret,
// with the caret and the anchor as character offsets in it.
QVariant ScintillaEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition) {
        return QsciScintillaBase::inputMethodQuery(query);
    }
    constexpr long kReach = 2048;  // bytes either side of the caret on a long line
    const long caret = send(SCI_GETCURRENTPOS);
    const long line = send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret));
    const long start = send(SCI_POSITIONBEFORE, static_cast<unsigned long>(
                                std::max(send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)), caret - kReach) + 1));
    const long end = send(SCI_POSITIONAFTER, static_cast<unsigned long>(
                              std::min(send(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)), caret + kReach) - 1));
    const auto text = [&](long from, long to) { return QString::fromUtf8(nativeRange(from, to)); };
    if (query == Qt::ImSurroundingText) return text(start, end);
    const long at = query == Qt::ImCursorPosition ? caret : std::clamp(send(SCI_GETANCHOR), start, end);
    return static_cast<int>(text(start, at).size());
}

void ScintillaEditor::commitComposition() {
    if (!isComposing()) return;
    QGuiApplication::inputMethod()->commit();
    if (!isComposing()) return;
    QInputMethodEvent commit;
    commit.setCommitString(preedit_);
    inputMethodEvent(&commit);
    QGuiApplication::inputMethod()->reset();
}

Text ScintillaEditor::getText() const { return document().gbk; }

void ScintillaEditor::setText(TextView text) {
    commitComposition();
    EditorDocument doc = documentFromGbk(text);
    sendText(SCI_SETTEXT, 0, doc.utf8);
    // A NUL byte ends the text the control takes; then read back what it has.
    const bool complete = doc.utf8.find('\0') == std::string::npos;
    document_ = std::move(doc);
    documentCurrent_ = complete;
    conversionSpan_.reset();
}

void ScintillaEditor::replaceSelection(TextView text) {
    commitComposition();
    sendText(SCI_REPLACESEL, 0, gbkToUtf8Exact(text));
}

Text ScintillaEditor::getTextRange(Pos start, Pos end) const {
    const Text& text = document().gbk;
    start = std::clamp<Pos>(start, 0, len(text));
    end = std::clamp<Pos>(end, 0, len(text));
    if (end <= start) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

void ScintillaEditor::insertText(Pos position, TextView text) {
    commitComposition();
    const Pos at = position < 0 ? -1 : toEditor(position);
    sendText(SCI_INSERTTEXT, static_cast<unsigned long>(at), gbkToUtf8Exact(text));
}

Pos ScintillaEditor::length() const { return len(document().gbk); }

void ScintillaEditor::setSavePoint() { send(SCI_SETSAVEPOINT); }
void ScintillaEditor::undo() {
    commitComposition();
    send(SCI_UNDO);
}
void ScintillaEditor::redo() {
    commitComposition();
    send(SCI_REDO);
}
bool ScintillaEditor::canUndo() const { return send(SCI_CANUNDO) != 0; }
bool ScintillaEditor::canRedo() const { return send(SCI_CANREDO) != 0; }

Pos ScintillaEditor::lineCount() const { return send(SCI_GETLINECOUNT); }
Pos ScintillaEditor::firstVisibleLine() const { return send(SCI_GETFIRSTVISIBLELINE); }

void ScintillaEditor::setSelection(Pos anchor, Pos caret) {
    if (anchor < 0) return;
    send(SCI_SETSEL, static_cast<unsigned long>(toEditor(anchor)), static_cast<long>(toEditor(caret)));
}

void ScintillaEditor::goToPosition(Pos position) {
    if (position < 0) return;
    send(SCI_GOTOPOS, static_cast<unsigned long>(toEditor(position)));
}

Pos ScintillaEditor::caretPosition() const { return toGbk(send(SCI_GETCURRENTPOS)); }
Pos ScintillaEditor::selectionStart() const { return toGbk(send(SCI_GETSELECTIONSTART)); }
Pos ScintillaEditor::selectionEnd() const { return toGbk(send(SCI_GETSELECTIONEND)); }

Pos ScintillaEditor::lineFromPosition(Pos position) const {
    if (position < 0) return 0;
    return send(SCI_LINEFROMPOSITION, static_cast<unsigned long>(toEditor(position)));
}

Pos ScintillaEditor::positionFromLine(Pos line) const {
    if (line < 0) return 0;
    return toGbk(send(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

void ScintillaEditor::lineScroll(Pos columns, Pos lines) {
    send(SCI_LINESCROLL, static_cast<unsigned long>(columns), static_cast<long>(lines));
}

void ScintillaEditor::setMarginType(int margin, int type) {
    send(SCI_SETMARGINTYPEN, static_cast<unsigned long>(margin), type);
}
void ScintillaEditor::setMarginWidth(int margin, int pixels) {
    send(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(margin), pixels);
}
void ScintillaEditor::setMarginMask(int margin, std::uint32_t mask) {
    send(SCI_SETMARGINMASKN, static_cast<unsigned long>(margin), static_cast<long>(mask));
}
void ScintillaEditor::setMarginSensitive(int margin, bool sensitive) {
    send(SCI_SETMARGINSENSITIVEN, static_cast<unsigned long>(margin), sensitive);
}

void ScintillaEditor::styleSetFont(int style, TextView fontName) {
    const QString family = resolveFontFamily(QString::fromStdString(gbkToUtf8Exact(fontName)));
    SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(style), family.toUtf8().constData());
}
void ScintillaEditor::styleSetSize(int style, int points) {
    send(SCI_STYLESETSIZE, static_cast<unsigned long>(style), points);
}
void ScintillaEditor::styleSetBold(int style, bool bold) {
    send(SCI_STYLESETBOLD, static_cast<unsigned long>(style), bold);
}
void ScintillaEditor::styleSetFore(int style, Colour colour) {
    send(SCI_STYLESETFORE, static_cast<unsigned long>(style), static_cast<long>(colour));
}
void ScintillaEditor::styleSetBack(int style, Colour colour) {
    send(SCI_STYLESETBACK, static_cast<unsigned long>(style), static_cast<long>(colour));
}

void ScintillaEditor::styleRange(Pos position, Pos length, int style) {
    if (position < 0 || length <= 0) return;
    const Pos start = toEditor(position);
    const Pos end = toEditor(position + length);
    send(SCI_STARTSTYLING, static_cast<unsigned long>(start), kStylingMask);
    send(SCI_SETSTYLING, static_cast<unsigned long>(end - start), style);
}

int ScintillaEditor::styleAt(Pos position) const {
    if (position < 0) return 0;
    return static_cast<int>(send(SCI_GETSTYLEAT, static_cast<unsigned long>(toEditor(position))));
}

// This version of the component gives a new lexer a fresh set of properties,
// so the ones set before the lexer are given to it again.
void ScintillaEditor::setLexer(int lexer) {
    send(SCI_SETLEXER, static_cast<unsigned long>(lexer));
    for (const auto& [key, value] : lexerProperties_) SendScintilla(SCI_SETPROPERTY, key.c_str(), value.c_str());
}
void ScintillaEditor::setKeywords(int keywordSet, TextView words) {
    sendText(SCI_SETKEYWORDS, static_cast<unsigned long>(keywordSet), gbkToUtf8Exact(words));
}
void ScintillaEditor::setLexerProperty(TextView key, TextView value) {
    std::pair<std::string, std::string> property{gbkToUtf8Exact(key), gbkToUtf8Exact(value)};
    SendScintilla(SCI_SETPROPERTY, property.first.c_str(), property.second.c_str());
    std::erase_if(lexerProperties_, [&](const auto& p) { return p.first == property.first; });
    lexerProperties_.push_back(std::move(property));
}
void ScintillaEditor::setFoldFlags(int flags) { send(SCI_SETFOLDFLAGS, static_cast<unsigned long>(flags)); }
void ScintillaEditor::markerDefine(int marker, int symbol) {
    send(SCI_MARKERDEFINE, static_cast<unsigned long>(marker), symbol);
}
void ScintillaEditor::markerSetFore(int marker, Colour colour) {
    send(SCI_MARKERSETFORE, static_cast<unsigned long>(marker), static_cast<long>(colour));
}
void ScintillaEditor::markerSetBack(int marker, Colour colour) {
    send(SCI_MARKERSETBACK, static_cast<unsigned long>(marker), static_cast<long>(colour));
}

Rect ScintillaEditor::controlRect() const {
    const QRect g = geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}
void ScintillaEditor::setControlRect(const Rect& r) { setGeometry(r.left, r.top, r.width, r.height); }
void ScintillaEditor::setCaretLineBack(Colour colour) { send(SCI_SETCARETLINEBACK, colour); }

// The flag is kept for the program to read and toggle; the control keeps
// showing characters, since it always holds UTF-8.
bool ScintillaEditor::utf8Flag() const { return utf8Flag_; }
void ScintillaEditor::setUtf8Flag(bool on) { utf8Flag_ = on; }

void ScintillaEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->ignore(); else QsciScintillaBase::dragEnterEvent(event);
}

void ScintillaEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->ignore(); else QsciScintillaBase::dragMoveEvent(event);
}

void ScintillaEditor::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasUrls()) event->ignore(); else QsciScintillaBase::dropEvent(event);
}

// Every span grows to hold the change; the kept tail is counted from the
// end, so later changes before it leave it valid.
void ScintillaEditor::noteChange(long position, long tail) {
    documentCurrent_ = false;
    ++modifications_;
    for (std::optional<NativeSpan>* span : {&stylingSpan_, &mirrorSpan_, &conversionSpan_}) {
        *span = *span ? NativeSpan{std::min((*span)->start, position), std::min((*span)->keptTail, tail)}
                      : NativeSpan{position, tail};
    }
}

std::optional<ChangedSpan> ScintillaEditor::takeChangedSpan() {
    if (!stylingSpan_) return std::nullopt;
    const NativeSpan native = *stylingSpan_;
    stylingSpan_.reset();
    const Pos gbkLength = len(document().gbk);
    const Pos start = toGbk(native.start);
    return ChangedSpan{start, gbkLength - toGbk(send(SCI_GETLENGTH) - native.keptTail)};
}

void ScintillaEditor::setStyles(Pos position, TextView styles) {
    if (position < 0 || styles.empty()) return;
    const std::string native = document().map.toEditorStyles(position, styles);
    send(SCI_STARTSTYLING, static_cast<unsigned long>(toEditor(position)), kStylingMask);
    SendScintilla(SCI_SETSTYLINGEX, static_cast<uintptr_t>(native.size()), native.data());
}

// The bytes without moving the component's gap (a copy of the whole text
// would move it to the end).
std::string ScintillaEditor::nativeRange(long start, long end) const {
    if (end <= start) return {};
    const auto* bytes = reinterpret_cast<const char*>(send(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    return std::string(bytes, static_cast<std::size_t>(end - start));
}

// Both controls hold the same UTF-8 text, so the changed span is copied as
// the control's own bytes, without a trip through GBK.
void ScintillaEditor::mirrorTextTo(EditorFacade& target) {
    auto* other = dynamic_cast<ScintillaEditor*>(&target);
    if (!other) {
        target.setText(getText());
        mirrorSpan_.reset();
        return;
    }
    if (!mirrorSpan_) return;
    const NativeSpan span = *mirrorSpan_;
    mirrorSpan_.reset();
    const long length = send(SCI_GETLENGTH), otherLength = other->send(SCI_GETLENGTH);
    const bool fits = span.start + span.keptTail <= std::min(length, otherLength);
    const long from = fits ? span.start : 0, keptTail = fits ? span.keptTail : 0;
    const std::string replacement = nativeRange(from, length - keptTail);
    other->send(SCI_SETTARGETRANGE, static_cast<unsigned long>(from), otherLength - keptTail);
    other->SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(replacement.size()), replacement.c_str());
}

QString resolveFontFamily(const QString& wanted) {
    if (QFontDatabase::hasFamily(wanted)) return wanted;
    // Song-style fonts first, then CJK fonts whose Latin letters are half as
    // wide as their characters, as in the Song fonts of Chinese systems.
    static const char* const fallbacks[] = {"SimSun", "NSimSun", "Noto Sans Mono CJK SC", "Noto Serif CJK SC",
                                            "Noto Sans CJK SC", "WenQuanYi Zen Hei Mono"};
    for (const char* family : fallbacks) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) return QString::fromLatin1(family);
    }
    return wanted;
}

}  // namespace lorvex
