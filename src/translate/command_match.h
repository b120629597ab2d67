// Matching the multi-fragment commands of a command table: each fragment is
// found at its first occurrence after the previous one, so gaps are as short
// as possible and may be empty.
#pragma once

#include "langdata/language_data.h"

#include <optional>

namespace lorvex {

// Where the fragments of one match stand (1-based starts, in order).
struct CommandMatch {
    std::vector<Pos> starts;
    std::vector<Pos> lengths;
    Pos begin() const { return starts.front(); }
    Pos end() const { return starts.back() + lengths.back(); }  // one past the last byte
};

// Fragment k (0-based) of multi-fragment entry e.
TextView commandFragment(const CommandTable& table, Pos entry, Pos k);

// An entry with an empty fragment never matches: the empty text is found
// everywhere, so such a match would have no extent and the sweeps no end.
bool isMatchable(const CommandTable& table, Pos entry);

// The match of entry whose first fragment stands at firstAt, with every
// fragment lying within the first limit bytes of w; nothing when a fragment
// is missing there.
std::optional<CommandMatch> completeMatch(TextView w, const CommandTable& table, Pos entry, Pos firstAt,
                                          Pos limit);

// Whether some entry of the table (the outer one included) matches wholly
// inside the span of outer, its first fragment after outer's first fragment:
// then the inner match goes first and the outer one waits.
bool holdsInnerMatch(TextView w, const CommandTable& table, const CommandMatch& outer);

}  // namespace lorvex
