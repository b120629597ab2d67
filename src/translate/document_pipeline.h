// The translation of one whole document from Chinese-keyword code to
// English, as the background engine runs it on every snapshot: entities and
// written forms of the angle brackets, verbatim spans held out, then the
// translation chosen by the kind of document.
#pragma once

#include "translate/prepared_vocabulary.h"
#include "translate/translation_memory.h"

#include <optional>

namespace lorvex {

enum class DocumentKind { WebPage, StyleSheet, Script };

// "wei", "css" or "js"; nothing for any other text.
std::optional<DocumentKind> documentKindFromText(TextView kind);

struct DocumentTranslation {
    Text english;
    // 0-based position of the caret in english, or -2 when no caret was
    // given or the translation lost it.
    Pos publishedCaret = -2;
};

// The caret, when given, is a 0-based byte offset into input; the caret
// marker goes there (a "‖︴" the user typed is text like any other).
DocumentTranslation translateDocument(TextView input, DocumentKind kind, const PreparedVocabulary& vocabulary,
                                      std::optional<Pos> caret = std::nullopt);
// The same, with what earlier translations of the document left in memory:
// the same English, made sooner when little has changed since.
DocumentTranslation translateDocument(TextView input, DocumentKind kind, TranslationMemory& memory,
                                      std::optional<Pos> caret = std::nullopt);

}  // namespace lorvex
