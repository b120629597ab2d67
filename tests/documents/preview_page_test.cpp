#include "documents/preview_page.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

TEST(PreviewPage, LivesInAWritableDataDirectory) {
    ScratchDir data;
    EXPECT_EQ(previewPagePath(data.path()), data.path() / "lorvex-preview.html");
}

// Root may write anywhere, so the read-only case is a directory that does not
// exist: the program cannot write there either.
TEST(PreviewPage, MovesToTheCacheDirectoryWhenTheDataDirectoryIsNotWritable) {
    ScratchDir cache;
    const char* old = std::getenv("XDG_CACHE_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    const fs::path page = previewPagePath(cache.path() / "no-such-data-dir");
    if (old) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(page, cache.path() / "lorvex" / "lorvex-preview.html");
    EXPECT_TRUE(fs::is_directory(cache.path() / "lorvex"));
}

}  // namespace
}  // namespace lorvex
