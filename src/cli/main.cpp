// lorvex-cli: the two translators on the command line, without a display.
#include "cli/cli_options.h"

#include "langdata/language_data.h"
#include "text/encoding.h"
#include "translate/working_memory.h"
#include "translate/to_chinese.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace lorvex::cli {
namespace {

namespace fs = std::filesystem;

Text readInput(const std::string& input) {
    if (input == "-") return Text(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    std::error_code error;
    if (fs::is_directory(input, error)) throw UsageError("cannot read '" + input + "': it is a directory");
    std::ifstream in(input, std::ios::binary);
    if (!in) throw UsageError("cannot read '" + input + "'");
    // Read in one piece of the file's size (a growing copy would pass
    // through buffers of up to twice that), then whatever came since.
    Text bytes(fs::file_size(input, error), '\0');
    if (error) bytes.clear();
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.bad() && !in.eof()) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw UsageError("cannot read '" + input + "'");
    return bytes;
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
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw UsageError("cannot write '" + output + "'");
}

LanguageData loadData(const Options& options) {
    const DataDir dir = options.dataDir ? DataDir(*options.dataDir) : executableDirectory();
    std::error_code error;
    if (!fs::is_directory(dir, error)) throw UsageError("data directory '" + dir.string() + "' not found");
    LanguageData data;
    loadLanguageData(data, dir);
    return data;
}

int run(const std::vector<std::string>& arguments) {
    const Options options = parseOptions(arguments);
    if (options.help) {
        std::cout << kHelpText;
        return 0;
    }
    const LanguageData data = loadData(options);
    Text input = readInput(options.input);
    if (options.utf8) input = utf8ToGbk(input);
    Text output;
    if (options.direction == Direction::ToChinese) {
        output = translateToChinese(input, data);
    } else {
        const DocumentTranslation translation = translateDocument(input, options.kind, data);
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
