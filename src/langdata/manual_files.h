// Highlight keyword lists, the hint file and the manual tree files.
#pragma once

#include "langdata/language_data.h"

namespace lorvex {

// The keyword entries of a file, shortest word first (ties in file order),
// without entries whose word is empty.
std::vector<KeywordEntry> loadKeywordList(const DataDir& dir, TextView relativeName,
                                          DataFileFaults* faults = nullptr);

void loadKeywordLists(LanguageData& data, const DataDir& dir);

// hintText, markerSymbols and the three template texts.
void loadHintsMarkersAndTemplates(LanguageData& data, const DataDir& dir);

void loadTreeItemData(LanguageData& data, const DataDir& dir);

// hintEntries: hintText split at "◆". Needs markerSymbols.
void buildHintEntries(LanguageData& data);

}  // namespace lorvex
