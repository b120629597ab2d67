/*
 * Turns each template text into a CommandTable. Blank lines are dropped and line-break tokens made
 * real, and the second template's lines are reordered by where their first bar falls. Lines are
 * then read until the first one with fewer than two fields. A first field that splits into two or
 * more fragments is stored as a multi-fragment command across the parallel lists; otherwise the
 * first two fields go to the single-fragment lists.
 */
#include "langdata/command_tables.h"

#include "text/gbk_literals.h"

#include <map>

namespace lorvex {

TextList orderByFirstFieldLength(const TextList& lines) {
    std::vector<std::pair<Pos, const Text*>> keyed;
    for (const Text& line : lines) {
        const Pos bar = find(line, gbk::kFieldBar);
        if (bar != kNotFound) keyed.emplace_back(bar, &line);
    }
    // Sorting by descending bar position puts longer first fields ahead of shorter ones.
    // stable_sort keeps file order among equal positions. A line without a bar never enters keyed,
    // so it is dropped.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    TextList ordered;
    ordered.reserve(keyed.size());
    for (const auto& [bar, line] : keyed) ordered.push_back(*line);
    return ordered;
}

namespace {

// Blank lines go; every other line has its line-break tokens made real.
TextList cleanTemplateLines(TextView templateText) {
    TextList cleaned;
    for (const Text& line : splitLines(templateText)) {
        if (!line.empty()) cleaned.push_back(replace(line, gbk::kTemplateLineBreak, gbk::kLineBreak));
    }
    return cleaned;
}

void addMultiFragmentCommand(CommandTable& table, const TextList& fields, TextList pieces) {
    table.multiEnglish.push_back(fields[1]);
    // The start is taken before the pieces are pushed. For example, with 5 fragments already
    // stored and 3 new pieces, the start is 5 and the count is 3.
    table.fragmentStart.push_back(std::ssize(table.fragments));
    table.fragmentCount.push_back(std::ssize(pieces));
    for (Text& piece : pieces) {
        table.fragmentLength.push_back(len(piece));
        table.fragments.push_back(std::move(piece));
    }
    table.extraStart.push_back(std::ssize(table.extras));
    // Fields after the first two are extras, and the count may be 0. The caller's break guarantees
    // at least two fields here.
    table.extraCount.push_back(std::ssize(fields) - 2);
    table.extras.insert(table.extras.end(), fields.begin() + 2, fields.end());
}

}  // namespace

CommandTable buildCommandTable(TextView templateText, bool orderLines) {
    CommandTable table;
    TextList lines = cleanTemplateLines(templateText);
    if (orderLines) lines = orderByFirstFieldLength(lines);
    for (const Text& line : lines) {
        const TextList fields = splitFields(line);
        if (fields.size() < 2) break;  // the first line without two fields ends the table
        TextList pieces = split(fields[0], gbk::kFragmentSeparator);
        if (pieces.size() >= 2) {
            addMultiFragmentCommand(table, fields, std::move(pieces));
        } else {
            table.singleChinese.push_back(fields[0]);
            table.singleEnglish.push_back(fields[1]);
        }
    }
    // Equals the number of multi-fragment commands added, because each one pushed exactly one
    // fragmentStart.
    table.multiCount = std::ssize(table.fragmentStart);
    return table;
}

void buildCommandTables(LanguageData& data) {
    data.commandTableA = buildCommandTable(data.jsTemplates[0], false);
    data.commandTableB = buildCommandTable(data.jsTemplates[1], true);
    data.commandTableC = buildCommandTable(data.jsTemplates[2], false);
}

void buildTemplateBLines(LanguageData& data) { data.jsTemplateBLines = splitLines(data.jsTemplates[1]); }

}  // namespace lorvex
