/*
 * Checks ManualTree against a fake screen. Showing a tab loads the matching tree file, opens the
 * items its records flag, and sets that tab's search caption. Choosing an item looks up a hint
 * entry at an offset that depends on the tab, then shows the entry's fourth field and copies its
 * third. Each of the fixture's tree files holds six records: a top item with two children, then a
 * second top item with two children.
 */
#include "manual/manual_tree.h"

#include "manual/tree_fixture.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

// Records what the manual shows.
struct FakeScreen : ManualScreen {
    std::vector<TreeItem> tree;
    std::vector<std::size_t> expanded;
    // These starting values let a test tell fields the manual never set from ones it did.
    Text caption = "design caption";
    Text hint = "old hint";
    Text clipboard = "old clipboard";
    int treesShown = 0;

    void showTree(const std::vector<TreeItem>& items) override {
        tree = items;
        // Cleared with each new tree, so it holds only the items opened for the latest one.
        expanded.clear();
        ++treesShown;
    }
    void expandItem(std::size_t number) override { expanded.push_back(number); }
    void setSearchCaption(TextView text) override { caption = Text(text); }
    void setHint(TextView text) override { hint = Text(text); }
    void setClipboardText(TextView text) override { clipboard = Text(text); }
};

// Hint entry i (1-based) is "name■label■code i■hint i", and a hint file
// ends with "◆", which leaves an empty last entry.
TextList hintEntries(std::size_t count) {
    TextList entries;
    for (std::size_t i = 1; i <= count; ++i) {
        const Text n = toDecimalText(static_cast<std::int64_t>(i));
        // The leading CR LF falls in the first field, so fields three and four compare as plain
        // code i and hint i.
        entries.push_back(g("\r\nname■label■code " + n + "■hint " + n));
    }
    entries.push_back("");
    return entries;
}

struct ManualTreeTest : ::testing::Test {
    ManualTreeTest() {
        data.markerSymbols = buildMarkerSymbols();
        // 1100 entries plus the empty last one: enough for entry 984, the highest any case reads,
        // and for item 1100 on tab 1 to land on the empty entry.
        data.hintEntries = hintEntries(1100);
        // Two categories of two commands each; the all tree expands its first.
        const Text commands = treeRecord("c1", 2) + treeRecord("c2", 2);
        data.treeItemData = {treeRecord("all", 1, 3) + commands + treeRecord("more", 1, 1) + commands,
                             treeRecord("html", 1, 1) + commands + treeRecord("attributes", 1, 1) + commands,
                             treeRecord("css", 1, 1) + commands + treeRecord("values", 1, 3) + commands,
                             treeRecord("js", 1, 1) + commands + treeRecord("objects", 1, 1) + commands};
    }

    LanguageData data;
    FakeScreen screen;
    ManualTree manual{data, screen};
};

// Flags 3 open an item and 1 does not. Tabs 2 and 3 also open item 0 after the flagged ones, which
// is why tab 3 gives 3 then 0 and tab 4, with nothing flagged, opens nothing.
TEST_F(ManualTreeTest, EachTabShowsItsTreeExpandedAsFlaggedAndItsSearchCaption) {
    const struct {
        int tab;
        const char* top;
        std::vector<std::size_t> expanded;
        TextView caption;
    } cases[] = {
        {1, "all", {0}, gbk::kSearchAllCommands},
        {2, "html", {0}, gbk::kSearchHtmlCommands},  // the first item opens on the html and css tabs
        {3, "css", {3, 0}, gbk::kSearchCssCommands},
        {4, "js", {}, gbk::kSearchJsCommands},
    };
    for (const auto& c : cases) {
        manual.showTab(c.tab);
        EXPECT_EQ(manual.tab(), c.tab);
        // Six records per file, with item 5 under item 3, the second top item.
        ASSERT_EQ(screen.tree.size(), 6u) << c.tab;
        EXPECT_EQ(screen.tree[0].caption, c.top);
        EXPECT_EQ(screen.tree[5].parent, 3);
        EXPECT_EQ(screen.expanded, c.expanded) << c.tab;
        EXPECT_EQ(screen.caption, c.caption);
    }
}

// A raw showTree, as at start-up, leaves the tab at 1 and the caption as it was, and it opens only
// item 3, which the file flags.
TEST_F(ManualTreeTest, StartUpShowsTheFirstTreeWithoutCaptionOrOpening) {
    manual.showTree(data.treeItemData[2]);
    EXPECT_EQ(screen.tree.size(), 6u);
    EXPECT_EQ(screen.expanded, std::vector<std::size_t>{3});  // only what the file flags
    EXPECT_EQ(screen.caption, "design caption");
    EXPECT_EQ(manual.tab(), 1);
}

TEST_F(ManualTreeTest, AnEmptyTreeFileShowsAnEmptyTreeAndOpensNothing) {
    data.treeItemData[1].clear();
    manual.showTab(2);
    EXPECT_EQ(screen.treesShown, 1);
    EXPECT_TRUE(screen.tree.empty());
    EXPECT_TRUE(screen.expanded.empty());
}

// On tabs 1 and 4, item n reads entry n+1. On tab 3 item 2 reads entry 884, and on tab 2 item 0
// reads 979 and item 5 reads 984.
TEST_F(ManualTreeTest, AChosenItemShowsFieldFourAndCopiesFieldThreeOfItsEntry) {
    const struct {
        int tab;
        std::size_t number;
        const char* entry;
    } cases[] = {
        {1, 0, "1"}, {4, 0, "1"}, {3, 2, "884"}, {2, 0, "979"}, {2, 5, "984"}, {1, 5, "6"},
    };
    for (const auto& c : cases) {
        manual.showTab(c.tab);
        manual.onItemChosen(c.number);
        EXPECT_EQ(screen.hint, concat("hint ", c.entry)) << "tab " << c.tab << " item " << c.number;
        EXPECT_EQ(screen.clipboard, concat("code ", c.entry)) << "tab " << c.tab << " item " << c.number;
    }
}

// Entry 0 has only three fields and entry 1 an empty fourth. Item 1100 on tab 1 hits the empty
// trailing entry, and item 200 on tab 2 reads past the end, so in every case nothing is shown or
// copied.
TEST_F(ManualTreeTest, NoChoiceAndEntriesWithoutFourFieldsLeaveHintAndClipboard) {
    data.hintEntries[0] = g("a■b■only three");
    data.hintEntries[1] = g("a■b■c■");  // the empty fourth field is not a field
    const struct {
        const char* what;
        int tab;
        std::optional<std::size_t> number;
    } cases[] = {
        {"nothing selected", 1, std::nullopt},
        {"three fields", 1, 0},
        {"an empty last field", 4, 1},
        {"the empty entry after the last mark", 1, 1100},
        {"beyond the last entry", 2, 200},
    };
    for (const auto& c : cases) {
        manual.showTab(c.tab);
        manual.onItemChosen(c.number);
        EXPECT_EQ(screen.hint, "old hint") << c.what;
        EXPECT_EQ(screen.clipboard, "old clipboard") << c.what;
    }
}

// Tabs outside 1 to 4 are ignored, so only tabs 3 and 1 showed trees. The hint and clipboard from
// tab 3 item 1 (entry 883) survive the switch back to tab 1.
TEST_F(ManualTreeTest, ChangingTabsKeepsTheLastChoiceAndIgnoresTabsThatDoNotExist) {
    manual.showTab(3);
    manual.onItemChosen(1);
    manual.showTab(1);
    for (int tab : {0, 5, -1}) manual.showTab(tab);
    EXPECT_EQ(manual.tab(), 1);
    EXPECT_EQ(screen.treesShown, 2);
    EXPECT_EQ(screen.hint, "hint 883");
    EXPECT_EQ(screen.clipboard, "code 883");
}

// Two top-level records, the second flagged expanded and followed by deeper
// ones: the second shows open with its children under it.
TEST_F(ManualTreeTest, AnItemFlaggedExpandedOpensOnceItsChildrenAreIn) {
    data.treeItemData[3] = treeRecord("first", 1) + treeRecord("second", 1, 2) + treeRecord("a", 2) +
                           treeRecord("b", 3);
    manual.showTab(4);
    ASSERT_EQ(screen.tree.size(), 4u);
    // a, at depth 2, sits under second, and b, at depth 3, under a.
    EXPECT_EQ(screen.tree[2].parent, 1);
    EXPECT_EQ(screen.tree[3].parent, 2);
    EXPECT_EQ(screen.expanded, std::vector<std::size_t>{1});
}

}  // namespace
}  // namespace lorvex::testing
