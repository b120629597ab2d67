// Scratch files for tests of file handling: whole-file reads and writes, and the
// odd things a path can name.
#pragma once

#include "text/gbk_text.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lorvex::testing {

void writeFile(const std::filesystem::path& path, std::string_view bytes);
// The file's bytes, or nothing when it does not exist.
std::optional<std::string> readFile(const std::filesystem::path& path);

// A directory nobody can create files in while the object lives: its mode
// is taken away and, for root (whom modes do not stop), it is made immutable.
// The test fails when the file system allows neither.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(std::filesystem::path dir);
    ~ReadOnlyDirectory();
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    void setImmutable(bool on) const;
    std::filesystem::path dir_;
};

}  // namespace lorvex::testing
