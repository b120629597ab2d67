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

// A wrapped text with its hyphenated names as one run each, for markup and
// style sheets, where data-id, http-equiv, my-element and --main-color are
// one name: a hyphen between two runs joins them ("★data★-★id★" becomes
// "★data-id★"), and hyphens that lead a run go into it ("--★x★" becomes
// "★--x★"). A dictionary key joined the same way then matches the whole
// name only.
Text joinHyphenatedNames(TextView wrapped);

// The dictionary entries of a file, longest English text first (ties in file
// order), without entries whose English text is empty. Needs markerSymbols.
std::vector<DictionaryEntry> loadDictionary(const LanguageData& data, const DataDir& dir, TextView relativeName,
                                            DataFileFaults* faults = nullptr);

void loadEntityTable(LanguageData& data, const DataDir& dir);
void loadTermTables(LanguageData& data, const DataDir& dir);
void loadEnglishToChineseDictionaries(LanguageData& data, const DataDir& dir);

}  // namespace lorvex
