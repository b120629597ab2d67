/*
 * Reads whole regular files into memory and stamps a file's version. readRegularFile opens without
 * blocking, so a FIFO cannot stall the open, checks the type on the opened descriptor and leaves
 * the reading to readToEnd; each failure becomes a FileRead status.
 */
#include "files/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvex {
namespace {

// Closes the descriptor however the read ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileRead failure(FileRead::Status status, int error = 0) {
    FileRead read;
    read.status = status;
    // error stays empty when no errno is given, as for Missing and NotRegular.
    if (error != 0) read.error = std::strerror(error);
    return read;
}

std::int64_t nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

}  // namespace

bool WriteStamp::settled() const {
    constexpr std::int64_t kSecond = 1'000'000'000;
    // A stamp is settled when neither timestamp falls within the second before it was taken:
    // modified at 10.2 s and taken at 11.0 s is not settled, while taken at 11.2 s it is.
    return std::max(modifiedNs, changedNs) <= takenNs - kSecond;
}

bool WriteStamp::sameVersion(const WriteStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs &&
           changedNs == other.changedNs;
}

std::optional<WriteStamp> writeStampOf(const std::filesystem::path& path) {
    // The clock is read before stat, so a write landing between the two leaves the stamp
    // unsettled.
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return WriteStamp{.device = info.st_dev, .inode = info.st_ino, .size = static_cast<std::uint64_t>(info.st_size),
                     .modifiedNs = nanoseconds(info.st_mtim), .changedNs = nanoseconds(info.st_ctim),
                     .takenNs = nanoseconds(now)};
}

FileRead readRegularFile(const std::filesystem::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // A missing file, or a path component that is not a directory, counts as Missing with no
        // message.
        if (error == ENOENT || error == ENOTDIR) return failure(FileRead::Status::Missing);
        return failure(FileRead::Status::ReadError, error);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return failure(FileRead::Status::ReadError, errno);
    if (!S_ISREG(info.st_mode)) return failure(FileRead::Status::NotRegular);
    // A regular file never blocks, but a file system may still answer EAGAIN
    // to a non-blocking read (a mandatory lock): read it as usual.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

    return readToEnd(fd.get(), static_cast<std::size_t>(info.st_size));
}

FileRead readToEnd(int fd, std::size_t expectedSize) {
    FileRead read;
    read.status = FileRead::Status::Ok;
    // One buffer of the expected size, then more if the file grew meanwhile
    // or its size says nothing (files under /proc report 0, pipes have none).
    std::string& bytes = read.bytes;
    // The extra byte lets a file of exactly the expected size reach end of file without growing
    // the buffer: a 10-byte file fills 10 of 11 bytes and the next read returns 0.
    bytes.resize(expectedSize + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer grows by its own size, but by at least 64 KiB; a file whose size reads as
        // 0 starts at 1 byte, then grows to 65537.
        if (filled == bytes.size()) bytes.resize(bytes.size() + std::max<std::size_t>(bytes.size(), 1 << 16));
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            return failure(FileRead::Status::ReadError, errno);
        }
    }
    bytes.resize(filled);
    return read;
}

std::string describeFailure(const FileRead& read) {
    switch (read.status) {
    case FileRead::Status::Ok: return {};
    case FileRead::Status::Missing: return "missing";
    case FileRead::Status::NotRegular: return "not a regular file";
    case FileRead::Status::ReadError: return read.error;
    }
    return {};
}

}  // namespace lorvex
