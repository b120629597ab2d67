// The translation the engine runs on a snapshot of the editor: the text as
// the control holds it becomes GBK with the caret marker at the caret, then
// goes through the document pipeline. Done on the worker, so the
// user-interface thread only copies the control's bytes.
#pragma once

#include "engine/engine.h"
#include "translate/prepared_vocabulary.h"

namespace lorvex {

// The snapshot's text in GBK, with the caret marker at its caret (if any).
Text gbkWithCaretMarker(const Snapshot& snapshot);

Translation translateEditorSnapshot(const Snapshot& snapshot, const PreparedVocabulary& vocabulary);

}  // namespace lorvex
