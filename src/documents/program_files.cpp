/*
 * Lists the paths that are never to be linked as documents: the executable read from
 * /proc/self/exe, each named data file resolved through dataFilePath, the old sync base, and the
 * preview page.
 */
#include "documents/program_files.h"

#include "documents/preview_page.h"
#include "langdata/table_file.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

namespace lorvex {

std::vector<std::filesystem::path> programFiles(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // When the link cannot be read, the executable is simply left out of the list.
    if (auto exe = std::filesystem::read_symlink("/proc/self/exe", error); !error) files.push_back(exe);
    // Where the sync base used to be kept, shared by every running copy.
    const Text oldSyncBase = utf8ToGbk("/共同文本");
    for (TextView name : {gbk::kEntityFile, gbk::kHtmlDictionaryFile, gbk::kCssDictionaryFile,
                          gbk::kJsDictionaryFile, gbk::kCssTermFile, gbk::kHtmlTermFile, gbk::kHtmlKeywordFile,
                          gbk::kCssKeywordFile, gbk::kJsKeywordFile, gbk::kHintFile, gbk::kAllTreeFile,
                          gbk::kHtmlTreeFile, gbk::kCssTreeFile, gbk::kJsTreeFile, gbk::kTemplateFileA,
                          gbk::kTemplateFileB, gbk::kTemplateFileC, gbk::kSkinNumberFile, TextView(oldSyncBase)}) {
        files.push_back(dataFilePath(dataDir, name));
    }
    // previewPagePath may create the cache directory as it goes.
    files.push_back(previewPagePath(dataDir));
    return files;
}

}  // namespace lorvex
