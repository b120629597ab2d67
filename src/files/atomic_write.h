// Writing a whole file so that a reader, a crash or a full disk never leaves
// it half written: the bytes go to a temporary file in the same directory,
// are flushed to disk, and the temporary file is renamed over the target.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lorvex {

struct WriteResult {
    bool ok = false;
    std::string error;  // what failed, for a status line or an error message
};

// Replaces (or creates) the file at path with bytes. A symbolic link is
// followed, so the link stays and its target gets the new bytes; an existing
// file keeps its permission bits. On failure the old file is untouched and no
// temporary file is left behind.
WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lorvex
