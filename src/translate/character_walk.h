// Where the characters of a GBK text begin, walking from its first byte: the
// fast translation paths check with these that the texts they splice keep
// the character boundaries of the text around them.
#pragma once

#include "text/byte_blocks.h"
#include "text/gbk_text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Calls visit(i), in order, for every place i of text that a walk over its
// characters steps on and where stops(block) (the bits of the 64 bytes from
// block on) has a bit set: one pass of 64 bytes at a time, the last ones
// copied into a block padded with ASCII.
template <typename Stops, typename Visit>
void forEachStop(TextView text, Stops stops, Visit visit) {
    const auto walkBlock = [&](const char* block, std::size_t at, std::size_t size) {
        const std::uint64_t high = highBytes(block), starts = characterStarts(high);
        std::uint64_t found = stops(block) & starts;
        if (size < 64) found &= (std::uint64_t{1} << size) - 1;
        for (; found != 0; found &= found - 1) visit(at + static_cast<std::size_t>(__builtin_ctzll(found)));
        return (high & starts) >> 63;  // a lead byte at the end takes the first byte of the next block
    };
    std::size_t at = 0;
    for (; at + 64 <= text.size(); at += 64 + walkBlock(text.data() + at, at, 64)) {}
    if (at >= text.size()) return;
    char padded[64] = {};
    std::memcpy(padded, text.data() + at, text.size() - at);
    walkBlock(padded, at, text.size() - at);
}

}  // namespace lorvex
