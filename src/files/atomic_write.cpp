#include "files/atomic_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvex {

namespace {

namespace fs = std::filesystem;

WriteResult failure(const fs::path& path, int error) {
    return {false, path.string() + ": " + std::strerror(error)};
}

// The file a write to path lands in: the target of a symbolic link (of a
// chain of them, up to the depth the system itself follows), even when that
// target does not exist yet.
fs::path writeTarget(fs::path path) {
    std::error_code ec;
    for (int depth = 0; depth < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++depth) {
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// The rename is on disk once the directory is; failing to flush it only
// weakens that promise, it does not undo the write.
void flushDirectory(const fs::path& target) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside target, named after it, created with mkstemp; -1 when the
// directory takes no new file.
int createTemporary(const fs::path& target, std::string& name) {
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    name = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    return ::mkstemp(name.data());
}

}  // namespace

WriteResult writeFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path target = writeTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && !S_ISREG(old.st_mode)) return {false, target.string() + ": not a regular file"};

    std::string temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return failure(target, errno);
    // mkstemp makes the file private; a replaced file keeps its own mode, a
    // new one gets the usual mode under the user's umask.
    mode_t mode = old.st_mode & 07777;
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return failure(target, error);
    }
    flushDirectory(target);
    return {true, {}};
}

}  // namespace lorvex
