#include "documents/document_link.h"

#include "files/atomic_write.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <algorithm>

namespace lorvex {

namespace {

// The texts the user reads, written here as UTF-8.
Text say(std::string_view utf8) { return utf8ToGbk(utf8); }

std::string_view problemReason(DocumentProblem problem) {
    switch (problem) {
        case DocumentProblem::Directory: return "这是一个文件夹，不能作为文档打开。";
        case DocumentProblem::NotRegular: return "这不是普通文件（管道、设备或套接字），不能作为文档打开。";
        case DocumentProblem::Unreadable: return "无法读取这个文件。";
        case DocumentProblem::TooLarge: return "这个文件超过 64 MiB，不能作为文档打开。";
        case DocumentProblem::HasNul: return "这个文件含有空字节，是二进制文件，不能作为文档打开。";
        case DocumentProblem::None:
        case DocumentProblem::Missing: break;
    }
    return "";
}

std::string_view problemNote(DocumentProblem problem) {
    switch (problem) {
        case DocumentProblem::Missing: return "（文件不见了）";
        case DocumentProblem::TooLarge: return "（文件过大）";
        case DocumentProblem::HasNul: return "（含空字节）";
        default: return "（无法读取）";
    }
}

// Clears the sync flag on entry and sets it again on every way out.
class SyncGuard {
public:
    explicit SyncGuard(bool& idle) : idle_(idle) { idle_ = false; }
    ~SyncGuard() { idle_ = true; }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

private:
    bool& idle_;
};

}  // namespace

Text shortName(TextView path) {
    const Pos last = findBack(path, "/");
    const Pos secondLast = last == kNotFound ? kNotFound : findBack(path, "/", last);
    return secondLast == kNotFound ? Text(path) : mid(path, secondLast, kAll);
}

Text documentKindFor(TextView path) {
    const Text lowerTail = toLowerAscii(right(path, 4));
    if (lowerTail == ".css") return "css";
    if (right(lowerTail, 3) == ".js") return "js";
    return Text(gbk::kDocumentKindNone);
}

TextList splitDroppedPaths(TextView paths) {
    TextList list = split(paths, gbk::kLineBreak);
    std::erase_if(list, [](const Text& path) { return path.empty(); });
    return list;
}

DocumentLink::DocumentLink(LinkedDocuments state, EffectFileWriter& effectWriter)
    : state_(state), effectWriter_(effectWriter) {}

Text DocumentLink::open(TextView path, DocumentEditor& editor) {
    if (path.empty()) return {};
    std::filesystem::path file = toFilePath(path);
    std::error_code error;  // without a working directory the path is taken as given
    if (auto absolute = std::filesystem::absolute(file, error); !error) file = std::move(absolute);
    file = file.lexically_normal();
    Text name = toPathText(file);
    const bool asSource = right(name, 4) == ".txt";
    DocumentRead read = readDocumentFile(file);
    if (Text refused = refusal(file, asSource, read.problem); !refused.empty()) return refused;
    if (asSource) {
        linkSource(file, std::move(name), read.bytes, editor);
    } else {
        linkEffect(file, std::move(name), read.bytes, editor);
    }
    // While an effect file is linked it decides the pipeline: HTML written
    // into a linked style sheet would be wrong.
    state_.documentKind = documentKindFor(state_.effectFilePath.empty() ? state_.sourceFilePath : state_.effectFilePath);
    return {};
}

Text DocumentLink::refusal(const std::filesystem::path& file, bool asSource, DocumentProblem problem) const {
    std::string_view reason = problemReason(problem);
    if (reason.empty()) {
        const bool isProgramFile = std::any_of(programFiles_.begin(), programFiles_.end(),
                                               [&](const std::filesystem::path& own) { return isSameFile(file, own); });
        const Text& other = asSource ? state_.effectFilePath : state_.sourceFilePath;
        if (isProgramFile) {
            reason = "这是本程序自己的文件，不能作为文档打开。";
        } else if (!other.empty() && isSameFile(file, toFilePath(other))) {
            reason = "源头文件和效果文件不能是同一个文件。";
        }
    }
    return reason.empty() ? Text() : say(reason) + "\n" + toPathText(file);
}

void DocumentLink::linkSource(const std::filesystem::path& file, Text name, const std::string& bytes,
                              DocumentEditor& editor) {
    DocumentText content = decodeDocument(bytes);
    encoding_ = content.encoding;
    sourceSeen_ = std::filesystem::exists(file);
    sourceNote_.clear();
    quiet_.reset();
    remember(bytes, content.text);
    base_ = content.text;
    state_.sourceFilePath = std::move(name);
    if (!content.text.empty()) {
        editor.replaceText(content.text);
    } else if (Text editorText = editor.text(); !editorText.empty()) {
        // An empty source file takes the document the editor holds.
        writeSource(file, editorText);
    }
}

void DocumentLink::linkEffect(const std::filesystem::path& file, Text name, const std::string& bytes,
                              DocumentEditor& editor) {
    // Loaded only into an empty editor; otherwise the file is just the
    // output's destination, and its old content is backed up before the
    // first write.
    if (editor.text().empty()) {
        if (Text content = decodeDocument(bytes).text; !content.empty()) editor.replaceText(content);
    }
    effectWriter_.rearm(file);
    effectWriter_.takeBackupNotice();
    effectNote_.clear();
    state_.effectFilePath = std::move(name);
}

void DocumentLink::unload() {
    state_.sourceFilePath.clear();
    state_.effectFilePath.clear();
    base_.clear();
    quiet_.reset();
    lastBytes_.clear();
    lastText_.clear();
    sourceNote_.clear();
    effectNote_.clear();
}

void DocumentLink::syncTick(DocumentEditor& editor) {
    if (!state_.documentSyncIdle) return;
    SyncGuard guard(state_.documentSyncIdle);
    if (const std::filesystem::path backup = effectWriter_.takeBackupNotice(); !backup.empty()) {
        effectNote_ = say("（原文件已备份：") + toPathText(backup) + say("）");
    }
    if (state_.sourceFilePath.empty() || editor.isComposing()) return;
    const std::filesystem::path file = toFilePath(state_.sourceFilePath);
    // Taken before the read: a write after it changes the stamp.
    const Quiet now{writeStampOf(file), editor.revision()};
    if (quiet_ && quiet_->same(now)) return;
    quiet_.reset();
    Text fileText;
    if (!readSource(file, fileText)) return;
    const Text editorText = editor.text();
    switch (decideSync(fileText, base_, editorText)) {
        case SyncCase::Unchanged:
            if (now.file && now.file->settled()) quiet_ = now;
            break;
        case SyncCase::EditorChanged:
            writeSource(file, editorText);
            break;
        case SyncCase::FileChanged:
        case SyncCase::BothChanged:
            editor.replaceText(fileText);
            base_ = std::move(fileText);
            break;
        case SyncCase::BothAgree:
            base_ = std::move(fileText);
            break;
    }
}

// The source file's text, decoded only when its bytes changed. False when the
// file cannot be read as a document now: the tick then leaves both sides
// alone. A file that has not existed since it was linked reads as empty, so
// that the first edit creates it.
bool DocumentLink::readSource(const std::filesystem::path& file, Text& text) {
    DocumentRead read = readDocumentFile(file);
    if (read.problem == DocumentProblem::Missing && !sourceSeen_) {
        text.clear();
        return true;
    }
    if (read.problem != DocumentProblem::None) {
        sourceNote_ = say(problemNote(read.problem));
        return false;
    }
    sourceSeen_ = true;
    sourceNote_.clear();
    if (read.bytes != lastBytes_) {
        DocumentText content = decodeDocument(read.bytes, encoding_);
        encoding_ = content.encoding;
        remember(std::move(read.bytes), std::move(content.text));
    }
    text = lastText_;
    return true;
}

// Writes the editor's text over the source file, unless someone else wrote
// the file since this tick read it: their text is then picked up next tick.
// The base moves on only when the write succeeded.
void DocumentLink::writeSource(const std::filesystem::path& file, const Text& editorText) {
    const DocumentRead now = readDocumentFile(file);
    const bool unchanged = now.problem == DocumentProblem::None ? now.bytes == lastBytes_
                                                                : now.problem == DocumentProblem::Missing && !sourceSeen_;
    if (!unchanged) return;
    std::string bytes = encodeDocument(editorText, encoding_);
    if (!writeFileAtomically(file, bytes).ok) {
        sourceNote_ = say("（无法写入）");
        return;
    }
    sourceSeen_ = true;
    sourceNote_.clear();
    base_ = editorText;
    remember(std::move(bytes), editorText);
}

void DocumentLink::remember(std::string bytes, Text text) {
    lastBytes_ = std::move(bytes);
    lastText_ = std::move(text);
}

Text DocumentLink::sourceStatus() const {
    Text status = say("源头文件：") + shortName(state_.sourceFilePath);
    if (!state_.sourceFilePath.empty()) status += say("（") + Text(encodingName(encoding_)) + say("）") + sourceNote_;
    return status;
}

Text DocumentLink::effectStatus() const { return say("效果文件：") + shortName(state_.effectFilePath) + effectNote_; }

}  // namespace lorvex
