// The main editor's caret line colour, kept at the skin's shade of silver by
// the caret timer. Setting it makes the next repaint several times slower,
// so it is set only when it differs from what was set last.
#pragma once

#include "editor/editor_facade.h"

#include <optional>

namespace lorvex {

class CaretLine {
public:
    void tick(EditorFacade& mainEditor, Colour colour) {
        if (shown_ == colour) return;
        mainEditor.setCaretLineBack(colour);
        shown_ = colour;
    }

private:
    std::optional<Colour> shown_;
};

}  // namespace lorvex
