#include "text/editor_encoding.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;

TEST(EditorEncoding, GbkTextBecomesUtf8AndBack) {
    const Text gbk = g("a中文b《标签》\r\nx");
    const EditorDocument doc = documentFromGbk(gbk);
    EXPECT_EQ(doc.utf8, "a中文b《标签》\r\nx");
    EXPECT_EQ(documentFromUtf8(doc.utf8).gbk, gbk);
}

TEST(EditorEncoding, OffsetsMapBothWays) {
    // GBK:  a(0) 中(1,2) b(3) 😀(4..7) c(8) end 9
    // UTF-8: a(0) 中(1..3) b(4) 😀(5..8) c(9) end 10
    const EditorDocument doc = documentFromUtf8("a中b😀c");
    ASSERT_EQ(doc.gbk.size(), 9u);
    struct Case { Pos gbk; Pos utf8; };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 4}, {4, 5}, {8, 9}, {9, 10}, {12, 13}, {-1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(doc.map.toEditor(c.gbk), c.utf8) << c.gbk;
        EXPECT_EQ(doc.map.toGbk(c.utf8), c.gbk) << c.utf8;
    }
    // An offset inside a character stands for the character's start.
    EXPECT_EQ(doc.map.toEditor(2), 1);
    EXPECT_EQ(doc.map.toGbk(3), 1);
    EXPECT_EQ(doc.map.toEditor(6), 5);
}

TEST(EditorEncoding, StrayBytesHaveOneGbkOffsetEach) {
    const EditorDocument doc = documentFromGbk(Text("\x80" "a"));
    EXPECT_EQ(doc.map.toEditor(1), 3);
    EXPECT_EQ(doc.map.toGbk(3), 1);
}

// Replacing a part of a document converts only that part: the result is
// the document converted afresh, offsets and all, whatever the part holds
// (stray bytes and characters on both sides of its edges included).
TEST(EditorEncoding, SplicedDocumentEqualsAFreshConversion) {
    const std::vector<Text> pieces = {g("中"), g("丂"), "a", "\r\n", "\x81", "\xA1", "\xFF", "\x81\"", g("《"), "\xB0"};
    std::mt19937 rng(7);
    const auto randomGbk = [&](int maxPieces) {
        Text t;
        const int n = std::uniform_int_distribution<int>(0, maxPieces)(rng);
        for (int i = 0; i < n; ++i) t += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
        return t;
    };
    for (int round = 0; round < 2000; ++round) {
        EditorDocument doc = documentFromGbk(randomGbk(20));
        for (int edit = 0; edit < 5; ++edit) {
            std::vector<Pos> starts;  // the control's character boundaries
            for (std::size_t i = 0; i <= doc.utf8.size(); ++i) {
                if (i == doc.utf8.size() || (static_cast<unsigned char>(doc.utf8[i]) & 0xC0) != 0x80) starts.push_back(static_cast<Pos>(i));
            }
            std::uniform_int_distribution<std::size_t> pick(0, starts.size() - 1);
            Pos start = starts[pick(rng)], end = starts[pick(rng)];
            if (end < start) std::swap(start, end);
            std::vector<WideCharacter> unused;
            const std::string replacement = gbkToUtf8Exact(randomGbk(4), unused);
            std::string expectedUtf8 = doc.utf8;
            expectedUtf8.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), replacement);
            spliceDocument(doc, start, end, replacement);
            const EditorDocument fresh = documentFromUtf8(expectedUtf8);
            ASSERT_EQ(doc.utf8, fresh.utf8) << round;
            ASSERT_EQ(doc.gbk, fresh.gbk) << round;
            for (Pos o = 0; o <= len(fresh.utf8); ++o) ASSERT_EQ(doc.map.toGbk(o), fresh.map.toGbk(o)) << round << " " << o;
            for (Pos o = 0; o <= len(fresh.gbk); ++o) ASSERT_EQ(doc.map.toEditor(o), fresh.map.toEditor(o)) << round << " " << o;
        }
    }
}

}  // namespace
}  // namespace lorvex
