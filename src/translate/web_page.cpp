#include "translate/web_page.h"

#include <algorithm>
#include <cctype>

#include "text/gbk_literals.h"
#include "translate/page_markup.h"
#include "translate/script_bodies.h"
#include "translate/sequential_replace.h"
#include "translate/to_chinese.h"
#include "translate/to_english.h"
#include "translate/translation_memory.h"

#include <utility>

namespace lorvex {
namespace {

NameLookup wholeWord(const WholeWords& words) {
    return [&words](TextView word) -> std::optional<Text> {
        if (const Text* value = words.find(word)) return *value;
        return std::nullopt;
    };
}

// 样式 in a tag is the style attribute, except in 样式表 (a style sheet, as in
// 关系="样式表"), which the HTML terms translate.
Text markStyleAttribute(TextView content) {
    if (content.find(gbk::kStyleWord) == TextView::npos) return Text(content);
    Text tag;
    Pos at = 1;
    for (Pos p; (p = find(content, gbk::kStyleWord, at)) != kNotFound; at = p + len(gbk::kStyleWord)) {
        const bool sheet = midView(content, p, len(gbk::kStyleSheetWord)) == gbk::kStyleSheetWord;
        tag.append(midView(content, at, p - at)).append(sheet ? gbk::kStyleWord : " style=");
    }
    return tag.append(midView(content, at, kAll));
}

// Full-width colons and semicolons to ASCII, then the CSS terms.
TextRewrite cssOf(const PreparedVocabulary& vocabulary) {
    return [&vocabulary](TextView text) {
        return vocabulary.cssTerms.apply(replace(replace(text, gbk::kFullWidthColon, ":"), gbk::kFullWidthSemicolon, ";"));
    };
}

// Style values and style blocks.
Text translateStyleText(TextView text, const PreparedVocabulary& vocabulary) {
    return translateCssKeepingNames(text, cssOf(vocabulary));
}

// Whether the character at i of text (width bytes) can be part of a name:
// an ASCII letter or digit, "_", "-", or a Chinese character (GBK's
// ideograph areas, not its symbols).
bool isNameCharacter(TextView text, std::size_t i, std::size_t width) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (width == 2) return (c >= 0x81 && c <= 0xA0) || c >= 0xB0;
    return std::isalnum(c) || c == '_' || c == '-';
}

// A name joined by a hyphen that holds a Chinese character (data-标题,
// aria-标签, 我的-组件) is the user's name: each such name in content goes to
// held, followed by kWhiteStar, and leaves kWhiteStar in its place, so no
// term applies inside it.
Text holdHyphenatedNames(TextView content, Text& held) {
    // Without a "-" byte no name holds a hyphen, and the content stays whole.
    if (content.find('-') == TextView::npos) return Text(content);
    Text rest;
    std::size_t i = 0;
    while (i < content.size()) {
        std::size_t end = i;
        bool hyphen = false, chinese = false;
        for (;;) {
            if (end >= content.size()) break;
            const std::size_t width = isLeadByte(static_cast<unsigned char>(content[end])) && end + 1 < content.size() ? 2 : 1;
            if (!isNameCharacter(content, end, width)) break;
            hyphen = hyphen || content[end] == '-';
            chinese = chinese || width == 2;
            end += width;
        }
        if (end == i) {
            const std::size_t width = isLeadByte(static_cast<unsigned char>(content[i])) && i + 1 < content.size() ? 2 : 1;
            rest.append(content.substr(i, width));
            i += width;
            continue;
        }
        if (hyphen && chinese) {
            held.append(content.substr(i, end - i));
            held.append(gbk::kWhiteStar);
            rest.append(gbk::kWhiteStar);
        } else {
            rest.append(content.substr(i, end - i));
        }
        i = end;
    }
    return rest;
}

Text translateTags(TextView markup, const PreparedVocabulary& vocabulary, TagMemos& memos);

// The attribute names of a tag with its values held out: the style word
// becomes a style attribute, then the HTML terms, each key becoming
// " " + value + "=".
Text translateTagNames(TextView names, const PreparedVocabulary& vocabulary) {
    Text held;
    Text tag = markStyleAttribute(holdHyphenatedNames(names, held));
    replaceIn(tag, "STYLE", "style");
    tag = vocabulary.htmlTerms.apply(tag);
    if (!held.empty()) restoreHeld(tag, held, gbk::kWhiteStar);
    return tag;
}

Text translateTag(TextView content, const PreparedVocabulary& vocabulary, TagMemos& memos) {
    return translateTagKeepingValues(
        content, {.keywordPair = wholeWord(vocabulary.htmlTermNames),
                  .names = [&](TextView names) {
                      return memos.names(names, [&](TextView key) { return translateTagNames(key, vocabulary); });
                  },
                  .cleanUp = [&](TextView tag) { return memos.cleaned(tag, cleanUpTag); },
                  .styleText = [&](TextView value) {
                      return memos.styles(value, [&](TextView key) { return translateStyleText(key, vocabulary); });
                  },
                  .script = [&](TextView value) { return translateScript(value, vocabulary); }});
}

Text translateTags(TextView markup, const PreparedVocabulary& vocabulary, TagMemos& memos) {
    const auto translate = [&](TextView content) { return translateTag(content, vocabulary, memos); };
    return rewriteBlocks(markup, "<", ">", [&](TextView content) { return memos.whole(content, translate); });
}

Text translateScripts(TextView page, TranslationMemory& memory) {
    const ScriptCut cut = extractScripts(page);
    if (!cut.scriptsFound) return Text(page);
    const Text bodies =
        memory.scripts(cut.bodies, [&](TextView code) { return translateScript(code, memory.vocabulary); });
    Text scripted = reinsertScripts(cut, bodies);
    replaceIn(scripted, ">;", ">");
    return scripted;
}

}  // namespace

Text translateScript(TextView code, const PreparedVocabulary& vocabulary) {
    TagMemos memos;
    return translateScriptKeepingUserText(
        code, {.words = vocabulary.scriptWords,
               .code = [&](TextView rest) { return translateToEnglish(rest, vocabulary); },
               .elementName = wholeWord(vocabulary.htmlTermNames),
               .styleName = wholeWord(vocabulary.cssTermNames),
               .styleText = [&](TextView value) { return translateStyleText(value, vocabulary); },
               .selector = [&](TextView selector) { return translateCssKeepingNames(selector, cssOf(vocabulary), true); },
               .markup = [&](TextView markup) { return translateTags(markup, vocabulary, memos); }});
}

Text translateStyleSheet(TextView text, const PreparedVocabulary& vocabulary) {
    return translateCssKeepingNames(text, [&](TextView rest) { return translateCssTerms(rest, vocabulary); });
}

Text translateCssTerms(TextView text, const PreparedVocabulary& vocabulary) { return vocabulary.cssTerms.apply(text); }

// Replaces every from in tag by to, left to right, except where the quote
// at offset quote of from closes an attribute value (an odd number of
// quotes stands before it): a value that ends in "/", as in href="/", is
// the user's. Quotes are one-byte characters no trailing byte can be.
// A tag without from, as most are, comes back as it is, without a copy.
Text replaceUnlessValueEnds(Text tag, TextView from, TextView to, std::size_t quote) {
    Pos p = find(tag, from);
    if (p == kNotFound) return tag;
    Text out;
    std::size_t copied = 0;
    for (; p != kNotFound; p = find(tag, from, p + len(from))) {
        const std::size_t at = static_cast<std::size_t>(p - 1);
        if (std::count(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(at + quote), '"') % 2 != 0) continue;
        out.append(TextView(tag).substr(copied, at - copied));
        out.append(to);
        copied = at + from.size();
    }
    out.append(TextView(tag).substr(copied));
    return out;
}

// The repairs of a translated tag, each a replace-all pass in this order.
// The two that move a "/" next to a quote leave a value ending in "/" alone.
Text cleanUpTag(TextView tag) {
    // Built once; a replacer is only read while it runs.
    static const SequentialReplacer kBefore({
        {"=\"\"", ""}, {"=\" \"", ""}, {"=\"  \"", ""}, {"=\"   \"", ""}, {"=\"    \"", ""},
        {"<\" ", "<"}, {"<\" ", "<"}, {"< ", "<"}, {"< ", "<"},
        {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"}, {"</ ", "</"},
        {"\"\"", "\""}, {"\"\"", "\""}, {"\"\"", "\""},
        {"<\">", "<>"},
    });
    static const SequentialReplacer kAfter({{"=>", ">"}, {"= ", " "}, {"==", "="}, {"  ", " "}});
    Text cleaned = replaceUnlessValueEnds(kBefore.apply(tag), "=\"/\">", "/>", 3);
    if (find(cleaned, "=/>") != kNotFound) cleaned = replace(cleaned, "=/>", "/>");
    return kAfter.apply(replaceUnlessValueEnds(std::move(cleaned), "/\">", "\"/>", 1));
}

Text translateWebPage(TextView page, const PreparedVocabulary& vocabulary) {
    TranslationMemory memory(vocabulary);
    return translateWebPage(page, memory);
}

Text translateWebPage(TextView page, TranslationMemory& memory) {
    const PreparedVocabulary& vocabulary = memory.vocabulary;
    // Each stage's text is let go as soon as the next one is made: these
    // are as large as the page.
    Text tagged = [&] {
        const Text scripted = translateScripts(replace(page, gbk::kScriptWord, "script"), memory);
        return rewriteOutsideScriptCode(scripted,
                                        [&](TextView markup) { return translateTags(markup, vocabulary, memory.tags); });
    }();
    return rewriteBlocks(tagged, "<style", "</style>", [&](TextView block) {
        return memory.styleBlocks(block, [&](TextView css) {
            return concat("<style", translateStyleText(css, vocabulary), "</style>");
        });
    });
}

}  // namespace lorvex
