/*
 * Each command commits any pending composition first, so the text it reads is what the editor
 * shows, then replaces the whole editor text and puts the caret where the translation placed it.
 */
#include "editor/translation_commands.h"

#include "translate/to_chinese.h"

namespace lorvex {

void translateEditorToChinese(EditorFacade& editor, const PreparedVocabulary& vocabulary) {
    editor.commitComposition();
    const ChineseTranslation t = translateToChinese(editor.getText(), vocabulary, editor.caretPosition());
    editor.setText(t.chinese);
    editor.goToPosition(t.caret);
}

RenderingOutcome showEnglishRendering(EditorFacade& editor, Engine& engine, ChangeTick& tick,
                                      const ChangeTick::Target& target, std::chrono::milliseconds wait) {
    if (!engine.idle()) return RenderingOutcome::EngineBusy;
    editor.commitComposition();
    const ChangeTick::Outcome handed = tick.tick(target, true);
    // Waiting on this handover's own sequence rules out taking the result of an earlier snapshot.
    const auto result = engine.waitForResult(handed.sequence, wait);
    if (!result) return RenderingOutcome::TimedOut;
    editor.setText(result->english);
    editor.goToPosition(result->caret);
    return RenderingOutcome::Replaced;
}

}  // namespace lorvex
