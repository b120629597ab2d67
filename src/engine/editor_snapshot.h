// The translation the engine runs on a snapshot of the editor: the text as
// the control holds it becomes GBK, its caret a GBK offset, then it goes
// through the document pipeline. Done on the worker, so the
// user-interface thread only copies the control's bytes.
#pragma once

#include "engine/engine.h"
#include "translate/prepared_vocabulary.h"

namespace lorvex {

// The snapshot's text in GBK, and its caret (if it carries one) as a GBK
// offset into it.
struct GbkSnapshot {
    Text text;
    std::optional<Pos> caret;
};
GbkSnapshot gbkOf(const Snapshot& snapshot);

Translation translateEditorSnapshot(const Snapshot& snapshot, const PreparedVocabulary& vocabulary);

}  // namespace lorvex
