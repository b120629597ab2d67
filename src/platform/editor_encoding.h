// The editing component draws only UTF-8, while the program's texts are GBK
// bytes. A document is therefore held as UTF-8 in the control and converted
// at the facade, together with a map between GBK byte offsets and the
// control's UTF-8 byte offsets.
//
// The conversion is exact in both directions for any bytes: a byte that is
// not part of a valid GBK (GB18030) character is carried as the private-use
// character U+F700 + byte and turned back into that byte, so a document with
// stray bytes survives a trip through the editor unchanged. The GB18030
// four-byte forms are kept as the characters they encode.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvex {

// Offsets between the two forms of one document. Only characters that are
// not ASCII are recorded, so a mostly ASCII document costs little; lookups
// are binary searches.
class OffsetMap {
public:
    // A GBK offset inside a character maps to the start of that character.
    // Negative offsets pass through unchanged (they mean "none" or "caret").
    Pos toEditor(Pos gbkOffset) const;
    Pos toGbk(Pos editorOffset) const;

    // A wide character: its offsets and byte lengths on both sides.
    struct Unit {
        std::uint32_t gbk;
        std::uint32_t utf8;
        std::uint8_t gbkLength;
        std::uint8_t utf8Length;
    };
    void add(const Unit& unit) { units_.push_back(unit); }

private:
    std::vector<Unit> units_;
};

// One document in both forms.
struct EditorDocument {
    Text gbk;
    std::string utf8;
    OffsetMap map;
};

EditorDocument documentFromGbk(TextView gbk);
EditorDocument documentFromUtf8(std::string_view utf8);

// The plain conversions, for texts whose offsets are not needed.
std::string editorTextFromGbk(TextView gbk);
Text gbkFromEditorText(std::string_view utf8);

}  // namespace lorvex
