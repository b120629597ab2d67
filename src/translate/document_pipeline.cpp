#include "translate/document_pipeline.h"

#include "text/gbk_literals.h"
#include "translate/to_english.h"
#include "translate/verbatim.h"
#include "translate/web_page.h"

namespace lorvex {
namespace {

using namespace gbk;

Text translateByKind(TextView x, DocumentKind kind, const PreparedVocabulary& vocabulary) {
    switch (kind) {
    case DocumentKind::Script: return replace(translateToEnglish(x, vocabulary), ">;", ">");
    case DocumentKind::StyleSheet: return translateCssTerms(x, vocabulary);
    case DocumentKind::WebPage: break;
    }
    return translateWebPage(x, vocabulary);
}

}  // namespace

std::optional<DocumentKind> documentKindFromText(TextView kind) {
    if (kind == gbk::kDocumentKindNone) return DocumentKind::WebPage;
    if (kind == "css") return DocumentKind::StyleSheet;
    if (kind == "js") return DocumentKind::Script;
    return std::nullopt;
}

DocumentTranslation translateDocument(TextView input, DocumentKind kind, const PreparedVocabulary& vocabulary) {
    DocumentTranslation result;
    TextList spans;
    {
        // The converted text is as large as the document: it goes as soon
        // as the translation stands.
        // Entities and the written forms of the brackets first.
        Text x = vocabulary.brackets.apply(input);
        spans = holdVerbatim(x);
        result.english = translateByKind(x, kind, vocabulary);
    }
    restoreVerbatim(result.english, spans);
    result.english = replace(replace(result.english, kOpenTitleGuard, kOpenTitleMark), kCloseTitleGuard, kCloseTitleMark);
    const Pos caret = find(result.english, kCaretMarker);
    result.publishedCaret = caret == kNotFound ? -2 : caret - 1;
    result.english = replace(result.english, kCaretMarker);
    return result;
}

}  // namespace lorvex
