/*
 * Tests EffectFileWriter, which writes output files and copies the contents it replaces into a
 * backup folder, along with writeBackup's naming and defaultBackupDirectory's choice of folder. A
 * non-empty file is copied on its first overwrite, and again only after rearm is called for its
 * path. A file that cannot be backed up, or that is not a regular file, is left untouched. Each
 * fixture has a scratch folder for pages and a separate state folder, whose backups subfolder the
 * writer uses.
 */
#include "documents/effect_output.h"

#include "support/scratch_files.h"
#include "support/test_support.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

// Returns an empty list when the folder does not exist, so tests can assert that no backup folder
// was made.
std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (fs::exists(dir)) {
        for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    }
    return files;
}

class EffectOutputTest : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return dir.path() / name; }
    fs::path backupDir() const { return state.path() / "backups"; }

    testing::ScratchDir dir;
    testing::ScratchDir state;
    // Declared after dir and state, so both scratch folders already exist when backupDir() is
    // called to build the writer.
    EffectFileWriter writer{backupDir()};
};

TEST_F(EffectOutputTest, TheFirstOverwriteAfterALinkIsBackedUp) {
    const fs::path page = at("index.html");
    writeFile(page, "<p>hand-written</p>");
    writer.rearm(page);

    const EffectFileWriter::Result first = writer.write(page, "<p>one</p>");
    EXPECT_TRUE(first.written);
    EXPECT_EQ(readFile(page), "<p>one</p>");
    ASSERT_EQ(filesIn(backupDir()), std::vector<fs::path>{first.backup});
    EXPECT_EQ(readFile(first.backup), "<p>hand-written</p>");
    // takeBackupNotice hands over the newest backup path once; the next call gives an empty path.
    EXPECT_EQ(writer.takeBackupNotice(), first.backup);
    EXPECT_EQ(writer.takeBackupNotice(), fs::path());

    // Later writes replace the program's own output: no more copies.
    EXPECT_TRUE(writer.write(page, "<p>two</p>").backup.empty());
    // The second write made no copy, so the folder still holds only the first backup.
    EXPECT_EQ(filesIn(backupDir()).size(), 1u);

    // Linked again, the file may hold anything by now.
    writer.rearm(page);
    const EffectFileWriter::Result again = writer.write(page, "<p>three</p>");
    EXPECT_FALSE(again.backup.empty());
    // A second backup of the same page gets its own file instead of replacing the first.
    EXPECT_NE(again.backup, first.backup);
    EXPECT_EQ(readFile(again.backup), "<p>two</p>");
}

TEST_F(EffectOutputTest, NothingToKeepMeansNoCopy) {
    // An empty file and a missing one both leave nothing to copy, so neither write makes a backup.
    writeFile(at("empty.html"), "");
    for (const char* name : {"empty.html", "new.html"}) {
        SCOPED_TRACE(name);
        const EffectFileWriter::Result result = writer.write(at(name), "<p>x</p>");
        EXPECT_TRUE(result.written);
        EXPECT_TRUE(result.backup.empty());
        EXPECT_EQ(readFile(at(name)), "<p>x</p>");
    }
    EXPECT_TRUE(filesIn(backupDir()).empty());
}

TEST_F(EffectOutputTest, ASymbolicLinkIsFollowedAndItsTargetBackedUp) {
    fs::create_directory(at("site"));
    writeFile(at("site") / "page.css", "p{}");
    // The 0600 mode lets the test check that writing through the link keeps the target's
    // permissions.
    fs::permissions(at("site") / "page.css", fs::perms(0600));
    fs::create_symlink(at("site") / "page.css", at("link.css"));
    const EffectFileWriter::Result result = writer.write(at("link.css"), "p{color:red}");
    EXPECT_TRUE(result.written);
    // The link stays a link; only the contents of its target change.
    EXPECT_TRUE(fs::is_symlink(at("link.css")));
    EXPECT_EQ(readFile(at("site") / "page.css"), "p{color:red}");
    EXPECT_EQ(fs::status(at("site") / "page.css").permissions(), fs::perms(0600));
    EXPECT_EQ(readFile(result.backup), "p{}");
    // The link and its target are one file: no second copy.
    EXPECT_TRUE(writer.write(at("site") / "page.css", "p{}").backup.empty());
}

TEST_F(EffectOutputTest, AFileThatCannotBeBackedUpIsNotOverwritten) {
    // A plain file sits where the backup folder must go, so the copy cannot be made and the write
    // must be refused.
    writeFile(state.path() / "backups", "in the way");  // the backup folder cannot be made
    writeFile(at("page.html"), "<p>precious</p>");
    const EffectFileWriter::Result result = writer.write(at("page.html"), "<p>new</p>");
    EXPECT_FALSE(result.written);
    EXPECT_EQ(readFile(at("page.html")), "<p>precious</p>");
}

TEST_F(EffectOutputTest, OnlyRegularFilesAreWritten) {
    fs::create_directory(at("folder.html"));
    EXPECT_FALSE(writer.write(at("folder.html"), "<p>x</p>").written);
    // The FIFO write runs inside the helper, so a write that waited on the pipe for a reader would
    // show as a failed check rather than a hang.
    EXPECT_TRUE(testing::runsWithoutWaitingOnFifo(
        at("pipe.html"), [&] { EXPECT_FALSE(writer.write(at("pipe.html"), "<p>x</p>").written); }));
    EXPECT_TRUE(fs::is_directory(at("folder.html")));
    EXPECT_TRUE(fs::is_fifo(at("pipe.html")));
}

TEST_F(EffectOutputTest, AFailedWriteLeavesTheOldFile) {
    fs::create_directory(at("locked"));
    writeFile(at("locked") / "page.html", "<p>old</p>");
    // This first write succeeds, so the later failure comes from the folder being read-only.
    EXPECT_TRUE(writer.write(at("locked") / "page.html", "<p>1</p>").written);
    testing::ReadOnlyDirectory locked(at("locked"));
    EXPECT_FALSE(writer.write(at("locked") / "page.html", "<p>2</p>").written);
    EXPECT_EQ(readFile(at("locked") / "page.html"), "<p>1</p>");
}

TEST_F(EffectOutputTest, BackupsAreNamedByTimeAndNeverReplaceEachOther) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t noon = 1781265600;  // 2026-06-12 12:00:00 UTC
    const fs::path first = writeBackup(at("index.html"), "1", backupDir(), noon);
    // Same page and same second: the second backup gets a "-2" before the extension instead of
    // replacing the first.
    const fs::path second = writeBackup(at("index.html"), "2", backupDir(), noon);
    EXPECT_EQ(first.filename(), "index-20260612-120000.html");
    EXPECT_EQ(second.filename(), "index-20260612-120000-2.html");
    EXPECT_EQ(readFile(first), "1");
    EXPECT_EQ(readFile(second), "2");
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Remembers any old value, then sets the variable, or unsets it when value is null.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the old value, or unsets the variable if it had none before.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(BackupDirectory, FollowsTheUsersStateDirectory) {
    ScopedEnv home("HOME", "/home/tester");
    {
        ScopedEnv stateHome("XDG_STATE_HOME", "/srv/state");
        EXPECT_EQ(defaultBackupDirectory(), fs::path("/srv/state/lorvex/backups"));
    }
    {
        // A relative state directory is ignored, and the HOME-based default is used as when the
        // variable is unset.
        ScopedEnv stateHome("XDG_STATE_HOME", "relative/state");  // must be absolute to count
        EXPECT_EQ(defaultBackupDirectory(), fs::path("/home/tester/.local/state/lorvex/backups"));
    }
    ScopedEnv stateHome("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(defaultBackupDirectory(), fs::path("/home/tester/.local/state/lorvex/backups"));
}

}  // namespace
}  // namespace lorvex
