#include "translate/to_chinese.h"

#include "langdata/dictionaries.h"
#include "text/gbk_literals.h"
#include "text/read_ahead.h"
#include "translate/character_walk.h"
#include "translate/markers.h"
#include "translate/prepared_vocabulary.h"
#include "translate/user_text.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace lorvex {
namespace {

using namespace gbk;

std::size_t nextCharacter(TextView text, std::size_t at) {
    return at + (isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1);
}

// Double quotes pair left to right, and a quote without a partner opens no
// stretch: the quote that ends the count stands inside a stretch only when
// a later quote closes it, so the walks below count the quotes first.
class QuotePairing {
public:
    explicit QuotePairing(TextView text) {
        forEachStop(text, [](const char* block) { return bytesEqual(block, '"'); }, [&](std::size_t) { ++quotes_; });
    }
    void passQuote() { ++seen_; }
    // Whether the quotes passed so far leave the walk inside a stretch.
    bool inside() const { return seen_ % 2 == 1 && seen_ < quotes_; }

private:
    std::size_t quotes_ = 0, seen_ = 0;
};

// Lower-cases the ASCII letters of held tags, except inside double-quoted
// stretches: attribute values written in quotes keep their case, since class
// names, file names and event scripts depend on it.
Text lowerOutsideQuotes(TextView held) {
    Text lowered(held);
    QuotePairing pairing(held);
    const auto quotesAndCapitals = [](const char* block) { return bytesEqual(block, '"') | asciiInRange(block, 'A', 'Z'); };
    forEachStop(held, quotesAndCapitals, [&](std::size_t i) {
        if (held[i] == '"') pairing.passQuote();
        else if (!pairing.inside()) lowered[i] = static_cast<char>(held[i] - 'A' + 'a');
    });
    return lowered;
}

// The opening and closing delimiters of a script or style element, built
// from the letter mark the way wrapped text spells them.
Text wrappedOpening(TextView name) { return concat("<", kLetterMark, name, kLetterMark); }
Text wrappedClosing(TextView name) { return concat("</", kLetterMark, name, kLetterMark); }


Text unmarkJoined(TextView text);

// Cuts every open ... close segment out of text into held, each followed by
// separator, and leaves separator in its place, pairing each opening
// delimiter with the first closing one after it, as a browser ends a
// script's code at the first closing tag; the next pair starts after it.
void holdFirstPairs(Text& text, Text& held, TextView open, TextView close, TextView separator) {
    held.clear();
    Pos a = find(text, open);
    if (a == kNotFound) return;  // most texts hold no such element, and need no copy
    Text rest;
    rest.reserve(text.size());  // a separator takes the place of a longer segment
    Pos from = 1;
    for (; a != kNotFound; a = find(text, open, from)) {
        const Pos b = find(text, close, a + len(open));
        if (b == kNotFound) break;
        rest += TextView(text).substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(a - from));
        rest += separator;
        held += TextView(text).substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b + len(close) - a));
        held += separator;
        from = b + len(close);
    }
    if (from <= len(text)) rest += TextView(text).substr(static_cast<std::size_t>(from - 1));
    text = std::move(rest);
}

// Whether the rest of an element's opening tag goes with its body (script
// elements, paired as a browser pairs them), or stays in the tag pass.
enum class OpeningTag { InTagPass, WithBody };

// Each complete element "open ... close" keeps its tags in text, with
// separator in place of its body: the bytes after the first ">" that follows
// open, up to close. The bodies go to bodies, each followed by separator.
// With OpeningTag::WithBody the rest of the opening tag (after open, before
// its ">") is held the same way, just before the body, and each opening is
// paired with the first closing after it; otherwise the element is paired
// as holdOut pairs delimiters. An opening tag without its ">" has an empty
// body.
void holdElementBodies(Text& text, Text& bodies, TextView open, TextView close, TextView separator,
                       OpeningTag opening) {
    Text elements;
    if (opening == OpeningTag::WithBody) holdFirstPairs(text, elements, open, close, kHeldBlockMark);
    else holdOut(text, elements, open, close, kHeldBlockMark, HoldMarkers::NoneStand);
    Text emptied;
    bodies.clear();
    forEachPiece(elements, {kHeldBlockMark}, [&](TextView element) {
        const TextView inner = element.substr(0, element.size() - close.size());
        const std::size_t tagEnd = inner.find('>', open.size());
        const std::size_t bodyStart = tagEnd == TextView::npos ? inner.size() : tagEnd + 1;
        if (opening == OpeningTag::WithBody) {
            const std::size_t attributesEnd = std::min(bodyStart, std::min(tagEnd, inner.size()));
            emptied += open;
            emptied += separator;
            emptied += inner.substr(attributesEnd, bodyStart - attributesEnd);
            bodies += inner.substr(open.size(), attributesEnd - open.size());
            bodies += separator;
        } else {
            emptied += inner.substr(0, bodyStart);
        }
        emptied += separator;
        emptied += close;
        emptied += kHeldBlockMark;
        bodies += inner.substr(bodyStart);
        bodies += separator;
        return true;
    });
    restoreHeld(text, emptied, kHeldBlockMark);
}

// One past the closing quote of the CSS string whose opening quote is at
// offset at; 0 when the line or the text ends first.
std::size_t cssStringEnd(TextView css, std::size_t at) {
    const std::size_t close = cssStringClose(css, at);
    return close == TextView::npos ? 0 : close + 1;
}

// Where the CSS literal that starts at offset i of css ends (one past its
// last byte), or 0 when none starts there: a quoted string, or the inside of
// url( ... ) up to its ")", strings in it included. Unterminated ones are no
// literals.
std::size_t cssLiteralEnd(TextView css, std::size_t i) {
    if (css[i] == '"' || css[i] == '\'') return cssStringEnd(css, i);
    if (css[i] != '(' || !css.substr(0, i).ends_with(concat(kLetterMark, "url", kLetterMark))) return 0;
    for (std::size_t k = i + 1; k < css.size(); k = nextCharacter(css, k)) {
        if (css[k] == ')') return k;
        if (css[k] == '"' || css[k] == '\'') {
            const std::size_t end = cssStringEnd(css, k);
            if (end == 0) return 0;
            k = end - 1;
        }
    }
    return 0;
}

// Copies css to out with its literals (strings and url insides) held in
// held, each followed by separator and replaced by one. Comments are
// passed over, so an apostrophe in one opens no string.
void holdCssLiterals(TextView css, Text& out, Text& held, TextView separator) {
    std::size_t copied = 0;
    for (std::size_t i = 0; i < css.size();) {
        if (css.substr(i).starts_with("/*")) {
            i = cssCommentEnd(css, i);
            continue;
        }
        const std::size_t end = cssLiteralEnd(css, i);
        if (end == 0) {
            i = nextCharacter(css, i);
            continue;
        }
        const std::size_t start = css[i] == '(' ? i + 1 : i;
        out.append(css, copied, start - copied);
        out += separator;
        held.append(css, start, end - start);
        held += separator;
        copied = i = end;
    }
    out.append(css, copied);
}

// The value of each style attribute in tails (pieces from the letter run
// "style" to the end of the tag, separated by kStyleTailMark) is CSS: its
// literals are held. The value is the quoted stretch after "=" (or the
// unquoted one up to a space or ">").
void holdStyleAttributeLiterals(Text& tails, Text& held, TextView separator) {
    Text out;
    held.clear();
    forEachPiece(tails, {kStyleTailMark}, [&](TextView tail) {
        std::size_t at = concat(kLetterMark, "style", kLetterMark).size();
        const auto skipSpaces = [&] { while (at < tail.size() && tail[at] == ' ') ++at; };
        skipSpaces();
        if (at >= tail.size() || tail[at] != '=') {
            // The style element's own name: the rest of its tag is no CSS.
            out.append(tail.substr(0, at));
            out += separator;
            held.append(tail.substr(at));
            held += separator;
            out += kStyleTailMark;
            return true;
        }
        ++at;
        skipSpaces();
        const bool quoted = at < tail.size() && (tail[at] == '"' || tail[at] == '\'');
        const std::size_t start = quoted ? at + 1 : at;
        std::size_t end = tail.find_first_of(quoted ? TextView(&tail[at], 1) : TextView(" >"), start);
        if (end == TextView::npos) end = tail.size();
        out.append(tail.substr(0, start));
        holdCssLiterals(tail.substr(start, end - start), out, held, separator);
        // The attributes after the style value keep their values as written.
        const std::size_t rest = quoted && end < tail.size() ? end + 1 : end;
        out.append(tail.substr(end, rest - end));
        holdCssLiterals(tail.substr(rest), out, held, separator);
        out += kStyleTailMark;
        return true;
    });
    tails = std::move(out);
}

void translateTags(Text& text, const PreparedVocabulary& vocabulary);

// Script code: the user's strings kept as written (user_text.h). A literal
// that is a name of markup or CSS is joined as markup names are.
Text translateScriptCode(TextView code, const PreparedVocabulary& vocabulary) {
    const TextRewrite css = [&](TextView text) {
        return vocabulary.cssToChinese.apply(joinNames(text, kMarkupNameCharacters));
    };
    return unmarkJoined(translateScriptToChinese(
        joinNames(code, kScriptNameCharacters),
        {.words = vocabulary.scriptWords,
         .code = [&](TextView text) { return vocabulary.jsToChinese.apply(text); },
         .scriptName = [&](TextView text) { return vocabulary.jsToChinese.apply(text); },
         .markupName = [&](TextView text) {
             return vocabulary.htmlUnquotedToChinese.apply(joinNames(text, kMarkupNameCharacters));
         },
         .styleText = css,
         .selector = [&](TextView text) {
             return translateCssKeepingNames(replace(text, kLetterMark),
                                             [&](TextView rest) { return css(wrapLetterRuns(rest)); }, true);
         },
         .markup = [&](TextView text) {
             Text markup(joinNames(text, kMarkupNameCharacters));
             translateTags(markup, vocabulary);
             return markup;
         }}));
}

Text translateStyleRules(TextView css, const PreparedVocabulary& vocabulary) {
    Text text, literals;
    holdCssLiterals(css, text, literals, kQuotedValueMark);
    Text selectors;
    holdOut(text, selectors, "}", "{", kSlotMark);
    text = vocabulary.cssToChinese.apply(text);
    restoreHeld(text, selectors, kSlotMark);
    restoreHeld(text, literals, kQuotedValueMark);
    return text;
}

// Whether a script element's opening tag (the part after its name, letter
// runs wrapped) declares code: no type, or a JavaScript type or module.
// Templates, data and other types hold text, which stays as written.
bool declaresCode(TextView attributes) {
    const Text plain = toLowerAscii(replace(attributes, kLetterMark));
    for (Pos at = find(plain, "type"); at != kNotFound; at = find(plain, "type", at + 4)) {
        if (at == 1 || std::string_view(" \t\r\n").find(plain[static_cast<std::size_t>(at - 2)]) == std::string_view::npos)
            continue;
        std::size_t i = static_cast<std::size_t>(at + 3);
        while (i < plain.size() && plain[i] == ' ') ++i;
        if (i >= plain.size() || plain[i] != '=') continue;
        ++i;
        while (i < plain.size() && plain[i] == ' ') ++i;
        const char quote = i < plain.size() && (plain[i] == '"' || plain[i] == '\'') ? plain[i] : ' ';
        const std::size_t start = quote == ' ' ? i : i + 1;
        const std::size_t end = std::min(plain.find_first_of(quote == ' ' ? " \t\r\n" : std::string(1, quote), start), plain.size());
        const TextView type = TextView(plain).substr(start, end - start);
        for (const TextView code : {"", "module", "text/javascript", "application/javascript", "text/ecmascript",
                                    "application/ecmascript", "application/x-javascript"})
            if (type == code) return true;
        return false;
    }
    return true;
}

// The translations of the pieces of one page met before: a page repeats
// its script and style elements (the same attributes on every script tag,
// the same handler in every row), and what a piece comes to depends on the
// piece alone.
class PieceMemo {
public:
    PieceMemo(Text (*translate)(TextView, const PreparedVocabulary&), const PreparedVocabulary& vocabulary)
        : translate_(translate), vocabulary_(vocabulary) {}
    const Text& operator()(TextView piece) {
        const auto [known, isNew] = seen_.try_emplace(piece);
        if (isNew) known->second = translate_(piece, vocabulary_);
        return known->second;
    }

private:
    Text (*translate_)(TextView, const PreparedVocabulary&);
    const PreparedVocabulary& vocabulary_;
    std::unordered_map<TextView, Text> seen_;
};

// The pieces held from script elements, the rest of an opening tag and the
// code in turn: each opening tag is script, the code only when the tag
// declares code.
Text translateScripts(TextView pieces, const PreparedVocabulary& vocabulary) {
    Text translated;
    PieceMemo script(translateScriptCode, vocabulary);
    bool opening = true, code = true;
    forEachPiece(pieces, {kWhiteStar}, [&](TextView piece) {
        if (opening) code = declaresCode(piece);
        if (opening || code) translated += script(piece);
        else translated += piece;
        translated += kWhiteStar;
        opening = !opening;
        return true;
    });
    return translated;
}

// Style sheet text: the class and id names of selectors are the user's
// (user_text.h); literals are held, then the selector of every rule after
// the first, so the dictionary translates rule bodies and the first selector.
Text translateStyleText(TextView css, const PreparedVocabulary& vocabulary) {
    return translateCssKeepingNames(replace(css, kLetterMark), [&](TextView rest) {
        return translateStyleRules(joinNames(wrapLetterRuns(rest), kMarkupNameCharacters), vocabulary);
    });
}

// The bodies held by holdElementBodies, each translated alone.
Text translateBodies(TextView bodies, TextView separator, Text (*translate)(TextView, const PreparedVocabulary&),
                     const PreparedVocabulary& vocabulary) {
    Text translated;
    PieceMemo memo(translate, vocabulary);
    forEachPiece(bodies, {separator}, [&](TextView body) {
        translated += memo(body);
        translated += separator;
        return true;
    });
    return translated;
}

// Cuts the style tail of every held tag out of tags into tails: from the
// last letter run "style" of the tag that is outside double-quoted
// stretches (quotes paired left to right over all tags) to the tag's ">".
// A "style" inside a quoted value, as in href="style.css", is no attribute.
void holdStyleTails(Text& tags, Text& tails) {
    const Text style = concat(kLetterMark, "style", kLetterMark);
    QuotePairing pairing(tags);
    Text rest;
    rest.reserve(tags.size());
    tails.clear();
    // The tags without a tail are copied in one go with those around them.
    std::size_t copied = 0, tail = TextView::npos;
    const auto stops = [&](const char* block) {
        return bytesEqual(block, '"') | bytesEqual(block, '>') | bytesEqual(block, style[0]);
    };
    forEachStop(tags, stops, [&](std::size_t i) {
        if (tags[i] == '"') {
            pairing.passQuote();
        } else if (tags[i] == '>' && tail != TextView::npos) {
            rest.append(tags, copied, tail - copied);
            rest += kStyleTailMark;
            tails.append(tags, tail, i + 1 - tail);
            tails += kStyleTailMark;
            copied = i + 1;
            tail = TextView::npos;
        } else if (tags[i] == style[0] && !pairing.inside() && TextView(tags).substr(i).starts_with(style)) {
            tail = i;
        }
    });
    if (copied == 0) return;  // no tail: the tags stay as they are
    rest.append(tags, copied);
    tags = std::move(rest);
}

// The text is the escaped page, or markup of it, joined but not yet
// translated: escaping swapped every hold marker for a code, and wrapping,
// joining and holding out only put or take marks and separators between
// characters, so no hold marker stands in it. The same holds for the holds
// of translateElements.
void translateTags(Text& text, const PreparedVocabulary& vocabulary) {
    Text tags;
    holdOut(text, tags, "<", ">", kHeldBlockMark, HoldMarkers::NoneStand);
    Text styleTails;
    holdStyleTails(tags, styleTails);
    Text literals;
    holdStyleAttributeLiterals(styleTails, literals, kQuotedValueMark);
    styleTails = vocabulary.cssToChinese.apply(styleTails);
    restoreHeld(styleTails, literals, kQuotedValueMark);
    Text lowered = vocabulary.htmlQuotedToChinese.apply(lowerOutsideQuotes(tags));
    Text quoted;
    holdOut(lowered, quoted, "\"", "\"", kQuotedValueMark);
    lowered = vocabulary.htmlUnquotedToChinese.apply(lowered);
    restoreHeld(lowered, quoted, kQuotedValueMark);
    restoreHeld(lowered, styleTails, kStyleTailMark);
    restoreHeld(text, lowered, kHeldBlockMark);
}

// The code of complete script elements, with the rest of their opening
// tags, is translated with the script dictionary alone (the way back reads
// both as script), and the text of complete style elements with the style
// dictionary alone: both stay out of the tag pass, where a "<" in code
// would open a tag. Comments are page text and stay as written. Names are
// whole words: hyphens, underscores and digits join them in markup and
// style sheets, underscores, dollars and digits in scripts. Script code is
// joined and unmarked alone, so the space between a script's tag name and
// its first attribute stays.
void translateElements(Text& text, const PreparedVocabulary& vocabulary) {
    Text scripts, comments, styles;
    holdElementBodies(text, scripts, wrappedOpening("script"), wrappedClosing("script") + ">", kWhiteStar,
                      OpeningTag::WithBody);
    holdOut(text, comments, "<!--", "-->", kQuotedValueMark, HoldMarkers::NoneStand);
    text = joinNames(text, kMarkupNameCharacters);
    holdElementBodies(text, styles, wrappedOpening("style"), wrappedClosing("style"), kSlotMark, OpeningTag::InTagPass);
    translateTags(text, vocabulary);
    restoreInTurn(text, {{translateBodies(styles, kSlotMark, translateStyleText, vocabulary), kSlotMark},
                         {comments, kQuotedValueMark},
                         {translateScripts(scripts, vocabulary), kWhiteStar}});
}

// Calls visit(character) for each character of text, one after another,
// until it returns true; whether one did.
template <typename Visit>
bool anyCharacter(TextView text, Visit visit) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (visit(text.substr(i, length))) return true;
        i += length;
    }
    return false;
}

bool sharesCharacter(TextView a, TextView b) {
    return anyCharacter(a, [&](TextView c) { return anyCharacter(b, [&](TextView d) { return c == d; }); });
}

// Whether two occurrences of s can overlap: some end of s, shorter than s,
// begins it.
bool mayOverlap(TextView s) {
    for (std::size_t k = 1; k < s.size(); ++k)
        if (s.starts_with(s.substr(k))) return true;
    return false;
}

// holdOut in one pass. Each closing delimiter, in order, takes the nearest
// opening one still standing before it (a stack), and the first opening
// delimiter of the text is hidden whenever another one was taken. Cutting
// and hiding only remove delimiters, never make new ones, as long as the
// delimiters hold no character of the separator or of the hold marker and
// no two opening delimiters can overlap; without that (false) the caller
// goes step by step. The hidden delimiters come back unchanged at the end,
// so they stay as they are here. The delimiters are found as the walk comes
// to them.
bool holdOutInOnePass(Text& text, Text& held, TextView open, TextView close, TextView separator, HoldMarkers markers) {
    if (open.empty() || close.empty() || separator.empty() || mayOverlap(open)) return false;
    for (const TextView delimiter : {open, close})
        if (!endsOnCharacter(delimiter) || sharesCharacter(delimiter, separator) || sharesCharacter(delimiter, kHoldMarker))
            return false;
    if (!endsOnCharacter(separator)) return false;
    Occurrences opens(text, open), closes(text, close);
    held.clear();
    if (opens.next(0) == TextView::npos || closes.next(0) == TextView::npos) {  // nothing is cut: the text needs no copy
        if (markers == HoldMarkers::MayStand && find(text, kHoldMarker) != kNotFound) text = replace(text, kHoldMarker, open);
        return true;
    }

    struct Standing {
        std::size_t inText;  // position in text
        std::size_t inWork;  // position in work
    };
    std::vector<Standing> standing;
    std::size_t first = 0;   // standing[first] is the first opening delimiter not hidden
    Text work;               // the text with segments cut, up to copied
    work.reserve(text.size());  // a separator takes the place of a longer segment
    held.reserve(text.size());
    std::size_t copied = 0, openFrom = 0;  // openFrom: past the opening delimiters taken
    const auto copyTo = [&](std::size_t end) {
        work.append(text, copied, end - copied);
        copied = end;
    };
    // The next opening delimiter not cut out nor taken.
    const auto nextOpen = [&] { return opens.next(std::max(openFrom, copied)); };
    const auto stand = [&](std::size_t at) {
        copyTo(at);
        standing.push_back({at, work.size()});
        openFrom = at + open.size();
    };
    for (;;) {
        if (first == standing.size()) {
            standing.clear();
            first = 0;
            const std::size_t at = nextOpen();
            if (at == TextView::npos) break;
            stand(at);
        }
        const Standing bottom = standing[first];
        const std::size_t end = closes.next(std::max(copied, bottom.inText + open.size()));
        if (end == TextView::npos) break;
        for (std::size_t at = nextOpen(); at != TextView::npos && at + open.size() <= end; at = nextOpen()) stand(at);
        const Standing start = standing.back();
        standing.pop_back();
        copyTo(end + close.size());
        held.append(work, start.inWork);
        held += separator;
        work.resize(start.inWork);
        work += separator;
        if (start.inWork != bottom.inWork) ++first;  // hidden for good
    }
    copyTo(text.size());
    // Only a hold marker the text held already is turned into `open`; most
    // texts hold none, and then the copy is not needed.
    const bool holdsMarker = markers == HoldMarkers::MayStand && find(work, kHoldMarker) != kNotFound;
    text = holdsMarker ? replace(work, kHoldMarker, open) : std::move(work);
    return true;
}

// The last two steps in one walk: a space between two translated words goes
// (the pairs mark, space, mark taken left to right without overlap, so the
// mark that ends one pair starts no other), a space between a translated
// word's mark and a double quote goes, then every letter mark and word mark
// goes. Removing a space never changes what stands before a later space, so
// one walk that remembers the character before decides both.
class Unmarker {
public:
    explicit Unmarker(TextView text) : text_(text), unmarked_(text.size(), '\0'), out_(unmarked_.data()) {
        static_assert(kLetterMark.size() == 2 && kWordMark.size() == 2 && kLetterMark[0] == kWordMark[0]);
    }

    Text run() {
        for (std::size_t i = 0; i < text_.size();) {
            readAhead(text_, i);
            const std::size_t block = i + kBlockReach <= text_.size() ? quietBlock(i) : 0;
            i = block != 0 ? i + block : character(i);
        }
        unmarked_.resize(static_cast<std::size_t>(out_ - unmarked_.data()));
        return std::move(unmarked_);
    }

private:
    enum class Before { Other, WordMark, PairedWordMark };
    // A block reads 64 bytes, the byte after them, and stores sixteen bytes
    // at a time from within them.
    static constexpr std::size_t kBlockReach = 64 + 16;

    // Up to 64 bytes from i (a boundary) at once: those before the first
    // space that follows a word mark (the walk decides it) and before a
    // lead byte at the end; among them only the marks go. How many bytes
    // were taken.
    std::size_t quietBlock(std::size_t i) {
        const char* block = text_.data() + i;
        const std::uint64_t high = highBytes(block), starts = characterStarts(high);
        const std::uint64_t marks = starts & bytesEqual(block, kLetterMark[0]);
        const std::uint64_t wordMarks = marks & bytesEqual(block + 1, kWordMark[1]);
        const std::uint64_t loud = (starts & bytesEqual(block, ' ') & (wordMarks << 2 | (before_ != Before::Other))) |
                                   (starts & high & std::uint64_t{1} << 63) | (pairing_ ? 1 : 0);
        const std::size_t taken = loud == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(loud));
        if (taken == 0) return 0;
        const std::uint64_t inside = taken == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << taken) - 1;
        std::uint64_t gone = (wordMarks | (marks & bytesEqual(block + 1, kLetterMark[1]))) & inside;
        std::size_t copied = 0;
        for (; gone != 0; gone &= gone - 1) {
            const auto mark = static_cast<std::size_t>(__builtin_ctzll(gone));
            copy(block + copied, mark - copied);
            copied = mark + 2;
        }
        copy(block + copied, taken - copied);
        const std::uint64_t lastStart = std::uint64_t{1} << (63 - __builtin_clzll(starts & inside));
        before_ = (wordMarks & lastStart) != 0 ? Before::WordMark : Before::Other;
        return taken;
    }

    // The output never runs ahead of the input, so what a copy in blocks
    // writes past the bytes fits.
    void copy(const char* from, std::size_t count) {
        copyInBlocks(out_, from, count);
        out_ += count;
    }

    // The character at i; where the next one starts.
    std::size_t character(std::size_t i) {
        const std::size_t n = text_.size();
        const char c = text_[i];
        if (!isLeadByte(static_cast<unsigned char>(c))) {
            const bool nextIsWordMark = i + 2 < n && text_[i + 1] == kWordMark[0] && text_[i + 2] == kWordMark[1];
            const bool nextIsQuote = i + 1 < n && text_[i + 1] == '"';
            if (c == ' ' && before_ == Before::WordMark && nextIsWordMark) pairing_ = true;
            else if (!(c == ' ' && before_ != Before::Other && nextIsQuote)) *out_++ = c;
            if (!pairing_) before_ = Before::Other;
            return i + 1;
        }
        if (i + 1 == n) {
            *out_++ = c;  // a lone lead byte at the end
            return n;
        }
        const bool mark = c == kLetterMark[0] && (text_[i + 1] == kLetterMark[1] || text_[i + 1] == kWordMark[1]);
        if (!mark) {
            out_[0] = c;
            out_[1] = text_[i + 1];
            out_ += 2;
        }
        before_ = mark && text_[i + 1] == kWordMark[1] ? (pairing_ ? Before::PairedWordMark : Before::WordMark) : Before::Other;
        pairing_ = false;
        return i + 2;
    }

    TextView text_;
    Text unmarked_;
    char* out_;
    Before before_ = Before::Other;
    bool pairing_ = false;  // the next word mark ends a pair
};

Text unmarkJoined(TextView text) { return Unmarker(text).run(); }

}  // namespace

void holdOut(Text& text, Text& held, TextView open, TextView close, TextView separator, HoldMarkers markers) {
    if (holdOutInOnePass(text, held, open, close, separator, markers)) return;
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

namespace {

// What is put back into the slots of one separator: the pieces of held are
// those split makes, the last one only when it is not empty. Pieces and
// slots are found as they are taken, so the texts are read once, where
// they are copied, and no list of places is kept.
struct HeldPieces {
    static constexpr std::size_t npos = TextView::npos;

    // The text is searched for slots only when there is something to put
    // into them.
    HeldPieces(TextView text, TextView heldText, TextView sep)
        : held(heldText), separator(sep), inHeld(heldText, sep), inText(text, sep), pieceEnd(after(inHeld, 0)),
          slot(morePieces() ? after(inText, 0) : npos) {}

    // Whether held, put back, may make or hide a slot of a later separator:
    // unless both are single double-byte characters that differ, when held
    // holds the later one or its last piece ends inside a character.
    bool mayShift(TextView later) const {
        const auto oneCharacter = [](TextView sep) { return sep.size() == 2 && isLeadByte(static_cast<unsigned char>(sep[0])); };
        if (!oneCharacter(separator) || !oneCharacter(later) || later == separator) return true;
        const Pos lastEnd = findBack(held, separator);
        const std::size_t last = lastEnd == kNotFound ? 0 : static_cast<std::size_t>(lastEnd - 1) + separator.size();
        return find(held, later) != kNotFound || !endsOnCharacter(held.substr(last));
    }
    bool placesNext() const { return morePieces() && slot != npos; }
    std::size_t nextSlot() const { return slot; }
    TextView takeNext() {
        const std::size_t end = pieceEnd == npos ? held.size() : pieceEnd;
        const TextView piece = held.substr(pieceStart, end - pieceStart);
        pieceStart = end + separator.size();
        pieceEnd = after(inHeld, pieceStart);
        slot = after(inText, slot + separator.size());
        return piece;
    }

    TextView held, separator;

private:
    bool morePieces() const { return pieceEnd != npos || pieceStart < held.size(); }
    // The first separator at or after `from`, 0-based (none when empty).
    std::size_t after(Occurrences& separators, std::size_t from) const {
        return separator.empty() ? npos : separators.next(from);
    }

    Occurrences inHeld, inText;
    std::size_t pieceStart = 0, pieceEnd, slot;
};

}  // namespace

// restoreHeld for each pair of held text and separator in turn, in one
// copy of the text when what each puts back can neither make nor hide a
// slot of a later one: the slots of all are then those of the text as it
// is, taken in order.
void restoreInTurn(Text& text, std::initializer_list<std::pair<TextView, TextView>> turns) {
    std::vector<HeldPieces> all;
    for (const auto& [held, separator] : turns) {
        for (const HeldPieces& earlier : all)
            if (earlier.mayShift(separator)) {
                for (const auto& [h, sep] : turns) restoreHeld(text, h, sep);
                return;
            }
        all.emplace_back(text, held, separator);
    }
    if (std::none_of(all.begin(), all.end(), [](const HeldPieces& turn) { return turn.placesNext(); })) return;
    std::size_t size = text.size();
    for (const HeldPieces& turn : all) size += turn.held.size();
    Text restored;
    restored.reserve(size);
    std::size_t from = 0;
    for (;;) {
        HeldPieces* first = nullptr;
        for (HeldPieces& turn : all)
            if (turn.placesNext() && (!first || turn.nextSlot() < first->nextSlot())) first = &turn;
        if (!first) break;
        restored.append(text, from, first->nextSlot() - from);
        from = first->nextSlot() + first->separator.size();
        restored += first->takeNext();
    }
    restored.append(text, from);
    text = std::move(restored);
}

void restoreHeld(Text& text, TextView held, TextView separator) { restoreInTurn(text, {{held, separator}}); }

namespace {

// The translation of a text whose marker symbols are swapped for codes.
// A copy's buffer is given back once it is wrapped, for the buffers of the
// same size that come after it.
Text translateEscaped(EscapedText& escaped, const PreparedVocabulary& vocabulary) {
    const TextView input = escaped.text();
    Text text = wrapLetterRuns(input);
    // Wrapping puts marks only around whole letter runs, so the shorter text
    // before it holds an upper-case name exactly when the wrapped one does.
    constexpr std::array<TextView, 2> kUpperNames = {"SCRIPT", "STYLE"};
    if (holdsAny(input, kUpperNames))
        for (const auto& [upper, lower] : {std::pair<TextView, TextView>{"SCRIPT", "script"}, {"STYLE", "style"}})
            if (find(input, upper) != kNotFound) text = replace(text, upper, lower);
    escaped.release();
    translateElements(text, vocabulary);
    return unmarkJoined(text);
}

ChineseTranslation translateWithCaret(TextView input, const PreparedVocabulary& vocabulary, std::optional<Pos> caret) {
    EscapedText escaped = escapeMarkers(input, caret);
    Text translated = translateEscaped(escaped, vocabulary);  // unescaping reads no text of it
    UnescapedText unescaped = unescapeMarkers(std::move(translated), escaped);
    return {std::move(unescaped.text), unescaped.caret};
}

}  // namespace

Text translateToChinese(TextView input, const PreparedVocabulary& vocabulary) {
    return translateWithCaret(input, vocabulary, std::nullopt).chinese;
}

ChineseTranslation translateToChinese(TextView input, const PreparedVocabulary& vocabulary, Pos caret) {
    return translateWithCaret(input, vocabulary, caret);
}

}  // namespace lorvex
