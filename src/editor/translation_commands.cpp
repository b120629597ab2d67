#include "editor/translation_commands.h"

#include "text/gbk_literals.h"
#include "translate/to_chinese.h"

namespace lorvex {

void translateEditorToChinese(EditorFacade& editor, const PreparedVocabulary& vocabulary) {
    editor.commitComposition();
    const Pos caret = editor.caretPosition();
    const Text text = editor.getText();
    Text marked = left(text, caret);
    marked += gbk::kCaretMarker;
    marked += right(text, len(text) - caret);
    Text chinese = translateToChinese(marked, vocabulary);
    const Pos at = find(chinese, gbk::kCaretMarker);
    chinese = replace(chinese, gbk::kCaretMarker);
    editor.setText(chinese);
    if (at != kNotFound) editor.goToPosition(at - 1);
}

RenderingOutcome showEnglishRendering(EditorFacade& editor, Engine& engine, ChangeTick& tick,
                                      const ChangeTick::Target& target, std::chrono::milliseconds wait) {
    if (!engine.idle()) return RenderingOutcome::EngineBusy;
    editor.commitComposition();
    const ChangeTick::Outcome handed = tick.tick(target, true);
    const auto result = engine.waitForResult(handed.sequence, wait);
    if (!result) return RenderingOutcome::TimedOut;
    editor.setText(result->english);
    editor.goToPosition(result->caret);
    return RenderingOutcome::Replaced;
}

}  // namespace lorvex
