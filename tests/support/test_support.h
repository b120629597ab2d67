// Helpers shared by the tests: GBK texts written as readable UTF-8, and a
// scratch data directory.
#pragma once

#include "langdata/language_data.h"
#include "langdata/table_file.h"
#include "text/encoding.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace lorvex::testing {

// The GBK bytes of a UTF-8 literal, so tests can be written in characters.
inline Text g(std::string_view utf8) { return utf8ToGbk(utf8); }

// The GBK forms of a list of UTF-8 literals.
inline TextList gList(std::initializer_list<std::string_view> utf8) {
    TextList list;
    for (std::string_view text : utf8) list.push_back(g(text));
    return list;
}

// The shipped vocabulary, next to the test program, loaded once.
const LanguageData& shippedLanguageData();

// A fresh, empty directory that is removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const DataDir& path() const { return path_; }

    // Writes bytes under a GBK relative name such as "/软件信息/h反.txt",
    // creating subdirectories as needed.
    void write(TextView relativeName, TextView bytes) const;

    // Writes a table file from UTF-8 lines: converted to GBK, each line ended
    // by CR LF.
    void writeTable(std::string_view utf8Name, std::initializer_list<std::string_view> utf8Lines) const;

    // Copies the UTF-8 data set in tests/langdata/fixture as a data
    // directory: contents to GBK, LF line ends to CR LF.
    void installFixture() const;

private:
    DataDir path_;
};

// Makes a FIFO at path and runs work on another thread. False when work is
// still waiting after ten seconds (blocked opening the FIFO for a writer):
// a writer is then opened to free it, so the test fails instead of hanging.
bool runsWithoutWaitingOnFifo(const std::filesystem::path& fifo, const std::function<void()>& work);

}  // namespace lorvex::testing
