#include "text/encoding.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace lorvex {
namespace {

using testing::g;

// Bytes that form no GBK character come back exactly as they went in.
TEST(Encoding, StrayBytesSurviveARoundTrip) {
    const Text cases[] = {
        Text("\x80"),                      // never a lead byte
        Text("\xFF" "abc"),                // never a lead byte
        Text("ab\xD6"),                    // lead byte at the end
        Text("\xD6" "\x0A" "x"),           // lead byte before a line feed
        g("中") + "\x81\x30" + g("文"),  // half of a four-byte form
        Text("\xEF\x9E\x80"),              // the UTF-8 bytes of a stand-in, as GBK
    };
    for (const Text& stray : cases) {
        const std::string utf8 = gbkToUtf8Exact(stray);
        EXPECT_EQ(utf8ToGbkExact(utf8), stray) << utf8;
        EXPECT_NE(utf8ToGbk(gbkToUtf8(stray)), stray) << "the lossy pair changes stray bytes";
    }
}

// A character outside GBK typed into the editor travels as its GB18030
// four-byte form and comes back as itself.
TEST(Encoding, CharactersOutsideGbkUseFourByteForms) {
    const std::string utf8 = "x😀€y";
    const Text gbk = utf8ToGbkExact(utf8);
    EXPECT_EQ(gbk, utf8ToGbk(utf8));
    EXPECT_EQ(gbkToUtf8Exact(gbk), utf8);
}

TEST(Encoding, ExactConversionListsWideCharactersWithTheirOffsets) {
    std::vector<WideCharacter> wide;
    const std::string utf8 = gbkToUtf8Exact(g("a中") + "\x80" + "b", wide);
    EXPECT_EQ(utf8, "a中\xEF\x9E\x80" "b");
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(std::tie(wide[0].gbk, wide[0].utf8, wide[0].gbkLength, wide[0].utf8Length),
              std::make_tuple(1u, 1u, std::uint8_t{2}, std::uint8_t{3}));
    EXPECT_EQ(std::tie(wide[1].gbk, wide[1].utf8, wide[1].gbkLength, wide[1].utf8Length),
              std::make_tuple(3u, 4u, std::uint8_t{1}, std::uint8_t{3}));
    std::vector<WideCharacter> back;
    EXPECT_EQ(utf8ToGbkExact(utf8, back), g("a中") + "\x80" + "b");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].gbk, 3u);
    EXPECT_EQ(back[1].utf8, 4u);
}

// ASCII runs are copied several bytes at a time: a character or a stray byte
// at any place around that step is still met and converted.
TEST(Encoding, AsciiRunsOfEveryLengthAroundWideCharacters) {
    for (std::size_t before = 0; before <= 17; ++before) {
        for (std::size_t after = 0; after <= 9; ++after) {
            const Text valid = Text(before, 'a') + g("中") + Text(after, 'b') + g("文");
            EXPECT_EQ(gbkToUtf8Exact(valid), gbkToUtf8(valid)) << before << " " << after;
            EXPECT_EQ(utf8ToGbkExact(gbkToUtf8(valid)), valid) << before << " " << after;
            const Text stray = Text(before, 'a') + "\x80" + Text(after, 'b');
            EXPECT_EQ(utf8ToGbkExact(gbkToUtf8Exact(stray)), stray) << before << " " << after;
        }
    }
}

TEST(Encoding, MalformedUtf8BecomesAQuestionMark) {
    EXPECT_EQ(utf8ToGbkExact("a\xC3(b\xE4\xB8"), "a?(b??");
}

}  // namespace
}  // namespace lorvex
