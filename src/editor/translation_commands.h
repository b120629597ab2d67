// The two translation commands over the editor: F2 turns the editor text into
// Chinese-keyword code, F3 replaces it by its English rendering. Both carry
// the caret through the translation with the caret marker.
#pragma once

#include "editor/change_tick.h"
#include "editor/editor_facade.h"
#include "translate/prepared_vocabulary.h"

#include <chrono>

namespace lorvex {

// F2: synchronous; the whole change is one undo step.
void translateEditorToChinese(EditorFacade& editor, const PreparedVocabulary& vocabulary);

enum class RenderingOutcome {
    Replaced,    // the editor holds the English of its text, the caret where the marker went
    EngineBusy,  // a run was pending: nothing changed
    TimedOut,    // the engine did not finish within the wait: nothing changed
};

// How long F3 waits for the English of the text it hands over.
inline constexpr std::chrono::milliseconds kRenderingWait{1000};

// F3: hands the current text, with the caret marker, to the engine and
// waits for exactly that snapshot's English, so the English is never older
// than the text it replaces.
RenderingOutcome showEnglishRendering(EditorFacade& editor, Engine& engine, ChangeTick& tick,
                                      const ChangeTick::Target& target,
                                      std::chrono::milliseconds wait = kRenderingWait);

}  // namespace lorvex
