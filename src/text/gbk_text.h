// GBK text operations.
//
// A Text is a byte string of GBK (code page 936) text. A byte below 0x80 is a
// one-byte character; a byte of 0x80 or above is a lead byte that pairs with
// the byte after it, whatever that byte is. A lead byte that is the last byte
// of a text forms no character and the character-aware scans stop there.
//
// Positions are 1-based byte indexes and -1 means "not found". Every search,
// replace and split scans character-aware from its start position, so a match
// never starts on the trailing byte of a double-byte character (as long as the
// start position itself is a character boundary; a scan started on a trailing
// byte stays out of step, and no operation corrects that).
//
// Lists in C++ are std::vector and therefore 0-based: element k of a list that
// the language tables call 1-based is element [k - 1] here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <span>
#include <string_view>
#include <vector>

namespace lorvex {

using Text = std::string;
using TextView = std::string_view;
using TextList = std::vector<Text>;

// A byte position or count. Signed, because -1 is "not found" and callers do
// arithmetic around the 1-based positions.
using Pos = std::ptrdiff_t;

// "As many as there are" for the count of replace and the limit of split.
inline constexpr Pos kAll = std::numeric_limits<Pos>::max();
inline constexpr Pos kNotFound = -1;

inline bool isLeadByte(unsigned char byte) { return byte >= 0x80; }

// Whether a character of the whole text starts at 0-based offset i: a byte
// below 0x80 always ends a character, and the lead bytes after it pair off
// from the first one.
inline bool startsCharacter(TextView t, std::size_t i) {
    std::size_t run = 0;
    while (run < i && isLeadByte(static_cast<unsigned char>(t[i - run - 1]))) ++run;
    return run % 2 == 0;
}

inline Pos len(TextView t) { return static_cast<Pos>(t.size()); }

template <typename... Parts>
Text concat(const Parts&... parts) {
    Text result;
    result.reserve((TextView(parts).size() + ... + 0));
    (result.append(TextView(parts)), ...);
    return result;
}

inline bool textEquals(TextView a, TextView b) { return a == b; }

// Hashes Text keys and views alike, so that a map keyed by Text (with
// std::equal_to<> as its comparison) is looked up by views, without copies.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(TextView v) const { return std::hash<TextView>{}(v); }
};

Text left(TextView t, Pos n);
Text right(TextView t, Pos n);
Text mid(TextView t, Pos p, Pos n);
TextView midView(TextView t, Pos p, Pos n);  // the same bytes, as a view into t

// find, replace and split are function objects rather than functions: a call
// with std::string arguments would otherwise also find std::find and
// std::replace by argument-dependent lookup, and those templates win.

// First occurrence of s at or after from. An empty s is found at 1 whenever
// anything is left to search, whatever from is.
inline constexpr struct FindFn {
    Pos operator()(TextView t, TextView s, Pos from = 1, bool ignoreCase = false) const;
} find;

// The occurrences of a non-empty s in t that find gives one after another,
// each search starting where the caller says, found as they are asked for:
// a text is read once, where its reader is, and no list of places is kept.
// Short s of whole characters without case are found 64 bytes at a time,
// the steps of the walk over the characters read off the high bytes.
class Occurrences {
public:
    // from: a character boundary of t, where the walk starts.
    Occurrences(TextView t, TextView s, std::size_t from = 0, bool ignoreCase = false);
    // The first occurrence at or after `least` (0-based; a character
    // boundary past the occurrence before, if any), or npos.
    std::size_t next(std::size_t least) {
        if (!byBlocks_) return searchFrom(least);
        for (;;) {
            for (; found_ != 0; found_ &= found_ - 1) {
                const std::size_t c = block_ + static_cast<std::size_t>(__builtin_ctzll(found_));
                if (c >= least) return c;
            }
            if (!nextBlock()) return TextView::npos;
        }
    }

private:
    std::size_t searchFrom(std::size_t least) const;
    bool nextBlock();
    TextView t_, s_;
    bool ignoreCase_, byBlocks_;
    std::size_t block_ = 0, nextBlock_;  // where the block of found_ and the next one start
    std::uint64_t found_ = 0;            // the places of the block that start an occurrence
    bool ended_ = false;                 // no block after this one
};

// Whether find would find one of the non-empty texts in t: one pass over
// t for all of them, where a search for each would read t once each.
bool holdsAny(TextView t, std::span<const TextView> texts);

// Every occurrence of a non-empty s, overlapping ones too, in order: what
// find gives when each search starts on the character after the last hit.
std::vector<Pos> findAll(TextView t, TextView s);

// Every occurrence of a non-empty s that find gives when each search starts
// after the last hit: where split cuts.
std::vector<Pos> findEach(TextView t, TextView s);

// Last occurrence of s that ends before position `before` (the occurrence
// lies wholly within the first before - 1 bytes). Character boundaries are
// always those of the whole text, counted from its first byte.
Pos findBack(TextView t, TextView s, Pos before = kAll, bool ignoreCase = false);

// Left-to-right, non-overlapping replacement of at most `count` occurrences
// at or after `from`; the bytes before `from` and the replacement texts are
// never scanned.
inline constexpr struct ReplaceFn {
    Text operator()(TextView t, TextView s, TextView r = {}, Pos from = 1, Pos count = kAll,
                    bool ignoreCase = false) const;
} replace;

// text = replace(text, s, r), without a copy of text when s does not occur
// in it at all, as in most texts a document's clean-ups look at.
void replaceIn(Text& text, TextView s, TextView r);

// Pieces between separators. Empty pieces at the start and between adjacent
// separators are kept; the empty piece after a final separator is not made.
// At most `max` pieces are made and the rest of the text is dropped.
inline constexpr struct SplitFn {
    TextList operator()(TextView t, TextView sep = ",", Pos max = kAll) const;
} split;

// The pieces split makes, as views into t, one after another, where a piece
// ends at an occurrence of any of the separators (which must not overlap one
// another; an empty one never ends a piece). piece(view) returns false to
// stop there.
template <typename Piece>
void forEachPiece(TextView t, std::initializer_list<TextView> separators, Piece piece) {
    std::vector<Pos> next;  // the next occurrence of each separator
    for (const TextView separator : separators) next.push_back(separator.empty() ? kNotFound : find(t, separator));
    Pos pieceStart = 1;
    while (pieceStart <= len(t)) {
        const auto nearest = std::min_element(next.begin(), next.end(), [](Pos a, Pos b) {
            return b == kNotFound || (a != kNotFound && a < b);
        });
        if (nearest == next.end() || *nearest == kNotFound) break;
        const TextView separator = separators.begin()[nearest - next.begin()];
        if (!piece(t.substr(static_cast<std::size_t>(pieceStart - 1), static_cast<std::size_t>(*nearest - pieceStart))))
            return;
        pieceStart = *nearest + len(separator);
        *nearest = find(t, separator, pieceStart);
    }
    if (pieceStart <= len(t)) piece(t.substr(static_cast<std::size_t>(pieceStart - 1)));
}

Text toLowerAscii(TextView t);
Text toUpperAscii(TextView t);

// One-byte characters to their full-width GBK forms, and back. The two are not
// inverses: "☆" and "★" come back as "*", and the full-width tilde as "~".
Text toFullWidth(TextView t);
Text toHalfWidth(TextView t);

// Leading white space, an optional sign and decimal digits, after toHalfWidth.
// No digits read as 0; a value beyond 32 bits saturates at the nearest limit.
std::int32_t toInteger(TextView t);

Text toDecimalText(std::int64_t n);

}  // namespace lorvex
