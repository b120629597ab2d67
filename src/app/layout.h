// The main window's layout arithmetic: the size handler and the three
// splitters, over plain rectangles so it can be checked without a window.
//
// Everything is computed in floating point and truncated toward zero where a
// rectangle takes it; the size ratios are kept as 32-bit floats.
#pragma once

#include "editor/editor_facade.h"

#include <cstdint>

namespace lorvex {

// The controls the layout moves. The search box, the result list and the
// spare list lie in the command search group; the rest in the window.
struct PaneLayout {
    Rect gutterEditor{0, 24, 472, 416};
    Rect mainEditor{0, 24, 472, 416};
    Rect leftRightSplitter{482, 40, 5, 392};
    Rect commandSearchGroup{487, 24, 225, 104};
    Rect searchBox{5, 11, 216, 24};
    Rect resultList{5, 34, 216, 69};
    Rect spareList{5, 11, 28, 61};
    Rect rightPaneSplitter{490, 128, 219, 5};
    Rect manualGroup{487, 136, 232, 312};
    Rect manualTabs{448, 168, 128, 128};
    Rect manualTree{512, 304, 56, 32};
    Rect topBottomSplitter{10, 448, 692, 5};
    Rect hintPane{0, 453, 720, 99};
    friend bool operator==(const PaneLayout&, const PaneLayout&) = default;
};

// The client size seen by the last two size notifications, and their ratio.
struct LayoutState {
    std::int32_t previousClientWidth = 0;
    std::int32_t previousClientHeight = 0;
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    float widthRatio = 0;
    float heightRatio = 0;
};

// The size handler: records the new client size and, when both sizes are
// above 1 pixel, rescales the panes by the ratio of new to previous size.
// Returns whether the panes were laid out.
bool applyClientSize(LayoutState& state, PaneLayout& panes, std::int32_t width, std::int32_t height);

// The pane layout for client size W x H and the given ratios.
void layOutPanes(PaneLayout& panes, std::int32_t width, std::int32_t height, float widthRatio, float heightRatio);

// Fits the lists and the manual tree to their group and tabs.
void fitRightPane(PaneLayout& panes);

// The splitters' "moved" notifications (x for the vertical splitter, y for
// the horizontal ones). The top-bottom splitter returns whether it moved.
void moveLeftRightSplitter(PaneLayout& panes, int oldPosition, int newPosition);
bool moveTopBottomSplitter(PaneLayout& panes, int oldPosition, int newPosition);
void moveRightPaneSplitter(PaneLayout& panes, int newPosition);

// Where a splitter bar may be let go (x for the vertical one, y for the
// horizontal ones): every control it resizes keeps at least 20 pixels and
// the bar stays in the window. A window too small for that keeps the bar
// where it is.
struct SplitterBounds {
    int low;
    int high;
    friend bool operator==(const SplitterBounds&, const SplitterBounds&) = default;
};
SplitterBounds leftRightSplitterBounds(const PaneLayout& panes, int clientWidth);
SplitterBounds topBottomSplitterBounds(const PaneLayout& panes, int clientHeight);
SplitterBounds rightPaneSplitterBounds(const PaneLayout& panes);

// The main editor takes the gutter editor's rectangle.
void syncMainEditorRect(PaneLayout& panes);

}  // namespace lorvex
