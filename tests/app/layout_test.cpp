/*
 * Tests for the pane layout arithmetic, run on plain rectangles with no widgets. applyClientSize
 * keeps the last client size in LayoutState. The first notification only records the size; each
 * later one at a new size scales the panes by the float ratio of new size to old and returns true.
 * The splitter moves then shift the borders between panes, and each splitter's bounds keep every
 * pane it resizes at 20 pixels or more.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lorvex {
namespace {

// The design layout after the first two size notifications at the same
// size: every control at its working place, at scale 1.
PaneLayout laidOut(int width, int height) {
    // A PaneLayout that was never laid out compares equal to PaneLayout{}; the first call leaves
    // it that way.
    PaneLayout panes;
    LayoutState state;
    applyClientSize(state, panes, width, height);
    // The second call at the same size puts every control at its design place with ratios of 1.
    applyClientSize(state, panes, width, height);
    return panes;
}

TEST(Layout, FirstNotificationOnlyRecordsTheSize) {
    PaneLayout panes;
    LayoutState state;
    EXPECT_FALSE(applyClientSize(state, panes, 720, 532));
    EXPECT_EQ(panes, PaneLayout{});
    EXPECT_EQ(state.clientWidth, 720);
    EXPECT_EQ(state.previousClientWidth, 0);
}

TEST(Layout, WideningFrom720To800ScalesTheGutterAndKeepsTheRightPaneOffsets) {
    PaneLayout panes;
    LayoutState state;
    applyClientSize(state, panes, 720, 532);
    ASSERT_TRUE(applyClientSize(state, panes, 800, 532));
    // Each ratio is a 32-bit float quotient of the new and old client sizes; the height, unchanged
    // at 532, gives exactly 1.
    EXPECT_EQ(state.widthRatio, 800.0f / 720.0f);
    EXPECT_EQ(state.heightRatio, 1.0f);
    EXPECT_EQ(panes.gutterEditor, (Rect{0, 24, 524, 416}));  // 472 x 1.1111112 = 524.44
    EXPECT_EQ(panes.mainEditor, panes.gutterEditor);
    // The splitter starts where the gutter ends (524) and keeps its 5-pixel width; the right-hand
    // controls keep their offsets from it rather than being scaled.
    EXPECT_EQ(panes.leftRightSplitter, (Rect{524, 40, 5, 386}));
    EXPECT_EQ(panes.commandSearchGroup, (Rect{529, 24, 271, 104}));
    EXPECT_EQ(panes.searchBox, (Rect{5, 11, 262, 24}));
    EXPECT_EQ(panes.resultList, (Rect{5, 34, 262, 69}));
    EXPECT_EQ(panes.spareList, (Rect{5, 11, 262, 93}));
    EXPECT_EQ(panes.rightPaneSplitter, (Rect{532, 128, 265, 5}));
    EXPECT_EQ(panes.manualGroup, (Rect{529, 133, 271, 307}));
    EXPECT_EQ(panes.manualTabs, (Rect{529, 133, 271, 307}));
    // The tree is set one pixel wider than its group: 272 against 271.
    EXPECT_EQ(panes.manualTree, (Rect{529, 153, 272, 287}));  // one pixel wider than the group
    EXPECT_EQ(panes.topBottomSplitter, (Rect{10, 440, 780, 5}));
    EXPECT_EQ(panes.hintPane, (Rect{0, 445, 800, 87}));
}

// The ratio is a 32-bit float; the product is truncated toward zero.
TEST(Layout, RatiosAreFloatsAndProductsAreTruncated) {
    // Both sizes of each case are square, so the same ratio scales the gutter's width and height.
    struct Case { int previous; int now; int gutterBefore; int gutterAfter; };
    const Case cases[] = {
        {720, 800, 472, 524},
        {600, 900, 400, 600},    // exactly 1.5
        {1000, 900, 1000, 899},  // 0.9f lies just below 0.9
        {3, 7, 3, 6},            // 7/3 as a float lies just below 7/3
        {800, 400, 471, 235},
    };
    // Each case starts from a recorded client size and a gutter of the given size, so a single
    // call scales directly without the design layout.
    for (const Case& c : cases) {
        PaneLayout panes;
        panes.gutterEditor.width = c.gutterBefore;
        panes.gutterEditor.height = c.gutterBefore;
        LayoutState state;
        state.clientWidth = c.previous;
        state.clientHeight = c.previous;
        // Example: 1000 to 900 gives 0.9f, a little under 0.9, so 1000 x 0.9f is 899.99..., and
        // truncation gives 899, not 900; 471 x 0.5 = 235.5 gives 235.
        ASSERT_TRUE(applyClientSize(state, panes, c.now, c.now));
        EXPECT_EQ(panes.gutterEditor.width, c.gutterAfter) << c.previous << " -> " << c.now;
        EXPECT_EQ(panes.gutterEditor.height, c.gutterAfter) << c.previous << " -> " << c.now;
    }
}

TEST(Layout, CommandSearchGroupScalesWithTheHeight) {
    PaneLayout panes;
    LayoutState state;
    applyClientSize(state, panes, 720, 500);
    applyClientSize(state, panes, 720, 750);
    // With the width unchanged only the height ratio of 1.5 applies: the gutter is 416 x 1.5 =
    // 624, and the right-pane splitter sits just under the taller group at 24 + 156 = 180, with
    // the manual group 5 pixels lower at 185.
    EXPECT_EQ(panes.commandSearchGroup.height, 156);  // 104 x 1.5
    EXPECT_EQ(panes.gutterEditor.height, 624);
    EXPECT_EQ(panes.rightPaneSplitter.top, 180);
    EXPECT_EQ(panes.manualGroup.top, 185);
    EXPECT_EQ(panes.resultList.height, 121);
}

// A minimised window leaves the controls alone; scaling resumes from the
// size recorded after restoring.
TEST(Layout, SizesOfOnePixelOrLessChangeNothing) {
    PaneLayout panes;
    LayoutState state;
    applyClientSize(state, panes, 720, 532);
    applyClientSize(state, panes, 800, 532);
    const PaneLayout before = panes;
    // A client size of one pixel or less, as when minimised, returns false and leaves the panes
    // alone.
    EXPECT_FALSE(applyClientSize(state, panes, 0, 0));
    // The first size after restoring is only recorded, just as at start, so it changes nothing.
    EXPECT_FALSE(applyClientSize(state, panes, 800, 532));
    EXPECT_FALSE(applyClientSize(state, panes, 1, 532));
    EXPECT_EQ(panes, before);
    EXPECT_FALSE(applyClientSize(state, panes, 800, 532));
    // Scaling resumes from the recorded 800: 880 / 800 = 1.1, so the gutter goes from 524 to 576
    // (524 x 1.1 = 576.4, truncated).
    EXPECT_TRUE(applyClientSize(state, panes, 880, 532));
    EXPECT_EQ(panes.gutterEditor.width, 576);  // 524 x 1.1
}

TEST(Layout, LeftRightSplitterMovesTheBorderBetweenCodeAndRightPane) {
    PaneLayout panes = laidOut(720, 532);
    const PaneLayout before = panes;
    // The move is passed both the old and the new splitter position; here it moves the bar 10
    // pixels to the right.
    moveLeftRightSplitter(panes, before.leftRightSplitter.left, before.leftRightSplitter.left + 10);
    EXPECT_EQ(panes.leftRightSplitter.left, before.leftRightSplitter.left + 10);
    EXPECT_EQ(panes.gutterEditor.width, before.gutterEditor.width + 10);
    EXPECT_EQ(panes.mainEditor, panes.gutterEditor);
    // Each right-hand control moves right by the distance the bar moved and narrows by the same
    // amount, so its right edge stays put.
    for (auto member : {&PaneLayout::commandSearchGroup, &PaneLayout::manualGroup, &PaneLayout::manualTabs,
                        &PaneLayout::manualTree}) {
        EXPECT_EQ((panes.*member).left, (before.*member).left + 10);
        EXPECT_EQ((panes.*member).width, (before.*member).width - 10);
    }
    EXPECT_EQ(panes.searchBox.width, before.searchBox.width - 10);
    EXPECT_EQ(panes.resultList.width, before.resultList.width - 10);
    EXPECT_EQ(panes.spareList.width, panes.searchBox.width);
    EXPECT_EQ(panes.rightPaneSplitter.left, before.rightPaneSplitter.left + 10);
    EXPECT_EQ(panes.rightPaneSplitter.width, before.rightPaneSplitter.width - 10);
    // Moving this bar changes nothing in the hint pane below.
    EXPECT_EQ(panes.hintPane, before.hintPane);
}

TEST(Layout, RightPaneSplitterSetsTheSearchGroupHeightAndTheTabsTop) {
    PaneLayout panes = laidOut(720, 532);
    const PaneLayout before = panes;
    // The bar goes to 150: the search group above it becomes 150 - 24 = 126 high, and the result
    // and spare lists each grow by the 22 pixels the group gained.
    moveRightPaneSplitter(panes, 150);
    EXPECT_EQ(panes.rightPaneSplitter.top, 150);
    EXPECT_EQ(panes.commandSearchGroup.height, 126);
    EXPECT_EQ(panes.manualTabs.top, 158);
    EXPECT_EQ(panes.manualTabs.height, before.topBottomSplitter.top - 158);
    EXPECT_EQ(panes.resultList.height, 91);
    EXPECT_EQ(panes.spareList.height, 115);
    EXPECT_EQ(panes.manualTree.top, 178);
    EXPECT_EQ(panes.manualTree.height, panes.manualTabs.height - 20);
    // Only the tabs and tree move down; the manual group's rectangle is left as it was.
    EXPECT_EQ(panes.manualGroup, before.manualGroup);
}

TEST(Layout, TopBottomSplitterMovesAndRefusesToCrushTheManualGroup) {
    struct Case { int groupHeight; int d; bool moves; };
    // The move is refused when it would leave the manual group 2 pixels high or less: 50 - 47 = 3
    // moves, 50 - 48 = 2 does not, and a group already 2 high needs a downward move of at least 1.
    const Case cases[] = {
        {50, -47, true}, {50, -48, false}, {50, -60, false}, {2, 0, false}, {2, 1, true}, {50, 100, true},
    };
    for (const Case& c : cases) {
        PaneLayout panes = laidOut(720, 532);
        panes.manualGroup.height = c.groupHeight;
        const PaneLayout before = panes;
        const int from = before.topBottomSplitter.top;
        EXPECT_EQ(moveTopBottomSplitter(panes, from, from + c.d), c.moves) << c.groupHeight << " " << c.d;
        if (!c.moves) {
            // A refused move returns false and changes no rectangle.
            EXPECT_EQ(panes, before);
            continue;
        }
        EXPECT_EQ(panes.topBottomSplitter.top, from + c.d);
        EXPECT_EQ(panes.manualGroup.height, c.groupHeight + c.d);
        EXPECT_EQ(panes.manualTabs.height, before.manualTabs.height + c.d);
        EXPECT_EQ(panes.gutterEditor.height, before.gutterEditor.height + c.d);
        EXPECT_EQ(panes.mainEditor, panes.gutterEditor);
        // The hint pane keeps its bottom edge: its top moves by d and its height shrinks by d.
        EXPECT_EQ(panes.hintPane.top, before.hintPane.top + c.d);
        EXPECT_EQ(panes.hintPane.height, before.hintPane.height - c.d);
        EXPECT_EQ(panes.leftRightSplitter.height, before.leftRightSplitter.height + c.d);
        EXPECT_EQ(panes.manualTree.height, before.manualTree.height + c.d);
    }
}

// A bar dragged out of reach would leave panes with negative sizes that no
// resize repairs: each bar stops where a control it resizes is 20 pixels,
// and inside the window.
TEST(SplitterBounds, KeepEveryPaneAtLeastTwentyPixels) {
    PaneLayout p;
    layOutPanes(p, 714, 488, 1.0f, 1.0f);
    const SplitterBounds lr = leftRightSplitterBounds(p, 714);
    const int narrowest = std::min({p.searchBox.width, p.resultList.width, p.manualTree.width, p.manualGroup.width});
    // The low bound is where the gutter would be 20 wide; the high bound is where the narrowest
    // right-hand control would be 20 wide.
    EXPECT_EQ(lr, (SplitterBounds{p.leftRightSplitter.left - p.gutterEditor.width + 20,
                                  p.leftRightSplitter.left + narrowest - 20}));
    PaneLayout right = p;
    moveLeftRightSplitter(right, right.leftRightSplitter.left, lr.high);
    // Dragged to its high bound, the bar leaves the narrowest of these controls at exactly 20.
    EXPECT_EQ(std::min({right.searchBox.width, right.resultList.width, right.manualTree.width}), 20);

    const SplitterBounds tb = topBottomSplitterBounds(p, 488);
    PaneLayout down = p;
    moveTopBottomSplitter(down, down.topBottomSplitter.top, tb.high);
    // At the high bound of the top-bottom bar, the hint pane below is 20 high.
    EXPECT_EQ(down.hintPane.height, 20);
    PaneLayout up = p;
    moveTopBottomSplitter(up, up.topBottomSplitter.top, tb.low);
    EXPECT_EQ(std::min({up.gutterEditor.height, up.manualGroup.height, up.manualTree.height}), 20);

    const SplitterBounds rp = rightPaneSplitterBounds(p);
    PaneLayout top = p;
    moveRightPaneSplitter(top, rp.low);
    // The right-pane bar's low bound leaves the result list at 20; its high bound leaves the
    // manual tree at 20.
    EXPECT_EQ(top.resultList.height, 20);
    moveRightPaneSplitter(top, rp.high);
    EXPECT_EQ(top.manualTree.height, 20);
}

TEST(SplitterBounds, ATinyWindowKeepsTheBarWhereItIs) {
    PaneLayout p;
    layOutPanes(p, 60, 60, 1.0f, 1.0f);
    const SplitterBounds b = topBottomSplitterBounds(p, 60);
    // In a 60 by 60 window no position keeps every pane at 20, so both bounds fall at the bar's
    // current top and it cannot be dragged.
    EXPECT_EQ(b.low, p.topBottomSplitter.top);
    EXPECT_EQ(b.high, p.topBottomSplitter.top);
}

}  // namespace
}  // namespace lorvex
