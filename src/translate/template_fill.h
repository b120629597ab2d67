// Turning one match of a multi-fragment command into English: the gaps
// between its fragments, the gap substitution triples of the command, and
// the template with its gap markers ".N." filled.
#pragma once

#include "translate/command_match.h"

namespace lorvex {

// Gap k is the text between fragment k and fragment k + 1, cut by the
// positions found while matching, so any text between them comes through.
TextList cutGaps(TextView w, const CommandMatch& match);

// Applies the extras of entry in groups of three (gap number, sought text,
// replacement; the last two may name gaps as "{{*{N}*}}"). A triple whose gap
// number has no gap is skipped; a remainder of one or two extras is ignored.
// False when a gap would grow beyond maxLength.
bool applyGapSubstitutions(TextList& gaps, const CommandTable& table, Pos entry, Pos maxLength);

// The template with every ".N." (N from 1 to the number of gaps) replaced by
// gap N in one pass, so gap text is never scanned for markers; other markers
// stay. Nothing when the result would be longer than maxLength.
std::optional<Text> fillTemplate(TextView templateText, const TextList& gaps, Pos maxLength);

}  // namespace lorvex
