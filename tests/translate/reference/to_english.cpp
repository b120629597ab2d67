#include "translate/reference/reference.h"
#include "translate/to_english.h"

#include "text/gbk_literals.h"

namespace lorvex::reference {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct RewriteBudget {
    Pos maxLength;
    Pos substitutionsLeft;
    bool exhausted = false;
};

// replace(t, s, r), refused when it grows the text beyond maxLength.
std::optional<Text> replaceBounded(TextView t, TextView s, TextView r, Pos maxLength) {
    Text replaced = replace(t, s, r);
    if (len(r) > len(s) && len(replaced) > maxLength) return std::nullopt;
    return replaced;
}

// Gap N (1-based) named by a text read as a number, or nothing.
const Text* gapNamed(TextView number, const TextList& gaps) {
    const Pos n = toInteger(number);
    return n >= 1 && n <= static_cast<Pos>(gaps.size()) ? &gaps[static_cast<std::size_t>(n - 1)] : nullptr;
}

// Every "{{*{N}*}}" of text, left to right, becomes gap N; one that names no
// gap stays as written, and gap text is not searched again. Refused when the
// text built so far outgrows maxLength after a reference.
std::optional<Text> resolveReferences(TextView text, const TextList& gaps, Pos maxLength) {
    Text out;
    Pos rest = 1;  // the first byte not yet copied
    for (;;) {
        const Pos open = find(text, "{{*{", rest);
        const Pos close = open == kNotFound ? kNotFound : find(text, "}*}}", open + 4);
        if (close == kNotFound) break;
        out += mid(text, rest, open - rest);
        const Text* gap = gapNamed(mid(text, open + 4, close - open - 4), gaps);
        out += gap ? *gap : mid(text, open, close + 4 - open);
        if (len(out) > maxLength) return std::nullopt;
        rest = close + 4;
    }
    return out + mid(text, rest, len(text));
}

// The gap substitution triples of entry, each (gap number, sought text,
// replacement); false when one would outgrow maxLength.
bool substituteInGaps(TextList& gaps, const CommandTable& table, Pos entry, Pos maxLength) {
    for (Pos j = 0; j + 3 <= table.extraCount[entry]; j += 3) {
        const auto extra = [&](Pos k) -> const Text& {
            return table.extras[static_cast<std::size_t>(table.extraStart[entry] + j + k)];
        };
        if (!gapNamed(extra(0), gaps)) continue;
        Text& gap = gaps[static_cast<std::size_t>(toInteger(extra(0)) - 1)];
        const std::optional<Text> sought = resolveReferences(extra(1), gaps, maxLength);
        const std::optional<Text> replacement = resolveReferences(extra(2), gaps, maxLength);
        if (!sought || !replacement) return false;
        std::optional<Text> replaced = replaceBounded(gap, *sought, *replacement, maxLength);
        if (!replaced) return false;
        gap = std::move(*replaced);
    }
    return true;
}

// The template with each marker "." N "." (N written in decimal without
// leading zeros, 1 to the number of gaps) replaced by gap N, left to right;
// gap text is not searched again.
std::optional<Text> fillGaps(TextView templateText, const TextList& gaps, Pos maxLength) {
    Text out;
    Pos rest = 1;
    for (Pos dot = find(templateText, "."); dot != kNotFound;) {
        Pos close = dot + 1;
        while (close <= len(templateText) && isDigit(templateText[static_cast<std::size_t>(close - 1)])) ++close;
        const Text digits = mid(templateText, dot + 1, close - dot - 1);
        const Text* gap = mid(templateText, close, 1) == "." ? gapNamed(digits, gaps) : nullptr;
        if (!gap || digits != toDecimalText(toInteger(digits))) {
            dot = find(templateText, ".", dot + 1);
            continue;
        }
        out += mid(templateText, rest, dot - rest);
        out += *gap;
        rest = close + 1;
        dot = find(templateText, ".", rest);
    }
    out += mid(templateText, rest, len(templateText));
    if (len(out) > maxLength) return std::nullopt;
    return out;
}

// Replaces the span of match by entry's filled template; false (and the
// budget exhausted) when a bound would be passed.
bool substitute(Text& w, const CommandTable& table, Pos entry, const CommandMatch& match, RewriteBudget& budget) {
    // Gap k: the text between fragment k and fragment k + 1.
    TextList gaps;
    for (std::size_t k = 0; k + 1 < match.starts.size(); ++k) {
        const Pos from = match.starts[k] + match.lengths[k];
        gaps.push_back(mid(w, from, match.starts[k + 1] - from));
    }
    const Pos spanLength = match.end() - match.begin();
    const Pos room = budget.maxLength - (len(w) - spanLength);
    std::optional<Text> english;
    if (budget.substitutionsLeft > 0 && substituteInGaps(gaps, table, entry, room))
        english = fillGaps(table.multiEnglish[entry], gaps, room);
    if (!english) {
        budget.exhausted = true;
        return false;
    }
    w.replace(static_cast<std::size_t>(match.begin() - 1), static_cast<std::size_t>(spanLength), *english);
    --budget.substitutionsLeft;
    return true;
}

// One sweep of one entry over every occurrence of its first fragment.
bool sweepEntry(Text& w, const CommandTable& table, Pos entry, RewriteBudget& budget) {
    if (!reference::isMatchable(table, entry)) return false;
    const TextView first = reference::commandFragment(table, entry, 0);
    bool substituted = false;
    for (Pos s = find(w, first); s != kNotFound; s = find(w, first, s + len(first))) {
        const std::optional<CommandMatch> match = reference::completeMatch(w, table, entry, s, len(w));
        if (!match) break;  // no later occurrence can complete either
        if (reference::holdsInnerMatch(w, table, *match)) continue;
        if (!substitute(w, table, entry, *match, budget)) break;
        substituted = true;
    }
    return substituted;
}

void applySingleEntries(Text& w, const CommandTable& table, Pos maxLength) {
    for (std::size_t i = 0; i < table.singleChinese.size(); ++i) {
        std::optional<Text> replaced = replaceBounded(w, table.singleChinese[i], table.singleEnglish[i], maxLength);
        if (!replaced) return;
        w = std::move(*replaced);
    }
}

// The width conversions, character by character: printable ASCII to its
// full-width form (space to the ideographic space, "~" to A1 AB), and back,
// where "☆" and "★" become "*". A lone lead byte at the end is copied.
Text fullWidth(TextView text) {
    Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            out += text.substr(i, 2);
            ++i;
        } else if (c == ' ') {
            out += "\xA1\xA1";
        } else if (c == '~') {
            out += "\xA1\xAB";
        } else if (c >= 0x21 && c <= 0x7D) {
            out += '\xA3';
            out += static_cast<char>(c | 0x80);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

Text halfWidth(TextView text) {
    Text out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 || i + 1 == text.size()) {
            out += static_cast<char>(c);
            continue;
        }
        const auto d = static_cast<unsigned char>(text[++i]);
        if (c == 0xA1 && d == 0xA1) out += ' ';
        else if (c == 0xA1 && d == 0xAB) out += '~';
        else if (c == 0xA1 && (d == 0xEE || d == 0xEF)) out += '*';
        else if (c == 0xA3 && d >= 0xA1 && d <= 0xFE) out += static_cast<char>(d & 0x7F);
        else out += text.substr(i - 1, 2);
    }
    return out;
}

}  // namespace

void stripChineseComments(Text& w) {
    for (Pos a = find(w, gbk::kCommentStart); a != kNotFound; a = find(w, gbk::kCommentStart)) {
        const Pos b = find(w, gbk::kCommentEnd, a + len(gbk::kCommentStart));
        if (b == kNotFound) return;
        w = replace(w, mid(w, a, b + len(gbk::kCommentEnd) - a));
    }
}

void rewriteWithTable(Text& w, const CommandTable& table) { reference::rewriteWithTable(w, table, rewriteLengthBound(len(w))); }

void rewriteWithTable(Text& w, const CommandTable& table, Pos maxLength) {
    RewriteBudget budget{maxLength, len(w) + kSubstitutionAllowance};
    for (int sweep = 0; sweep < kMaxSweeps && !budget.exhausted; ++sweep) {
        bool substituted = false;
        for (Pos entry = 0; entry < table.multiCount && !budget.exhausted; ++entry)
            substituted = sweepEntry(w, table, entry, budget) || substituted;
        if (!substituted) break;
    }
    applySingleEntries(w, table, budget.maxLength);
}

Text translateToEnglish(TextView input, const LanguageData& data) {
    Text w = fullWidth(input);
    stripChineseComments(w);
    // One bound for all three tables, so that growth does not compound.
    const Pos maxLength = rewriteLengthBound(len(w));
    reference::rewriteWithTable(w, data.commandTableA, maxLength);
    reference::rewriteWithTable(w, data.commandTableB, maxLength);
    reference::rewriteWithTable(w, data.commandTableC, maxLength);
    return halfWidth(w);
}

}  // namespace lorvex::reference
