// The commands that insert marks at the caret (Ctrl+Y, Ctrl+U, Ctrl+I,
// Ctrl+O): the marks go in at the caret, any selection is dropped (its text
// kept), and the caret lands inside or after them. Offsets are GBK bytes:
// "《" is two.
#pragma once

#include "editor/editor_facade.h"

namespace lorvex {

enum class Mark {
    BookTitlePairs,  // "《》《》", caret after the first "《"
    BookTitle,       // "《》", caret between them
    Quotes,          // two double quotes, caret between them
    Dot,             // ".", caret after it
};

void insertMark(EditorFacade& editor, Mark mark);

}  // namespace lorvex
