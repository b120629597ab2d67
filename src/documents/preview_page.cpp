/*
 * Chooses where the preview page lives: in the data directory if it is writable, else in a lorvex
 * folder in the cache directory.
 */
#include "documents/preview_page.h"

#include <cstdlib>
#include <unistd.h>

namespace lorvex {

namespace {

std::filesystem::path cacheDirectory() {
    // A relative XDG_CACHE_HOME is ignored; without HOME the cache falls under /tmp/.cache/lorvex.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "lorvex";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "lorvex";
}

}  // namespace

std::filesystem::path previewPagePath(const std::filesystem::path& dataDir) {
    if (::access(dataDir.c_str(), W_OK) == 0) return dataDir / kPreviewPageFileName;
    const std::filesystem::path cache = cacheDirectory();
    std::error_code ec;
    // A failure to create the directory is ignored, and the path is returned regardless.
    std::filesystem::create_directories(cache, ec);
    return cache / kPreviewPageFileName;
}

}  // namespace lorvex
