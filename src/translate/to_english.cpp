#include "translate/to_english.h"

#include "text/gbk_literals.h"
#include "translate/bounded_text.h"
#include "translate/sequential_replace.h"
#include "translate/template_fill.h"

namespace lorvex {
namespace {

struct RewriteBudget {
    Pos maxLength;
    Pos substitutionsLeft;
    bool exhausted = false;
};

// Replaces the span of match by entry's filled template; false (and the
// budget exhausted) when a bound would be passed.
bool substitute(Text& w, const CommandTable& table, Pos entry, const CommandMatch& match, RewriteBudget& budget) {
    TextList gaps = cutGaps(w, match);
    const Pos spanLength = match.end() - match.begin();
    const Pos room = budget.maxLength - (len(w) - spanLength);
    std::optional<Text> english;
    if (budget.substitutionsLeft > 0 && applyGapSubstitutions(gaps, table, entry, room))
        english = fillTemplate(table.multiEnglish[entry], gaps, room);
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
    if (!isMatchable(table, entry)) return false;
    const TextView first = commandFragment(table, entry, 0);
    bool substituted = false;
    for (Pos s = find(w, first); s != kNotFound; s = find(w, first, s + len(first))) {
        const std::optional<CommandMatch> match = completeMatch(w, table, entry, s, len(w));
        if (!match) break;  // no later occurrence can complete either
        if (holdsInnerMatch(w, table, *match)) continue;
        if (!substitute(w, table, entry, *match, budget)) break;
        substituted = true;
    }
    return substituted;
}

void applySingleEntries(Text& w, const CommandTable& table, Pos maxLength) {
    std::vector<Replacement> entries;
    for (std::size_t i = 0; i < table.singleChinese.size() && i < table.singleEnglish.size(); ++i)
        entries.emplace_back(table.singleChinese[i], table.singleEnglish[i]);
    w = replacerFor(std::move(entries))->applyWithin(w, maxLength);
}

}  // namespace

void stripChineseComments(Text& w) {
    for (Pos a = find(w, gbk::kCommentStart); a != kNotFound; a = find(w, gbk::kCommentStart)) {
        const Pos b = find(w, gbk::kCommentEnd, a + len(gbk::kCommentStart));
        if (b == kNotFound) return;
        w = replace(w, mid(w, a, b + len(gbk::kCommentEnd) - a));
    }
}

void rewriteWithTable(Text& w, const CommandTable& table) { rewriteWithTable(w, table, rewriteLengthBound(len(w))); }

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
    Text w = toFullWidth(input);
    stripChineseComments(w);
    // One bound for all three tables, so that growth does not compound.
    const Pos maxLength = rewriteLengthBound(len(w));
    rewriteWithTable(w, data.commandTableA, maxLength);
    rewriteWithTable(w, data.commandTableB, maxLength);
    rewriteWithTable(w, data.commandTableC, maxLength);
    return toHalfWidth(w);
}

}  // namespace lorvex
