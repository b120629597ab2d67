// Data files and the table file convention.
//
// Every data file is addressed by the data directory followed by a relative
// name that begins with "/". Names are GBK texts in the program and are stored
// on disk under their UTF-8 names. Contents are GBK bytes as stored; a missing
// or unreadable file reads as empty. The editor says nothing about it; the
// readers can note it for the command-line tool, which does.
//
// A table file is split into lines at CR LF and each line into fields at the
// full-width bar "｜"; both splits keep empty pieces in the middle and drop one
// empty piece after a final separator.
#pragma once

#include "files/regular_file.h"
#include "text/gbk_text.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace lorvex {

using DataDir = std::filesystem::path;

// The directory of the running executable.
DataDir executableDirectory();

// The file system path of a GBK relative name such as "/软件信息/h反.txt".
std::filesystem::path dataFilePath(const DataDir& dir, TextView relativeName);

// A data file that was missing or could not be read whole, which reads as
// empty.
struct DataFileFault {
    Text name;  // the relative name, "/czz.txt"
    FileRead::Status status;
    std::string reason;  // describeFailure()
};
using DataFileFaults = std::vector<DataFileFault>;

// The whole file as bytes (binary files such as the manual trees). When
// faults is given, a file that reads as empty for want of a regular,
// readable file is noted there.
Text readDataFile(const DataDir& dir, TextView relativeName, DataFileFaults* faults = nullptr);

// The file as table text: its bytes up to the first NUL byte.
Text readTableFile(const DataDir& dir, TextView relativeName, DataFileFaults* faults = nullptr);
Text readTableFile(TextView relativeName);  // from executableDirectory()

TextList splitLines(TextView content);
TextList splitFields(TextView line);

// The 22 one-character marker texts, "◆" first and "▏" last.
TextList buildMarkerSymbols();

enum class KeyOrder { Descending, Ascending };

// Stable order by the byte length of each record's key, longest first
// (Descending) or shortest first (Ascending); records with an empty key are
// dropped.
template <typename Record, typename KeyOf>
std::vector<Record> orderByKeyLength(std::vector<Record> records, KeyOf keyOf, KeyOrder order) {
    std::erase_if(records, [&](const Record& r) { return TextView(keyOf(r)).empty(); });
    std::stable_sort(records.begin(), records.end(), [&](const Record& a, const Record& b) {
        const std::size_t la = TextView(keyOf(a)).size();
        const std::size_t lb = TextView(keyOf(b)).size();
        return order == KeyOrder::Descending ? la > lb : la < lb;
    });
    return records;
}

// The records of a table file: the first two fields of every line. A line
// with fewer than two fields (a blank line, a line without "｜") is skipped:
// the files are meant to have none, and skipping keeps the rest of the table.
struct FieldPair {
    Text first;
    Text second;
};
std::vector<FieldPair> readFieldPairs(const DataDir& dir, TextView relativeName, DataFileFaults* faults = nullptr);

}  // namespace lorvex
