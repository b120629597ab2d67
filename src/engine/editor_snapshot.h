// The translation the engine runs on a snapshot of the editor: its GBK text,
// with the caret marker at the caret when the snapshot carries one, goes
// through the document pipeline.
#pragma once

#include "engine/engine.h"
#include "translate/prepared_vocabulary.h"

namespace lorvex {

Translation translateEditorSnapshot(const Snapshot& snapshot, const PreparedVocabulary& vocabulary);

}  // namespace lorvex
