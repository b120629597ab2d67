#include "engine/editor_snapshot.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

namespace lorvex {

Text gbkWithCaretMarker(const Snapshot& snapshot) {
    const std::string_view text = snapshot.text;
    if (snapshot.caret < 0 || static_cast<std::size_t>(snapshot.caret) > text.size()) return utf8ToGbkExact(text);
    // The control's caret is always on a character boundary.
    const auto caret = static_cast<std::size_t>(snapshot.caret);
    Text gbk = utf8ToGbkExact(text.substr(0, caret));
    gbk += gbk::kCaretMarker;
    gbk += utf8ToGbkExact(text.substr(caret));
    return gbk;
}

Translation translateEditorSnapshot(const Snapshot& snapshot, const PreparedVocabulary& vocabulary) {
    DocumentTranslation t = translateDocument(gbkWithCaretMarker(snapshot), snapshot.kind, vocabulary);
    return {std::move(t.english), t.publishedCaret};
}

}  // namespace lorvex
