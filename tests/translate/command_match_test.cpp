#include "translate/command_match.h"

#include "langdata/command_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;

// The nesting test as the plain procedure states it: F's first fragment is
// looked for in the whole text after E's first fragment, must end before
// E's end, and F's other fragments must all be found with the last ending
// at or before E's end.
bool holdsInnerMatchStepByStep(TextView w, const CommandTable& table, const CommandMatch& outer) {
    for (Pos f = 0; f < table.multiCount; ++f) {
        if (!isMatchable(table, f)) continue;
        const TextView first = commandFragment(table, f, 0);
        const Pos t = find(w, first, outer.begin() + outer.lengths.front());
        if (t == kNotFound || t + len(first) >= outer.end()) continue;
        Pos end = t + len(first);
        bool found = true;
        for (Pos k = 1; k < table.fragmentCount[f] && found; ++k) {
            const TextView fragment = commandFragment(table, f, k);
            const Pos at = find(w, fragment, end);
            found = at != kNotFound;
            end = at + len(fragment);
        }
        if (found && end <= outer.end()) return true;
    }
    return false;
}

// The windowed search agrees with the plain procedure on random texts and
// tables.
TEST(CommandMatch, InnerMatchesAgreeWithTheStepByStepProcedure) {
    const char* words[] = {"甲", "乙", "丙", "甲乙", "x"};
    std::mt19937 random(11);
    const auto word = [&] { return words[std::uniform_int_distribution<std::size_t>(0, std::size(words) - 1)(random)]; };
    for (int round = 0; round < 2000; ++round) {
        Text lines;
        for (int entry = 0; entry < 3; ++entry) {
            std::string line = word();
            for (int k = std::uniform_int_distribution<int>(1, 2)(random); k > 0; --k) line += std::string("．．．") + word();
            lines += g(line + "｜e") + "\r\n";
        }
        const CommandTable table = buildCommandTable(lines, false);
        Text w;
        for (int n = std::uniform_int_distribution<int>(0, 12)(random); n > 0; --n) w += g(word());
        for (Pos entry = 0; entry < table.multiCount; ++entry) {
            const TextView first = commandFragment(table, entry, 0);
            for (Pos s = find(w, first); s != kNotFound; s = find(w, first, s + len(first))) {
                const std::optional<CommandMatch> match = completeMatch(w, table, entry, s, len(w));
                if (!match) break;
                ASSERT_EQ(holdsInnerMatch(w, table, *match), holdsInnerMatchStepByStep(w, table, *match))
                    << gbkToUtf8(w) << " / " << gbkToUtf8(lines);
            }
        }
    }
}

}  // namespace
}  // namespace lorvex
