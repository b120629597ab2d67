/*
 * Keeps the main window's panes as plain rectangles in a `PaneLayout` and recomputes them with
 * integer arithmetic. A client resize scales the gutter editor's size and the search group's
 * height by the size ratios and derives every other rectangle from those by fixed pixel offsets.
 * Each splitter move shifts its neighbours by the same delta. The bounds functions give the range
 * in which a splitter may go while every pane next to it stays at least 20 pixels. After each
 * change the main editor's rectangle is copied from the gutter editor's.
 */
#include "app/layout.h"

#include <algorithm>
#include <initializer_list>

namespace lorvex {

namespace {

// Truncates toward zero, so scaled positive sizes round down (333.9 becomes 333).
int trunc(double value) { return static_cast<int>(value); }

constexpr int kSmallestPane = 20;

// From `at`, the bar may move back until the narrowest control behind it is
// 20 pixels and on until the narrowest one ahead is, within [0, limit].
SplitterBounds boundsAround(int at, std::initializer_list<int> behind, std::initializer_list<int> ahead, int limit) {
    // Example: bar at 300, narrowest control behind it 120 wide, gives low = 300 - 100 = 200;
    // narrowest ahead 50 gives high = 330.
    const int low = std::max(0, at - (std::min(behind) - kSmallestPane));
    const int high = std::min(limit, at + (std::min(ahead) - kSmallestPane));
    // When a neighbour is already under 20 pixels the range can invert; the bar is then held where
    // it is.
    return low <= high ? SplitterBounds{low, high} : SplitterBounds{at, at};
}


}  // namespace

bool applyClientSize(LayoutState& state, PaneLayout& panes, std::int32_t width, std::int32_t height) {
    // The previous size is recorded even when scaling is skipped, so the next call's ratios are
    // taken from this size.
    state.previousClientWidth = state.clientWidth;
    state.previousClientHeight = state.clientHeight;
    state.clientWidth = width;
    state.clientHeight = height;
    // A client 1 pixel or less in either direction (a minimized window, say) would give zero or
    // endless ratios; no layout happens. Going from 800 to 1000 wide gives a width ratio of 1.25.
    if (state.previousClientWidth <= 1 || state.previousClientHeight <= 1 || width <= 1 || height <= 1) return false;
    state.widthRatio = static_cast<float>(static_cast<double>(width) / state.previousClientWidth);
    state.heightRatio = static_cast<float>(static_cast<double>(height) / state.previousClientHeight);
    layOutPanes(panes, width, height, state.widthRatio, state.heightRatio);
    syncMainEditorRect(panes);
    return true;
}

void layOutPanes(PaneLayout& p, std::int32_t W, std::int32_t H, float widthRatio, float heightRatio) {
    Rect& gutter = p.gutterEditor;
    gutter.left = 0;
    gutter.width = trunc(gutter.width * static_cast<double>(widthRatio));
    gutter.height = trunc(gutter.height * static_cast<double>(heightRatio));
    p.leftRightSplitter.left = gutter.width;
    // Right-hand panes start 5 pixels to the right of the gutter editor and fill the rest of the
    // client width.
    for (Rect* r : {&p.commandSearchGroup, &p.manualGroup, &p.manualTabs, &p.manualTree}) r->left = gutter.width + 5;
    for (Rect* r : {&p.commandSearchGroup, &p.manualGroup, &p.manualTabs}) r->width = W - gutter.width - 5;
    p.hintPane.width = W;
    // Inner controls are 9 pixels narrower than the manual group; the tree then gets 10 back,
    // ending 1 wider than the group.
    for (Rect* r : {&p.searchBox, &p.resultList, &p.manualTree, &p.spareList}) r->width = p.manualGroup.width - 9;
    p.manualTree.width += 10;
    p.rightPaneSplitter.left = gutter.width + 8;
    p.rightPaneSplitter.width = p.manualGroup.width - 6;
    p.topBottomSplitter.width = W - 20;
    p.topBottomSplitter.top = gutter.height + 24;
    p.hintPane.top = gutter.height + 29;
    // The hint pane runs from 29 pixels below the gutter editor to the client's bottom edge.
    p.hintPane.height = H - 29 - gutter.height;
    p.leftRightSplitter.height = gutter.height - 30;
    p.commandSearchGroup.height = trunc(p.commandSearchGroup.height * static_cast<double>(heightRatio));
    p.rightPaneSplitter.top = p.commandSearchGroup.height + 24;
    p.manualGroup.top = p.manualTabs.top = p.commandSearchGroup.height + 29;
    p.manualTree.top = p.manualTabs.top + 20;
    // The manual group and tabs end 24 pixels below the gutter editor's bottom.
    p.manualGroup.height = p.manualTabs.height = gutter.height - p.manualGroup.top + 24;
    fitRightPane(p);
}

void fitRightPane(PaneLayout& p) {
    // List and tree heights come from their containers; call this after either container's height
    // changes.
    p.resultList.height = p.commandSearchGroup.height - 35;
    p.spareList.height = p.commandSearchGroup.height - 11;
    p.manualTree.height = p.manualTabs.height - 20;
    p.manualTree.top = p.manualTabs.top + 20;
}

void moveLeftRightSplitter(PaneLayout& p, int oldPosition, int newPosition) {
    // A positive delta moves the bar right: the gutter widens and the right-hand panes narrow by
    // the same amount.
    const int d = newPosition - oldPosition;
    p.leftRightSplitter.left = newPosition;
    for (Rect* r : {&p.manualGroup, &p.manualTabs, &p.manualTree, &p.commandSearchGroup}) r->left += d;
    p.gutterEditor.width += d;
    p.manualGroup.width -= d;
    p.commandSearchGroup.width -= d;
    p.searchBox.width -= d;
    // The spare list copies the search box's new width instead of being reduced on its own.
    p.spareList.width = p.searchBox.width;
    for (Rect* r : {&p.resultList, &p.manualTabs, &p.manualTree}) r->width -= d;
    p.rightPaneSplitter.left += d;
    p.rightPaneSplitter.width -= d;
    syncMainEditorRect(p);
}

bool moveTopBottomSplitter(PaneLayout& p, int oldPosition, int newPosition) {
    const int d = newPosition - oldPosition;
    // Refuses an upward move that would leave the manual group 2 pixels high or less: height 10
    // and delta -8 gives 0, so nothing changes.
    if (!(p.manualGroup.height + d - 2 > 0.0000001 || newPosition > oldPosition)) return false;
    p.topBottomSplitter.top = newPosition;
    p.manualGroup.height += d;
    p.manualTabs.height += d;
    p.hintPane.top += d;
    p.gutterEditor.height += d;
    p.hintPane.height -= d;
    p.leftRightSplitter.height += d;
    p.manualTree.height += d;
    syncMainEditorRect(p);
    return true;
}

// No range check here; `rightPaneSplitterBounds` gives the allowed positions.
void moveRightPaneSplitter(PaneLayout& p, int newPosition) {
    p.rightPaneSplitter.top = newPosition;
    p.commandSearchGroup.height = newPosition - 24;
    p.manualTabs.top = newPosition + 8;
    p.manualTabs.height = p.topBottomSplitter.top - newPosition - 8;
    fitRightPane(p);
}

// The gutter and main editor share one rectangle, so every change to the gutter editor must be
// followed by this.
void syncMainEditorRect(PaneLayout& p) { p.mainEditor = p.gutterEditor; }

// The limit keeps the whole bar inside the client width.
SplitterBounds leftRightSplitterBounds(const PaneLayout& p, int clientWidth) {
    return boundsAround(p.leftRightSplitter.left, {p.gutterEditor.width},
                        {p.commandSearchGroup.width, p.manualGroup.width, p.manualTabs.width, p.searchBox.width,
                         p.resultList.width, p.manualTree.width},
                        clientWidth - p.leftRightSplitter.width);
}

SplitterBounds topBottomSplitterBounds(const PaneLayout& p, int clientHeight) {
    return boundsAround(p.topBottomSplitter.top,
                        {p.gutterEditor.height, p.manualGroup.height, p.manualTabs.height, p.manualTree.height,
                         p.leftRightSplitter.height},
                        {p.hintPane.height}, clientHeight - p.topBottomSplitter.height);
}

// The search group (and its result list, 35 pixels shorter) above; the
// manual tabs (and their tree, 20 pixels shorter) below.
SplitterBounds rightPaneSplitterBounds(const PaneLayout& p) {
    // Example: bar at 200 gives a result list of 200 - 59 = 141, so the bar can move up to 200 -
    // 121 = 79.
    const int at = p.rightPaneSplitter.top;
    return boundsAround(at, {at - 24 - 35}, {p.topBottomSplitter.top - at - 8 - 20}, p.topBottomSplitter.top);
}

}  // namespace lorvex
