/*
 * Checks readTreeFile, which turns a byte string of records into a flat list of items, each naming
 * its parent's position or kNotFound at the top level. The records come from the fixture's
 * writers. The last test compares the loader with the recursive reference loader from the fixture
 * on random depth lists.
 */
#include "manual/tree_file.h"

#include "manual/tree_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex::testing {
namespace {

std::vector<Pos> parentsOf(const std::vector<TreeItem>& items) {
    std::vector<Pos> parents;
    for (const TreeItem& item : items) parents.push_back(item.parent);
    return parents;
}

TEST(TreeFile, DepthsNestItemsByLevels) {
    // The parent given to every top-level item.
    constexpr Pos top = kNotFound;
    const struct {
        std::vector<std::int32_t> depths;
        std::vector<Pos> parents;
    } cases[] = {
        {{}, {}},
        {{1, 2, 2, 1, 2}, {top, 0, 0, top, 3}},
        // Deeper by two is still a child; back to 2 is a second child.
        {{1, 3, 2}, {top, 0, 0}},
        // 3 closes the level of 5 and opens one under item 0; 4 goes under it.
        {{1, 5, 3, 4}, {top, 0, 0, 2}},
        {{1, 2, 3, 3, 1, 3}, {top, 0, 1, 1, top, 4}},
        // Shallower than the first record ends the tree.
        {{2, 3, 2, 1, 2}, {top, 0, top}},
        {{-5, 0, -5, 7}, {top, 0, top, 2}},
        {{0, 0, 0}, {top, top, top}},
    };
    for (const auto& c : cases) {
        const std::vector<TreeItem> items = readTreeFile(treeOfDepths(c.depths));
        EXPECT_EQ(parentsOf(items), c.parents) << ::testing::PrintToString(c.depths);
        // Captions are the record indexes in decimal, so item i must be record i and keep that
        // record's depth.
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].caption, toDecimalText(static_cast<std::int64_t>(i)));
            EXPECT_EQ(items[i].depth, c.depths[i]);
        }
    }
}

// After the caption's NUL come image, selected image, item data, flags and depth. 0x01020304
// reading back whole checks the byte order. Flags 0x20000003 report bold and expanded and 0
// reports neither, and the second record, one level deeper, sits under the first.
TEST(TreeFile, RecordsCarryTheirCaptionAndFourFieldsLittleEndian) {
    const Text bytes = treeRecord(g("全部 ▶ x"), 1, 0x20000003, 7, -2, 0x01020304) + treeRecord("", 2, 0, 1, 1, -1);
    const std::vector<TreeItem> items = readTreeFile(bytes);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, g("全部 ▶ x"));
    EXPECT_EQ(items[0].image, 7);
    EXPECT_EQ(items[0].selectedImage, -2);
    EXPECT_EQ(items[0].itemData, 0x01020304);
    EXPECT_EQ(items[0].flags, 0x20000003);
    EXPECT_TRUE(items[0].bold());
    EXPECT_TRUE(items[0].expanded());
    EXPECT_EQ(items[1].caption, "");
    EXPECT_EQ(items[1].itemData, -1);
    EXPECT_FALSE(items[1].bold());
    EXPECT_FALSE(items[1].expanded());
    EXPECT_EQ(items[1].parent, 0);
}

TEST(TreeFile, ARecordCutShortEndsTheTreeThere) {
    // A record needs 20 bytes after its NUL for its five 32-bit fields. A shorter tail is dropped
    // while the complete records before it stay.
    const Text two = treeRecord("a", 1) + treeRecord("b", 2);
    const Text third = treeRecord("c", 2);
    const struct {
        const char* what;
        Text bytes;
        std::size_t items;
    } cases[] = {
        {"a caption without NUL", two + "cap", 2},
        {"nothing after the NUL", two + Text("c\0", 2), 2},
        {"19 of the 20 bytes", two + third.substr(0, third.size() - 1), 2},
        {"all 20 bytes", two + third, 3},
        {"a cut first record", third.substr(0, 10), 0},
        {"no bytes", "", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(readTreeFile(c.bytes).size(), c.items) << c.what;
}

// A file chooses its depths: each record one deeper than the last must not
// cost a stack frame per level.
TEST(TreeFile, AHundredThousandNestedLevelsLoad) {
    // Each record is one deeper than the one before, so the last item's parent is the one just
    // before it.
    std::vector<std::int32_t> depths(100000);
    for (std::size_t i = 0; i < depths.size(); ++i) depths[i] = static_cast<std::int32_t>(i);
    const std::vector<TreeItem> items = readTreeFile(treeOfDepths(depths));
    ASSERT_EQ(items.size(), depths.size());
    EXPECT_EQ(items.back().parent, static_cast<Pos>(depths.size()) - 2);
}

TEST(TreeFile, AgreesWithTheLevelRulesOnRandomTrees) {
    std::mt19937 random(13);
    for (int round = 0; round < 2000; ++round) {
        // Up to 23 records with depths from -1 to 4. The fixed seed makes every round repeatable.
        std::vector<std::int32_t> depths(random() % 24);
        for (std::int32_t& d : depths) d = static_cast<std::int32_t>(random() % 6) - 1;
        const Text bytes = treeOfDepths(depths);
        const std::vector<TreeItem> items = readTreeFile(bytes);
        const std::vector<ReferenceItem> expected = referenceTree(bytes);
        ASSERT_EQ(items.size(), expected.size()) << ::testing::PrintToString(depths);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].parent, expected[i].parent) << ::testing::PrintToString(depths) << " item " << i;
            EXPECT_EQ(items[i].caption, expected[i].caption);
        }
    }
}

}  // namespace
}  // namespace lorvex::testing
