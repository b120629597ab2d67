#include "langdata/table_file.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

Text readDataFile(const DataDir& dir, TextView relativeName) {
    const int fd = ::open(dataFilePath(dir, relativeName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Text();
    Text content;
    struct stat info {};
    // Only regular files: a directory or a pipe of that name reads as empty
    // rather than failing or blocking.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                content.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                if (got < 0) content.clear();  // a read error reads as empty
                break;
            }
        }
    }
    ::close(fd);
    return content;
}

Text readTableFile(const DataDir& dir, TextView relativeName) {
    Text content = readDataFile(dir, relativeName);
    content.resize(std::min(content.size(), content.find('\0')));
    return content;
}

Text readTableFile(TextView relativeName) { return readTableFile(executableDirectory(), relativeName); }

TextList splitLines(TextView content) { return split(content, gbk::kLineBreak); }

TextList splitFields(TextView line) { return split(line, gbk::kFieldBar); }

TextList buildMarkerSymbols() { return split(gbk::kMarkerSymbolList, gbk::kFullWidthComma); }

std::vector<FieldPair> readFieldPairs(const DataDir& dir, TextView relativeName) {
    std::vector<FieldPair> pairs;
    for (const Text& line : splitLines(readTableFile(dir, relativeName))) {
        TextList fields = splitFields(line);
        if (fields.size() < 2) continue;  // too few fields: skipped, see the header
        pairs.push_back({std::move(fields[0]), std::move(fields[1])});
    }
    return pairs;
}

}  // namespace lorvex
