#include "editor/mark_commands.h"

namespace lorvex {

namespace {

struct MarkText {
    TextView text;
    Pos caretAdvance;
};

MarkText markText(Mark mark) {
    switch (mark) {
        case Mark::BookTitlePairs: return {"\xA1\xB6\xA1\xB7\xA1\xB6\xA1\xB7", 2};  // 《》《》
        case Mark::BookTitle: return {"\xA1\xB6\xA1\xB7", 2};                    // 《》
        case Mark::Quotes: return {"\"\"", 1};
        case Mark::Dot: return {".", 1};
    }
    return {"", 0};
}

}  // namespace

// The caret stays in front of inserted text, so it is read after the
// insertion and moved on from there.
void insertMark(EditorFacade& editor, Mark mark) {
    const MarkText m = markText(mark);
    editor.insertText(-1, m.text);
    editor.goToPosition(editor.caretPosition() + m.caretAdvance);
}

}  // namespace lorvex
