/*
 * Keeps the gutter editor in step with the main editor on each tick. It mirrors the text only on
 * the first tick or when the main editor's modification count moved, then matches the first
 * visible line, sizes the line-number margin and places the main editor beside it.
 */
#include "editor/gutter.h"

#include "editor/editor_config.h"

namespace lorvex {

int lineNumberMarginWidth(Pos lineCount) {
    int digits = 1;
    // 0 to 9 lines give 10 pixels; 1234 lines give 40.
    for (Pos n = lineCount; n >= 10; n /= 10) ++digits;
    return 10 * digits;
}

void Gutter::tick(EditorFacade& mainEditor, EditorFacade& gutterEditor) {
    if (!mirroredOnce_ || mainEditor.modificationCount() != mirroredAt_) {
        mainEditor.mirrorTextTo(gutterEditor);
        mirroredAt_ = mainEditor.modificationCount();
        mirroredOnce_ = true;
    }
    const Pos shown = mainEditor.firstVisibleLine(), gutterShown = gutterEditor.firstVisibleLine();
    if (shown != gutterShown) gutterEditor.lineScroll(0, shown - gutterShown);
    place(mainEditor, gutterEditor);
}

void Gutter::place(EditorFacade& mainEditor, EditorFacade& gutterEditor) {
    const int numbers = lineNumberMarginWidth(gutterEditor.lineCount());
    gutterEditor.setMarginWidth(kLineNumberMargin, numbers);
    Rect r = gutterEditor.controlRect();
    r.left += numbers + kFoldMarginWidth;
    r.width -= numbers + kFoldMarginWidth;
    if (mainEditor.controlRect() != r) mainEditor.setControlRect(r);
}

}  // namespace lorvex
