#include "translate/reference/reference.h"

#include "text/gbk_literals.h"

#include <tuple>

namespace lorvex::reference {
namespace {

using namespace gbk;

// Every "@@" (and a "□" typed as one) ends a piece; the odd pieces stay, each
// followed by a slot "□", and the even ones are held out.
TextList holdSpans(Text& text) {
    const TextList pieces = split(replace(text, "@@", kSlotMark), kSlotMark);
    TextList held;
    text.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 1) {
            held.push_back(pieces[i]);
        } else {
            text += pieces[i];
            text += kSlotMark;
        }
    }
    return held;
}

// The held spans go back into the slots in order; spans without a slot go at
// the end, and slots beyond the spans stay "□".
void restoreSpans(Text& text, const TextList& held) {
    const TextList pieces = split(text, kSlotMark);
    text.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > held.size()) text += kSlotMark;
        text += pieces[i];
        if (i < held.size()) text += held[i];
    }
    for (std::size_t i = pieces.size(); i < held.size(); ++i) text += held[i];
}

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
    case DocumentKind::Script: return replace(translateScript(x, data), ">;", ">");
    case DocumentKind::StyleSheet: return translateStyleSheet(x, data);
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
    const TextList spans = holdSpans(x);
    DocumentTranslation result;
    result.english = translateByKind(x, kind, data);
    restoreSpans(result.english, spans);
    result.english = replace(replace(result.english, kOpenTitleGuard, kOpenTitleMark), kCloseTitleGuard, kCloseTitleMark);
    std::tie(result.english, result.publishedCaret) = unescapeMarkers(result.english, input);
    return result;
}

}  // namespace lorvex::reference
