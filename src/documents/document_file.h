// Reading a file that is to become a document, and the rules that refuse
// one: only regular files of text are documents.
#pragma once

#include "text/gbk_text.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace lorvex {

// Larger files are no hand-written pages; reading them on every sync tick
// would stall the editor.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{64} << 20;

enum class DocumentProblem {
    None,
    Missing,     // nothing at that path
    Directory,
    NotRegular,  // a FIFO, socket or device
    Unreadable,  // could not be opened or read
    TooLarge,    // over kMaxDocumentBytes
    HasNul,      // a NUL byte: a binary file, not text
};

struct DocumentRead {
    DocumentProblem problem = DocumentProblem::None;
    std::string bytes;  // the whole file when problem is None
};

// Reads without ever blocking (a FIFO is refused, not opened for a writer)
// and refuses whatever is not a document.
DocumentRead readDocumentFile(const std::filesystem::path& path);

// Whether two paths name the same file: the same inode when both exist,
// else the same place once "." and ".." and symbolic links are resolved.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The file system path of a GBK path text, and back.
std::filesystem::path toFilePath(TextView gbkPath);
Text toPathText(const std::filesystem::path& path);

}  // namespace lorvex
