// The program's own files, which are never opened as documents: linking one
// would have the sync or the engine write over the program's data.
#pragma once

#include <filesystem>
#include <vector>

namespace lorvex {

// The running executable, every data file the program reads or writes in
// dataDir, and the preview page.
std::vector<std::filesystem::path> programFiles(const std::filesystem::path& dataDir);

}  // namespace lorvex
