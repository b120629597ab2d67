/*
 * Reads a file meant to become a document, turning each reason to refuse it into a
 * DocumentProblem, and compares paths for sameness. Size is checked before reading, from the file
 * system, and again on the bytes read; a NUL byte marks the file as binary. Paths move between GBK
 * text and file-system paths by way of UTF-8.
 */
#include "documents/document_file.h"

#include "files/regular_file.h"
#include "text/encoding.h"

namespace lorvex {

DocumentRead readDocumentFile(const std::filesystem::path& path) {
    std::error_code error;
    // Errors land in `error` instead of throwing. A missing path is not a directory, so it falls
    // through to readRegularFile, which reports Missing.
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::directory) return {DocumentProblem::Directory, {}};
    // Refused by size before a byte is read, and again after: it may grow.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) > kMaxDocumentBytes) {
        return {DocumentProblem::TooLarge, {}};
    }
    FileRead read = readRegularFile(path);
    switch (read.status) {
        case FileRead::Status::Ok: break;
        case FileRead::Status::Missing: return {DocumentProblem::Missing, {}};
        case FileRead::Status::NotRegular: return {DocumentProblem::NotRegular, {}};
        case FileRead::Status::ReadError: return {DocumentProblem::Unreadable, {}};
    }
    // The limit is 64 << 20 = 67108864 bytes. A file that grew between the size check and the read
    // is still refused here.
    if (read.bytes.size() > kMaxDocumentBytes) return {DocumentProblem::TooLarge, {}};
    if (read.bytes.find('\0') != std::string::npos) return {DocumentProblem::HasNul, {}};
    return {DocumentProblem::None, std::move(read.bytes)};
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // When both paths exist, they are compared as the same file on disk; an error makes the result
    // false.
    if (std::filesystem::exists(a, error) && std::filesystem::exists(b, error)) {
        return std::filesystem::equivalent(a, b, error);
    }
    // When either path is missing, both are made absolute and resolved as far as they exist. For
    // example, "a/../b.txt" and "b.txt" compare equal from the same working directory.
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    return ca == cb;
}

std::filesystem::path toFilePath(TextView gbkPath) { return std::filesystem::path(gbkToUtf8(gbkPath)); }

Text toPathText(const std::filesystem::path& path) { return utf8ToGbk(path.native()); }

}  // namespace lorvex
