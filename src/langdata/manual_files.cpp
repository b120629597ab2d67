#include "langdata/manual_files.h"

#include "text/gbk_literals.h"

namespace lorvex {

std::vector<KeywordEntry> loadKeywordList(const DataDir& dir, TextView relativeName) {
    std::vector<KeywordEntry> entries;
    for (FieldPair& p : readFieldPairs(dir, relativeName)) entries.push_back({toInteger(p.first), std::move(p.second)});
    return orderByKeyLength(std::move(entries), [](const KeywordEntry& e) -> const Text& { return e.word; },
                            KeyOrder::Ascending);
}

void loadKeywordLists(LanguageData& data, const DataDir& dir) {
    data.htmlKeywords = loadKeywordList(dir, gbk::kHtmlKeywordFile);
    data.cssKeywords = loadKeywordList(dir, gbk::kCssKeywordFile);
    data.jsKeywords = loadKeywordList(dir, gbk::kJsKeywordFile);
}

void loadHintsMarkersAndTemplates(LanguageData& data, const DataDir& dir) {
    data.hintText = readTableFile(dir, gbk::kHintFile);
    data.markerSymbols = buildMarkerSymbols();
    data.jsTemplates = {readTableFile(dir, gbk::kTemplateFileA), readTableFile(dir, gbk::kTemplateFileB),
                        readTableFile(dir, gbk::kTemplateFileC)};
}

void loadTreeItemData(LanguageData& data, const DataDir& dir) {
    data.treeItemData = {readDataFile(dir, gbk::kAllTreeFile), readDataFile(dir, gbk::kHtmlTreeFile),
                         readDataFile(dir, gbk::kCssTreeFile), readDataFile(dir, gbk::kJsTreeFile)};
}

void buildHintEntries(LanguageData& data) { data.hintEntries = split(data.hintText, data.markerSymbols[0]); }

}  // namespace lorvex
