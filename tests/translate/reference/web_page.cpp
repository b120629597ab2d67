#include "translate/reference/reference.h"

#include "text/gbk_literals.h"
#include "translate/page_markup.h"
#include "translate/script_bodies.h"

#include <array>
#include <utility>

namespace lorvex::reference {
namespace {

Text applyTerms(TextView text, const TextList& keys, const TextList& values, TextView before, TextView after) {
    Text translated(text);
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        translated = replace(translated, keys[i], concat(before, values[i], after));
    return translated;
}

// Style values and style blocks: full-width colons and semicolons to ASCII,
// then the CSS terms.
Text translateStyleText(TextView text, const LanguageData& data) {
    const Text ascii = replace(replace(text, gbk::kFullWidthColon, ":"), gbk::kFullWidthSemicolon, ";");
    return translateCssTerms(ascii, data);
}

Text translateScripts(TextView page, const LanguageData& data) {
    const ScriptCut cut = extractScripts(page);
    if (!cut.scriptsFound) return Text(page);
    return replace(reinsertScripts(cut, translateToEnglish(cut.bodies, data)), ">;", ">");
}

Text translateTags(TextView markup, const LanguageData& data) {
    return rewriteBlocks(markup, "<", ">", [&](TextView content) {
        return cleanUpTag(concat("<", translateTagContent(content, data), ">"));
    });
}

}  // namespace

Text translateCssTerms(TextView text, const LanguageData& data) {
    return applyTerms(text, data.cssTermKeys, data.cssTermValues, "", "");
}

Text translateTagContent(TextView content, const LanguageData& data) {
    Text tag = replace(replace(content, gbk::kStyleWord, " style="), "STYLE", "style");
    const TextList pieces = split(tag, "style");
    if (pieces.size() == 2) tag = concat(pieces[0], "style", translateStyleText(pieces[1], data));
    return applyTerms(tag, data.htmlTermKeys, data.htmlTermValues, " ", "=");
}

Text cleanUpTag(TextView tag) {
    static const std::array<std::pair<TextView, TextView>, 24> kCleanUp{{
        {"=\"\"", ""}, {"=\" \"", ""}, {"=\"  \"", ""}, {"=\"   \"", ""}, {"=\"    \"", ""},
        {"<\" ", "<"}, {"<\" ", "<"}, {"< ", "<"}, {"< ", "<"},
        {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"},
        {"\"\"", "\""}, {"\"\"", "\""}, {"\"\"", "\""},
        {"<\">", "<>"}, {"=\"/\">", "/>"}, {"=/>", "/>"}, {"/\">", "\"/>"},
        {"=>", ">"}, {"= ", " "}, {"==", "="}, {"  ", " "},
    }};
    Text cleaned(tag);
    for (const auto& [from, to] : kCleanUp) cleaned = replace(cleaned, from, to);
    return cleaned;
}

Text translateWebPage(TextView page, const LanguageData& data) {
    const Text scripted = translateScripts(replace(page, gbk::kScriptWord, "script"), data);
    const Text tagged = rewriteOutsideScriptCode(scripted, [&](TextView markup) { return translateTags(markup, data); });
    return rewriteBlocks(tagged, "<style", "</style>", [&](TextView block) {
        return concat("<style", translateStyleText(block, data), "</style>");
    });
}

}  // namespace lorvex::reference
