/*
 * Serves the command search in three steps: the candidates are gathered once, at the first search,
 * from the loaded tables; each search ranks them against the text and the current manual tab; the
 * ranked indexes are kept in results_ so that a chosen row maps back to its candidate.
 * lastClipboardText_ links copying a result's code to the clipboard hand-over, so neither feeds
 * the other's text back.
 */
#include "manual/command_search.h"

#include "text/gbk_literals.h"

#include <algorithm>

namespace lorvex {

namespace {

// Example: a 99-byte clipboard text is handed over; a 100-byte one is not.
constexpr std::size_t kHandOverLimit = 100;  // bytes; longer clipboard texts are not searched for

// Lower-casing ASCII keeps every byte length, so the folded text has the description's length and
// match positions.
CommandCandidate candidate(Text code, Text description, CommandKind kind) {
    Text folded = toLowerAscii(description);
    return {std::move(code), std::move(description), std::move(folded), kind};
}

// A line of the second JavaScript template; nothing for a blank line.
std::optional<CommandCandidate> scriptCandidate(TextView line) {
    if (line.empty()) return std::nullopt;
    const Pos bar = find(line, gbk::kFieldBar);
    // With no bar, the whole line is the code and the description is empty.
    if (bar == kNotFound) return candidate(Text(line), Text(), CommandKind::Script);
    const TextList fields = splitFields(line);
    // Two fields give the second; more give the rest of the line, bars and all.
    const std::size_t rest = static_cast<std::size_t>(bar - 1) + gbk::kFieldBar.size();
    Text description = fields.size() == 2 ? fields[1] : Text(line.substr(rest));
    return candidate(fields[0], std::move(description), CommandKind::Script);
}

// Keys and values pair by index; entries past the end of the shorter list are dropped.
void gatherTerms(std::vector<CommandCandidate>& out, const TextList& keys, const TextList& values, CommandKind kind) {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        out.push_back(candidate(keys[i], values[i], kind));
}

}  // namespace

std::vector<CommandCandidate> gatherCommandCandidates(const LanguageData& data) {
    std::vector<CommandCandidate> out;
    for (const Text& line : data.jsTemplateBLines)
        if (std::optional<CommandCandidate> c = scriptCandidate(line)) out.push_back(std::move(*c));
    gatherTerms(out, data.cssTermKeys, data.cssTermValues, CommandKind::StyleSheet);
    gatherTerms(out, data.htmlTermKeys, data.htmlTermValues, CommandKind::WebPage);
    return out;
}

bool isSearchedOnTab(CommandKind kind, int tab) {
    switch (kind) {
    case CommandKind::Script: return tab == 1 || tab == 4;
    case CommandKind::StyleSheet: return tab == 1 || tab == 3;
    case CommandKind::WebPage: return tab == 1 || tab == 2;
    }
    // Reached only for a kind outside the three enumerators.
    return false;
}

std::vector<std::size_t> rankCommands(const std::vector<CommandCandidate>& candidates, TextView text, int tab) {
    struct Match {
        Pos position;
        Pos length;
        std::size_t index;
    };
    // The needle is folded the same way as the descriptions, so ASCII letters match in any case.
    const Text needle = toLowerAscii(text);
    std::vector<Match> matches;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CommandCandidate& c = candidates[i];
        if (!isSearchedOnTab(c.kind, tab)) continue;
        const Pos position = find(c.foldedDescription, needle);
        if (position != kNotFound) matches.push_back({position, len(c.description), i});
    }
    // The stable sort leaves equal matches in gathering order. Example: "ab" matches "abs" and
    // "abstract" at the same position, so the shorter "abs" comes first.
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        return a.position != b.position ? a.position < b.position : a.length < b.length;
    });
    std::vector<std::size_t> ranked;
    ranked.reserve(matches.size());
    for (const Match& m : matches) ranked.push_back(m.index);
    return ranked;
}

Text resultLine(const CommandCandidate& candidate) {
    // Indexed by the enum value, so the labels must follow the declaration order Script,
    // StyleSheet, WebPage.
    static constexpr TextView kLabel[] = {gbk::kScriptCommandLabel, gbk::kStyleCommandLabel, gbk::kPageCommandLabel};
    return concat(candidate.code, kLabel[static_cast<std::size_t>(candidate.kind)], candidate.description);
}

CommandSearch::CommandSearch(const LanguageData& data, const ManualTree& manual, CommandSearchScreen& screen)
    : data_(data), manual_(manual), screen_(screen) {}

void CommandSearch::searchCommands(TextView text) {
    if (text.empty()) return;
    // Gathered once only; later changes to the tables are not seen.
    if (!candidates_) candidates_ = gatherCommandCandidates(data_);
    // The tab is read at each search, so a tab change applies from the next search.
    results_ = rankCommands(*candidates_, text, manual_.tab());
    TextList lines;
    lines.reserve(results_.size());
    for (std::size_t i : results_) lines.push_back(resultLine((*candidates_)[i]));
    screen_.showResults(lines);
}

void CommandSearch::onResultChosen(std::optional<std::size_t> row) {
    // A row past the current results is ignored.
    if (!row || *row >= results_.size()) return;
    // Recorded before the clipboard changes, so the hand-over does not bring
    // the copied code back into the search box.
    lastClipboardText_ = (*candidates_)[results_[*row]].code;
    screen_.setClipboardText(lastClipboardText_);
}

void CommandSearch::onClipboardText(TextView clipboardText) {
    // Setting the search box starts a search for its new text, so the repeat check keeps a text
    // that was already handed over or copied from being searched again.
    if (clipboardText == lastClipboardText_ || clipboardText.size() >= kHandOverLimit) return;
    lastClipboardText_ = Text(clipboardText);
    screen_.setSearchText(lastClipboardText_);
}

}  // namespace lorvex
