#include "editor/keyword_styles.h"

#include "editor/editor_config.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lorvex {

namespace {

constexpr std::size_t kPairBuckets = 65536;
constexpr std::size_t kBucketCount = kPairBuckets + 256;

inline unsigned char byteAt(TextView t, std::size_t i) { return static_cast<unsigned char>(t[i]); }
inline std::size_t charLength(TextView t, std::size_t i) { return isLeadByte(byteAt(t, i)) ? 2 : 1; }

// Whether a word, walked on its own, ends on a lead byte with no partner.
bool endsRagged(TextView word) {
    std::size_t i = 0;
    while (i < word.size()) i += charLength(word, i);
    return i > word.size();
}

// Up to eight bytes from i on, the bytes past the end zero.
std::uint64_t headAt(TextView t, std::size_t i) {
    std::uint64_t head = 0;
    if (t.size() - i >= sizeof head) std::memcpy(&head, t.data() + i, sizeof head);
    else std::memcpy(&head, t.data() + i, t.size() - i);
    return head;
}

std::size_t bucketOf(TextView word) {
    return word.size() == 1 ? kPairBuckets + byteAt(word, 0) : (std::size_t{byteAt(word, 0)} << 8 | byteAt(word, 1));
}

// A delimiter pair or its members, 0-based.
struct Pair {
    Pos open;
    Pos close;
};

// Pairs of OPEN and CLOSE: each CLOSE that follows an OPEN (since the last
// pair) closes a pair with the nearest OPEN before it.
std::vector<Pair> collectPairs(TextView text, TextView open, TextView close) {
    const std::vector<Pos> opens = successiveOccurrences(text, open);
    const std::vector<Pos> closes = successiveOccurrences(text, close);
    std::vector<Pair> pairs;
    std::size_t o = 0;
    for (const Pos c : closes) {
        if (o == opens.size() || opens[o] > c) continue;  // no OPEN since the last pair
        while (o + 1 < opens.size() && opens[o + 1] < c) ++o;
        pairs.push_back({opens[o], c});
        while (o < opens.size() && opens[o] < c) ++o;
    }
    return pairs;
}

// Which bytes lie strictly inside a pair, one flag per byte.
std::vector<char> insidePairs(const std::vector<Pair>& pairs, std::size_t size) {
    std::vector<char> inside(size, 0);
    for (const Pair& p : pairs) std::fill(inside.begin() + p.open + 1, inside.begin() + p.close, 1);
    return inside;
}

// The end of the pair that p lies inside (p inside some pair).
Pos closeAround(const std::vector<Pair>& pairs, Pos p) {
    return std::upper_bound(pairs.begin(), pairs.end(), p, [](Pos v, const Pair& q) { return v < q.close; })->close;
}

void fill(std::string& styles, Pos start, Pos length, int style) {
    if (start < 0 || length <= 0 || start >= len(styles)) return;
    const Pos n = std::min(length, len(styles) - start);
    std::memset(styles.data() + start, style, static_cast<std::size_t>(n));
}

// Keywords whose start passes `keep`, in list order.
template <typename Keep, typename StyleOf>
void paintKeywords(std::string& styles, const KeywordSet& keywords, const std::vector<KeywordSet::Match>& matches,
                   Keep keep, StyleOf styleOf) {
    for (const KeywordSet::Match& m : matches) {
        if (keep(m.start)) fill(styles, m.start, keywords.wordLength(m.entry), styleOf(keywords.kind(m.entry)));
    }
}

void paintHtmlPhase(std::string& styles, TextView text, TextView open, TextView close, const KeywordSet& keywords,
                    const std::vector<KeywordSet::Match>& matches, const std::vector<Pos>& quotes) {
    const std::vector<Pair> pairs = collectPairs(text, open, close);
    for (const Pair& p : pairs) {
        fill(styles, p.open, len(open), kStyleKeywordBlue);
        fill(styles, p.close, len(close), kStyleKeywordBlue);
    }
    const std::vector<char> inside = insidePairs(pairs, text.size());
    paintKeywords(
        styles, keywords, matches, [&](Pos p) { return inside[static_cast<std::size_t>(p)] != 0; },
        [](int kind) { return kind == 1 ? kStyleKeywordBlue : kStyleKeywordRed; });
    // A literal runs to the next quote, but never onto the pair's end.
    auto q = quotes.begin();
    while (q != quotes.end()) {
        if (!inside[static_cast<std::size_t>(*q)]) {
            ++q;
            continue;
        }
        const Pos pairEnd = closeAround(pairs, *q);
        Pos end = (q + 1 == quotes.end() || q[1] >= pairEnd) ? pairEnd - 1 : q[1];
        fill(styles, *q, end - *q + 1, kStyleString);
        q = std::lower_bound(q + 1, quotes.end(), end + 1);
    }
}

void paintScriptLiterals(std::string& styles, TextView text, const std::vector<Pos>& quotes) {
    const std::vector<Pos> lineEnds = successiveOccurrences(text, "\r\n");
    auto q = quotes.begin();
    while (q != quotes.end()) {
        Pos end = q + 1 == quotes.end() ? *q : q[1];
        const auto lineEnd = std::upper_bound(lineEnds.begin(), lineEnds.end(), *q);
        if (q + 1 != quotes.end() && lineEnd != lineEnds.end() && end > *lineEnd) end = *lineEnd;
        fill(styles, *q, end - *q + 1, kStyleString);
        q = std::lower_bound(q + 1, quotes.end(), end + 1);
    }
}

}  // namespace

KeywordSet::KeywordSet(const std::vector<KeywordEntry>& entries) : bucketStart_(kBucketCount + 1, 0) {
    for (const KeywordEntry& e : entries) {
        if (!e.word.empty() && (e.kind == 1 || e.kind == 2)) words_.push_back(e);
    }
    std::vector<std::uint32_t> bucketed;
    for (std::uint32_t i = 0; i < words_.size(); ++i) {
        if (endsRagged(words_[i].word)) {
            ragged_.push_back(i);
        } else {
            const std::size_t bucket = bucketOf(words_[i].word);
            ++bucketStart_[bucket + 1];
            firstByte_[byteAt(words_[i].word, 0)] = true;
            if (bucket < kPairBuckets) pairUsed_[bucket] = true;
        }
    }
    staysOnItsLine_ = ragged_.empty() && std::none_of(words_.begin(), words_.end(), [](const KeywordEntry& e) {
        return e.word.find('\n') != std::string::npos;
    });
    for (std::size_t b = 0; b < kBucketCount; ++b) bucketStart_[b + 1] += bucketStart_[b];
    bucketed_.resize(bucketStart_[kBucketCount]);
    std::vector<std::uint32_t> next(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::uint32_t i = 0; i < words_.size(); ++i) {
        const TextView word = words_[i].word;
        if (endsRagged(word)) continue;
        const std::uint64_t mask = word.size() >= 8 ? ~std::uint64_t{0} : headAt(Text(word.size(), '\xFF'), 0);
        bucketed_[next[bucketOf(word)]++] = {headAt(word, 0), mask, i, static_cast<std::uint32_t>(word.size())};
    }
}

// One walk over the characters of the text; at each character the words
// filed under its first bytes are compared. An entry's next occurrence is
// taken only after its last one ends.
void KeywordSet::walk(TextView text, std::vector<Match>& found) const {
    std::vector<Pos> nextFree(words_.size(), 0);
    const std::size_t n = text.size();
    const auto tryBucket = [&](std::size_t bucket, std::size_t i, std::uint64_t head) {
        for (std::uint32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
            const Probe& p = bucketed_[k];
            const Pos at = static_cast<Pos>(i);
            if ((head & p.mask) != p.head || p.length > n - i || at < nextFree[p.entry]) continue;
            if (p.length > 8 && std::memcmp(text.data() + i + 8, words_[p.entry].word.data() + 8, p.length - 8) != 0) {
                continue;
            }
            found.push_back({at, p.entry});
            nextFree[p.entry] = at + p.length;
        }
    };
    for (std::size_t i = 0; i < n; i += charLength(text, i)) {
        const std::size_t b0 = byteAt(text, i);
        if (!firstByte_[b0]) continue;
        const std::uint64_t head = headAt(text, i);
        tryBucket(kPairBuckets + b0, i, head);
        if (i + 1 == n) continue;
        const std::size_t pair = b0 << 8 | byteAt(text, i + 1);
        if (pairUsed_[pair]) tryBucket(pair, i, head);
    }
}

std::vector<KeywordSet::Match> KeywordSet::matches(TextView text) const {
    std::vector<Match> found;
    if (!bucketed_.empty()) walk(text, found);
    for (const std::uint32_t e : ragged_) {
        for (const Pos p : successiveOccurrences(text, words_[e].word)) found.push_back({p, e});
    }
    // Grouped by entry, keeping text order within each entry.
    std::vector<std::size_t> start(words_.size() + 1, 0);
    for (const Match& m : found) ++start[m.entry + 1];
    for (std::size_t e = 0; e < words_.size(); ++e) start[e + 1] += start[e];
    std::vector<Match> grouped(found.size());
    for (const Match& m : found) grouped[start[m.entry]++] = m;
    return grouped;
}

namespace {

// The last occurrence of s on a character boundary that ends by `end`.
std::size_t lastBefore(TextView t, TextView s, std::size_t end) {
    for (std::size_t from = end; from >= s.size();) {
        const void* hit = memrchr(t.data(), s[0], from - s.size() + 1);
        if (hit == nullptr) break;
        const std::size_t p = static_cast<std::size_t>(static_cast<const char*>(hit) - t.data());
        if (t.substr(p).starts_with(s) && startsCharacter(t, p)) return p;
        from = p + s.size() - 1;
    }
    return TextView::npos;
}

// The opening delimiter of the pair of open and close that is still open at
// offset c: the last opening delimiter before c, when no closing one follows
// it before c (a closing delimiter that follows an opening one since the
// last pair always closes a pair); npos when none is open.
std::size_t openingAt(TextView t, std::size_t c, TextView open, TextView close) {
    const std::size_t o = lastBefore(t, open, c);
    if (o == TextView::npos) return o;
    for (std::size_t p = t.find(close, o + 1); p != TextView::npos && p + close.size() <= c; p = t.find(close, p + 1)) {
        if (startsCharacter(t, p)) return TextView::npos;
    }
    return o;
}

// The html delimiters: 《 》, then < >.
constexpr std::array<std::array<TextView, 2>, 2> kHtmlPairs = {{{"\xA1\xB6", "\xA1\xB7"}, {"<", ">"}}};

// Where the html pairs still open at offset c began (the earlier one), or
// npos when none is.
std::size_t openPairsStart(TextView t, std::size_t c) {
    std::size_t start = TextView::npos;
    for (const auto& [open, close] : kHtmlPairs) start = std::min(start, openingAt(t, c, open, close));
    return start;
}

// Given that a pair is open at offset c: the end of the closing delimiters
// that close the pairs open there, or the text's end.
std::size_t openPairsEnd(TextView t, std::size_t c) {
    std::size_t end = c + 1;
    for (const auto& [open, close] : kHtmlPairs) {
        if (openingAt(t, c, open, close) == TextView::npos) continue;
        std::size_t p = t.find(close, c);
        while (p != TextView::npos && !startsCharacter(t, p)) p = t.find(close, p + 1);
        end = std::max(end, p == TextView::npos ? t.size() : p + close.size());
    }
    return end;
}

// Whether offset c starts a line: it follows a "\r\n" whose "\r" is a
// character of its own.
bool isLineStart(TextView t, std::size_t c) {
    return c >= 2 && t[c - 1] == '\n' && t[c - 2] == '\r' && (c == 2 || !isLeadByte(byteAt(t, c - 3)));
}

// Whether a quote stands at or after offset c, a character's start.
bool quoteFrom(TextView t, std::size_t c) { return c < t.size() && find(t, "\"", static_cast<Pos>(c) + 1) != kNotFound; }

// Styling may start afresh at a cut: the text's start, or a line start where
// no html pair is open. Keywords end before it and literals by the line end,
// so the styles from there on are those of the text from there on.

// The last cut at or before `at`. Every line start inside an open pair is
// passed at once, so the search is linear.
std::size_t cutBefore(TextView t, std::size_t at, int language) {
    for (std::size_t c = at; c > 0;) {
        if (!isLineStart(t, c)) {
            --c;
            continue;
        }
        const std::size_t open = language == kLanguageHtml ? openPairsStart(t, c) : TextView::npos;
        if (open == TextView::npos) return c;
        c = open;
    }
    return 0;
}

// The first offset at or after `at` that is a cut of the new text and, less
// `shift` bytes, of the old one (the two agree from `at` - 3 on).
std::size_t cutAfter(TextView newText, TextView oldText, std::size_t at, std::size_t shift, int language) {
    const bool html = language == kLanguageHtml;
    for (std::size_t c = at; c < newText.size();) {
        if (!isLineStart(newText, c)) {
            const std::size_t lineEnd = newText.find('\n', c);
            c = lineEnd == TextView::npos ? newText.size() : lineEnd + 1;
        } else if (html && openPairsStart(newText, c) != TextView::npos) {
            c = openPairsEnd(newText, c);
        } else if (html && openPairsStart(oldText, c - shift) != TextView::npos) {
            c = openPairsEnd(oldText, c - shift) + shift;
        } else {
            return c;
        }
    }
    return newText.size();  // nothing follows
}

}  // namespace

std::string restyledAfterEdit(TextView oldText, const std::string& oldStyles, TextView newText, Pos start,
                              Pos keptTail, int language, const KeywordSet& keywords) {
    const Pos n = len(newText);
    if (!keywords.staysOnItsLine() || start < 0 || keptTail < 0 || start + keptTail > std::min(n, len(oldText)))
        return languageStyles(newText, language, keywords);
    // Offsets in the kept tail, less shift, are offsets in the old text
    // (unsigned arithmetic wraps back when the text got shorter).
    const std::size_t shift = newText.size() - oldText.size();
    std::size_t from = cutBefore(newText, static_cast<std::size_t>(start), language);
    const std::size_t to = cutAfter(newText, oldText, static_cast<std::size_t>(n - keptTail) + 3, shift, language);
    // A script literal runs to its line end only when some quote follows it:
    // when the edit took away the last quotes or brought the first ones, the
    // literal of the last quote before the window changes with them.
    const bool scripted = language != kLanguageHtml;
    if (scripted && quoteFrom(oldText, from) != quoteFrom(newText, from)) {
        const std::size_t quote = lastBefore(newText, "\"", from);
        if (quote != TextView::npos) from = cutBefore(newText, quote, language);
    }
    const TextView window = newText.substr(from, to - from);
    // A quote put after the window tells its last literal that one follows.
    const bool quoteFollows = scripted && quoteFrom(newText, to);
    std::string middle = languageStyles(quoteFollows ? concat(window, "\"") : Text(window), language, keywords);
    middle.resize(window.size());
    std::string styles;
    styles.reserve(newText.size());
    styles.append(oldStyles, 0, from);
    styles += middle;
    styles.append(oldStyles, to - shift);
    return styles;
}

std::vector<Pos> successiveOccurrences(TextView text, TextView word) {
    std::vector<Pos> found;
    if (word.empty()) return found;
    for (Pos p = find(text, word, 1); p != kNotFound; p = find(text, word, p + len(word))) found.push_back(p - 1);
    return found;
}

std::string languageStyles(TextView text, int language, const KeywordSet& keywords) {
    std::string styles(text.size(), static_cast<char>(kStyleBase));
    const std::vector<KeywordSet::Match> matches = keywords.matches(text);
    const std::vector<Pos> quotes = successiveOccurrences(text, "\"");
    if (language == kLanguageHtml) {
        paintHtmlPhase(styles, text, "\xA1\xB6", "\xA1\xB7", keywords, matches, quotes);  // 《 》
        paintHtmlPhase(styles, text, "<", ">", keywords, matches, quotes);
    } else {
        paintKeywords(
            styles, keywords, matches, [](Pos) { return true; }, [](int) { return kStyleKeywordBlue; });
        paintScriptLiterals(styles, text, quotes);
    }
    return styles;
}

}  // namespace lorvex
