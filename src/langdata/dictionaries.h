// The translation dictionaries: English-to-Chinese dictionaries, the
// Chinese-to-English term tables and the entity table.
#pragma once

#include "langdata/language_data.h"

namespace lorvex {

// Encloses every run of ASCII letters in "★": replace each of the 52 letters
// by "★" letter "★", then delete every adjacent pair "★★". A "★" already in
// the text next to a letter can be absorbed by the second step.
Text wrapLetterRuns(TextView text);
// The same with ASCII letters and digits: the runs of both together.
Text wrapAlnumRuns(TextView text);

// The dictionary entries of a file, longest English text first (ties in file
// order), without entries whose English text is empty. Needs markerSymbols.
std::vector<DictionaryEntry> loadDictionary(const LanguageData& data, const DataDir& dir, TextView relativeName,
                                            DataFileFaults* faults = nullptr);

void loadEntityTable(LanguageData& data, const DataDir& dir);
void loadTermTables(LanguageData& data, const DataDir& dir);
void loadEnglishToChineseDictionaries(LanguageData& data, const DataDir& dir);

}  // namespace lorvex
