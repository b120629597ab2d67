#include "translate/document_pipeline.h"

#include "text/gbk_literals.h"
#include "translate/sequential_replace.h"
#include "translate/to_english.h"
#include "translate/verbatim.h"
#include "translate/web_page.h"

namespace lorvex {
namespace {

using namespace gbk;

// Entities written as "《" name "》", literal brackets "《《》" and "《》》"
// guarded through the run, and the written forms of "</", "/>", "<", ">".
Text convertBrackets(TextView input, const LanguageData& data) {
    std::vector<Replacement> entries;
    for (std::size_t i = 0; i < data.entityNames.size() && i < data.entityValues.size(); ++i)
        entries.emplace_back(concat(kOpenTitleMark, data.entityNames[i], kCloseTitleMark), data.entityValues[i]);
    // The brackets go after the entities, one replacement after another, in
    // the same pass over the text.
    for (const auto& [written, meant] : {std::pair<TextView, TextView>{kLiteralOpenTitleMark, kOpenTitleGuard},
                                         {kLiteralCloseTitleMark, kCloseTitleGuard},
                                         {kEndTagOpening, "</"},
                                         {kEmptyTagClosing, "/>"},
                                         {kOpenTitleMark, "<"},
                                         {kCloseTitleMark, ">"}})
        entries.emplace_back(written, meant);
    return replacerFor(std::move(entries))->apply(input);
}

Text translateByKind(TextView x, DocumentKind kind, const LanguageData& data) {
    switch (kind) {
    case DocumentKind::Script: return replace(translateToEnglish(x, data), ">;", ">");
    case DocumentKind::StyleSheet: return translateCssTerms(x, data);
    case DocumentKind::WebPage: break;
    }
    return translateWebPage(x, data);
}

}  // namespace

std::optional<DocumentKind> documentKindFromText(TextView kind) {
    if (kind == gbk::kDocumentKindNone) return DocumentKind::WebPage;
    if (kind == "css") return DocumentKind::StyleSheet;
    if (kind == "js") return DocumentKind::Script;
    return std::nullopt;
}

DocumentTranslation translateDocument(TextView input, DocumentKind kind, const LanguageData& data) {
    DocumentTranslation result;
    TextList spans;
    {
        // The converted text is as large as the document: it goes as soon
        // as the translation stands.
        Text x = convertBrackets(input, data);
        spans = holdVerbatim(x);
        result.english = translateByKind(x, kind, data);
    }
    restoreVerbatim(result.english, spans);
    result.english = replace(replace(result.english, kOpenTitleGuard, kOpenTitleMark), kCloseTitleGuard, kCloseTitleMark);
    const Pos caret = find(result.english, kCaretMarker);
    result.publishedCaret = caret == kNotFound ? -2 : caret - 1;
    result.english = replace(result.english, kCaretMarker);
    return result;
}

}  // namespace lorvex
