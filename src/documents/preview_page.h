// The page the engine writes its English to when no effect file is linked,
// and that the preview window shows.
#pragma once

#include <filesystem>
#include <string_view>

namespace lorvex {

inline constexpr std::string_view kPreviewPageFileName = "lorvex-preview.html";

// In the data directory when the program may write there; otherwise (an
// installed, read-only data directory) in the user's cache directory,
// $XDG_CACHE_HOME/lorvex/ or ~/.cache/lorvex/, which is created as needed.
std::filesystem::path previewPagePath(const std::filesystem::path& dataDir);

}  // namespace lorvex
