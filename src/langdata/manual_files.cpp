/*
 * Loads the keyword lists, hint text, marker symbols, template texts and manual tree data into
 * LanguageData. Each missing or unreadable file is recorded in readFaults, and that table is left
 * empty. The hint entries are derived afterwards from the hint text.
 */
#include "langdata/manual_files.h"

#include "text/gbk_literals.h"

namespace lorvex {

std::vector<KeywordEntry> loadKeywordList(const DataDir& dir, TextView relativeName, DataFileFaults* faults) {
    std::vector<KeywordEntry> entries;
    for (FieldPair& p : readFieldPairs(dir, relativeName, faults)) entries.push_back({toInteger(p.first), std::move(p.second)});
    // The first field becomes kind through toInteger. Entries are ordered by the length of their
    // word, in ascending order.
    return orderByKeyLength(std::move(entries), [](const KeywordEntry& e) -> const Text& { return e.word; },
                            KeyOrder::Ascending);
}

void loadKeywordLists(LanguageData& data, const DataDir& dir) {
    data.htmlKeywords = loadKeywordList(dir, gbk::kHtmlKeywordFile, &data.readFaults);
    data.cssKeywords = loadKeywordList(dir, gbk::kCssKeywordFile, &data.readFaults);
    data.jsKeywords = loadKeywordList(dir, gbk::kJsKeywordFile, &data.readFaults);
}

void loadHintsMarkersAndTemplates(LanguageData& data, const DataDir& dir) {
    DataFileFaults* const faults = &data.readFaults;
    data.hintText = readTableFile(dir, gbk::kHintFile, faults);
    // The marker symbols are built here, not read from a file. loadDictionary and buildHintEntries
    // read them, so they must run after this step.
    data.markerSymbols = buildMarkerSymbols();
    data.jsTemplates = {readTableFile(dir, gbk::kTemplateFileA, faults), readTableFile(dir, gbk::kTemplateFileB, faults),
                        readTableFile(dir, gbk::kTemplateFileC, faults)};
}

void loadTreeItemData(LanguageData& data, const DataDir& dir) {
    DataFileFaults* const faults = &data.readFaults;
    // The tree data is read with readDataFile and kept as raw bytes, unlike the templates, which
    // go through readTableFile.
    data.treeItemData = {readDataFile(dir, gbk::kAllTreeFile, faults), readDataFile(dir, gbk::kHtmlTreeFile, faults),
                         readDataFile(dir, gbk::kCssTreeFile, faults), readDataFile(dir, gbk::kJsTreeFile, faults)};
}

// The hint entries are the pieces of hintText between occurrences of the first marker symbol.
void buildHintEntries(LanguageData& data) { data.hintEntries = split(data.hintText, data.markerSymbols[0]); }

}  // namespace lorvex
