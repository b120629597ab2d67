/*
 * Cuts a page at each "</script>" into pieces, splits each at its first "<script" into outside
 * text and a body, and joins the bodies with kScriptBodySeparator for translation. reinsertScripts
 * reads the same ScriptCut: body i of the split translated text goes back after piece i.
 */
#include "translate/script_bodies.h"

#include "text/gbk_literals.h"

namespace lorvex {
namespace {

constexpr TextView kScriptOpening = "<script";
constexpr TextView kScriptClosing = "</script>";
using gbk::kScriptBodySeparator;

// Splits a piece at its first "<script"; returns the body (empty without one).
Text cutPiece(TextView text, ScriptPiece& piece) {
    const Pos at = find(text, kScriptOpening);
    piece.opened = at != kNotFound;
    // at is 1-based, so left(text, at - 1) is every byte before "<script", and the body starts
    // right after it.
    piece.outside = piece.opened ? left(text, at - 1) : Text(text);
    return piece.opened ? mid(text, at + len(kScriptOpening), kAll) : Text();
}

Text withoutStars(TextView text) { return replace(text, gbk::kWhiteStar); }

}  // namespace

ScriptCut extractScripts(TextView page) {
    ScriptCut cut;
    const TextList parts = split(concat(page, kScriptClosing), kScriptClosing);
    if (parts.size() <= 1) {
        cut.bodies = Text(page);
        return cut;
    }
    cut.scriptsFound = true;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        cut.bodies += cutPiece(parts[i], cut.pieces.emplace_back());
        cut.bodies += kScriptBodySeparator;
    }
    ScriptPiece& last = cut.pieces.emplace_back();
    cutPiece(parts.back(), last);
    // len(outside) + 1 is the 1-based position of the "<script" itself.
    if (last.opened) cut.unclosedScript = mid(parts.back(), len(last.outside) + 1, kAll);
    if (!parts.back().empty()) cut.bodies += kScriptBodySeparator;  // the last piece's empty body
    return cut;
}

Text reinsertScripts(const ScriptCut& cut, TextView bodies) {
    if (!cut.scriptsFound) return Text(bodies);
    const TextList translated = split(bodies, kScriptBodySeparator);
    Text page;
    // Built once at its size: the page is as large as the document.
    std::size_t size = bodies.size() + cut.unclosedScript.size();
    for (const ScriptPiece& piece : cut.pieces) size += piece.outside.size() + kScriptOpening.size() + kScriptClosing.size();
    page.reserve(size);
    for (std::size_t i = 0; i + 1 < cut.pieces.size(); ++i) {
        page += withoutStars(cut.pieces[i].outside);
        if (cut.pieces[i].opened) page += kScriptOpening;
        // When the translated text holds fewer bodies than pieces, the missing ones are left out.
        if (i < translated.size()) page += translated[i];
        // Every piece but the last ended at a "</script>" in the page, so the tag goes back even
        // where no "<script" opened it.
        page += kScriptClosing;
    }
    page += withoutStars(cut.pieces.back().outside);
    page += cut.unclosedScript;
    return page;
}

}  // namespace lorvex
