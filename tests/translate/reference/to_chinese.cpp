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

namespace {

using namespace gbk;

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

void translateScriptBlocks(Text& text, const LanguageData& data) {
    Text held;
    holdOut(text, held, wrappedOpening("script"), wrappedClosing("script") + ">", kHeldBlockMark);
    applyDictionary(held, data.jsToChinese);
    restoreHeld(text, held, kHeldBlockMark);
}

void translateTags(Text& text, const LanguageData& data) {
    Text tags;
    holdOut(text, tags, "<", ">", kHeldBlockMark);
    Text styleTails;
    holdOut(tags, styleTails, concat(kLetterMark, "style", kLetterMark), ">", kStyleTailMark);
    applyDictionary(styleTails, data.cssToChinese);
    Text lowered = lowerOutsideQuotes(tags);
    applyQuotedEntries(lowered, data.htmlToChinese);
    Text quoted;
    holdOut(lowered, quoted, "\"", "\"", kQuotedValueMark);
    applyUnquotedEntries(lowered, data.htmlToChinese);
    restoreHeld(lowered, quoted, kQuotedValueMark);
    restoreHeld(lowered, styleTails, kStyleTailMark);
    restoreHeld(text, lowered, kHeldBlockMark);
}

// The selector of every rule after the first is held out, so the dictionary
// translates rule bodies and the first selector only.
void translateStyleBlocks(Text& text, const LanguageData& data) {
    Text blocks;
    holdOut(text, blocks, wrappedOpening("style"), wrappedClosing("style"), kHeldBlockMark);
    Text selectors;
    holdOut(blocks, selectors, "}", "{", kSlotMark);
    applyDictionary(blocks, data.cssToChinese);
    restoreHeld(blocks, selectors, kSlotMark);
    restoreHeld(text, blocks, kHeldBlockMark);
}

// One space between two translated words disappears, and so does a space
// between a translated word and a double quote.
Text joinTranslatedWords(TextView text) {
    Text joined = replace(text, concat(kWordMark, " ", kWordMark), concat(kWordMark, kWordMark));
    return replace(joined, concat(kWordMark, " \""), concat(kWordMark, "\""));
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
    translateScriptBlocks(text, data);
    translateTags(text, data);
    translateStyleBlocks(text, data);
    text = joinTranslatedWords(text);
    return unescapeMarkers(replace(replace(text, kLetterMark), kWordMark), input);
}

}  // namespace

std::pair<Text, Pos> translateToChinese(TextView input, const LanguageData& data, Pos caret) {
    return translateWithCaret(input, data, caret);
}

Text translateToChinese(TextView input, const LanguageData& data) { return translateWithCaret(input, data, std::nullopt).first; }

}  // namespace lorvex::reference
