// The documents linked to the editor: a ".txt" source file kept in two-way
// sync with the editor, and an effect file that receives the English output.
//
// The sync compares the file, the editor and the base (the text both held
// after the last sync, kept here per link) and moves whichever side changed.
// It never loses a side: a write replaces the file atomically and only if
// nobody else wrote it since it was read; a source file that vanished or
// cannot be read is left alone for that tick instead of reading as empty;
// and an input-method composition is waited out. While neither side
// changes, a tick only looks at the file's stamp.
#pragma once

#include "documents/document_file.h"
#include "documents/document_text.h"
#include "documents/effect_output.h"
#include "documents/sync_decision.h"
#include "files/regular_file.h"
#include "text/gbk_text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lorvex {

// The main editor as the documents see it.
class DocumentEditor {
public:
    virtual ~DocumentEditor() = default;
    virtual Text text() const = 0;
    // Replaces the whole text as one undo step, keeping the caret and the
    // first visible line where they were as far as the new text allows.
    virtual void replaceText(TextView text) = 0;
    // An input method is composing: the text holds input not yet committed.
    virtual bool isComposing() const = 0;
    // Grows with every change of the text.
    virtual std::uint64_t revision() const = 0;
};

// The state the rest of the program reads: the engine takes the kind and the
// effect path at each run.
struct LinkedDocuments {
    Text& sourceFilePath;
    Text& effectFilePath;
    Text& documentKind;
    bool& documentSyncIdle;
};

// The part of a path from its second-to-last "/" on: /home/me/site/a.txt
// gives /site/a.txt; a path with fewer than two "/" is given whole.
Text shortName(TextView path);

// "css" for a path ending in ".css", "js" for ".js" (either in any case),
// "wei" otherwise.
Text documentKindFor(TextView path);

// The paths of a drop: one per line, each ended by CR LF.
TextList splitDroppedPaths(TextView paths);

class DocumentLink {
public:
    DocumentLink(LinkedDocuments state, EffectFileWriter& effectWriter);

    // Files that are the program's own (its executable, data files, preview
    // page): never linked as documents.
    void setProgramFiles(std::vector<std::filesystem::path> files) { programFiles_ = std::move(files); }

    // Links path as the source file (".txt") or the effect file (anything
    // else), loading it into the editor as the rules say. Returns "" when it
    // is linked, else the message that says why it is refused (nothing is
    // linked then).
    Text open(TextView path, DocumentEditor& editor);

    void unload();
    bool anyLinked() const { return !state_.sourceFilePath.empty() || !state_.effectFilePath.empty(); }

    // One tick of the two-way sync of the source file.
    void syncTick(DocumentEditor& editor);

    // The status bar texts of the two links.
    Text sourceStatus() const;
    Text effectStatus() const;

    DocumentEncoding sourceEncoding() const { return encoding_; }

private:
    Text refusal(const std::filesystem::path& file, bool asSource, DocumentProblem problem) const;
    void linkSource(const std::filesystem::path& file, Text name, const std::string& bytes, DocumentEditor& editor);
    void linkEffect(const std::filesystem::path& file, Text name, const std::string& bytes, DocumentEditor& editor);
    bool readSource(const std::filesystem::path& file, Text& text);
    void writeSource(const std::filesystem::path& file, const Text& editorText);
    void remember(std::string bytes, Text text);

    LinkedDocuments state_;
    EffectFileWriter& effectWriter_;
    std::vector<std::filesystem::path> programFiles_;

    // The source link.
    Text base_;                        // what file and editor held after the last sync
    DocumentEncoding encoding_ = DocumentEncoding::Gbk;
    std::string lastBytes_;            // the file as last read or written here ...
    Text lastText_;                    // ... and its text
    bool sourceSeen_ = false;          // the file has existed since it was linked
    Text sourceNote_;                  // why the last tick could not sync, or ""
    Text effectNote_;                  // the backup of the effect file, or ""

    // File and editor as a tick found them both equal to the base. Until
    // either changes, a tick has nothing to read or compare.
    struct Quiet {
        std::optional<WriteStamp> file;
        std::uint64_t editorRevision = 0;
        bool same(const Quiet& now) const {
            return file && now.file && file->sameVersion(*now.file) && editorRevision == now.editorRevision;
        }
    };
    std::optional<Quiet> quiet_;
};

}  // namespace lorvex
