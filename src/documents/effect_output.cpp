/*
 * Writes the engine's output into a linked effect file, copying the file's old content into a
 * timestamped backup the first time after each link. EffectFileWriter keeps, under one mutex, the
 * set of files already settled and the latest backup path. write runs backUpOnce and then the
 * atomic write; rearm removes a file from the set so that its next write backs up again;
 * takeBackupNotice hands the latest backup path out once.
 */
#include "documents/effect_output.h"

#include "files/atomic_write.h"
#include "files/regular_file.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <utility>

namespace lorvex {

namespace {

std::filesystem::path homeDirectory() {
    // An empty HOME is skipped just like an unset one.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

std::string timeStamp(std::time_t now) {
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The key under which a file's state is kept: its real path, so a symbolic
// link and its target count as one file.
std::filesystem::path fileKey(const std::filesystem::path& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    const auto key = std::filesystem::weakly_canonical(absolute, error);
    // If resolving fails, the absolute path is used as the key instead.
    return error ? absolute : key;
}

}  // namespace

std::filesystem::path defaultBackupDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative state directory does not count: it must be absolute.
    const std::filesystem::path base = state && *state == '/' ? std::filesystem::path(state)
                                                              : homeDirectory() / ".local" / "state";
    return base / "lorvex" / "backups";
}

std::filesystem::path writeBackup(const std::filesystem::path& file, std::string_view bytes,
                                  const std::filesystem::path& dir, std::time_t now) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string stem = file.stem().string() + "-" + timeStamp(now);
    const std::string extension = file.extension().string();
    // Up to 999 names are tried: page-T.html, then page-T-2.html, page-T-3.html and so on; if all
    // are taken, the result is an empty path, as for a failed write.
    for (int n = 1; n < 1000; ++n) {
        std::string name = stem;
        if (n > 1) name.append("-").append(std::to_string(n));
        const std::filesystem::path copy = dir / name.append(extension);
        // symlink_status sees a link of that name, even a dangling one, so the name is skipped
        // rather than written through the link.
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) continue;
        return writeFileAtomically(copy, bytes).ok ? copy : std::filesystem::path();
    }
    return {};
}

EffectFileWriter::EffectFileWriter(std::filesystem::path backupDirectory)
    : backupDirectory_(std::move(backupDirectory)) {}

EffectFileWriter::Result EffectFileWriter::write(const std::filesystem::path& effectPath, std::string_view bytes) {
    // The lock covers both the backup and the write, so a rearm from the interface thread waits
    // until this write is done.
    std::lock_guard lock(mutex_);
    Result result;
    if (!backUpOnce(effectPath, result)) return result;
    result.written = writeFileAtomically(effectPath, bytes).ok;
    return result;
}

bool EffectFileWriter::backUpOnce(const std::filesystem::path& file, Result& result) {
    const std::filesystem::path key = fileKey(file);
    // Once a file is settled, later writes skip reading and copying it.
    if (settled_.contains(key)) return true;
    const FileRead old = readRegularFile(file);
    if (old.status == FileRead::Status::NotRegular || old.status == FileRead::Status::ReadError) return false;
    // An empty file has nothing to lose, so it is settled without a copy.
    if (!old.bytes.empty()) {
        result.backup = writeBackup(file, old.bytes, backupDirectory_, std::time(nullptr));
        // Returning before the insert leaves the file unsettled: it is not written now, and the
        // next write tries the backup again.
        if (result.backup.empty()) return false;
        notice_ = result.backup;
    }
    settled_.insert(key);
    return true;
}

void EffectFileWriter::rearm(const std::filesystem::path& effectPath) {
    // The key is computed before locking because it needs only the file system.
    const std::filesystem::path key = fileKey(effectPath);
    std::lock_guard lock(mutex_);
    settled_.erase(key);
}

std::filesystem::path EffectFileWriter::takeBackupNotice() {
    std::lock_guard lock(mutex_);
    // exchange returns the path and clears it, so each backup is reported only once.
    return std::exchange(notice_, {});
}

}  // namespace lorvex
