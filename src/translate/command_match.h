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

// What the sweeps over one table look up again and again, worked out once
// when the vocabulary is prepared: which fragments are equal (many commands
// share "（", "）｛" or a whole first word), whether every fragment ends on a
// character boundary, and the longest first fragment.
struct CommandIndex {
    explicit CommandIndex(const CommandTable& table);
    std::vector<std::size_t> copyOf;   // per fragment, the slot shared by it and its equal ones
    std::size_t distinctFragments = 0;
    bool wellFormed = true;            // fragments end on character boundaries
    std::size_t longestFirstFragment = 0;
};

// Remembers, per fragment of a table, the first occurrence found at or after
// some position, and the stretch before it known to hold none, so that the
// many candidates of one sweep do not search the same stretch again. Good
// while the text stays as it is and every search starts on a character
// boundary of one scan from the text's start; the sweep clears it when the
// text changes and turns it off when a search could start out of step.
class FragmentCache {
public:
    FragmentCache(const CommandTable& table, const CommandIndex& index);
    void clear();
    void setEnabled(bool enabled) { enabled_ = enabled && index_.wellFormed; }
    bool enabled() const { return enabled_; }
    // find(first limit bytes of w, fragment `index` of the table, from).
    Pos find(TextView w, Pos index, Pos from, Pos limit);

private:
    struct Known {
        Pos from = kAll;       // no occurrence in from .. at - 1
        Pos at = kNotFound;    // the first one at or after from, or none ...
        Pos to = 0;            // ... that lies within the first `to` bytes
    };
    const CommandTable& table_;
    const CommandIndex& index_;
    std::vector<Known> known_;  // per slot of the index
    bool enabled_ = true;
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
                                          Pos limit, FragmentCache* cache = nullptr);

// Whether some entry of the table (the outer one included) matches wholly
// inside the span of outer, its first fragment after outer's first fragment:
// then the inner match goes first and the outer one waits.
// Entries flagged (nonzero) in `absent` are known to have no first fragment
// in w and are passed over.
bool holdsInnerMatch(TextView w, const CommandTable& table, const CommandMatch& outer,
                     FragmentCache* cache = nullptr, const std::vector<char>* absent = nullptr);

}  // namespace lorvex
