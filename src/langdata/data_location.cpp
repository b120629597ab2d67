#include "langdata/data_location.h"

#include "text/gbk_literals.h"

namespace lorvex {

namespace {

// Every data set has the entity table; a directory without it is not one.
bool holdsData(const DataDir& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dataFilePath(dir, gbk::kEntityFile), error);
}

}  // namespace

DataDir locateDataDirectory(const DataDir& executableDir, const DataDir& installedDir) {
    for (const DataDir& dir : {executableDir, executableDir.parent_path() / "share" / "lorvex", installedDir}) {
        if (!dir.empty() && holdsData(dir)) return dir;
    }
    return executableDir;
}

DataDir programDataDirectory() { return locateDataDirectory(executableDirectory(), LORVEX_INSTALLED_DATA_DIR); }

}  // namespace lorvex
