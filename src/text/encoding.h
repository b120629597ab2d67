// Conversion between the program's GBK texts and UTF-8, the encoding of the
// file system, of the editing component and of the outside world. GB18030 is
// used on the GBK side: it agrees with GBK on every GBK character and can
// carry any Unicode character, so text typed or pasted from outside survives
// the trip.
//
// Two pairs of conversions, which differ only on bytes that form no
// character. The exact pair is for the user's text, which must come back
// byte for byte; the lossy pair may be used only where a changed stray byte
// loses nothing of the user's: file names, messages, and texts the program
// or its tests write themselves.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvex {

// Exact in both directions for any bytes: a byte that is not part of a valid
// GBK (GB18030) character is carried as the private-use character
// U+F700 + byte and turned back into that byte, so a document with stray
// bytes survives a trip through UTF-8 unchanged. The GB18030 four-byte forms
// are kept as the characters they encode. Malformed UTF-8 becomes "?".
std::string gbkToUtf8Exact(TextView gbk);
Text utf8ToGbkExact(std::string_view utf8);

// A character that is not ASCII, as the exact conversion met it: its offsets
// and byte lengths on both sides.
struct WideCharacter {
    std::uint32_t gbk;
    std::uint32_t utf8;
    std::uint8_t gbkLength;
    std::uint8_t utf8Length;
};

// The exact conversions that also list every wide character, in order.
std::string gbkToUtf8Exact(TextView gbk, std::vector<WideCharacter>& wide);
Text utf8ToGbkExact(std::string_view utf8, std::vector<WideCharacter>& wide);

// Lossy: bytes that are not valid in the source encoding are carried over one
// by one as U+FFFD (to UTF-8) or "?" (to GBK); the conversion never fails.
std::string gbkToUtf8(TextView gbk);
Text utf8ToGbk(std::string_view utf8);

}  // namespace lorvex
