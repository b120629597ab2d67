// LanguageData: every table loaded from the data directory.
//
// Filled once at start-up by the eight loader steps and only read afterwards,
// by the user-interface thread and the background engine alike, without
// locks. Lists are 0-based vectors: the tables' entry k is element [k - 1].
#pragma once

#include "langdata/table_file.h"
#include "text/gbk_text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace lorvex {

// One entry of an English-to-Chinese dictionary.
struct DictionaryEntry {
    Text value;  // "△" + Chinese word + "△"
    Text key;    // the English text with each run of ASCII letters wrapped in "★"
};

// One word of a highlight keyword list.
struct KeywordEntry {
    std::int32_t kind = 0;  // field 1 as a number; not a number reads as 0
    Text word;
};

// The commands of one template file. The multi-fragment lists are parallel,
// one element per multi-fragment command; so are the single-fragment lists.
// fragmentStart and extraStart are 0-based indexes into fragments and extras.
struct CommandTable {
    TextList multiEnglish;
    std::vector<Pos> fragmentStart;
    std::vector<Pos> fragmentCount;  // 2 or more
    TextList fragments;
    std::vector<Pos> fragmentLength;
    std::vector<Pos> extraStart;
    std::vector<Pos> extraCount;  // may be 0
    TextList extras;
    TextList singleChinese;
    TextList singleEnglish;
    Pos multiCount = 0;
};

struct LanguageData {
    TextList markerSymbols = TextList(22);

    TextList entityNames, entityValues;

    std::vector<DictionaryEntry> htmlToChinese, cssToChinese, jsToChinese;

    TextList cssTermKeys, cssTermValues;
    TextList htmlTermKeys, htmlTermValues;

    std::vector<KeywordEntry> htmlKeywords, cssKeywords, jsKeywords;

    Text hintText;
    TextList hintEntries;

    // "/树型框项目" (all), "/html项目", "/css项目", "/js项目", as raw bytes.
    std::array<Text, 4> treeItemData;

    // "/JS模板a.txt", "/JS模板b.txt", "/JS模板c.txt".
    std::array<Text, 3> jsTemplates;
    TextList jsTemplateBLines;

    CommandTable commandTableA, commandTableB, commandTableC;

    // The data files that were missing or unreadable while loading, in the
    // order they were read. Their tables are empty; the editor goes on
    // without a word, the command-line tool refuses to translate.
    DataFileFaults readFaults;
};

// What the loader steps hand to the rest of the program. Either may be empty.
struct LoaderHooks {
    std::function<void()> applyEditorStyles;           // at the end of step 3
    std::function<void(TextView)> showManualTree;      // in step 6, with treeItemData[0]
};

inline constexpr int kLoaderStepCount = 8;

// Runs one loader step (1 to 8); the start-up sequence interleaves other work
// between them. A step that needs an earlier one says so in its loader.
void runLoaderStep(LanguageData& data, int step, const DataDir& dir, const LoaderHooks& hooks = {});

// Runs the eight steps in order.
void loadLanguageData(LanguageData& data, const DataDir& dir, const LoaderHooks& hooks = {});

}  // namespace lorvex
