// Reading a whole file that must be a regular file, without ever blocking.
//
// A path that names a FIFO, a device or a directory is refused before any
// byte is read: opening a FIFO for reading would wait for a writer, and
// reading a device may never end. The result tells apart a file that is not
// there, a path that is not a regular file, and a failed open or read (with
// the system's reason), so each caller decides what to say about it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lorvex {

struct FileRead {
    enum class Status {
        Ok,          // bytes holds the whole file
        Missing,     // nothing at that path (or a directory on the way is missing)
        NotRegular,  // a directory, FIFO, socket or device
        ReadError,   // could not be opened or read; error says why
    };
    Status status = Status::Missing;
    std::string bytes;  // the file's bytes when status is Ok, else empty
    std::string error;  // the system's reason for ReadError, else empty

    bool ok() const { return status == Status::Ok; }
};

// Opens without blocking (O_NONBLOCK, so a FIFO cannot hold it up), accepts
// a regular file only and reads it to its end, which may lie past the size
// the file had when opened.
FileRead readRegularFile(const std::filesystem::path& path);

// Reads an open descriptor to its end, blocking as the descriptor does (a
// pipe, standard input): Ok, or ReadError when a read fails part-way.
// expectedSize only sizes the first buffer.
FileRead readToEnd(int fd, std::size_t expectedSize = 0);

// What the file system says of a regular file, enough to tell that nobody
// wrote it since: a write, a truncation or a replacement changes its size,
// its times or its inode.
struct WriteStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    // When the stamp was taken, on the clock file times are read from.
    std::int64_t takenNs = 0;

    // File times tick coarsely, so a second write in the tick of the one
    // before leaves them as they were. A stamp vouches for the file only
    // when its last change lies a second or more before the stamp was taken.
    bool settled() const;
    bool sameVersion(const WriteStamp& other) const;
};

// The stamp of path, or nothing when path names no regular file now.
std::optional<WriteStamp> writeStampOf(const std::filesystem::path& path);

// A short English description of what went wrong, for messages: "missing",
// "not a regular file" or the system's reason. Empty when the read was ok.
std::string describeFailure(const FileRead& read);

}  // namespace lorvex
