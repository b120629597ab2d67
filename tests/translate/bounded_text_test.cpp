#include "translate/bounded_text.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

// 卍 is the bytes 85 64: its trailing byte is the letter d.
TEST(BoundedText, CountsOccurrencesAsReplaceFindsThem) {
    struct Case {
        Text text, sought;
        Pos count;
    };
    const Case cases[] = {
        {"", "a", 0},
        {"abc", "", 0},
        {"aaa", "aa", 1},  // non-overlapping, left to right
        {"aaaa", "aa", 2},
        {"abab", "ab", 2},
        {g("卍") + "d", "d", 1},  // not on the trailing byte of 卍
        {g("中文abc文"), g("文"), 2},
        {"ab", "abc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(countOccurrences(c.text, c.sought), c.count) << c.text << " / " << c.sought;
}

TEST(BoundedText, AGrowingReplacementStopsAtTheBound) {
    // "abab": two occurrences of b, each growing by 2 bytes, to 8 bytes.
    EXPECT_EQ(replaceWithin("abab", "b", "xyz", 8), "axyzaxyz");
    EXPECT_EQ(replaceWithin("abab", "b", "xyz", 7), std::nullopt);
    // Only character-aligned occurrences count: 卍d grows by one, to 4 bytes.
    EXPECT_EQ(replaceWithin(g("卍") + "d", "d", "dd", 4), g("卍") + "dd");
    EXPECT_EQ(replaceWithin(g("卍") + "d", "d", "dd", 3), std::nullopt);
}

TEST(BoundedText, AReplacementThatDoesNotGrowIsNeverRefused) {
    EXPECT_EQ(replaceWithin("aaaa", "aa", "b", 1), "bb");
    EXPECT_EQ(replaceWithin("abab", "b", "c", 0), "acac");
    EXPECT_EQ(replaceWithin("abab", "x", "xyz", 4), "abab");  // nothing to grow
}

}  // namespace
}  // namespace lorvex
