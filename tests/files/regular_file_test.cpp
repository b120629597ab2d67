/*
 * Tests readRegularFile and describeFailure. A FileRead carries a status, the bytes read and an
 * error text, and describeFailure turns a failure into a short phrase, empty on success. The cases
 * cover binary content, empty files, files that report a wrong size, links, and each way a path
 * can fail to be a readable regular file, checking that a failure never returns partial bytes.
 */
#include "files/regular_file.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using Status = FileRead::Status;

void writeBytes(const fs::path& path, const std::string& bytes) {
    // trunc makes a second write to the same path replace the content rather than extend it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RegularFile, ReadsEveryByteOfARegularFile) {
    const ScratchDir dir;
    // The explicit length keeps the bytes after the embedded NUL.
    std::string bytes("GBK \xCA\xB5\xCC\xE5\r\n\0after a NUL\n", 22);
    for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\r\n";  // several read calls
    writeBytes(dir.path() / "table.txt", bytes);
    const FileRead read = readRegularFile(dir.path() / "table.txt");
    EXPECT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.error, "");
    // A successful read gives an empty error and an empty failure description.
    EXPECT_EQ(describeFailure(read), "");
}

TEST(RegularFile, AnEmptyFileIsReadAsEmptyNotAsMissing) {
    const ScratchDir dir;
    writeBytes(dir.path() / "empty.txt", "");
    const FileRead read = readRegularFile(dir.path() / "empty.txt");
    EXPECT_EQ(read.status, Status::Ok);
    // Ok with empty bytes is what sets an empty file apart from Status::Missing, which also has no
    // bytes.
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "");
}

TEST(RegularFile, ReadsPastTheSizeTheFileReports) {
    // Files under /proc say they are empty and are not.
    const FileRead read = readRegularFile("/proc/self/status");
    ASSERT_EQ(read.status, Status::Ok) << read.error;
    // Finding "Name:" shows that bytes beyond the reported size of zero were read.
    EXPECT_NE(read.bytes.find("Name:"), std::string::npos);
}

TEST(RegularFile, FollowsSymbolicLinksToRegularFiles) {
    const ScratchDir dir;
    writeBytes(dir.path() / "target.txt", "through the link");
    fs::create_symlink(dir.path() / "target.txt", dir.path() / "link.txt");
    EXPECT_EQ(readRegularFile(dir.path() / "link.txt").bytes, "through the link");
}

TEST(RegularFile, TellsApartWhyNothingWasRead) {
    const ScratchDir dir;
    writeBytes(dir.path() / "file.txt", "x");
    fs::create_directory(dir.path() / "folder.txt");
    fs::create_symlink(dir.path() / "gone.txt", dir.path() / "dangling.txt");
    fs::create_symlink(dir.path() / "folder.txt", dir.path() / "to-folder.txt");
    struct Case {
        fs::path path;
        Status status;
        std::string description;
    };
    // Missing covers an absent file, a missing parent, a file used as a directory and a dangling
    // link; NotRegular covers a directory, a link to one and a device; ReadError describes the
    // system's error message.
    const Case cases[] = {
        {dir.path() / "absent.txt", Status::Missing, "missing"},
        {dir.path() / "no-such-dir" / "absent.txt", Status::Missing, "missing"},
        {dir.path() / "file.txt" / "below-a-file.txt", Status::Missing, "missing"},
        {dir.path() / "dangling.txt", Status::Missing, "missing"},
        {dir.path() / "folder.txt", Status::NotRegular, "not a regular file"},
        {dir.path() / "to-folder.txt", Status::NotRegular, "not a regular file"},
        {"/dev/zero", Status::NotRegular, "not a regular file"},  // would never end
        // A regular file whose read fails: memory at address 0 is not mapped.
        {"/proc/self/mem", Status::ReadError, "Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const FileRead read = readRegularFile(c.path);
        EXPECT_EQ(read.status, c.status);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.bytes, "");
        // Only ReadError carries system error text; the other statuses map to fixed phrases.
        EXPECT_EQ(describeFailure(read), c.description);
    }
}

TEST(RegularFile, AFifoIsRefusedWithoutWaitingForAWriter) {
    const ScratchDir dir;
    const fs::path fifo = dir.path() / "pipe.txt";
    FileRead read;
    // Opening a FIFO for reading normally blocks until a writer appears; the test expects
    // NotRegular without that wait.
    EXPECT_TRUE(testing::runsWithoutWaitingOnFifo(fifo, [&] { read = readRegularFile(fifo); }));
    EXPECT_EQ(read.status, Status::NotRegular);
    EXPECT_EQ(read.bytes, "");
}

}  // namespace
}  // namespace lorvex
