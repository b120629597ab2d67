/*
 * Exercises DocumentLink, which ties the editor to a source file and an effect file and keeps them
 * in step through syncTick. FakeEditor implements DocumentEditor with public fields that the tests
 * set directly, plus counters for reads and replacements. The fixture hands the link its source,
 * effect, kind and syncIdle members and an EffectFileWriter that keeps backups in a scratch
 * directory. Most tests link a path with open, whose empty result means success and otherwise
 * carries the refusal message. They then run ticks and check the file, the editor text and the
 * status lines. Two further tests cover shortName and splitDroppedPaths.
 */
#include "documents/document_link.h"

#include "documents/preview_page.h"
#include "documents/program_files.h"

#include "support/scratch_files.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

namespace fs = std::filesystem;
using testing::g;
using testing::readFile;
using testing::writeFile;

class FakeEditor : public DocumentEditor {
public:
    Text text() const override {
        // Every read is counted so a test can tell whether a tick looked at the editor's text.
        ++reads;
        // std::exchange clears the hook before calling it, so it runs only once even if the hook
        // itself reads the editor again.
        if (beforeRead) std::exchange(beforeRead, nullptr)();
        return content;
    }
    // The tests change content directly: every new content is a revision.
    std::uint64_t revision() const override {
        // The revision moves only when revision() is called and sees new content, so two changes
        // between calls count as one.
        if (content != revised_) {
            revised_ = content;
            ++revision_;
        }
        return revision_;
    }
    // replacements counts each time the link pushes text into the editor, which is how the tests
    // tell a load from the file apart from a write to it.
    void replaceText(TextView text) override {
        content = Text(text);
        ++replacements;
    }
    bool isComposing() const override { return composing; }

    Text content;
    bool composing = false;
    int replacements = 0;
    mutable int reads = 0;
    mutable std::function<void()> beforeRead;  // runs once, at the next read

private:
    // Mutable because revision() is const yet records the content it last saw.
    mutable Text revised_;
    mutable std::uint64_t revision_ = 0;
};

class DocumentLinkTest : public ::testing::Test {
protected:
    fs::path at(const std::string& name) const { return dir.path() / name; }
    // An empty result means the path was linked; otherwise the text explains the refusal.
    Text open(const fs::path& path) { return link.open(toPathText(path), editor); }
    // Looks for the expected phrase, passed through g, inside a status or message text.
    bool contains(TextView status, std::string_view utf8) { return status.find(g(utf8)) != TextView::npos; }

    testing::ScratchDir dir;
    testing::ScratchDir backups;
    // The link writes the linked paths into source and effect and the document kind into kind,
    // which the tests read after each open; kind starts as kDocumentKindNone.
    Text source, effect, kind{gbk::kDocumentKindNone};
    bool syncIdle = true;
    EffectFileWriter writer{backups.path()};
    // Declared after the members it is given, so they exist when it is built.
    DocumentLink link{{source, effect, kind, syncIdle}, writer};
    FakeEditor editor;
};

TEST_F(DocumentLinkTest, OpeningASourceFileLoadsItOrSavesTheEditorIntoIt) {
    struct Row {
        std::optional<std::string> file;  // nothing: no file at the path
        Text editorBefore;
        Text editorAfter;
        std::optional<std::string> fileAfter;
    };
    // An existing file with content replaces the editor's text, while an empty or missing file
    // takes the editor's text; a missing file with an empty editor is not created.
    const Row rows[] = {
        {"abc", "", "abc", "abc"},
        {"abc", "xyz", "abc", "abc"},   // the file wins
        {"", "x", "x", "x"},            // an empty file takes the document
        {std::nullopt, "x", "x", "x"},  // a new file is created with it
        {std::nullopt, "", "", std::nullopt},
        {"", "", "", ""},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n);
        // Each row uses its own file, so earlier rows cannot leave one behind.
        const fs::path file = at("doc" + std::to_string(n++) + ".txt");
        if (r.file) writeFile(file, *r.file);
        editor.content = r.editorBefore;
        EXPECT_EQ(open(file), "");
        EXPECT_EQ(source, toPathText(file));
        EXPECT_EQ(editor.content, r.editorAfter);
        EXPECT_EQ(readFile(file), r.fileAfter);
        // Nothing is left to sync.
        const int replacements = editor.replacements;
        link.syncTick(editor);
        EXPECT_EQ(editor.replacements, replacements);
        EXPECT_EQ(readFile(file), r.fileAfter);
    }
}

TEST_F(DocumentLinkTest, AnEffectFileIsLoadedOnlyIntoAnEmptyEditor) {
    writeFile(at("page.html"), "<p>old</p>");
    editor.content = "typed";
    // The editor is not empty, so the effect file is linked but not loaded; an .html path is an
    // effect, so source stays empty.
    EXPECT_EQ(open(at("page.html")), "");
    EXPECT_EQ(editor.content, "typed");
    EXPECT_EQ(effect, toPathText(at("page.html")));
    EXPECT_TRUE(source.empty());

    editor.content.clear();
    EXPECT_EQ(open(at("page.html")), "");
    EXPECT_EQ(editor.content, "<p>old</p>");

    editor.content.clear();
    // Linking a missing effect file does not create it, and the earlier effect file is left as it
    // was.
    EXPECT_EQ(open(at("new.html")), "");
    EXPECT_EQ(editor.content, "");
    EXPECT_FALSE(fs::exists(at("new.html")));
    EXPECT_EQ(readFile(at("page.html")), "<p>old</p>");
}

// Each row changes the file and/or the editor after the link, runs one
// tick, and then edits once more: that last edit must reach the file, which
// holds only if the tick left a true base behind.
TEST_F(DocumentLinkTest, TheSyncMovesWhicheverSideChanged) {
    struct Row {
        const char* name;
        std::optional<std::string> file;
        std::optional<Text> editorText;
        std::string fileAfter;
        Text editorAfter;
        int replacements;
    };
    // Example, "both changed, the file wins": the tick copies F into the editor with one
    // replacement, then the editor's F+ goes out to the file with no further replacement.
    const Row rows[] = {
        {"nothing changed", {}, {}, "v1", "v1", 0},
        {"the editor changed", {}, Text("v2"), "v2", "v2", 0},
        {"the file changed", "v2", {}, "v2", "v2", 1},
        {"both changed alike", "v2", Text("v2"), "v2", "v2", 0},
        {"both changed, the file wins", "F", Text("E"), "F", "F", 1},
        {"the editor was emptied", {}, Text(""), "", "", 0},
        {"the file was emptied", "", {}, "", "", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path file = at(std::string(r.name) + ".txt");
        writeFile(file, "v1");
        editor.content.clear();
        editor.replacements = 0;
        ASSERT_EQ(open(file), "");
        // Reset again because open may have loaded v1 into the editor, which is not part of the
        // row's count.
        editor.replacements = 0;
        if (r.file) writeFile(file, *r.file);
        if (r.editorText) editor.content = *r.editorText;
        link.syncTick(editor);
        EXPECT_EQ(readFile(file), r.fileAfter);
        EXPECT_EQ(editor.content, r.editorAfter);
        EXPECT_EQ(editor.replacements, r.replacements);

        // This edit reaches the file only if the tick stored the text it left on both sides as the
        // new base.
        editor.content += "+";
        link.syncTick(editor);
        EXPECT_EQ(readFile(file), r.fileAfter + "+");
        EXPECT_EQ(editor.replacements, r.replacements);
    }
}

TEST_F(DocumentLinkTest, ASaveByAnotherProgramDuringTheTickIsNeverReverted) {
    const fs::path file = at("shared.txt");
    writeFile(file, "v1");
    ASSERT_EQ(open(file), "");
    editor.content = "mine";
    // The other program saves after the tick read the file, before it writes.
    editor.beforeRead = [&] { writeFile(file, "theirs"); };
    // The tick sees that only the editor changed, but the file changed after it was read, so it
    // must not write mine over theirs.
    link.syncTick(editor);
    EXPECT_EQ(readFile(file), "theirs");
    // Both changed: the file wins, as it does between ticks.
    link.syncTick(editor);
    EXPECT_EQ(editor.content, "theirs");
    EXPECT_EQ(readFile(file), "theirs");
}

// A tick that found both sides equal lets the next ones look only at the
// file's stamp, until the editor or the file changes. Writes that leave the
// size alone still change the file's times.
TEST_F(DocumentLinkTest, QuietTicksReadNothingUntilASideChanges) {
    using namespace std::chrono_literals;
    const fs::path file = at("quiet.txt");
    writeFile(file, "v1");
    ASSERT_EQ(open(file), "");
    // Counts the editor reads made over a number of ticks.
    const auto readsOfTicks = [&](int ticks) {
        const int before = editor.reads;
        while (ticks-- > 0) link.syncTick(editor);
        return editor.reads - before;
    };
    // Written just now: a second write in the same tick of the file clock
    // would leave its stamp alone, so every tick reads.
    EXPECT_EQ(readsOfTicks(3), 3);

    // Once the write is more than a second old, the first tick reads and finds both sides equal,
    // and the next two only check the stamp.
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(readsOfTicks(3), 1);

    writeFile(file, "v2");  // the same size
    link.syncTick(editor);
    EXPECT_EQ(editor.content, "v2");

    std::this_thread::sleep_for(1100ms);
    // After a quiet second one read settles the stamp again; the edit to v3 is then noticed
    // through the editor's revision, not through a read of its text.
    EXPECT_EQ(readsOfTicks(2), 1);
    editor.content = "v3";
    link.syncTick(editor);
    EXPECT_EQ(readFile(file), "v3");

    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(readsOfTicks(2), 1);
    // After unload, ticks neither read the editor nor write the file.
    link.unload();
    editor.content = "v4";
    EXPECT_EQ(readsOfTicks(2), 0);
    EXPECT_EQ(readFile(file), "v3");
}

TEST_F(DocumentLinkTest, ASourceThatCannotBeReadLeavesTheEditorAlone) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* note;
    };
    // Each row spoils the linked file after open and gives the note the source status must then
    // show.
    const Row rows[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }, "不见了"},
        {"a FIFO", [](const fs::path& f) { fs::remove(f); ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "无法读取"},
        {"a directory", [](const fs::path& f) { fs::remove(f); fs::create_directory(f); }, "无法读取"},
        {"binary", [](const fs::path& f) { writeFile(f, std::string("\x7F" "ELF\0\0", 6)); }, "空字节"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const fs::path file = at(std::string(r.name) + ".txt");
        writeFile(file, "kept");
        editor.content.clear();
        ASSERT_EQ(open(file), "");
        // Spoiled after linking, so the link still holds the path and its last base.
        r.spoil(file);
        editor.replacements = 0;
        editor.content = "kept and edited";
        // A FIFO must not hold the tick up waiting for a writer.
        const auto ticks = std::async(std::launch::async, [&] {
            link.syncTick(editor);
            link.syncTick(editor);
        });
        // Ten seconds bounds both ticks; a tick that blocked on the FIFO fails here instead of
        // hanging the suite.
        ASSERT_EQ(ticks.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        EXPECT_EQ(editor.content, "kept and edited");
        EXPECT_EQ(editor.replacements, 0);
        EXPECT_TRUE(contains(link.sourceStatus(), r.note)) << gbkToUtf8(link.sourceStatus());

        // Once the file is back, the sync goes on from where it was.
        fs::remove_all(file);
        writeFile(file, "kept");
        link.syncTick(editor);
        // The edit made while the file was unreadable goes out once the file is readable, and the
        // note leaves the status.
        EXPECT_EQ(readFile(file), "kept and edited");
        EXPECT_FALSE(contains(link.sourceStatus(), r.note));
    }
}

TEST_F(DocumentLinkTest, WhatIsNotADocumentIsRefusedAndNothingIsLinked) {
    fs::create_directory(at("folder.txt"));
    writeFile(at("binary.txt"), std::string("MZ\0\0", 4));
    writeFile(at("binary.html"), std::string("<p>\0</p>", 8));
    writeFile(at("data.txt"), "the program's own");
    // data.txt is registered as one of the program's own files, so opening it is refused.
    link.setProgramFiles({at("data.txt")});
    {
        std::ofstream big(at("big.txt"), std::ios::binary);
    }
    fs::resize_file(at("big.txt"), kMaxDocumentBytes + 1);  // sparse: nothing is written

    struct Row { const char* name; const char* reason; };
    const Row rows[] = {
        {"folder.txt", "文件夹"},   {"pipe.txt", "不是普通文件"}, {"pipe.html", "不是普通文件"},
        {"binary.txt", "空字节"},   {"binary.html", "空字节"},     {"big.txt", "64 MiB"},
        {"data.txt", "本程序自己的文件"},
    };
    editor.content = "the user's text";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Text message;
        // Pipe rows open through testing::runsWithoutWaitingOnFifo, whose result must be true.
        if (std::string_view(r.name).starts_with("pipe")) {
            EXPECT_TRUE(testing::runsWithoutWaitingOnFifo(at(r.name), [&] { message = open(at(r.name)); }));
        } else {
            message = open(at(r.name));
        }
        // Each refusal names the reason and the file, links nothing and leaves the editor's text
        // alone.
        EXPECT_TRUE(contains(message, r.reason)) << gbkToUtf8(message);
        EXPECT_TRUE(contains(message, r.name));
        EXPECT_TRUE(source.empty());
        EXPECT_TRUE(effect.empty());
        EXPECT_EQ(editor.content, "the user's text");
    }
    // Refused files keep their bytes and their size.
    EXPECT_EQ(readFile(at("binary.txt")), std::string("MZ\0\0", 4));
    EXPECT_EQ(fs::file_size(at("big.txt")), kMaxDocumentBytes + 1);
}

TEST_F(DocumentLinkTest, TheProgramsDataFilesAndPreviewPageAreNotDocuments) {
    // programFiles lists the data directory's own files, the preview page among them; an ordinary
    // file in the same directory still opens.
    link.setProgramFiles(programFiles(dir.path()));
    dir.writeTable("/czz.txt", {"颜色｜color"});
    dir.writeTable("/软件信息/html.txt", {"段落"});
    writeFile(previewPagePath(dir.path()), "<p>preview</p>");
    for (const fs::path& own : {dir.path() / "czz.txt", dir.path() / "软件信息" / "html.txt",
                                previewPagePath(dir.path()), dir.path() / "共同文本"}) {
        SCOPED_TRACE(own);
        EXPECT_TRUE(contains(open(own), "本程序自己的文件"));
    }
    EXPECT_EQ(open(dir.path() / "page.txt"), "");
}

TEST_F(DocumentLinkTest, TheSourceAndTheEffectCannotBeOneFile) {
    writeFile(at("page.txt"), "source");
    // page.html is a symbolic link to the linked source, so opening it as the effect is refused.
    fs::create_symlink(at("page.txt"), at("page.html"));
    ASSERT_EQ(open(at("page.txt")), "");
    EXPECT_TRUE(contains(open(at("page.html")), "同一个文件"));
    EXPECT_TRUE(effect.empty());
}

TEST_F(DocumentLinkTest, AFailedWriteKeepsTheFileAndTheBaseAndIsTriedAgain) {
    fs::create_directory(at("locked"));
    const fs::path file = at("locked") / "page.txt";
    writeFile(file, "v1");
    ASSERT_EQ(open(file), "");
    editor.content = "v2";
    {
        // While locked is in scope the directory cannot be written, so both ticks fail and keep
        // the old base; the editor is not reloaded from the unchanged file.
        testing::ReadOnlyDirectory locked(at("locked"));
        link.syncTick(editor);
        link.syncTick(editor);
        EXPECT_EQ(readFile(file), "v1");
        EXPECT_EQ(editor.content, "v2");  // not taken for a change of the file
        EXPECT_TRUE(contains(link.sourceStatus(), "无法写入"));
    }
    // Once the scope ends, the next tick retries the write and the status note clears.
    link.syncTick(editor);
    EXPECT_EQ(readFile(file), "v2");
    EXPECT_FALSE(contains(link.sourceStatus(), "无法写入"));
}

TEST_F(DocumentLinkTest, WritesGoThroughASymbolicLinkAndKeepTheMode) {
    fs::create_directory(at("real"));
    writeFile(at("real") / "page.txt", "v1");
    fs::permissions(at("real") / "page.txt", fs::perms(0640));
    // The link points at the real file; the write must replace the file's content, leave the link
    // in place and keep mode 0640.
    fs::create_symlink(at("real") / "page.txt", at("page.txt"));
    ASSERT_EQ(open(at("page.txt")), "");
    editor.content = "v2";
    link.syncTick(editor);
    EXPECT_TRUE(fs::is_symlink(at("page.txt")));
    EXPECT_EQ(readFile(at("real") / "page.txt"), "v2");
    EXPECT_EQ(fs::status(at("real") / "page.txt").permissions(), fs::perms(0640));
}

TEST_F(DocumentLinkTest, AUtf8SourceIsEditedAsTextAndWrittenBackAsUtf8) {
    const fs::path file = at("notes.txt");
    writeFile(file, "<p>\xE4\xB8\xAD\xE6\x96\x87</p>");  // <p>中文</p>
    ASSERT_EQ(open(file), "");
    EXPECT_EQ(editor.content, g("<p>中文</p>"));
    EXPECT_TRUE(contains(link.sourceStatus(), "UTF-8"));
    editor.content = g("<p>中文段落</p>");
    link.syncTick(editor);
    // The edited text is converted back and written as UTF-8 bytes.
    EXPECT_EQ(readFile(file), "<p>\xE4\xB8\xAD\xE6\x96\x87\xE6\xAE\xB5\xE8\x90\xBD</p>");
    link.syncTick(editor);
    EXPECT_EQ(editor.replacements, 1);  // only the load at open
}

// "\xC2\xA9" is one GBK character, and also valid UTF-8 (©). Written by the
// sync into a GBK document, it must not be read back as UTF-8.
TEST_F(DocumentLinkTest, AGbkDocumentStaysGbkWhenItsBytesLookLikeUtf8) {
    // The file is opened as GBK, as its status shows; the two bytes written afterwards must go out
    // raw and stay so over later ticks.
    const fs::path file = at("gbk.txt");
    writeFile(file, g("中"));
    ASSERT_EQ(open(file), "");
    EXPECT_TRUE(contains(link.sourceStatus(), "GBK"));
    editor.content = "\xC2\xA9";
    link.syncTick(editor);
    EXPECT_EQ(readFile(file), "\xC2\xA9");
    link.syncTick(editor);
    link.syncTick(editor);
    EXPECT_EQ(editor.content, "\xC2\xA9");
    EXPECT_EQ(readFile(file), "\xC2\xA9");
}

TEST_F(DocumentLinkTest, AnInputMethodCompositionIsWaitedOut) {
    const fs::path file = at("ime.txt");
    writeFile(file, "v1");
    ASSERT_EQ(open(file), "");
    editor.content = "v1 zhong";  // the pinyin still being composed
    editor.composing = true;
    // While composing, the tick neither writes the editor out nor loads the changed file in.
    link.syncTick(editor);
    EXPECT_EQ(readFile(file), "v1");
    writeFile(file, "from elsewhere");
    link.syncTick(editor);
    EXPECT_EQ(editor.content, "v1 zhong");
    editor.composing = false;
    editor.content = g("v1 中");
    link.syncTick(editor);  // both changed: the file wins, now that it is safe
    EXPECT_EQ(editor.content, "from elsewhere");
}

// Both files are linked; unload drops both links but leaves the editor's text.
TEST_F(DocumentLinkTest, UnloadingKeepsTheTextAndStopsTheSync) {
    writeFile(at("a.txt"), "v1");
    writeFile(at("a.html"), "<p>");
    ASSERT_EQ(open(at("a.txt")), "");
    ASSERT_EQ(open(at("a.html")), "");
    EXPECT_TRUE(link.anyLinked());
    link.unload();
    EXPECT_FALSE(link.anyLinked());
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(effect.empty());
    EXPECT_EQ(editor.content, "v1");
    editor.content = "v2";
    link.syncTick(editor);
    EXPECT_EQ(readFile(at("a.txt")), "v1");
    // With nothing linked, each status is just its label.
    EXPECT_EQ(link.sourceStatus(), g("源头文件："));
    EXPECT_EQ(link.effectStatus(), g("效果文件："));
}

TEST_F(DocumentLinkTest, TheKindFollowsTheLinkedEffectFile) {
    struct Step { const char* open; const char* kind; };
    // .css and .js set the kind whatever the letter case, .html gives wei, a .txt source leaves
    // the kind alone, and an upper-case .TXT counts as an effect file.
    const Step steps[] = {
        {"style.css", "css"},
        {"notes.txt", "css"},  // the style sheet is still the output
        {nullptr, "css"},      // unload: the kind stays
        {"notes.txt", "wei"},
        {"app.JS", "js"},
        {"theme.Css", "css"},
        {"notes.TXT", "wei"},  // not a source file: an effect file
        {"page.html", "wei"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.open ? s.open : "unload");
        if (s.open) {
            ASSERT_EQ(open(at(s.open)), "");
        } else {
            link.unload();
        }
        EXPECT_EQ(kind, s.kind);
    }
    // The last effect is page.html; the source is still the first notes.txt, since notes.TXT was
    // taken as an effect.
    EXPECT_EQ(effect, toPathText(at("page.html")));
    EXPECT_EQ(source, toPathText(at("notes.txt")));
}

TEST_F(DocumentLinkTest, TheStatusNamesTheLinksAndTheBackup) {
    writeFile(at("page.html"), "<p>hand-written</p>");
    editor.content = "typed";
    ASSERT_EQ(open(at("page.html")), "");
    link.syncTick(editor);
    const fs::path page = at("page.html");
    // The status shows only the last folder and the file name.
    const Text shortPage = toPathText(page.parent_path().filename() / page.filename());
    EXPECT_EQ(link.effectStatus(), g("效果文件：/") + shortPage);
    // A write through the writer makes a backup, which the next status names together with the
    // backup directory.
    ASSERT_TRUE(writer.write(page, "<p>English</p>").written);
    link.syncTick(editor);
    EXPECT_TRUE(contains(link.effectStatus(), "备份"));
    EXPECT_TRUE(contains(link.effectStatus(), backups.path().string()));
}

TEST(DocumentNames, ShortNameKeepsTheLastFolderAndTheName) {
    // An empty path stays empty, and a bare name is kept as it is.
    const std::pair<Text, Text> rows[] = {
        {"/home/me/site/index.txt", "/site/index.txt"},
        {"/index.txt", "/index.txt"},
        {"index.txt", "index.txt"},
        {"", ""},
        {g("/家/网站/页.txt"), g("/网站/页.txt")},
    };
    for (const auto& [path, expected] : rows) EXPECT_EQ(shortName(path), expected) << path;
}

TEST(DocumentNames, DroppedPathsAreSplitAtLineBreaks) {
    // Paths are split at CR LF; the last terminator is optional, and empty input gives no paths.
    EXPECT_EQ(splitDroppedPaths("/a/b.txt\r\n"), TextList{"/a/b.txt"});
    EXPECT_EQ(splitDroppedPaths("/a/b.txt\r\n/c/d e.html\r\n"), (TextList{"/a/b.txt", "/c/d e.html"}));
    EXPECT_EQ(splitDroppedPaths("/no/terminator.txt"), TextList{"/no/terminator.txt"});
    EXPECT_TRUE(splitDroppedPaths("").empty());
}

}  // namespace
}  // namespace lorvex
