/*
 * A caret becomes a marker only when it lies between 0 and the text's length inclusive; -1 or any
 * other caret outside that range translates with no marker.
 */
#include "engine/editor_snapshot.h"

namespace lorvex {

Translation translateEditorSnapshot(const Snapshot& snapshot, TranslationMemory& memory) {
    const bool marked = snapshot.caret >= 0 && snapshot.caret <= len(snapshot.text);
    DocumentTranslation t = translateDocument(snapshot.text, snapshot.kind, memory,
                                              marked ? std::optional<Pos>(snapshot.caret) : std::nullopt);
    return {std::move(t.english), t.publishedCaret};
}

}  // namespace lorvex
