#include "langdata/table_file.h"

#include "files/regular_file.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <system_error>

namespace lorvex {

DataDir executableDirectory() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : exe.parent_path();
}

std::filesystem::path dataFilePath(const DataDir& dir, TextView relativeName) {
    // The name begins with "/", so the directory and the name join as texts.
    return std::filesystem::path(dir.native() + gbkToUtf8(relativeName));
}

Text readDataFile(const DataDir& dir, TextView relativeName, DataFileFaults* faults) {
    // A FIFO, device or directory of that name reads as empty instead of
    // blocking start-up; so does a file that cannot be read to its end.
    FileRead read = readRegularFile(dataFilePath(dir, relativeName));
    if (!read.ok() && faults) faults->push_back({Text(relativeName), read.status, describeFailure(read)});
    return std::move(read.bytes);
}

Text readTableFile(const DataDir& dir, TextView relativeName, DataFileFaults* faults) {
    Text content = readDataFile(dir, relativeName, faults);
    content.resize(std::min(content.size(), content.find('\0')));
    return content;
}

Text readTableFile(TextView relativeName) { return readTableFile(executableDirectory(), relativeName); }

TextList splitLines(TextView content) { return split(content, gbk::kLineBreak); }

TextList splitFields(TextView line) { return split(line, gbk::kFieldBar); }

TextList buildMarkerSymbols() { return split(gbk::kMarkerSymbolList, gbk::kFullWidthComma); }

std::vector<FieldPair> readFieldPairs(const DataDir& dir, TextView relativeName, DataFileFaults* faults) {
    std::vector<FieldPair> pairs;
    for (const Text& line : splitLines(readTableFile(dir, relativeName, faults))) {
        TextList fields = splitFields(line);
        if (fields.size() < 2) continue;  // too few fields: skipped, see the header
        pairs.push_back({std::move(fields[0]), std::move(fields[1])});
    }
    return pairs;
}

}  // namespace lorvex
