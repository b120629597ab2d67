// What the preview window shows at a tick: the page the document produces,
// or a web search for the keyword the user is typing.
#pragma once

#include "files/regular_file.h"
#include "langdata/language_data.h"

#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace lorvex {

enum class PreviewMode { Page, Search };

// The longest query sent, in characters; a longer one keeps its end.
inline constexpr Pos kSearchQueryMaxCharacters = 200;

// The search page that a query is appended to, percent-encoded, unless the
// user's settings name another.
QString defaultSearchAddress();

// The query for the text before the caret on its line (GBK). A line that
// ends in the Chinese name of a dictionary entry asks for the entry's English
// name ("html ", "css " or "javascript " before it; the first dictionary with
// such an entry wins, entries in dictionary order). Otherwise a line that
// ends in a run of ASCII letters and digits asks for that run, and any other
// line for itself. A Chinese name matches only where a character begins, and
// the query keeps at most its last kSearchQueryMaxCharacters characters.
Text searchQuery(TextView caretLinePrefix, const LanguageData& dictionaries);

// The address followed by the query as percent-encoded UTF-8, so "#", "%",
// spaces and Chinese characters travel intact.
QUrl searchUrl(const QString& address, TextView query);

struct PreviewInputs {
    PreviewMode mode = PreviewMode::Page;
    std::filesystem::path effectFile;   // the linked effect file, or empty
    std::filesystem::path previewPage;  // the engine's page when none is linked
    TextView caretLinePrefix;
    TextView lastSearchedPrefix;        // the prefix of the last search made
    QString searchAddress;
};

struct PreviewTarget {
    QUrl url;                   // empty: the browser keeps what it shows
    Text lastSearchedPrefix;    // the prefix of the last search made, after this tick
};

// Page mode: the effect file when one is linked, else the preview page, as a
// local file address. Search mode: a search for a new, non-empty prefix, or
// nothing when the prefix is empty or the last search was made for it.
PreviewTarget choosePreviewTarget(const PreviewInputs& in, const LanguageData& dictionaries);

// What tells one version of a file from another: size, modification time
// and a hash of the content (a rewrite within the clock's resolution keeps
// the time). A missing file has a stamp of its own.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::size_t contentHash = 0;
    std::optional<WriteStamp> write;  // taken before the content was read; no part of the version
    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs && a.contentHash == b.contentHash;
    }
};
// The stamp of path. The content is read again unless known, a stamp taken
// before, can vouch that the file was not written since (a settled write
// stamp that still stands): the preview looks every two seconds, and a
// page may be megabytes.
FileStamp fileStamp(const std::filesystem::path& path, const FileStamp& known = {});

}  // namespace lorvex
