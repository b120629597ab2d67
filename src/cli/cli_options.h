// Command line of lorvex-cli, the translator without a display.
#pragma once

#include "translate/document_pipeline.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lorvex::cli {

// A fault the user can mend: reported as one line, exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Direction { ToEnglish, ToChinese };

struct Options {
    bool help = false;
    Direction direction = Direction::ToEnglish;
    DocumentKind kind = DocumentKind::WebPage;
    bool printCaret = false;
    bool utf8 = false;                      // read and write UTF-8 instead of GBK
    std::optional<std::string> dataDir;     // default: beside the executable
    std::string input = "-";                // "-" is standard input
    std::optional<std::string> output;      // default: standard output
};

// Throws UsageError for anything it does not understand.
Options parseOptions(const std::vector<std::string>& arguments);

extern const char* const kHelpText;

}  // namespace lorvex::cli
