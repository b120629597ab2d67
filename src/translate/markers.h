// The texts the translators mark their work with, in one list, and the swap
// that keeps the same texts written by a user from being taken for markers.
//
// Chinese text uses these symbols every day: ○ as a zero, □ and ◇ as check
// boxes, ★☆ in ratings, ▽ for drop-downs, △ for warnings. At the entry of a
// translator each marker text in the user's text is swapped for a character
// of GBK's first user-defined area that stands for it, and at the exit
// swapped back. The swap is one to one: a user's character of that area is
// kept apart by an escape character before it. No key or value of the data
// tables holds such a character, so they keep their markers' meaning and
// never match the user's symbols.
#pragma once

#include "text/gbk_literals.h"
#include "text/gbk_text.h"

#include <array>
#include <optional>

namespace lorvex {

// Every text that either translator gives a meaning of its own. Entry k is
// swapped for the code kMarkerCodeLead, kFirstMarkerCode + k.
inline constexpr std::array<TextView, 13> kTranslatorMarkers = {
    gbk::kLetterMark,           // ★ around letter runs; the half-width pass makes it "*"
    gbk::kWordMark,             // △ around translated words
    gbk::kHeldBlockMark,        // ▽ held script blocks, tags and style blocks
    gbk::kStyleTailMark,        // ○ held style-attribute tails
    gbk::kQuotedValueMark,      // ◇ held quoted values
    gbk::kSlotMark,             // □ held selectors and verbatim spans
    gbk::kWhiteStar,            // ☆ outside parts of a page; the half-width pass makes it "*"
    gbk::kHoldMarker,           // 牙但操是尖 hides an unmatched opening delimiter
    gbk::kCaretMarker,          // ‖︴ carries the caret through a translation
    gbk::kOpenTitleGuard,       // II前书名号II carries a literal 《
    gbk::kCloseTitleGuard,      // II后书名号II carries a literal 》
    gbk::kScriptBodySeparator,  // </scoooript> ends each script body
    gbk::kLiteralSlot,          // ◆ numbers a held script literal or name
};

// The codes: lead byte AA, trailing bytes from A1 (the escape) on.
inline constexpr unsigned char kMarkerCodeLead = 0xAA;
inline constexpr unsigned char kEscapeCode = 0xA1;
inline constexpr unsigned char kFirstMarkerCode = 0xA2;

// Most texts hold no marker and get no caret: their escaped text is the
// input itself, and no copy of it is made. The input must outlive this.
struct EscapedText {
    TextView text() const { return copied ? TextView(copy) : input; }
    // Gives back the copy's buffer once the text has been read.
    void release() { Text().swap(copy); }

    TextView input;        // the input without the held-back byte
    Text copy;             // the escaped text, when it differs from input
    bool copied = false;
    bool swapped = false;  // whether anything was swapped or escaped
    Text heldBack;         // a lone lead byte that ended the text, or nothing
};

// The user's text as a translator takes it: every marker text swapped for
// its code, every code character the user wrote escaped, and, when a caret
// is given (a 0-based byte offset, moved back to the start of a character
// it would split, or before a lone lead byte that ends the text), the caret
// marker put in there. That caret marker is the only one in the result.
// A lone lead byte at the end (half a character, as in a cut file) is held
// back: it would pair with whatever a translator appends to the text.
EscapedText escapeMarkers(TextView text, std::optional<Pos> caret = std::nullopt);

struct UnescapedText {
    Text text;
    Pos caret = -2;  // 0-based position of the first caret marker, -2 when none
};

// A translator's result in the user's terms again: the caret marker found
// and every one removed, the codes swapped back for the texts they stand
// for, the held-back byte put back at the end. `input` is what
// escapeMarkers made of the input (its text is not read): without swaps
// only the caret marker is looked for.
UnescapedText unescapeMarkers(Text translated, const EscapedText& input);

}  // namespace lorvex
