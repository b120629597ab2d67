// lorvex-cli: the two translators on the command line, without a display.
#include "cli/cli_options.h"

#include "files/atomic_write.h"
#include "files/regular_file.h"
#include "langdata/data_location.h"
#include "langdata/language_data.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"
#include "translate/working_memory.h"
#include "translate/to_chinese.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvex::cli {
namespace {

namespace fs = std::filesystem;

Text readOrThrow(FileRead read, const std::string& shownName) {
    if (!read.ok()) throw UsageError("cannot read " + shownName + ": " + describeFailure(read));
    return std::move(read.bytes);
}

Text readInput(const std::string& input) {
    if (input == "-") return readOrThrow(readToEnd(STDIN_FILENO), "standard input");
    const std::string shown = "'" + input + "'";
    // Looked at without opening it: opening a FIFO to look would let its
    // writer go.
    struct stat info {};
    if (::stat(input.c_str(), &info) != 0) throw UsageError("cannot read " + shown + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw UsageError("cannot read " + shown + ": it is a directory");
    if (S_ISREG(info.st_mode)) return readOrThrow(readRegularFile(input), shown);
    // A pipe such as /dev/fd/63 from <(command): read it as standard input is.
    const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw UsageError("cannot read " + shown + ": " + std::strerror(errno));
    FileRead read = readToEnd(fd);
    ::close(fd);
    return readOrThrow(std::move(read), shown);
}

void writeOutput(const Options& options, TextView bytes) {
    if (!options.output) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) throw UsageError("cannot write to standard output");
        return;
    }
    const std::string& output = *options.output;
    std::error_code error;
    if (options.input != "-" && fs::equivalent(options.input, output, error))
        throw UsageError("the output '" + output + "' is the input file, which is never changed");
    // A failed write leaves an existing output file as it was.
    const WriteResult written = writeFileAtomically(output, bytes);
    if (!written.ok) throw UsageError("cannot write '" + output + "': " + written.error);
}

// The data files without which a translation would only copy its input.
std::vector<TextView> neededDataFiles(const Options& options) {
    if (options.direction == Direction::ToChinese)
        return {gbk::kHtmlDictionaryFile, gbk::kCssDictionaryFile, gbk::kJsDictionaryFile};
    const std::vector<TextView> templates = {gbk::kTemplateFileA, gbk::kTemplateFileB, gbk::kTemplateFileC};
    std::vector<TextView> needed = {gbk::kEntityFile};
    if (options.kind != DocumentKind::Script) needed.push_back(gbk::kCssTermFile);
    if (options.kind == DocumentKind::WebPage) needed.push_back(gbk::kHtmlTermFile);
    if (options.kind != DocumentKind::StyleSheet) needed.insert(needed.end(), templates.begin(), templates.end());
    return needed;
}

// A needed file that is absent, or is no regular file, is named with the
// others in one line; one that could not be read is an error of its own.
void checkNeededFiles(const DataDir& dir, const DataFileFaults& faults, const Options& options) {
    std::string missing;
    for (const TextView name : neededDataFiles(options)) {
        const auto fault = std::find_if(faults.begin(), faults.end(),
                                        [&](const DataFileFault& f) { return f.name == name; });
        if (fault == faults.end()) continue;
        const std::string shown = gbkToUtf8(name.substr(1));
        if (fault->status == FileRead::Status::ReadError)
            throw UsageError("cannot read data file '" + dataFilePath(dir, name).string() + "': " + fault->reason);
        missing += (missing.empty() ? "" : ", ") + shown;
        if (fault->status == FileRead::Status::NotRegular) missing += " (not a regular file)";
    }
    if (!missing.empty()) throw UsageError("data directory '" + dir.string() + "' lacks " + missing);
}

LanguageData loadData(const Options& options) {
    const DataDir dir = options.dataDir ? DataDir(*options.dataDir) : programDataDirectory();
    std::error_code error;
    if (!fs::is_directory(dir, error)) throw UsageError("data directory '" + dir.string() + "' not found");
    LanguageData data;
    loadLanguageData(data, dir);
    checkNeededFiles(dir, data.readFaults, options);
    return data;
}

int run(const std::vector<std::string>& arguments) {
    const Options options = parseOptions(arguments);
    if (options.help) {
        std::cout << kHelpText;
        return 0;
    }
    const PreparedVocabulary vocabulary(loadData(options));
    Text input = readInput(options.input);
    if (options.utf8) input = utf8ToGbk(input);
    Text output;
    if (options.direction == Direction::ToChinese) {
        output = translateToChinese(input, vocabulary);
    } else {
        // With --caret the first "‖︴" of the input stands for the caret, as
        // the editor's caret does; any other is text.
        const Pos marker = options.printCaret ? find(input, gbk::kCaretMarker) : kNotFound;
        std::optional<Pos> caret;
        if (marker != kNotFound) {
            caret = marker - 1;
            input.erase(static_cast<std::size_t>(marker - 1), gbk::kCaretMarker.size());
        }
        const DocumentTranslation translation = translateDocument(input, options.kind, vocabulary, caret);
        output = translation.english;
        if (options.printCaret) std::cerr << translation.publishedCaret << '\n';
    }
    writeOutput(options, options.utf8 ? gbkToUtf8(output) : output);
    return 0;
}

}  // namespace
}  // namespace lorvex::cli

int main(int argc, char** argv) {
    lorvex::keepWorkingMemory();
    try {
        return lorvex::cli::run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {  // a usage error, or no memory for a huge input
        std::cerr << "lorvex-cli: " << error.what() << '\n';
        return 2;
    }
}
