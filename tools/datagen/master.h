// The vocabulary masters under data/: one readable UTF-8 file per language,
// parsed into GBK records from which every data file is written. The line
// format is described in data/README.md.
#pragma once

#include "text/gbk_text.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace lorvex::datagen {

// A fault in a master file; the message names the file and line.
struct MasterError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Spacing { None, After, Around, Multi };

// How the entries of one kind are written: the space the English side
// brings back, the template they go to (JavaScript only), the highlight kind
// (0: not highlighted), a label for the manual and the manual snippet
// pattern, in which "{}" stands for the Chinese word.
struct Kind {
    Spacing spacing = Spacing::None;
    char table = 'B';
    int highlight = 0;
    Text label;
    Text snippet;
};

struct Entry {
    Text kindTag;
    Text english;      // trimmed; for a multi-fragment command its template
    Text chinese;      // for a multi-fragment command the fragments
    Text explanation;
    Text snippet;      // the manual's code text, the kind's pattern applied
    bool inManual = false;
    // "~ " lines: another Chinese word read as the English name on the way
    // to English; F2 writes the name's main word.
    bool synonym = false;
};

struct Category {
    Text name;
    Text explanation;
    std::vector<std::size_t> items;  // indexes into Master::entries
};

struct Master {
    // "!join MARK": the English side brings this mark instead of a space;
    // fix-up entries turn it into a space between two word characters and
    // delete it elsewhere, so "new-item" and "top.png" keep their shape.
    Text joinMark;
    std::map<Text, Kind> kinds;
    std::vector<Entry> entries;
    std::vector<Category> categories;  // manual categories only

    const Kind& kindOf(const Entry& e) const { return kinds.at(e.kindTag); }
};

// Parses a master file. Throws MasterError on a malformed line.
Master readMaster(const std::filesystem::path& file);

// The English text as the Chinese-to-English side writes it back: with the
// separator the kind brings (after the word, or a space before and the
// separator after); the separator is the master's join mark, or a space.
Text spacedEnglish(const Master& master, const Entry& entry);
Text spacedEnglish(Spacing spacing, TextView english, TextView separator);

// True when the Chinese field holds a Chinese word; an entry whose Chinese
// field is plain ASCII stays English and gets no dictionary line.
bool hasChineseWord(const Entry& entry);

}  // namespace lorvex::datagen
