#include "translate/reference/reference.h"

#include "text/gbk_literals.h"
#include "translate/verbatim.h"

#include <tuple>

namespace lorvex::reference {
namespace {

using namespace gbk;

// Entities written as "《" name "》", literal brackets "《《》" and "《》》"
// guarded through the run, and the written forms of "</", "/>", "<", ">".
Text convertBrackets(TextView input, const LanguageData& data) {
    Text x(input);
    for (std::size_t i = 0; i < data.entityNames.size() && i < data.entityValues.size(); ++i)
        x = replace(x, concat(kOpenTitleMark, data.entityNames[i], kCloseTitleMark), data.entityValues[i]);
    x = replace(replace(x, kLiteralOpenTitleMark, kOpenTitleGuard), kLiteralCloseTitleMark, kCloseTitleGuard);
    x = replace(replace(x, kEndTagOpening, "</"), kEmptyTagClosing, "/>");
    return replace(replace(x, kOpenTitleMark, "<"), kCloseTitleMark, ">");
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

DocumentTranslation translateDocument(TextView input, DocumentKind kind, const LanguageData& data,
                                      std::optional<Pos> caret) {
    Text x = convertBrackets(escapeMarkers(input, caret), data);
    const TextList spans = holdVerbatim(x);
    DocumentTranslation result;
    result.english = translateByKind(x, kind, data);
    restoreVerbatim(result.english, spans);
    result.english = replace(replace(result.english, kOpenTitleGuard, kOpenTitleMark), kCloseTitleGuard, kCloseTitleMark);
    std::tie(result.english, result.publishedCaret) = unescapeMarkers(result.english, input);
    return result;
}

}  // namespace lorvex::reference
