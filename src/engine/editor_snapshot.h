// The translation the engine runs on a snapshot of the editor: its GBK text,
// with the caret marker at the caret when the snapshot carries one, goes
// through the document pipeline. The engine's runs share one memory, so a
// run redoes only what changed since the run before.
#pragma once

#include "engine/engine.h"
#include "translate/translation_memory.h"

namespace lorvex {

Translation translateEditorSnapshot(const Snapshot& snapshot, TranslationMemory& memory);

}  // namespace lorvex
