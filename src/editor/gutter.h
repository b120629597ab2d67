// The gutter editor: the line numbers and fold symbols beside the main
// editor. It holds a copy of the main editor's text, so that its own lexer
// folds it and its line-number margin counts its lines; the main editor lies
// over its text area, so only its margins show.
//
// The copy follows the main editor's inserts and deletes (only the changed
// span crosses, in the controls' own form), the gutter scrolls with the main
// editor, its line-number margin is 10 pixels per digit of the line count,
// and the main editor starts right of the two margins.
#pragma once

#include "editor/editor_facade.h"

#include <cstdint>

namespace lorvex {

// 10 pixels per decimal digit of the line count.
int lineNumberMarginWidth(Pos lineCount);

class Gutter {
public:
    // The gutter sync's tick.
    void tick(EditorFacade& mainEditor, EditorFacade& gutterEditor);

    // The margin width and the main editor's place, also run right after
    // every layout step (the layout gives the main editor the gutter's
    // rectangle).
    static void place(EditorFacade& mainEditor, EditorFacade& gutterEditor);

private:
    std::uint64_t mirroredAt_ = 0;
    bool mirroredOnce_ = false;
};

}  // namespace lorvex
