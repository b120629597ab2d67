#include "text/editor_encoding.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lorvex
