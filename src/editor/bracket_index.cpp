#include "editor/bracket_index.h"

#include "text/byte_blocks.h"

#include <algorithm>

namespace lorvex {

namespace {

inline std::size_t charLength(TextView t, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(t[i])) ? 2 : 1;
}

bool startsWith(TextView t, std::size_t i, TextView s) { return t.substr(i, s.size()) == s; }

// The brackets of both kinds where a walk over the characters of the whole
// text steps, in one pass over it: kinds[0] gets the full-width ones,
// kinds[1] the ASCII ones, in text order, each with whether it opens.
void collectBrackets(TextView text, std::array<std::vector<std::pair<Pos, bool>>, 2>& kinds) {
    const auto stops = [](const char* block) {
        return bytesEqual(block, '(') | bytesEqual(block, ')') | bytesEqual(block, '\xA3');
    };
    forEachStop(text, stops, [&](std::size_t i) {
        if (text[i] != '\xA3') {
            kinds[1].emplace_back(static_cast<Pos>(i), text[i] == '(');
        } else if (i + 1 < text.size() && (text[i + 1] == '\xA8' || text[i + 1] == '\xA9')) {
            kinds[0].emplace_back(static_cast<Pos>(i), text[i + 1] == '\xA8');
        }
    });
}

}  // namespace

BracketIndex::BracketIndex(TextView text) {
    std::array<std::vector<std::pair<Pos, bool>>, 2> tokens;
    collectBrackets(text, tokens);
    kinds_ = {build(tokens[0], "\xA3\xA8", "\xA3\xA9"), build(tokens[1], "(", ")")};  // （ ）
}

BracketIndex::Kind BracketIndex::build(const std::vector<std::pair<Pos, bool>>& tokens, TextView open, TextView close) {
    Kind k{open, close, {}, {0}, {}, {}};
    k.tokens.reserve(tokens.size());
    k.level.reserve(tokens.size() + 1);
    for (const auto& [p, isOpen] : tokens) {
        k.tokens.push_back(p);
        k.level.push_back(k.level.back() + (isOpen ? 1 : -1));
    }
    // The nearest index on each side whose level is lower, by a stack of
    // indexes whose levels rise away from it.
    const auto n = static_cast<std::int32_t>(k.level.size());
    std::vector<std::int32_t> rising;
    const auto step = [&](std::int32_t i, std::vector<std::int32_t>& out) {
        while (!rising.empty() && k.level[static_cast<std::size_t>(rising.back())] >= k.level[static_cast<std::size_t>(i)])
            rising.pop_back();
        out[static_cast<std::size_t>(i)] = rising.empty() ? -1 : rising.back();
        rising.push_back(i);
    };
    k.nextLower.resize(k.level.size());
    for (std::int32_t i = n - 1; i >= 0; --i) step(i, k.nextLower);
    rising.clear();
    k.previousLower.resize(k.level.size());
    for (std::int32_t i = 0; i < n; ++i) step(i, k.previousLower);
    return k;
}

std::vector<BracketMark> BracketIndex::around(TextView text, Pos caret) const {
    std::vector<BracketMark> marks;
    for (const Kind& k : kinds_) {
        forward(k, text, caret, marks);
        backward(k, caret, marks);
    }
    return marks;
}

// A search from the caret walks characters from the caret itself, which may
// stand inside a character of the whole text (a stray lead byte before it):
// that walk is followed on its own until it falls into step with the whole
// text's, and the index serves from there.
void BracketIndex::forward(const Kind& k, TextView text, Pos caret, std::vector<BracketMark>& marks) {
    if (caret < 0 || caret >= len(text)) return;
    auto own = static_cast<std::size_t>(caret);
    std::int32_t count = 0;
    if (!startsCharacter(text, own)) {
        std::size_t whole = own + 1;
        while (own != whole && own < text.size()) {
            if (whole < own) {
                whole += charLength(text, whole);
                continue;
            }
            if (startsWith(text, own, k.open)) ++count;
            if (startsWith(text, own, k.close) && --count < 0) {
                marks.push_back({static_cast<Pos>(own), len(k.close)});
                return;
            }
            own += charLength(text, own);
        }
    }
    auto i = static_cast<std::int32_t>(std::lower_bound(k.tokens.begin(), k.tokens.end(), static_cast<Pos>(own)) - k.tokens.begin());
    for (std::int32_t steps = 0; steps <= count && i >= 0; ++steps) i = k.nextLower[static_cast<std::size_t>(i)];
    if (i > 0) marks.push_back({k.tokens[static_cast<std::size_t>(i - 1)], len(k.close)});
}

void BracketIndex::backward(const Kind& k, Pos caret, std::vector<BracketMark>& marks) {
    const Pos width = len(k.open);
    const auto before = std::upper_bound(k.tokens.begin(), k.tokens.end(), caret - width) - k.tokens.begin();
    const std::int32_t i = k.previousLower[static_cast<std::size_t>(before)];
    if (i >= 0) marks.push_back({k.tokens[static_cast<std::size_t>(i)], width});
}

}  // namespace lorvex
