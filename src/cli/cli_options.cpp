/*
 * Turns lorvex-cli's argument list into an Options value. The first argument must be a command or
 * a help flag. ArgumentReader then hands out the remaining arguments one at a time, and
 * parseOption either sets a flag, pulls the next argument as an option's value, or takes a lone
 * argument as the input file. Every problem is thrown as a UsageError with a one-line message, and
 * kHelpText is the text printed for --help.
 */
#include "cli/cli_options.h"

namespace lorvex::cli {

const char* const kHelpText = R"(Usage:
  lorvex-cli to-english [--kind wei|css|js] [--data DIR] [--caret] [--encoding gbk|utf-8] [FILE|-] [-o OUT]
  lorvex-cli to-chinese [--data DIR] [--encoding gbk|utf-8] [FILE|-] [-o OUT]
  lorvex-cli --help

to-english turns Chinese-keyword code into HTML, CSS or JavaScript, as the
editor's background engine does; to-chinese turns English code into
Chinese-keyword code, as F2 does.

  --kind KIND      wei: web page (default), css: style sheet, js: script
  --data DIR       the data directory with the vocabulary files
                   (default: the directory of this program)
  --caret          the first "‖︴" of the input marks a caret: print its
                   position in the result (0-based byte offset, -2 without
                   one) on standard error
  --encoding ENC   gbk (default): input and output are GBK bytes as stored;
                   utf-8: both are UTF-8
  FILE             the input file; - or none reads standard input
  -o OUT           the output file (created or replaced); default: standard
                   output. The input file is never changed.

Errors are reported on one line of standard error with exit code 2.

Example:
  lorvex-cli to-english --encoding utf-8 --data /opt/lorvex page.txt -o page.html
)";

namespace {

// A cursor over the argument vector. It borrows the vector, which must outlive the reader.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
    bool done() const { return next_ >= arguments_.size(); }
    const std::string& take() { return arguments_[next_++]; }
    // Consumes the argument after an option. When the option is last, as in {"to-english", "-o"},
    // it throws instead of reading past the end.
    const std::string& valueOf(const std::string& option) {
        if (done()) throw UsageError("option " + option + " needs a value");
        return take();
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

Direction parseDirection(const std::string& command) {
    if (command == "to-english") return Direction::ToEnglish;
    if (command == "to-chinese") return Direction::ToChinese;
    throw UsageError("unknown command '" + command + "' (try --help)");
}

bool parseEncoding(const std::string& encoding) {
    // "utf8" is accepted as a spelling of utf-8. The result is true for UTF-8 and false for GBK.
    if (encoding == "utf-8" || encoding == "utf8") return true;
    if (encoding == "gbk") return false;
    throw UsageError("unknown encoding '" + encoding + "' (gbk or utf-8)");
}

void parseOption(const std::string& argument, ArgumentReader& reader, Options& options, bool& inputSeen) {
    const bool toEnglish = options.direction == Direction::ToEnglish;
    // Checked before any value is read, so "to-chinese --kind" reports the wrong command rather
    // than a missing value.
    if ((argument == "--kind" || argument == "--caret") && !toEnglish)
        throw UsageError("option " + argument + " is for to-english only");
    // Help met among the options only sets the flag, and parsing goes on, so a later bad argument
    // still throws.
    if (argument == "--help" || argument == "-h") {
        options.help = true;
    } else if (argument == "--kind") {
        const std::string& kind = reader.valueOf(argument);
        const std::optional<DocumentKind> parsed = documentKindFromText(kind);
        if (!parsed) throw UsageError("unknown kind '" + kind + "' (wei, css or js)");
        options.kind = *parsed;
    } else if (argument == "--caret") {
        options.printCaret = true;
    } else if (argument == "--data") {
        // Repeated --data, --encoding, --kind or -o simply overwrite, so the last one wins.
        options.dataDir = reader.valueOf(argument);
    } else if (argument == "--encoding") {
        options.utf8 = parseEncoding(reader.valueOf(argument));
    } else if (argument == "-o") {
        options.output = reader.valueOf(argument);
    } else if (argument.size() > 1 && argument[0] == '-') {
        throw UsageError("unknown option '" + argument + "' (try --help)");
    } else if (inputSeen) {
        throw UsageError("more than one input file: '" + options.input + "' and '" + argument + "'");
    } else {
        options.input = argument;
        inputSeen = true;
    }
}

}  // namespace

// Options may come before or after the input. For {"to-english", "--kind", "css", "page.txt"}, the
// result has direction ToEnglish, the kind documentKindFromText gives for "css", and input
// "page.txt".
Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    ArgumentReader reader(arguments);
    if (reader.done()) throw UsageError("no command given (try --help)");
    const std::string& command = reader.take();
    // A leading help flag returns at once, and everything after it is ignored unread.
    if (command == "--help" || command == "-h") {
        options.help = true;
        return options;
    }
    options.direction = parseDirection(command);
    bool inputSeen = false;
    while (!reader.done()) parseOption(reader.take(), reader, options, inputSeen);
    return options;
}

}  // namespace lorvex::cli
