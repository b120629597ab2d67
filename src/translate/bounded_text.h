// Replacement with a ceiling on the result's length, for the rewriting passes
// whose tables could otherwise make the working text grow without end.
#pragma once

#include "text/gbk_text.h"

#include <optional>

namespace lorvex {

// Number of non-overlapping occurrences of s, scanning as replace does.
Pos countOccurrences(TextView t, TextView s);

// replace(t, s, r), or nothing when a growing replacement would leave the
// result longer than maxLength. A replacement that does not grow the text is
// never refused.
std::optional<Text> replaceWithin(TextView t, TextView s, TextView r, Pos maxLength);

}  // namespace lorvex
