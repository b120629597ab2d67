/*
 * Loads the shipped language data once and gives the vocabulary tests helpers around it: reading
 * source-tree files and reference lists, stripping the marker characters from dictionary entries,
 * applying term tables, and making code white space canonical. shippedVocabulary is built from
 * shippedData, so both rest on one load per process. nodeSyntaxError and renderWith write scratch
 * files, run node or headless Chromium through the shell, collect what they print, and delete the
 * files again.
 */
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "text/encoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace lorvex::testing {

const LanguageData& shippedData() {
    // A function-local static, so the data directory is read on the first call only and every
    // later call returns the same object.
    static const LanguageData data = [] {
        LanguageData loaded;
        loadLanguageData(loaded, DataDir(LORVEX_VOCAB_DATA_DIR));
        return loaded;
    }();
    return data;
}

const PreparedVocabulary& shippedVocabulary() {
    static const PreparedVocabulary vocabulary(shippedData());
    return vocabulary;
}

std::string readSourceFile(const std::string& relativePath) {
    // A file that cannot be opened yields no characters, so the result is the empty string rather
    // than an error.
    std::ifstream in(std::string(LORVEX_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For "div: id class" the words after the colon give "id" and "class"; a line without a colon
// contributes all its words, and empty and "#" lines are skipped.
std::vector<std::string> referenceNames(const std::string& listName) {
    std::istringstream lines(readSourceFile("tests/vocab/reference/" + listName));
    std::vector<std::string> names;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto colon = line.find(':');
        std::istringstream words(colon == std::string::npos ? line : line.substr(colon + 1));
        for (std::string word; words >> word;) names.push_back(word);
    }
    return names;
}

Text chineseWord(const DictionaryEntry& entry) { return replace(entry.value, g("△"), ""); }

Text englishName(const DictionaryEntry& entry) { return replace(entry.key, g("★"), ""); }

std::set<std::string> englishNames(const std::vector<DictionaryEntry>& dictionary) {
    std::set<std::string> names;
    for (const DictionaryEntry& entry : dictionary) names.insert(englishName(entry));
    return names;
}

Text applyTerms(TextView text, const TextList& keys, const TextList& values, TextView before, TextView after) {
    Text result(text);
    // Each replacement works on the previous result, so a later key also matches text that an
    // earlier value brought in.
    for (std::size_t i = 0; i < keys.size(); ++i) result = replace(result, keys[i], concat(before, values[i], after));
    return result;
}

bool hasDoubleByteCharacter(TextView text) {
    for (char c : text)
        if (isLeadByte(static_cast<unsigned char>(c))) return true;
    return false;
}

namespace {

bool joinsIntoWord(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 upward count as word characters, so double-byte characters keep a space next
    // to letters or digits.
    return std::isalnum(u) || c == '_' || c == '$' || c == '-' || u >= 0x80;
}

}  // namespace

// Example: "x  =  1;\n\tif (a) b" becomes "x=1;if(a)b", while "return  new Date" keeps single
// spaces. Leading white space is dropped because the output is still empty, and a trailing run is
// never written.
std::string canonicalCode(const std::string& code) {
    std::string out;
    bool pendingSpace = false;
    for (char c : code) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            pendingSpace = true;
            continue;
        }
        if (pendingSpace && !out.empty() && joinsIntoWord(out.back()) && joinsIntoWord(c)) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream directories(path ? path : "");
    for (std::string directory; std::getline(directories, directory, ':');) {
        // An empty PATH component stands for the current directory.
        const std::string candidate = (directory.empty() ? "." : directory) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string nodeSyntaxError(const std::string& utf8Code, bool module) {
    // Looked up once per process; a node installed later is not seen.
    static const std::string node = findOnPath("node");
    if (node.empty()) return "node is not on PATH (scripts/install-deps.sh @vocab installs it)";
    static int counter = 0;
    // The process id and the counter give each check its own file, both within one run and across
    // test processes running side by side.
    const std::string file = "/tmp/lorvex-vocab-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                             (module ? ".mjs" : ".js");
    std::ofstream(file, std::ios::binary) << utf8Code;
    // stderr is joined to stdout so node's error message comes through the pipe.
    const std::string command = node + " --check " + file + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        output = "cannot start node: " + std::string(std::strerror(errno));
    } else {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
        const int status = ::pclose(pipe);
        // Exit status zero means the code parsed, and any output is dropped; a failure that
        // printed nothing still gets a message, so it never reads as "".
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) output.clear();
        else if (output.empty()) output = "node failed with status " + std::to_string(status);
    }
    std::remove(file.c_str());
    return output;
}

TextList hintFields(std::size_t number) {
    const TextList& entries = shippedData().hintEntries;
    // Numbers are 1-based; 0 or a number past the last entry gives an empty list.
    if (number == 0 || number > entries.size()) return {};
    return split(entries[number - 1], g("■"));
}

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Loads the page from a scratch folder (with any side files) and returns the
// document as the browser left it after two seconds of virtual time.
Rendering renderWith(const std::string& chromium, const std::string& page,
                     const std::vector<std::pair<std::string, std::string>>& sideFiles) {
    // Named by process id only and removed at the end of the call, so calls must not overlap.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lorvex-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "page.html", std::ios::binary) << page;
    for (const auto& [name, content] : sideFiles) std::ofstream(dir / name, std::ios::binary) << content;
    const std::string command = chromium +
                                " --headless=new --no-sandbox --disable-gpu --user-data-dir=" + (dir / "profile").string() +
                                " --enable-logging=stderr --v=0 --virtual-time-budget=2000 --dump-dom file://" +
                                (dir / "page.html").string() + " > " + (dir / "dom").string() + " 2> " +
                                (dir / "log").string();
    // A non-zero exit is recorded as a test failure, but the dump and log are still read.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Rendering r{readFile(dir / "dom"), {}};
    std::istringstream log(readFile(dir / "log"));
    for (std::string line; std::getline(log, line);)
        if (line.find("Uncaught") != std::string::npos) r.consoleErrors += line + "\n";
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace lorvex::testing
