#include "app/main_editor_document.h"

#include <algorithm>

namespace lorvex {

// Setting the text is one undo step; it puts the caret at the start and
// scrolls to the top, so both are put back where the user had them.
void MainEditorDocument::replaceText(TextView text) {
    const Pos caret = editor_.caretPosition();
    const Pos firstLine = editor_.firstVisibleLine();
    editor_.setText(text);
    editor_.goToPosition(std::min(caret, editor_.length()));
    editor_.lineScroll(0, firstLine - editor_.firstVisibleLine());
}

}  // namespace lorvex
