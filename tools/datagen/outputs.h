// The data files written from the masters, as GBK bytes with CR LF line ends.
#pragma once

#include "datagen/master.h"

#include <filesystem>
#include <map>

namespace lorvex::datagen {

// Relative data file name (GBK, with its leading "/") to file content.
using DataFiles = std::map<Text, Text>;

// One manual: its tree records and its hint entries, item for item.
struct Manual {
    Text tree;
    TextList hints;
    std::size_t itemCount = 0;
};

// Throws MasterError when two English names share a Chinese word or one
// English name has two Chinese words.
void checkOneWordPerName(const Master& master, const std::string& language);

// English｜Chinese, one line per English name, in master order.
Text dictionaryFile(const Master& master);
// Chinese｜English with the English side's own spaces.
Text termFile(const Master& master);
// kind｜Chinese word for every highlighted kind.
Text keywordFile(const Master& master);
// The JavaScript template with the letter `table`: multi-fragment commands
// as Chinese fragments｜English template, single words as
// Chinese｜English｜explanation (the explanation feeds the command search).
Text templateFile(const Master& master, char table);
// Chinese name｜"&name;" for every entity.
Text entityFile(const Master& master);

Manual buildManual(const Master& master);

// The hint file: the entries of the manuals in the given order, each ended
// by "◆".
Text hintFile(const std::vector<const Manual*>& manuals);

// Writes every file under `dir`, creating subdirectories.
void writeDataFiles(const DataFiles& files, const std::filesystem::path& dir);

}  // namespace lorvex::datagen
