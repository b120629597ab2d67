/*
 * Computes the style byte for every text position with one whole-text search per step, as a
 * yardstick for the highlighter. referenceHighlight fills every byte with style 1, then runs the
 * language phase, then the caret brackets, then the search word. Each step writes through Styler
 * and overwrites what earlier steps wrote. find and findBack take and return 1-based positions and
 * give -1 when nothing is found, so every write subtracts 1.
 */
#include "editor/highlight_reference.h"

namespace lorvex::testing {

namespace {

struct Styler {
    std::string& styles;
    // position is 0-based here, as the editor takes it.
    void operator()(Pos position, Pos length, int style) const {
        // Writes that fall outside styles are dropped, so a range that starts at -1 or runs past
        // the end is clipped.
        for (Pos i = position; i < position + length; ++i) {
            if (i >= 0 && i < len(styles)) styles[static_cast<std::size_t>(i)] = static_cast<char>(style);
        }
    }
};

struct Pairs {
    std::vector<Pos> opens, closes;  // 1-based
    // The first pair p lies inside, or -1.
    int around(Pos p) const {
        for (std::size_t k = 0; k < opens.size(); ++k) {
            // Both ends are exclusive, so a delimiter's own position is not inside its pair.
            if (opens[k] < p && p < closes[k]) return static_cast<int>(k);
        }
        return -1;
    }
};

Pairs collectPairs(TextView text, TextView open, TextView close) {
    Pairs pairs;
    Pos o = find(text, open, 1);
    Pos c = find(text, close, o);
    // Of several openers before one closer, only the nearest pairs: in 《《网页》 the second 《 pairs
    // and the first keeps style 1.
    o = findBack(text, open, c);
    while (c != -1 && o != -1) {
        pairs.opens.push_back(o);
        pairs.closes.push_back(c);
        o = find(text, open, c);
        if (o == -1) break;
        c = find(text, close, o);
        o = findBack(text, open, c);
    }
    return pairs;
}

void htmlPhase(TextView text, TextView open, TextView close, const std::vector<KeywordEntry>& keywords,
               const Styler& style) {
    const Pairs pairs = collectPairs(text, open, close);
    for (std::size_t k = 0; k < pairs.opens.size(); ++k) {
        style(pairs.opens[k] - 1, len(open), 5);
        style(pairs.closes[k] - 1, len(close), 5);
    }
    for (const KeywordEntry& e : keywords) {
        for (Pos p = find(text, e.word, 1); p != -1; p = find(text, e.word, p + len(e.word))) {
            // Only the match's start is checked, so a keyword may run past the closer. Kinds other
            // than 1 and 2 are found but left unstyled.
            if (pairs.around(p) < 0) continue;
            if (e.kind == 1) style(p - 1, len(e.word), 5);
            if (e.kind == 2) style(p - 1, len(e.word), 4);
        }
    }
    Pos q = find(text, "\"", 1);
    while (q != -1) {
        Pos next = q + 1;
        const int k = pairs.around(q);
        if (k >= 0) {
            const Pos c = pairs.closes[static_cast<std::size_t>(k)];
            Pos e = find(text, "\"", q + 1);
            // With no closing quote before the closer, the literal stops on the byte before it: in
            // 《"网页》x" it covers the quote and 网页.
            if (e == -1 || e >= c) e = c - 1;
            style(q - 1, e - q + 1, 8);
            next = e + 1;
        }
        q = find(text, "\"", next);
    }
}

void scriptSteps(TextView text, const std::vector<KeywordEntry>& keywords, const Styler& style) {
    for (const KeywordEntry& e : keywords) {
        for (Pos p = find(text, e.word, 1); p != -1; p = find(text, e.word, p + len(e.word))) {
            if (e.kind == 1 || e.kind == 2) style(p - 1, len(e.word), 5);
        }
    }
    Pos q = find(text, "\"", 1);
    Pos e = find(text, "\"", q + 1);
    while (q != -1) {
        const Pos n = find(text, "\r\n", q + 1);
        // A line end between the quotes ends the literal on its carriage-return byte. With no
        // later quote, a lone quote styles only itself.
        if (n != -1 && e > n) e = n;
        if (e == -1) e = q;
        style(q - 1, e - q + 1, 8);
        q = find(text, "\"", e + 1);
        e = find(text, "\"", q + 1);
    }
}

void brackets(TextView text, TextView open, TextView close, Pos caret, const Styler& style) {
    const Pos w = len(open);
    Pos a = find(text, open, caret + 1);
    Pos b = find(text, close, caret + 1);
    // While an opener comes before the closer, both searches step on by one match. The closer left
    // over is styled 3, and nothing is styled if the closers run out.
    while (a != -1 && b != -1 && a < b) {
        a = find(text, open, a + w);
        b = find(text, close, b + w);
    }
    if (b != -1) style(b - 1, w, 3);
    a = findBack(text, open, caret + 1);
    b = findBack(text, close, caret + 1);
    while (a != -1 && b != -1 && a < b) {
        a = findBack(text, open, a);
        b = findBack(text, close, b);
    }
    if (a != -1) style(a - 1, w, 3);
}

}  // namespace

ReferenceHighlight referenceHighlight(TextView text, int language, const std::vector<KeywordEntry>& keywords,
                                      Pos caret, TextView searchWord, Pos selectionStart, Pos currentMatch) {
    ReferenceHighlight r;
    r.styles.assign(text.size(), '\1');
    const Styler style{r.styles};
    if (language == 0) {
        htmlPhase(text, "\xA1\xB6", "\xA1\xB7", keywords, style);  // 《 》
        htmlPhase(text, "<", ">", keywords, style);
    } else {
        scriptSteps(text, keywords, style);
    }
    brackets(text, "\xA3\xA8", "\xA3\xA9", caret, style);  // （ ）
    brackets(text, "(", ")", caret, style);
    r.currentMatch = currentMatch;
    if (!searchWord.empty()) {
        for (Pos p = find(text, searchWord, 1); p != -1; p = find(text, searchWord, p + len(searchWord))) {
            ++r.matchCount;
            // selectionStart is 0-based. A selection starting at this occurrence makes its 1-based
            // ordinal the current match.
            if (selectionStart == p - 1) r.currentMatch = r.matchCount;
            style(p - 1, len(searchWord), 9);
            r.matchPositions.push_back(p);
        }
    }
    return r;
}

}  // namespace lorvex::testing
