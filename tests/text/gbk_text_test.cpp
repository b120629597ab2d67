#include "text/gbk_text.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;

// 中 is D6 D0 and 文 is CE C4, so "中文" holds the byte pair D0 CE across the
// two characters. 卍 is 85 64: its trailing byte is the ASCII letter "d".
const Text kStraddle = "\xD0\xCE";
const Text kLoneLead = "\x81";

struct FindCase {
    Text t, s;
    Pos from;
    bool ignoreCase;
    Pos expected;
};

TEST(GbkText, Find) {
    const FindCase cases[] = {
        {g("中文abc"), "abc", 1, false, 5},
        {g("中文"), kStraddle, 1, false, -1},
        {g("中文中文"), g("文"), 3, false, 3},
        {g("中文中文"), g("文"), 5, false, 7},
        {"abcd", "", 3, false, 1},
        {"ab", "", 3, false, -1},
        {"abc", "c", 0, false, 3},
        {"abc", "c", -5, false, 3},
        {"abc", "c", 4, false, -1},
        {"abc", "abcd", 1, false, -1},
        {"xAbC", "abc", 1, false, -1},
        {"xAbC", "abc", 1, true, 2},
        {g("卍d"), "d", 1, false, 3},
        {g("卍"), "d", 1, true, -1},
        {g("卍") + "D", "d", 1, true, 3},
        {"ab" + kLoneLead, kLoneLead, 1, false, -1},  // a final lead byte is no character
        {"ab" + kLoneLead, "b" + kLoneLead, 1, false, 2},
        // A scan started on a trailing byte stays out of step.
        {g("中文"), kStraddle, 2, false, 2},
        {g("中文中文"), g("文"), 4, false, -1},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(find(c.t, c.s, c.from, c.ignoreCase), c.expected)
            << "find '" << c.s << "' in '" << c.t << "' from " << c.from;
    }
}

TEST(GbkText, FindBack) {
    const FindCase cases[] = {
        {"abcabc", "bc", 6, false, 2},  // the occurrence at 5 ends at 6
        {"abcabc", "bc", 7, false, 5},
        {"abcabc", "bc", kAll, false, 5},
        {"abcabc", "bc", 1, false, -1},
        {"abcabc", "", 2, false, 1},
        {"abcabc", "", 1, false, -1},
        {g("中文中文"), kStraddle, kAll, false, -1},
        {g("卍d卍"), "d", kAll, false, 3},
        {"aBcabc", "BC", kAll, true, 5},
        {"aBcabc", "BC", kAll, false, -1},
        {"aBcabc", "Bc", kAll, false, 2},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(findBack(c.t, c.s, c.from, c.ignoreCase), c.expected)
            << "findBack '" << c.s << "' in '" << c.t << "' before " << c.from;
    }
}

TEST(GbkText, Replace) {
    struct Case {
        Text t, s, r;
        Pos from, count;
        bool ignoreCase;
        Text expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", 1, kAll, false, "ba"},
        {"xAx", "a", "b", 1, kAll, false, "xAx"},
        {"xAx", "a", "b", 1, kAll, true, "xbx"},
        {"a-a-a", "a", "b", 2, 1, false, "a-b-a"},
        {"a-a-a", "a", "b", 2, kAll, false, "a-b-b"},
        {"ab", "a", "aa", 1, kAll, false, "aab"},  // replacement text is not scanned again
        {"abc", "", "x", 1, kAll, false, "abc"},
        {"abc", "b", "x", 1, 0, false, "abc"},
        {"abc", "b", "x", 4, kAll, false, "abc"},
        {"", "b", "x", 1, kAll, false, ""},
        {"abc", "b", "", 1, kAll, false, "ac"},
        {g("卍d"), "d", "x", 1, kAll, false, g("卍") + "x"},
        {g("中文"), kStraddle, "x", 1, kAll, false, g("中文")},
        {"ab" + kLoneLead, kLoneLead, "x", 1, kAll, false, "ab" + kLoneLead},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replace(c.t, c.s, c.r, c.from, c.count, c.ignoreCase), c.expected)
            << "replace '" << c.s << "' by '" << c.r << "' in '" << c.t << "'";
    }
}

TEST(GbkText, Split) {
    struct Case {
        Text t, sep;
        Pos max;
        TextList expected;
    };
    // 埃 is B0 A3 and FC 41 is a character with lead FC: together they hold
    // the bytes A3 FC of the full-width bar across their boundary.
    const Text acrossBar = "\xB0\xA3\xFC\x41";
    const Case cases[] = {
        {"a,,b,", ",", kAll, {"a", "", "b"}},
        {",a", ",", kAll, {"", "a"}},
        {"", ",", kAll, {}},
        {"a,b,c", ",", 2, {"a", "b"}},
        {"a,b", ",", 0, {}},
        {"a,b", "", kAll, {"a,b"}},
        {",", ",", kAll, {""}},
        {acrossBar, g("｜"), kAll, {acrossBar}},
        {g("甲｜乙｜｜"), g("｜"), kAll, {g("甲"), g("乙"), ""}},
        {"a\r\nb\nc\r\n", "\r\n", kAll, {"a", "b\nc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.t, c.sep, c.max), c.expected) << "split '" << c.t << "'";
}

TEST(GbkText, LeftRightMid) {
    EXPECT_EQ(mid("abc", 3, 5), "c");
    EXPECT_EQ(mid("abc", 4, 1), "");
    EXPECT_EQ(mid("abc", 0, 2), "");
    EXPECT_EQ(mid("abc", 2, 0), "");
    EXPECT_EQ(mid("abc", 2, kAll), "bc");
    EXPECT_EQ(left("abc", 2), "ab");
    EXPECT_EQ(left("abc", 9), "abc");
    EXPECT_EQ(left("abc", -1), "");
    EXPECT_EQ(right("abc", 2), "bc");
    EXPECT_EQ(right("abc", 9), "abc");
    EXPECT_EQ(right("abc", 0), "");
    EXPECT_EQ(left(g("中"), 1), "\xD6");  // byte counts may cut a character
    EXPECT_EQ(concat("a", Text("b"), TextView("c")), "abc");
    EXPECT_TRUE(textEquals("", Text()));
}

TEST(GbkText, CaseChangesOnlyOneByteCharacters) {
    EXPECT_EQ(toLowerAscii("AbC" + g("中") + "Z"), "abc" + g("中") + "z");
    EXPECT_EQ(toUpperAscii(g("卍") + "d"), g("卍") + "D");  // the trailing "d" of 卍 stays
    EXPECT_EQ(toUpperAscii("x" + kLoneLead), "X" + kLoneLead);
}

TEST(GbkText, FullAndHalfWidth) {
    EXPECT_EQ(toFullWidth("a ~1}\t\x7F"), g("ａ　") + "\xA1\xAB" + g("１｝") + "\t\x7F");
    EXPECT_EQ(toFullWidth(g("中")), g("中"));
    EXPECT_EQ(toHalfWidth(g("ａ　１～☆★中") + "\xA1\xAB"), "a 1~**" + g("中") + "~");
    EXPECT_EQ(toHalfWidth("x" + kLoneLead), "x" + kLoneLead);
    EXPECT_EQ(toFullWidth("x" + kLoneLead), g("ｘ") + kLoneLead);
    // Double-byte characters without a one-byte form stay, trailing byte and all.
    EXPECT_EQ(toHalfWidth("\xA3\x80\xA1\xA2\xA3\xFF" + g("ａ")), "\xA3\x80\xA1\xA2\xA3\xFF" "a");
    // Every printable ASCII character comes back from its full-width form.
    Text printable;
    for (char c = 0x20; c < 0x7F; ++c) printable.push_back(c);
    EXPECT_EQ(toHalfWidth(toFullWidth(printable)), printable);
}

// The width conversions character by character, as plainly as they can be
// said, against the fast ones on long texts where runs of code, spaces and
// full-width forms meet the characters that break a run: a tilde, a control
// byte, a full-width form without a one-byte one, a lone lead byte at the end.
Text plainFullWidth(TextView t) {
    Text out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b >= 0x80) {
            out += t.substr(i, 2);
            ++i;
        } else if (b == ' ') out += "\xA1\xA1";
        else if (b == '~') out += "\xA1\xAB";
        else if (b >= 0x21 && b <= 0x7D) out += {'\xA3', static_cast<char>(b | 0x80)};
        else out += static_cast<char>(b);
    }
    return out;
}

Text plainHalfWidth(TextView t) {
    Text out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto lead = static_cast<unsigned char>(t[i]);
        if (lead < 0x80 || i + 1 == t.size()) {
            out += static_cast<char>(lead);
            continue;
        }
        const auto trail = static_cast<unsigned char>(t[++i]);
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) out += static_cast<char>(trail & 0x7F);
        else if (lead == 0xA1 && trail == 0xA1) out += ' ';
        else if (lead == 0xA1 && trail == 0xAB) out += '~';
        else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) out += '*';
        else out += {static_cast<char>(lead), static_cast<char>(trail)};
    }
    return out;
}

TEST(GbkText, WidthConversionsAgreeWithThePlainOnesOnLongTexts) {
    const TextList pieces = {"var x = a[i] + 1;", "  ", "\n", "\t", "~", "\x7F", "}", "{", g("中文"), g("ａｂ　"),
                             "\xA3\xA0", "\xA3\xFF", "\xA1\xAB", "\xA1\xEF", "\xAA\xA3", "\x81" "d"};
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        Text text;
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int k = 0; k < count; ++k) text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        if (round % 3 == 0) text += kLoneLead;
        ASSERT_EQ(toFullWidth(text), plainFullWidth(text)) << text;
        ASSERT_EQ(toHalfWidth(text), plainHalfWidth(text)) << text;
        const Text wide = toFullWidth(text);
        ASSERT_EQ(toHalfWidth(wide), plainHalfWidth(wide)) << text;
    }
}

TEST(GbkText, ToInteger) {
    const std::pair<Text, std::int32_t> cases[] = {
        {g("１２") + "ab", 12},
        {"-7", -7},
        {"x1", 0},
        {"", 0},
        {" \t\r\n+42x", 42},
        {g("　－３"), -3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"99999999999999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999999999999", std::numeric_limits<std::int32_t>::min()},
        {"- 5", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(toInteger(text), value) << text;
    EXPECT_EQ(toDecimalText(-5), "-5");
    EXPECT_EQ(toDecimalText(0), "0");
}

// The character walk of the definition, one position at a time: the fast
// search must find exactly what it finds.
Pos walkFind(const Text& t, const Text& s, Pos from) {
    for (std::size_t q = static_cast<std::size_t>(from - 1); q + s.size() <= t.size();
         q += isLeadByte(static_cast<unsigned char>(t[q])) ? 2 : 1) {
        if (q + 1 == t.size() && isLeadByte(static_cast<unsigned char>(t[q]))) break;
        if (t.compare(q, s.size(), s) == 0) return static_cast<Pos>(q) + 1;
    }
    return -1;
}

TEST(GbkText, FindAgreesWithACharacterWalkOnRandomTexts) {
    // Few distinct bytes, high and low, so that candidates on trailing bytes,
    // long high-byte runs and ASCII trailing bytes are common.
    const unsigned char alphabet[] = {'a', 'd', 0x85, 0xA3, 0xFC, 0xD6};
    std::mt19937 random(20261212);
    auto randomText = [&](std::size_t maxLength) {
        Text t(random() % (maxLength + 1), '\0');
        for (char& c : t) c = static_cast<char>(alphabet[random() % std::size(alphabet)]);
        return t;
    };
    for (int i = 0; i < 20000; ++i) {
        // Long enough for the scan of sixteen places at a time, and now and
        // then for the walk of 64 bytes at a time over several blocks.
        const Text t = randomText(i % 10 == 0 ? 200 : i % 2 ? 24 : 60);
        const Text s = randomText(3);
        if (s.empty()) continue;
        const Pos from = 1 + static_cast<Pos>(random() % (t.size() + 1));
        ASSERT_EQ(find(t, s, from), walkFind(t, s, from)) << "case " << i;
        // findAll: each next search starts on the character after a hit.
        std::vector<Pos> all;
        for (Pos p = walkFind(t, s, 1); p != -1; p = walkFind(t, s, p + (isLeadByte(static_cast<unsigned char>(t[static_cast<std::size_t>(p - 1)])) ? 2 : 1)))
            all.push_back(p);
        ASSERT_EQ(findAll(t, s), all) << "case " << i;
        // findEach: each next search starts after the last hit.
        std::vector<Pos> each;
        for (Pos p = walkFind(t, s, 1); p != -1; p = walkFind(t, s, p + len(s))) each.push_back(p);
        ASSERT_EQ(findEach(t, s), each) << "case " << i;
        // replace: from `from`, each next search starts after the last hit.
        const Pos count = 1 + static_cast<Pos>(random() % 3);
        Text replaced = t.substr(0, static_cast<std::size_t>(from - 1));
        Pos done = from, made = 0;
        for (Pos p = walkFind(t, s, from); p != -1 && made < count; p = walkFind(t, s, done), ++made) {
            replaced += t.substr(static_cast<std::size_t>(done - 1), static_cast<std::size_t>(p - done)) + "R";
            done = p + len(s);
        }
        replaced += t.substr(static_cast<std::size_t>(done - 1));
        ASSERT_EQ(replace(t, s, "R", from, count), replaced) << "case " << i;
        // findBack: the last hit of a walk over the bytes before `from`.
        const Text prefix = t.substr(0, static_cast<std::size_t>(from - 1));
        Pos last = -1;
        for (Pos p = walkFind(prefix, s, 1); p != -1; p = walkFind(prefix, s, p + (isLeadByte(static_cast<unsigned char>(prefix[static_cast<std::size_t>(p - 1)])) ? 2 : 1)))
            last = p;
        ASSERT_EQ(findBack(t, s, from), last) << "case " << i;
    }
}

// holdsAny says whether the walk finds one of the texts: sets of one to ten
// texts (past eight, the plain search), of one to three bytes, in random
// texts where they stand on trailing bytes and as a lone lead at the end.
TEST(GbkText, HoldsAnyAgreesWithACharacterWalkOnRandomTexts) {
    const unsigned char alphabet[] = {'a', 'd', 0x85, 0xA3, 0xFC, 0xD6};
    std::mt19937 random(20261213);
    auto randomText = [&](std::size_t minLength, std::size_t maxLength) {
        Text t(minLength + random() % (maxLength - minLength + 1), '\0');
        for (char& c : t) c = static_cast<char>(alphabet[random() % std::size(alphabet)]);
        return t;
    };
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        const Text t = randomText(0, i % 10 == 0 ? 200 : 40);
        TextList texts;
        for (std::size_t n = 1 + random() % (i % 7 == 0 ? 10 : 3); n > 0; --n) texts.push_back(randomText(1, 3));
        const std::vector<TextView> views(texts.begin(), texts.end());
        const bool expected = std::any_of(texts.begin(), texts.end(), [&](const Text& s) { return walkFind(t, s, 1) != -1; });
        ASSERT_EQ(holdsAny(t, views), expected) << "case " << i;
        found += expected;
    }
    EXPECT_GT(found, 2000);  // both answers are common
    EXPECT_LT(found, 18000);
}

// Long texts over two bytes, with sought texts planted in them: the search
// of sixteen places at a time meets many candidates that fail late, block
// edges, the short tail and its switch to the plain search.
TEST(GbkText, FindAgreesWithACharacterWalkOnLongRepetitiveTexts) {
    std::mt19937 random(1212);
    auto randomText = [&](std::size_t length, unsigned char high) {
        Text t(length, 'a');
        for (char& c : t) c = static_cast<char>(random() % 4 == 0 ? high : 'a');
        return t;
    };
    for (int i = 0; i < 3000; ++i) {
        const unsigned char high = i % 2 == 0 ? 'b' : 0xB0;
        Text t = randomText(random() % 700, high);
        const Text s = randomText(2 + random() % 40, high);
        if (!t.empty() && random() % 2 == 0) t.insert(random() % t.size(), s);
        const Pos from = 1 + static_cast<Pos>(random() % (t.size() / 4 + 1));
        ASSERT_EQ(find(t, s, from), walkFind(t, s, from)) << "case " << i;
    }
}

}  // namespace
}  // namespace lorvex
