// The editing component draws only UTF-8, while the program's texts are GBK
// bytes. A document is therefore held as UTF-8 in the control and converted
// at the facade by the exact conversion of encoding.h, together with a map
// between GBK byte offsets and the control's UTF-8 byte offsets.
#pragma once

#include "text/encoding.h"
#include "text/gbk_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace lorvex {

// Offsets between the two forms of one document. Only characters that are
// not ASCII are recorded, so a mostly ASCII document costs little; lookups
// are binary searches.
class OffsetMap {
public:
    OffsetMap() = default;
    explicit OffsetMap(std::vector<WideCharacter> wide) : wide_(std::move(wide)) {}

    // A GBK offset inside a character maps to the start of that character.
    // Negative offsets pass through unchanged (they mean "none" or "caret").
    Pos toEditor(Pos gbkOffset) const;
    Pos toGbk(Pos editorOffset) const;

    // The control's styles for the GBK bytes from gbkStart on, one style per
    // GBK byte, starting at toEditor(gbkStart): every character that has a
    // byte in range is styled whole, with the style of its first byte in
    // range.
    std::string toEditorStyles(Pos gbkStart, std::string_view gbkStyles) const;

    // The map after the control's bytes [editorStart, editorEnd), GBK bytes
    // [gbkStart, gbkEnd), were replaced by a text whose own wide characters
    // are `middle` (offsets from its start) and whose lengths are
    // editorLength and gbkLength.
    void splice(Pos editorStart, Pos editorEnd, Pos gbkStart, Pos gbkEnd, const std::vector<WideCharacter>& middle,
                Pos editorLength, Pos gbkLength);

private:
    std::vector<WideCharacter> wide_;  // in offset order
};

// One document in both forms.
struct EditorDocument {
    Text gbk;
    std::string utf8;
    OffsetMap map;
};

EditorDocument documentFromGbk(TextView gbk);

// The document after the control's bytes [start, end) were replaced by
// `replacement` (all on character boundaries): only the replacement is
// converted, the rest is carried over.
void spliceDocument(EditorDocument& doc, Pos start, Pos end, std::string_view replacement);
EditorDocument documentFromUtf8(std::string_view utf8);

}  // namespace lorvex
