#include "engine/editor_snapshot.h"

#include "text/encoding.h"

namespace lorvex {

GbkSnapshot gbkOf(const Snapshot& snapshot) {
    const std::string_view text = snapshot.text;
    if (snapshot.caret < 0 || static_cast<std::size_t>(snapshot.caret) > text.size()) return {utf8ToGbkExact(text), {}};
    // The control's caret is always on a character boundary, so the two
    // sides convert on their own.
    const auto caret = static_cast<std::size_t>(snapshot.caret);
    GbkSnapshot gbk{utf8ToGbkExact(text.substr(0, caret)), {}};
    gbk.caret = len(gbk.text);
    gbk.text += utf8ToGbkExact(text.substr(caret));
    return gbk;
}

Translation translateEditorSnapshot(const Snapshot& snapshot, const PreparedVocabulary& vocabulary) {
    GbkSnapshot gbk = gbkOf(snapshot);
    DocumentTranslation t = translateDocument(gbk.text, snapshot.kind, vocabulary, gbk.caret);
    return {std::move(t.english), t.publishedCaret};
}

}  // namespace lorvex
