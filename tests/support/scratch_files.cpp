/*
 * Provides whole-file reads and writes, and a guard that makes a directory unwritable while it
 * lives. The constructor leaves only owner read and search and, under root, also sets the
 * immutable attribute. It then checks the result by trying to create a file. The destructor clears
 * the attribute first and then restores owner read, write and search.
 */
#include "support/scratch_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace lorvex::testing {

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE in a void helper returns only from writeFile, not from the calling test.
    ASSERT_TRUE(out.good()) << path;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ReadOnlyDirectory::ReadOnlyDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root ignores mode bits, so for root only the immutable flag can stop writes.
    if (::geteuid() == 0) setImmutable(true);
    const std::filesystem::path probe = dir_ / ".probe";
    // If the probe file can be created, neither measure took effect; it is removed before the
    // failure is reported.
    if (std::ofstream(probe)) {
        std::filesystem::remove(probe);
        ADD_FAILURE() << "cannot make " << dir_ << " read-only on this file system";
    }
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
    // An immutable directory's mode cannot be changed, so the flag must be cleared first.
    if (::geteuid() == 0) setImmutable(false);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
}

void ReadOnlyDirectory::setImmutable(bool on) const {
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    long flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~static_cast<long>(FS_IMMUTABLE_FL));
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

}  // namespace lorvex::testing
