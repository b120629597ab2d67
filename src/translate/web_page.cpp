#include "translate/web_page.h"

#include "text/gbk_literals.h"
#include "translate/page_markup.h"
#include "translate/script_bodies.h"
#include "translate/sequential_replace.h"
#include "translate/to_english.h"

#include <utility>

namespace lorvex {
namespace {

// Every key of a term table replaced by before + value + after, in table order.
std::shared_ptr<const SequentialReplacer> termReplacer(const TextList& keys, const TextList& values, TextView before,
                                                       TextView after) {
    std::vector<Replacement> entries;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        entries.emplace_back(keys[i], concat(before, values[i], after));
    return replacerFor(std::move(entries));
}

// replace(text, s, r) that skips the copy when s is not there at all, as in
// most tags.
void replaceIn(Text& text, TextView s, TextView r) {
    if (text.find(s) != Text::npos) text = replace(text, s, r);
}

// The two term tables of a page, made ready once for all its tags.
struct PageTerms {
    explicit PageTerms(const LanguageData& data)
        : css(termReplacer(data.cssTermKeys, data.cssTermValues, "", "")),
          html(termReplacer(data.htmlTermKeys, data.htmlTermValues, " ", "=")) {}
    std::shared_ptr<const SequentialReplacer> css, html;
};

// Style values and style blocks: full-width colons and semicolons to ASCII,
// then the CSS terms.
Text translateStyleText(TextView text, const PageTerms& terms) {
    return terms.css->apply(replace(replace(text, gbk::kFullWidthColon, ":"), gbk::kFullWidthSemicolon, ";"));
}

Text translateTagWith(TextView content, const PageTerms& terms) {
    Text tag(content);
    replaceIn(tag, gbk::kStyleWord, " style=");
    replaceIn(tag, "STYLE", "style");
    // Only a tag with exactly one "style" has its style value translated.
    if (find(tag, "style") != kNotFound) {
        const TextList pieces = split(tag, "style");
        if (pieces.size() == 2) tag = concat(pieces[0], "style", translateStyleText(pieces[1], terms));
    }
    return terms.html->apply(tag);
}

Text translateScripts(TextView page, const LanguageData& data) {
    const ScriptCut cut = extractScripts(page);
    if (!cut.scriptsFound) return Text(page);
    return replace(reinsertScripts(cut, translateToEnglish(cut.bodies, data)), ">;", ">");
}

Text translateTags(TextView markup, const PageTerms& terms) {
    return rewriteBlocks(markup, "<", ">", [&](TextView content) {
        return cleanUpTag(concat("<", translateTagWith(content, terms), ">"));
    });
}

}  // namespace

Text translateCssTerms(TextView text, const LanguageData& data) {
    return termReplacer(data.cssTermKeys, data.cssTermValues, "", "")->apply(text);
}

Text translateTagContent(TextView content, const LanguageData& data) { return translateTagWith(content, PageTerms(data)); }

Text cleanUpTag(TextView tag) {
    // Built once; a replacer is only read while it runs.
    static const SequentialReplacer kCleanUp({
        {"=\"\"", ""}, {"=\" \"", ""}, {"=\"  \"", ""}, {"=\"   \"", ""}, {"=\"    \"", ""},
        {"<\" ", "<"}, {"<\" ", "<"}, {"< ", "<"}, {"< ", "<"},
        {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"},
        {"\"\"", "\""}, {"\"\"", "\""}, {"\"\"", "\""},
        {"<\">", "<>"}, {"=\"/\">", "/>"}, {"=/>", "/>"}, {"/\">", "\"/>"},
        {"=>", ">"}, {"= ", " "}, {"==", "="}, {"  ", " "},
    });
    return kCleanUp.apply(tag);
}

Text translateWebPage(TextView page, const LanguageData& data) {
    const PageTerms terms(data);
    // Each stage's text is let go as soon as the next one is made: these
    // are as large as the page.
    Text tagged = [&] {
        const Text scripted = translateScripts(replace(page, gbk::kScriptWord, "script"), data);
        return rewriteOutsideScriptCode(scripted, [&](TextView markup) { return translateTags(markup, terms); });
    }();
    return rewriteBlocks(tagged, "<style", "</style>", [&](TextView block) {
        return concat("<style", translateStyleText(block, terms), "</style>");
    });
}

}  // namespace lorvex
