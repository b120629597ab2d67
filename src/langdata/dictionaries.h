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

// A wrapped text with its names as one run each: a run takes in the name
// characters on either side of it, and runs that only name characters
// separate become one ("★data★-★id★" becomes "★data-id★", "--★x★"
// "★--x★", "★h★1" "★h1★"). Markup and style sheets name things with
// hyphens, underscores and digits, scripts with underscores, dollars and
// digits. A dictionary key joined the same way matches whole names only.
Text joinNames(TextView wrapped, std::string_view nameCharacters);
inline constexpr std::string_view kMarkupNameCharacters = "-_0123456789";
inline constexpr std::string_view kScriptNameCharacters = "_$0123456789";

// The dictionary entries of a file, longest English text first (ties in file
// order), without entries whose English text is empty. Needs markerSymbols.
std::vector<DictionaryEntry> loadDictionary(const LanguageData& data, const DataDir& dir, TextView relativeName,
                                            DataFileFaults* faults = nullptr);

void loadEntityTable(LanguageData& data, const DataDir& dir);
void loadTermTables(LanguageData& data, const DataDir& dir);
void loadEnglishToChineseDictionaries(LanguageData& data, const DataDir& dir);

}  // namespace lorvex
