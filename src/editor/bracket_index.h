// The brackets that enclose the caret, for "（" "）" and "(" ")" each.
//
// Forward from the caret, the k-th opening bracket is paired with the k-th
// closing one while the opening one comes first; the first closing bracket
// left without a partner is marked. Backward over the bytes before the
// caret the same is done towards the start, and the first opening bracket
// left without a partner is marked. In terms of a running count (opening
// +1, closing -1), forward marks the first closing bracket at which the
// count from the caret falls below zero, and backward the nearest opening
// bracket before the caret below which the count falls under its value at
// the caret.
//
// The index is built in one pass per text; a caret move then costs a
// binary search and a look-up.
#pragma once

#include "text/gbk_text.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace lorvex {

struct BracketMark {
    Pos position;  // 0-based
    Pos width;
    friend bool operator==(const BracketMark&, const BracketMark&) = default;
};

class BracketIndex {
public:
    BracketIndex() = default;
    explicit BracketIndex(TextView text);

    // The marks for a caret at 0-based offset `caret` in the text the index
    // was built from: full-width forward and backward, then ASCII forward
    // and backward, each when found.
    std::vector<BracketMark> around(TextView text, Pos caret) const;

private:
    struct Kind {
        TextView open, close;
        std::vector<Pos> tokens;          // positions of both brackets, in text order
        std::vector<std::int32_t> level;  // level[i]: the running count before token i; one more entry at the end
        std::vector<std::int32_t> nextLower, previousLower;  // over level's indexes; -1 for none
        bool isOpen(std::size_t token) const { return level[token + 1] > level[token]; }
    };
    // From the kind's brackets in text order, each with whether it opens.
    static Kind build(const std::vector<std::pair<Pos, bool>>& tokens, TextView open, TextView close);
    static void forward(const Kind& k, TextView text, Pos caret, std::vector<BracketMark>& marks);
    static void backward(const Kind& k, Pos caret, std::vector<BracketMark>& marks);

    std::array<Kind, 2> kinds_;
};

}  // namespace lorvex
