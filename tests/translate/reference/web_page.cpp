#include "translate/reference/reference.h"

#include <algorithm>
#include <cctype>

#include "text/gbk_literals.h"

#include <functional>
#include <utility>
#include <vector>

namespace lorvex::reference {
namespace {

using Rewrite = std::function<Text(TextView)>;

// Every block open ... close of text rewritten whole (delimiters included)
// from its content. A close takes the nearest open before it that came after
// the previous block; a close without one stays text, as does everything
// outside blocks.
Text rewriteEachBlock(TextView text, TextView open, TextView close, const Rewrite& rewrite) {
    Text out;
    Pos copied = 1;  // the first byte not yet copied
    Pos nextOpen = find(text, open);
    for (Pos e = find(text, close); e != kNotFound; e = find(text, close, e + len(close))) {
        Pos s = kNotFound;
        while (nextOpen != kNotFound && nextOpen + len(open) <= e) {
            s = nextOpen;
            const Pos step = static_cast<unsigned char>(text[static_cast<std::size_t>(s - 1)]) >= 0x80 ? 2 : 1;
            nextOpen = find(text, open, s + step);
        }
        if (s == kNotFound) continue;
        out += mid(text, copied, s - copied);
        out += rewrite(mid(text, s + len(open), e - s - len(open)));
        copied = e + len(close);
        if (nextOpen != kNotFound && nextOpen < copied) nextOpen = find(text, open, copied);
    }
    return out + mid(text, copied, len(text));
}

// The page rewritten with the code of every complete script element (from
// after the ">" of its opening tag up to its "</script>") kept as it is.
Text rewriteOutsideScripts(TextView page, const Rewrite& rewrite) {
    Text out;
    Pos from = 1;
    for (;;) {
        const Pos tag = find(page, "<script", from);
        const Pos codeStart = tag == kNotFound ? kNotFound : find(page, ">", tag + 7) + 1;
        const Pos codeEnd = codeStart <= 0 ? kNotFound : find(page, "</script>", codeStart);
        if (codeEnd == kNotFound) break;
        out += rewrite(mid(page, from, codeStart - from));
        out += mid(page, codeStart, codeEnd - codeStart);
        from = codeEnd;
    }
    return out + rewrite(mid(page, from, len(page)));
}

// The script bodies of the page through the core as one text, each ended by
// "</scoooript>". Every piece of the page up to a "</script>" has one body:
// what follows its first "<script" (empty without one). The rest of the page
// after the last "</script>" keeps an unclosed script as written. "☆" goes
// from the text outside the bodies.
Text translateScripts(TextView page, const LanguageData& data) {
    const TextList pieces = split(concat(page, "</script>"), "</script>");
    if (pieces.size() < 2) return Text(page);
    struct Piece {
        Text outside;
        bool opened;
        Text script;
    };
    std::vector<Piece> cut;
    Text bodies;
    for (const Text& piece : pieces) {
        const Pos at = find(piece, "<script");
        cut.push_back({at == kNotFound ? piece : left(piece, at - 1), at != kNotFound,
                       at == kNotFound ? Text() : mid(piece, at, len(piece))});
        const bool last = cut.size() == pieces.size();
        if (!last) bodies += concat(mid(cut.back().script, 8, len(piece)), "</scoooript>");
        else if (!piece.empty()) bodies += "</scoooript>";
    }
    const TextList translated = split(translateScript(bodies, data), "</scoooript>");
    Text out;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        out += replace(cut[i].outside, gbk::kWhiteStar);
        if (i + 1 == cut.size()) break;
        if (cut[i].opened) out += "<script";
        if (i < translated.size()) out += translated[i];
        out += "</script>";
    }
    out += cut.back().script;
    return replace(out, ">;", ">");
}

Text applyTerms(TextView text, const TextList& keys, const TextList& values, TextView before, TextView after) {
    Text translated(text);
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        translated = replace(translated, keys[i], concat(before, values[i], after));
    return translated;
}

// The value of the first key equal to word.
NameLookup firstEqual(const TextList& keys, const TextList& values) {
    return [&keys, &values](TextView word) -> std::optional<Text> {
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
            if (keys[i] == word) return values[i];
        return std::nullopt;
    };
}

// Full-width colons and semicolons to ASCII, then the CSS terms.
Text cssText(TextView text, const LanguageData& data) {
    const Text ascii = replace(replace(text, gbk::kFullWidthColon, ":"), gbk::kFullWidthSemicolon, ";");
    return translateCssTerms(ascii, data);
}

// Names joined by a hyphen that hold a Chinese character (data-标题) are
// the user's: taken out of a tag's names before the terms, put back after
// them, each where it stood.
Text translateNamesKeepingChineseHyphenated(TextView content, const LanguageData& data) {
    const auto nameAt = [&](std::size_t i) -> std::size_t {  // the width of a name character at i, or 0
        const auto c = static_cast<unsigned char>(content[i]);
        if (isLeadByte(c) && i + 1 < content.size()) return ((c >= 0x81 && c <= 0xA0) || c >= 0xB0) ? 2 : 0;
        return (std::isalnum(c) || c == '_' || c == '-') ? 1 : 0;
    };
    Text rest, names;
    std::size_t i = 0;
    while (i < content.size()) {
        std::size_t end = i;
        while (end < content.size() && nameAt(end) > 0) end += nameAt(end);
        if (end == i) {
            const std::size_t w = isLeadByte(static_cast<unsigned char>(content[i])) && i + 1 < content.size() ? 2 : 1;
            rest += content.substr(i, w);
            i += w;
            continue;
        }
        const Text name(content.substr(i, end - i));
        bool chinese = false, hyphen = false;
        for (std::size_t k = 0; k < name.size(); k += isLeadByte(static_cast<unsigned char>(name[k])) ? 2 : 1) {
            if (isLeadByte(static_cast<unsigned char>(name[k]))) chinese = true;
            else if (name[k] == '-') hyphen = true;
        }
        if (chinese && hyphen) {
            names += name + Text(gbk::kWhiteStar);
            rest += gbk::kWhiteStar;
        } else {
            rest += name;
        }
        i = end;
    }
    Text tag = translateTagContent(rest, data);
    if (!names.empty()) restoreHeld(tag, names, gbk::kWhiteStar);
    return tag;
}

// Style values and style blocks, the user's strings and selector names kept.
Text translateStyleText(TextView text, const LanguageData& data) {
    return translateCssKeepingNames(text, [&](TextView rest) { return cssText(rest, data); });
}

Text translateTags(TextView markup, const LanguageData& data) {
    return rewriteEachBlock(markup, "<", ">", [&](TextView content) {
        return translateTagKeepingValues(
            content, {.keywordPair = firstEqual(data.htmlTermKeys, data.htmlTermValues),
                      .names = [&](TextView names) { return translateNamesKeepingChineseHyphenated(names, data); },
                      .cleanUp = cleanUpTag,
                      .styleText = [&](TextView value) { return translateStyleText(value, data); },
                      .script = [&](TextView value) { return translateScript(value, data); }});
    });
}

}  // namespace

Text translateCssTerms(TextView text, const LanguageData& data) {
    return applyTerms(text, data.cssTermKeys, data.cssTermValues, "", "");
}

Text translateTagContent(TextView names, const LanguageData& data) {
    // 样式 is the style attribute, except in 样式表.
    Text tag;
    Pos at = 1;
    for (Pos p; (p = find(names, gbk::kStyleWord, at)) != kNotFound; at = p + 4) {
        tag += mid(names, at, p - at);
        tag += mid(names, p, 6) == gbk::kStyleSheetWord ? Text(gbk::kStyleWord) : Text(" style=");
    }
    tag = replace(tag + mid(names, at, kAll), "STYLE", "style");
    return applyTerms(tag, data.htmlTermKeys, data.htmlTermValues, " ", "=");
}

Text translateScript(TextView code, const LanguageData& data) {
    const ScriptWords words(data.commandTableA, data.commandTableB, data.commandTableC);
    return translateScriptKeepingUserText(
        code, {.words = words,
               .code = [&](TextView rest) { return translateToEnglish(rest, data); },
               .elementName = firstEqual(data.htmlTermKeys, data.htmlTermValues),
               .styleName = firstEqual(data.cssTermKeys, data.cssTermValues),
               .styleText = [&](TextView value) { return translateStyleText(value, data); },
               .selector = [&](TextView selector) {
                   return translateCssKeepingNames(selector, [&](TextView rest) { return cssText(rest, data); }, true);
               },
               .markup = [&](TextView markup) { return translateTags(markup, data); }});
}

Text translateStyleSheet(TextView text, const LanguageData& data) {
    return translateCssKeepingNames(text, [&](TextView rest) { return translateCssTerms(rest, data); });
}

// The repairs of a translated tag, each a replace-all pass in this order:
// an "=" with an empty value or one of one to four spaces goes; the spaces
// the term replacement leaves after "<" (after a quote too) and "</" go one
// per pass; doubled quotes are merged; the "=" left before "/>" or ">", or
// before a space, goes; "==" becomes "="; two spaces become one. The passes
// that move a "/" next to a quote skip a quote that closes a value (an odd
// number of quotes before it), so a value ending in "/" stays.
Text cleanUpTag(TextView tag) {
    std::vector<std::pair<Text, Text>> passes;
    for (std::size_t spaces = 0; spaces <= 4; ++spaces) passes.emplace_back("=\"" + Text(spaces, ' ') + "\"", "");
    for (int i = 0; i < 2; ++i) passes.emplace_back("<\" ", "<");
    for (int i = 0; i < 2; ++i) passes.emplace_back("< ", "<");
    for (int i = 0; i < 4; ++i) passes.emplace_back("</ ", "</");
    for (int i = 0; i < 3; ++i) passes.emplace_back("\"\"", "\"");
    passes.emplace_back("<\">", "<>");
    passes.emplace_back("=\"/\">", "/>");
    passes.emplace_back("=/>", "/>");
    passes.emplace_back("/\">", "\"/>");
    passes.emplace_back("=>", ">");
    passes.emplace_back("= ", " ");
    passes.emplace_back("==", "=");
    passes.emplace_back("  ", " ");
    Text cleaned(tag);
    for (const auto& [from, to] : passes) {
        if (from != "=\"/\">" && from != "/\">") {
            cleaned = replace(cleaned, from, to);
            continue;
        }
        const Pos quote = find(from, "\"", from.size() == 5 ? 3 : 1);  // the quote that may close a value
        Pos at = find(cleaned, from);
        while (at != kNotFound) {
            const Text before = left(cleaned, at + quote - 2);
            if (std::count(before.begin(), before.end(), '"') % 2 == 0) {
                cleaned = concat(left(cleaned, at - 1), to, mid(cleaned, at + len(from), kAll));
                at = find(cleaned, from, at + len(to));
            } else {
                at = find(cleaned, from, at + len(from));
            }
        }
    }
    return cleaned;
}

Text translateWebPage(TextView page, const LanguageData& data) {
    const Text scripted = translateScripts(replace(page, gbk::kScriptWord, "script"), data);
    const Text tagged = rewriteOutsideScripts(scripted, [&](TextView markup) { return translateTags(markup, data); });
    return rewriteEachBlock(tagged, "<style", "</style>", [&](TextView block) {
        return concat("<style", translateStyleText(block, data), "</style>");
    });
}

}  // namespace lorvex::reference
