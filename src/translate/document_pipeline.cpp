#include "translate/document_pipeline.h"

#include "text/gbk_literals.h"
#include "translate/markers.h"
#include "translate/to_english.h"
#include "translate/verbatim.h"
#include "translate/web_page.h"

#include <array>

namespace lorvex {
namespace {

using namespace gbk;

Text translateByKind(TextView x, DocumentKind kind, TranslationMemory& memory) {
    const PreparedVocabulary& vocabulary = memory.vocabulary;
    switch (kind) {
    case DocumentKind::Script: {
        Text english = translateScript(x, vocabulary);
        replaceIn(english, ">;", ">");
        return english;
    }
    case DocumentKind::StyleSheet: return translateStyleSheet(x, vocabulary);
    case DocumentKind::WebPage: break;
    }
    return translateWebPage(x, memory);
}

}  // namespace

std::optional<DocumentKind> documentKindFromText(TextView kind) {
    if (kind == gbk::kDocumentKindNone) return DocumentKind::WebPage;
    if (kind == "css") return DocumentKind::StyleSheet;
    if (kind == "js") return DocumentKind::Script;
    return std::nullopt;
}

DocumentTranslation translateDocument(TextView input, DocumentKind kind, const PreparedVocabulary& vocabulary,
                                      std::optional<Pos> caret) {
    TranslationMemory memory(vocabulary);
    return translateDocument(input, kind, memory, caret);
}

DocumentTranslation translateDocument(TextView input, DocumentKind kind, TranslationMemory& memory,
                                      std::optional<Pos> caret) {
    const PreparedVocabulary& vocabulary = memory.vocabulary;
    EscapedText escaped = escapeMarkers(input, caret);
    TextList spans;
    Text english;
    {
        // Each stage's text is as large as the document: it goes as soon as
        // the next one stands. Entities and the written forms of the
        // brackets come first; most scripts and style sheets hold none,
        // and are read where they stand.
        std::optional<Text> bracketed = vocabulary.brackets.applyIfAny(escaped.text());
        HeldVerbatim x = holdVerbatim(bracketed ? TextView(*bracketed) : escaped.text());
        bracketed.reset();
        escaped.release();
        spans = std::move(x.spans);
        english = translateByKind(x.text, kind, memory);
    }
    memory.endRun();
    restoreVerbatim(english, spans);
    // Without a caret most texts hold no guard, no caret marker and nothing
    // swapped: one search tells, and the text is the result as it stands.
    constexpr std::array<TextView, 3> kLateMarkers = {kOpenTitleGuard, kCloseTitleGuard, kCaretMarker};
    UnescapedText unescaped;
    if (caret || escaped.swapped || holdsAny(english, kLateMarkers)) {
        constexpr std::array<TextView, 2> kGuards = {kOpenTitleGuard, kCloseTitleGuard};
        if (holdsAny(english, kGuards)) {
            replaceIn(english, kOpenTitleGuard, kOpenTitleMark);
            replaceIn(english, kCloseTitleGuard, kCloseTitleMark);
        }
        unescaped = unescapeMarkers(std::move(english), escaped);
    } else {
        unescaped.text = std::move(english);
        unescaped.text += escaped.heldBack;
    }
    return {std::move(unescaped.text), unescaped.caret};
}

}  // namespace lorvex
