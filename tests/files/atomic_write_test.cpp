/*
 * Tests writeFileAtomically against a fresh ScratchDir per test. Each test makes one call, then
 * checks the file's bytes, its permission bits and the sorted directory listing. Tests that change
 * process-wide settings (umask, file size limit, SIGXFSZ handler) restore them right after the
 * call and before any assertion, so a failed ASSERT cannot leak them into later tests.
 */
#include "files/atomic_write.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to end of file through istreambuf_iterator, so NUL and CR bytes are kept; a path that
    // cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& path, std::string_view bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

mode_t modeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type bits, so a plain rw-r--r-- file compares equal to 0644; if stat fails, the zeroed
    // struct gives 0.
    return st.st_mode & 07777;
}

// Nothing but the named files: a failed or finished write leaves no
// temporary file behind.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // directory_iterator has no defined order, so the names are sorted to make the vector
    // comparisons deterministic.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicWrite : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(AtomicWrite, CreatesANewFileUnderTheUmask) {
    // Fixing the umask makes the expected 0644 independent of the environment running the tests;
    // umask returns the previous mask so it can be put back.
    const mode_t mask = ::umask(022);
    // The explicit length keeps the embedded NUL, which a plain literal would cut off.
    const WriteResult r = writeFileAtomically(dir.path() / "new.html", std::string("a\0b", 3));
    ::umask(mask);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(contentOf(dir.path() / "new.html"), std::string("a\0b", 3));
    EXPECT_EQ(modeOf(dir.path() / "new.html"), 0644u);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"new.html"});
}

TEST_F(AtomicWrite, ReplacesAFileKeepingItsMode) {
    const fs::path file = dir.path() / "page.html";
    // The old content is longer than the new, so a result of exactly "new" shows no old tail
    // survives.
    put(file, "old and longer");
    ::chmod(file.c_str(), 0751);
    ASSERT_TRUE(writeFileAtomically(file, "new").ok);
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(modeOf(file), 0751u);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"page.html"});
}

TEST_F(AtomicWrite, FollowsSymbolicLinksToTheirTarget) {
    fs::create_directory(dir.path() / "real");
    const fs::path target = dir.path() / "real" / "site.css";
    put(target, "old");
    // Relative link targets resolve against the link's own directory, so chain.css leads through
    // link.css to real/site.css.
    fs::create_symlink("real/site.css", dir.path() / "link.css");
    fs::create_symlink("link.css", dir.path() / "chain.css");
    ASSERT_TRUE(writeFileAtomically(dir.path() / "chain.css", "body{}").ok);
    // Both links are still links afterwards; only the final target's content changed.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.css"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.css"));
    EXPECT_EQ(contentOf(target), "body{}");
}

TEST_F(AtomicWrite, ADanglingLinkCreatesItsTarget) {
    // The link points at a file that does not exist yet; the write must create later.js beside it.
    fs::create_symlink("later.js", dir.path() / "link.js");
    ASSERT_TRUE(writeFileAtomically(dir.path() / "link.js", "x").ok);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.js"));
    EXPECT_EQ(contentOf(dir.path() / "later.js"), "x");
}

TEST_F(AtomicWrite, RefusesWhatIsNotARegularFile) {
    fs::create_directory(dir.path() / "folder");
    const WriteResult r = writeFileAtomically(dir.path() / "folder", "x");
    EXPECT_FALSE(r.ok);
    // The error text names the offending path.
    EXPECT_NE(r.error.find("folder"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
    // Nothing but the directory is left: no temporary file and no replacement.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"folder"});
}

TEST_F(AtomicWrite, AMissingDirectoryFails) {
    const WriteResult r = writeFileAtomically(dir.path() / "none" / "a.html", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

// A write cut short (here by the file size limit, as a full disk would)
// leaves the old file whole and no temporary file.
TEST_F(AtomicWrite, AFailedWriteKeepsTheOldFile) {
    const fs::path file = dir.path() / "page.html";
    put(file, "the user's page");
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // SIGXFSZ terminates the process by default when the size limit is crossed; ignoring it turns
    // that into a failed write.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so the old limit can be restored; the 25-byte replacement
    // cannot fit in 4 bytes.
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const WriteResult r = writeFileAtomically(file, "a much longer replacement");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(contentOf(file), "the user's page");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"page.html"});
}

}  // namespace
}  // namespace lorvex
