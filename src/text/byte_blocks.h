// Blocks of 64 bytes looked at in one go: bit masks of the bytes that are a
// given byte, an ASCII byte in a range or a high byte, and of the places a
// walk over the characters steps on. The walks over whole texts use them to
// pass the bytes that need nothing done one block at a time.
#pragma once

#include "text/gbk_text.h"
#include "text/read_ahead.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvex {

// A set bit for each byte of the 64 from `block` on that is a given byte, an
// ASCII byte in a range, or a high byte.
#if defined(__SSE2__)
template <typename Lanes>
std::uint64_t bitsOfBlock(const char* block, Lanes lanes) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        bits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(lanes(bytes)))} << (16 * k);
    }
    return bits;
}
inline std::uint64_t bytesEqual(const char* block, char c) {
    return bitsOfBlock(block, [c](__m128i bytes) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); });
}
inline std::uint64_t asciiInRange(const char* block, char low, char high) {
    return bitsOfBlock(block, [low, high](__m128i bytes) {
        return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1))),
                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(high + 1))));
    });
}
inline std::uint64_t highBytes(const char* block) {
    return bitsOfBlock(block, [](__m128i bytes) { return bytes; });
}
#else
template <typename Is>
std::uint64_t bitsOfBlock(const char* block, Is is) {
    std::uint64_t bits = 0;
    for (int k = 0; k < 64; ++k) bits |= std::uint64_t{is(static_cast<unsigned char>(block[k]))} << k;
    return bits;
}
inline std::uint64_t bytesEqual(const char* block, char c) {
    return bitsOfBlock(block, [c](unsigned char b) { return b == static_cast<unsigned char>(c); });
}
inline std::uint64_t asciiInRange(const char* block, char low, char high) {
    return bitsOfBlock(block, [low, high](unsigned char b) { return b >= low && b <= high; });
}
inline std::uint64_t highBytes(const char* block) { return bitsOfBlock(block, isLeadByte); }
#endif

// Copies count bytes sixteen at a time: it may read and write up to fifteen
// bytes past them, which the caller has room for.
inline void copyInBlocks(char* to, const char* from, std::size_t count) {
#if defined(__SSE2__)
    for (std::size_t k = 0; k < count; k += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
#else
    std::memmove(to, from, count);
#endif
}

// The places of a block of 64 bytes that starts on a boundary where a walk
// over the characters steps, from the bits of its high bytes: high bytes
// pair up from the start of each run of them, a lead byte taking the byte
// after it along, so the bytes at odd distances from a run's start trail,
// up to the byte after the run. An addition clears the runs that start at
// even places (the carry runs through each of them), which tells them from
// those that start at odd ones.
inline std::uint64_t characterStarts(std::uint64_t high) {
    constexpr std::uint64_t kEven = 0x5555555555555555u, kOdd = ~kEven;
    const std::uint64_t runStarts = high & ~(high << 1);
    const std::uint64_t evenRuns = high & ~(high + (runStarts & kEven)), oddRuns = high & ~evenRuns;
    return ~(((evenRuns | evenRuns << 1) & kOdd) | ((oddRuns | oddRuns << 1) & kEven));
}

// Whether the last of the 64 bytes of a block that starts on a boundary
// leads a character, from the run of high bytes it ends: the run starts on
// a boundary (after an ASCII byte, or as the whole block, of even length),
// so its last byte leads when the run is of odd length.
inline bool endsInLead(std::uint64_t high) { return std::countl_one(high) % 2 == 1; }

// endsInLead for the block of 64 bytes from `block` on, from its last
// sixteen bytes alone unless all of them are high.
inline bool blockEndsInLead(const char* block) {
#if defined(__SSE2__)
    const auto last = static_cast<std::uint16_t>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48))));
    if (last != 0xFFFF) return std::countl_one(last) % 2 == 1;
#endif
    return endsInLead(highBytes(block));
}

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
    for (; at + 64 <= text.size(); at += 64 + walkBlock(text.data() + at, at, 64)) readAhead(text, at);
    if (at >= text.size()) return;
    char padded[64] = {};
    std::memcpy(padded, text.data() + at, text.size() - at);
    walkBlock(padded, at, text.size() - at);
}

}  // namespace lorvex
