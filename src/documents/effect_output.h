// Writing the English output into a linked effect file without losing what
// the file held before.
//
// An effect file is often a page the user wrote by hand (linking index.html
// while the editor holds other text does not load it), and the engine
// overwrites it on the next keystroke. So the first overwrite after each link
// is preceded by a copy of the old content in the backup directory; a file
// that cannot be copied is not overwritten. Every write is atomic.
#pragma once

#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>

namespace lorvex {

// $XDG_STATE_HOME/lorvex/backups, by default ~/.local/state/lorvex/backups.
std::filesystem::path defaultBackupDirectory();

// Writes bytes to a new file in dir named after the file with the local time
// of `now`: page.html becomes page-20261212-192201.html (then ...-2.html and
// so on if that name is taken). Returns the copy's path, or an empty path
// when it could not be written.
std::filesystem::path writeBackup(const std::filesystem::path& file, std::string_view bytes,
                                  const std::filesystem::path& dir, std::time_t now);

// Safe to call from the engine's thread while the user-interface thread
// links and unlinks files.
class EffectFileWriter {
public:
    explicit EffectFileWriter(std::filesystem::path backupDirectory);

    struct Result {
        bool written = false;
        std::filesystem::path backup;  // the copy made before this write, if any
    };
    // Backs the file up if this is its first overwrite since it was linked,
    // then replaces it atomically with bytes. Nothing is written when the
    // path names something other than a regular file, or when its content
    // could not be read or copied.
    Result write(const std::filesystem::path& effectPath, std::string_view bytes);

    // The file was linked (again): its next overwrite is backed up first.
    void rearm(const std::filesystem::path& effectPath);

    // The copy made by the latest write since the last call, for the status
    // bar; an empty path when none was made.
    std::filesystem::path takeBackupNotice();

    const std::filesystem::path& backupDirectory() const { return backupDirectory_; }

private:
    bool backUpOnce(const std::filesystem::path& file, Result& result);

    const std::filesystem::path backupDirectory_;
    std::mutex mutex_;
    std::set<std::filesystem::path> settled_;  // old content safe: copied, or written by us
    std::filesystem::path notice_;
};

}  // namespace lorvex
