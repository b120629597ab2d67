#include "translate/reference/reference.h"

#include "langdata/dictionaries.h"
#include "text/gbk_literals.h"

namespace lorvex::reference {

Text wrapLetterRuns(TextView text) {
    static const TextList letters =
        split("q,w,e,r,t,u,i,o,p,a,s,d,f,g,h,j,k,l,z,x,c,v,b,n,m,y,"
              "Q,W,E,R,T,U,I,O,P,A,S,D,F,G,H,J,K,L,Z,X,C,V,B,N,M,Y");
    Text wrapped(text);
    for (const Text& letter : letters) {
        wrapped = replace(wrapped, letter, concat(gbk::kLetterMark, letter, gbk::kLetterMark));
    }
    return replace(wrapped, concat(gbk::kLetterMark, gbk::kLetterMark));
}

Text joinNames(TextView wrapped, std::string_view nameCharacters) {
    const TextView mark = gbk::kLetterMark;
    // The characters without the marks, and which of them stood in a run.
    std::vector<TextView> characters;
    std::vector<bool> inRunAt;
    bool inRun = false;
    for (std::size_t i = 0; i < wrapped.size();) {
        const std::size_t w = isLeadByte(static_cast<unsigned char>(wrapped[i])) && i + 1 < wrapped.size() ? 2 : 1;
        if (wrapped.substr(i, w) == mark) {
            inRun = !inRun;
        } else {
            characters.push_back(wrapped.substr(i, w));
            inRunAt.push_back(inRun);
        }
        i += w;
    }
    const auto joins = [&](std::size_t k) {
        return inRunAt[k] || (characters[k].size() == 1 && nameCharacters.find(characters[k][0]) != std::string_view::npos);
    };
    // Every stretch of run and name characters that holds a run character
    // becomes one run.
    Text out;
    std::size_t k = 0;
    while (k < characters.size()) {
        if (!joins(k)) {
            out += characters[k++];
            continue;
        }
        std::size_t end = k;
        bool hasRun = false;
        for (; end < characters.size() && joins(end); ++end)
            if (inRunAt[end]) hasRun = true;
        if (hasRun) out += mark;
        for (; k < end; ++k) out += characters[k];
        if (hasRun) out += mark;
    }
    return out;
}

namespace {

using namespace gbk;

// A dictionary whose keys have their names joined as the text is.
std::vector<DictionaryEntry> joinedKeys(const std::vector<DictionaryEntry>& dictionary,
                                        std::string_view nameCharacters = kMarkupNameCharacters) {
    std::vector<DictionaryEntry> joined = dictionary;
    for (DictionaryEntry& entry : joined) entry.key = joinNames(entry.key, nameCharacters);
    return joined;
}

// The last letter run "style" of every tag outside double-quoted stretches
// (quotes paired left to right over all tags) starts the tag's style tail,
// which runs to the tag's ">"; tails go to tails, each followed by ○, and
// leave ○ in their place.
void holdStyleTails(Text& tags, Text& tails) {
    const Text style = concat(kLetterMark, "style", kLetterMark);
    std::vector<bool> quoted(tags.size(), false);
    std::vector<std::size_t> quotes;
    for (std::size_t i = 0; i < tags.size(); i += isLeadByte(static_cast<unsigned char>(tags[i])) ? 2 : 1)
        if (tags[i] == '"') quotes.push_back(i);
    for (std::size_t q = 0; q + 1 < quotes.size(); q += 2)
        for (std::size_t i = quotes[q]; i <= quotes[q + 1]; ++i) quoted[i] = true;
    Text rest;
    tails.clear();
    std::size_t tagStart = 0;
    while (tagStart < tags.size()) {
        std::size_t end = tagStart;
        while (end < tags.size() && tags[end] != '>') end += isLeadByte(static_cast<unsigned char>(tags[end])) ? 2 : 1;
        if (end >= tags.size()) break;
        std::optional<std::size_t> tail;
        for (std::size_t i = tagStart; i < end; i += isLeadByte(static_cast<unsigned char>(tags[i])) ? 2 : 1)
            if (!quoted[i] && TextView(tags).substr(i, style.size()) == style) tail = i;
        if (tail) {
            rest += tags.substr(tagStart, *tail - tagStart) + Text(kStyleTailMark);
            tails += tags.substr(*tail, end + 1 - *tail) + Text(kStyleTailMark);
        } else {
            rest += tags.substr(tagStart, end + 1 - tagStart);
        }
        tagStart = end + 1;
    }
    if (tagStart < tags.size()) rest += tags.substr(tagStart);
    tags = rest;
}

enum class QuoteFilter { Any, Quoted, Unquoted };

void applyEntries(Text& text, const std::vector<DictionaryEntry>& dictionary, QuoteFilter filter) {
    for (const DictionaryEntry& entry : dictionary) {
        const bool quoted = entry.key.find('"') != Text::npos;
        if ((filter == QuoteFilter::Quoted && !quoted) || (filter == QuoteFilter::Unquoted && quoted)) continue;
        text = replace(text, entry.key, entry.value);
    }
}

// Lower-cases the ASCII letters of held tags, except inside double-quoted
// stretches (quotes paired left to right): attribute values written in quotes
// keep their case, since class names, file names and event scripts depend on
// it. A quote without a partner opens no stretch.
Text lowerOutsideQuotes(TextView held) {
    Text lowered(held);
    Pos from = 1;
    while (from <= len(held)) {
        const Pos open = find(held, "\"", from);
        const Pos close = open == kNotFound ? kNotFound : find(held, "\"", open + 1);
        const Pos end = close == kNotFound ? len(held) + 1 : open;
        const Text part = toLowerAscii(mid(held, from, end - from));
        lowered.replace(static_cast<std::size_t>(from - 1), part.size(), part);
        if (close == kNotFound) break;
        from = close + 1;
    }
    return lowered;
}

// The opening and closing delimiters of a script or style element, built
// from the letter mark the way wrapped text spells them.
Text wrappedOpening(TextView name) { return concat("<", kLetterMark, name, kLetterMark); }
Text wrappedClosing(TextView name) { return concat("</", kLetterMark, name, kLetterMark); }

// One space between two translated words disappears, and so does a space
// between a translated word and a double quote.
Text joinTranslatedWords(TextView text) {
    Text joined = replace(text, concat(kWordMark, " ", kWordMark), concat(kWordMark, kWordMark));
    return replace(joined, concat(kWordMark, " \""), concat(kWordMark, "\""));
}

// The inside of a CSS string or url( ... ) at 0-based offset i of css, as
// the offsets of its first byte and one past its last byte; nothing when no
// complete one starts there. Strings run to the same quote on the same line,
// a backslash taking the next character along.
std::optional<std::pair<std::size_t, std::size_t>> cssLiteralAt(TextView css, std::size_t i) {
    const auto width = [&](std::size_t k) -> std::size_t { return isLeadByte(static_cast<unsigned char>(css[k])) ? 2 : 1; };
    const auto closingQuote = [&](std::size_t open) -> std::optional<std::size_t> {
        std::size_t k = open + 1;
        while (k < css.size() && css[k] != css[open] && css[k] != '\n') {
            if (css[k] == '\\' && k + 1 < css.size()) k += 1;
            k += width(k);
        }
        if (k < css.size() && css[k] == css[open]) return k;
        return std::nullopt;
    };
    if (css[i] == '"' || css[i] == '\'') {
        const auto close = closingQuote(i);
        if (!close) return std::nullopt;
        return std::pair{i, *close + 1};
    }
    const Text url = concat(kLetterMark, "url", kLetterMark);
    if (css[i] != '(' || i < url.size() || css.substr(i - url.size(), url.size()) != url) return std::nullopt;
    std::size_t k = i + 1;
    while (k < css.size() && css[k] != ')') {
        if (css[k] == '"' || css[k] == '\'') {
            const auto close = closingQuote(k);
            if (!close) return std::nullopt;
            k = *close;
        }
        k += width(k);
    }
    if (k >= css.size()) return std::nullopt;
    return std::pair{i + 1, k};
}

// css with its strings and url insides (not those in comments) taken out
// into held, each followed by separator and replaced by one.
Text holdCssLiterals(TextView css, Text& held, TextView separator) {
    Text out;
    std::size_t i = 0;
    while (i < css.size()) {
        if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            const std::size_t stop = end == TextView::npos ? css.size() : end + 2;
            out += css.substr(i, stop - i);
            i = stop;
        } else if (const auto literal = cssLiteralAt(css, i)) {
            out += css.substr(i, literal->first - i);
            out += separator;
            held += css.substr(literal->first, literal->second - literal->first);
            held += separator;
            i = literal->second;
        } else {
            const std::size_t w = isLeadByte(static_cast<unsigned char>(css[i])) && i + 1 < css.size() ? 2 : 1;
            out += css.substr(i, w);
            i += w;
        }
    }
    return out;
}

// A style tail (from the letter run style to the end of its tag) with the
// literals of its value held: the value is the quoted stretch after "=", or
// the unquoted one up to a space or ">".
Text holdStyleValueLiterals(TextView tail, Text& held, TextView separator) {
    std::size_t at = concat(kLetterMark, "style", kLetterMark).size();
    while (at < tail.size() && tail[at] == ' ') ++at;
    if (at >= tail.size() || tail[at] != '=') {  // the style element's own name: the rest of its tag is no CSS
        held += concat(tail.substr(at), separator);
        return concat(tail.substr(0, at), separator);
    }
    ++at;
    while (at < tail.size() && tail[at] == ' ') ++at;
    std::size_t start = at, end;
    const bool quoted = at < tail.size() && (tail[at] == '"' || tail[at] == '\'');
    if (quoted) {
        start = at + 1;
        end = tail.find(tail[at], start);
    } else {
        end = tail.find_first_of(" >", start);
    }
    if (end == TextView::npos) end = tail.size();
    // The attributes after the style value keep their values as written.
    const std::size_t rest = quoted && end < tail.size() ? end + 1 : end;
    Text out = concat(tail.substr(0, start), holdCssLiterals(tail.substr(start, end - start), held, separator));
    out += tail.substr(end, rest - end);
    return out + holdCssLiterals(tail.substr(rest), held, separator);
}

void translateTags(Text& text, const LanguageData& data) {
    Text tags;
    holdOut(text, tags, "<", ">", kHeldBlockMark);
    Text styleTails;
    holdStyleTails(tags, styleTails);
    Text tailsHeld, literals;
    for (const Text& tail : split(styleTails, kStyleTailMark))
        tailsHeld += holdStyleValueLiterals(tail, literals, kQuotedValueMark) + Text(kStyleTailMark);
    styleTails = tailsHeld;
    applyDictionary(styleTails, joinedKeys(data.cssToChinese));
    restoreHeld(styleTails, literals, kQuotedValueMark);
    Text lowered = lowerOutsideQuotes(tags);
    applyQuotedEntries(lowered, joinedKeys(data.htmlToChinese));
    Text quoted;
    holdOut(lowered, quoted, "\"", "\"", kQuotedValueMark);
    applyUnquotedEntries(lowered, joinedKeys(data.htmlToChinese));
    restoreHeld(lowered, quoted, kQuotedValueMark);
    restoreHeld(lowered, styleTails, kStyleTailMark);
    restoreHeld(text, lowered, kHeldBlockMark);
}

// A style sheet: literals held, then the selector of every rule after the
// first, so the dictionary translates rule bodies and the first selector.
Text translateStyleRules(TextView css, const LanguageData& data) {
    Text literals;
    Text text = holdCssLiterals(css, literals, kQuotedValueMark);
    Text selectors;
    holdOut(text, selectors, "}", "{", kSlotMark);
    applyDictionary(text, joinedKeys(data.cssToChinese));
    restoreHeld(text, selectors, kSlotMark);
    restoreHeld(text, literals, kQuotedValueMark);
    return text;
}

// The class and id names of selectors stay the user's.
Text translateStyleText(TextView css, const LanguageData& data) {
    return translateCssKeepingNames(replace(css, kLetterMark), [&](TextView rest) {
        return translateStyleRules(joinNames(reference::wrapLetterRuns(rest), kMarkupNameCharacters), data);
    });
}

Text withDictionary(TextView text, const std::vector<DictionaryEntry>& dictionary) {
    Text translated(text);
    applyDictionary(translated, dictionary);
    return translated;
}

// Script code: the user's strings kept as written, by the same rule as the
// shipped translator.
Text translateScriptCode(TextView code, const LanguageData& data) {
    const ScriptWords words(data.commandTableA, data.commandTableB, data.commandTableC);
    const std::vector<DictionaryEntry> script = joinedKeys(data.jsToChinese, kScriptNameCharacters);
    const auto css = [&](TextView text) {
        return withDictionary(joinNames(text, kMarkupNameCharacters), joinedKeys(data.cssToChinese));
    };
    const Text chinese = translateScriptToChinese(
        joinNames(code, kScriptNameCharacters),
        {.words = words,
         .code = [&](TextView text) { return withDictionary(text, script); },
         .scriptName = [&](TextView text) { return withDictionary(text, script); },
         .markupName = [&](TextView text) {
             Text name = joinNames(text, kMarkupNameCharacters);
             applyUnquotedEntries(name, joinedKeys(data.htmlToChinese));
             return name;
         },
         .styleText = css,
         .selector = [&](TextView text) {
             return translateCssKeepingNames(
                 replace(text, kLetterMark), [&](TextView rest) { return css(reference::wrapLetterRuns(rest)); }, true);
         },
         .markup = [&](TextView text) {
             Text markup = joinNames(text, kMarkupNameCharacters);
             translateTags(markup, data);
             return markup;
         }});
    return replace(replace(joinTranslatedWords(chinese), kLetterMark), kWordMark);
}

// Whether the opening tag of a script element (after its name) declares code:
// no type attribute, or a JavaScript type or module.
bool declaresCode(const Text& attributes) {
    const Text plain = toLowerAscii(replace(attributes, kLetterMark));
    static const TextList codeTypes = {"", "module", "text/javascript", "application/javascript", "text/ecmascript",
                                       "application/ecmascript", "application/x-javascript"};
    for (Pos at = find(plain, "type"); at != kNotFound; at = find(plain, "type", at + 4)) {
        if (at == 1 || (plain[at - 2] != ' ' && plain[at - 2] != '\t' && plain[at - 2] != '\r' && plain[at - 2] != '\n'))
            continue;
        Text rest = mid(plain, at + 4, kAll);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        if (rest.empty() || rest.front() != '=') continue;
        rest.erase(0, 1);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        Text type;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            const std::size_t close = rest.find(rest.front(), 1);
            type = rest.substr(1, close == Text::npos ? Text::npos : close - 1);
        } else {
            type = rest.substr(0, rest.find_first_of(" \t\r\n"));
        }
        return std::find(codeTypes.begin(), codeTypes.end(), type) != codeTypes.end();
    }
    return true;
}

// Every complete element open ... close keeps its tags in text and gets
// separator for its body (after the first ">" following open); the bodies,
// each translated alone, go to the returned text, each followed by
// separator. With withOpeningTag the rest of the opening tag before its ">"
// is taken out and translated the same way, just before the body, and each
// opening pairs with the first closing after it (a script's code ends at its
// first closing tag); otherwise elements pair as holdOut pairs them.
Text translateElementBodies(Text& text, TextView open, TextView close, TextView separator, bool withOpeningTag,
                            Text (*translate)(TextView, const LanguageData&), const LanguageData& data) {
    Text elements;
    if (withOpeningTag) {
        // A script's code ends at the first closing tag after its opening.
        Text rest;
        Pos a = find(text, open);
        Pos b = a == kNotFound ? kNotFound : find(text, close, a + len(open));
        while (a != kNotFound && b != kNotFound) {
            elements += mid(text, a, b + len(close) - a) + Text(kHeldBlockMark);
            rest += left(text, a - 1) + Text(kHeldBlockMark);
            text = text.substr(static_cast<std::size_t>(b - 1 + len(close)));
            a = find(text, open);
            b = a == kNotFound ? kNotFound : find(text, close, a + len(open));
        }
        text = rest + text;
    } else {
        holdOut(text, elements, open, close, kHeldBlockMark);
    }
    Text emptied, bodies;
    for (const Text& element : split(elements, kHeldBlockMark)) {
        const Text inner = element.substr(0, element.size() - close.size());
        const std::size_t tagEnd = inner.find('>', open.size());
        const std::size_t bodyStart = tagEnd == Text::npos ? inner.size() : tagEnd + 1;
        if (withOpeningTag) {
            const std::size_t attributesEnd = tagEnd == Text::npos ? inner.size() : tagEnd;
            emptied += concat(open, separator, inner.substr(attributesEnd, bodyStart - attributesEnd));
            const Text attributes = inner.substr(open.size(), attributesEnd - open.size());
            bodies += translate(attributes, data) + Text(separator);
            if (!declaresCode(attributes)) {  // a template or data: its text stays
                bodies += inner.substr(bodyStart) + Text(separator);
                emptied += concat(separator, close, kHeldBlockMark);
                continue;
            }
        } else {
            emptied += inner.substr(0, bodyStart);
        }
        emptied += concat(separator, close, kHeldBlockMark);
        bodies += translate(inner.substr(bodyStart), data) + Text(separator);
    }
    restoreHeld(text, emptied, kHeldBlockMark);
    return bodies;
}


}  // namespace

void holdOut(Text& text, Text& held, TextView open, TextView close, TextView separator) {
    held.clear();
    // Nothing before the first opening delimiter changes, so each search
    // starts there instead of at the start of the text.
    Pos first = find(text, open);
    Pos end = first == kNotFound ? kNotFound : find(text, close, first + len(open));
    while (first != kNotFound && end != kNotFound) {
        const Pos start = first - 1 + findBack(TextView(text).substr(static_cast<std::size_t>(first - 1)), open,
                                              end - first + 1);
        const Pos segmentLength = end + len(close) - start;
        held += text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(segmentLength));
        held += separator;
        text.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(segmentLength), separator);
        if (start != first) text.replace(static_cast<std::size_t>(first - 1), open.size(), kHoldMarker);
        first = find(text, open, first);
        end = first == kNotFound ? kNotFound : find(text, close, first + len(open));
    }
    text = replace(text, kHoldMarker, open);
}

void restoreHeld(Text& text, TextView held, TextView separator) {
    Text restored;
    Pos from = 1;
    for (const Text& piece : split(held, separator)) {
        const Pos slot = find(text, separator, from);
        if (slot == kNotFound) break;
        restored += TextView(text).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(slot - from));
        restored += piece;
        from = slot + len(separator);
    }
    if (from <= len(text)) restored += TextView(text).substr(static_cast<std::size_t>(from - 1));
    text = std::move(restored);
}

void applyDictionary(Text& text, const std::vector<DictionaryEntry>& dictionary) {
    applyEntries(text, dictionary, QuoteFilter::Any);
}

void applyQuotedEntries(Text& text, const std::vector<DictionaryEntry>& dictionary) {
    applyEntries(text, dictionary, QuoteFilter::Quoted);
}

void applyUnquotedEntries(Text& text, const std::vector<DictionaryEntry>& dictionary) {
    applyEntries(text, dictionary, QuoteFilter::Unquoted);
}

namespace {

std::pair<Text, Pos> translateWithCaret(TextView input, const LanguageData& data, std::optional<Pos> caret) {
    Text text = reference::wrapLetterRuns(escapeMarkers(input, caret));
    text = replace(replace(text, "SCRIPT", "script"), "STYLE", "style");
    const Text scripts = translateElementBodies(text, wrappedOpening("script"), wrappedClosing("script") + ">",
                                                kWhiteStar, true, translateScriptCode, data);
    Text comments;
    holdOut(text, comments, "<!--", "-->", kQuotedValueMark);
    text = joinNames(text, kMarkupNameCharacters);
    const Text styles = translateElementBodies(text, wrappedOpening("style"), wrappedClosing("style"), kSlotMark, false,
                                               translateStyleText, data);
    translateTags(text, data);
    restoreHeld(text, styles, kSlotMark);
    restoreHeld(text, comments, kQuotedValueMark);
    restoreHeld(text, scripts, kWhiteStar);
    text = joinTranslatedWords(text);
    return unescapeMarkers(replace(replace(text, kLetterMark), kWordMark), input);
}

}  // namespace

std::pair<Text, Pos> translateToChinese(TextView input, const LanguageData& data, Pos caret) {
    return translateWithCaret(input, data, caret);
}

Text translateToChinese(TextView input, const LanguageData& data) { return translateWithCaret(input, data, std::nullopt).first; }

}  // namespace lorvex::reference
