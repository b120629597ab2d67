// Where the characters of a GBK text begin, walking from its first byte: the
// fast translation paths check with these that the texts they splice keep
// the character boundaries of the text around them.
#pragma once

#include "text/byte_blocks.h"
#include "text/gbk_text.h"

#include <cstddef>

namespace lorvex {

// Whether a walk over the characters of text from its start steps on offset
// (a lead byte takes the byte after it along, also a last lead byte); false
// for an offset past the end.
inline bool onCharacterBoundary(TextView text, std::size_t offset) {
    if (offset > text.size()) return false;
    std::size_t i = 0;
    while (i < offset) i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i == offset;
}

// Whether text ends where a character ends (no lead byte without partner).
inline bool endsOnCharacter(TextView text) { return onCharacterBoundary(text, text.size()); }

}  // namespace lorvex
