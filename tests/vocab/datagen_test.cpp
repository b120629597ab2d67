// lorvex-datagen on masters of its own: a fault in a master stops the build
// with a message that names it, and nothing half-written is left behind.
#include "vocab/vocab_support.h"

#include "langdata/table_file.h"
#include "support/test_support.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace lorvex::testing {
namespace {

// exitCode stays -1 when the pipe cannot be opened or the process does not end with a normal exit.
struct DatagenRun {
    int exitCode = -1;
    std::string output;
};

DatagenRun datagen(const std::filesystem::path& masters, const std::filesystem::path& out) {
    // Each path is wrapped in single quotes for the shell, and stderr is merged into stdout so
    // that datagen's messages land in output.
    const std::string command =
        std::string(LORVEX_DATAGEN_PATH) + " '" + masters.string() + "' '" + out.string() + "' 2>&1";
    DatagenRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[1024];
        // Reads the combined output in chunks of up to 1024 bytes until fread returns 0.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, got);
        const int status = ::pclose(pipe);
        // pclose returns a wait status: a normal exit maps to its exit code, and any other ending
        // (such as a signal) maps to -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// A copy of the shipped masters with one file replaced.
void writeMasters(const ScratchDir& dir, const std::string& name, const std::string& content) {
    // All four shipped masters are copied first and the named one is overwritten below, so each
    // run differs from the shipped set in one file only.
    for (const char* master : {"html.txt", "css.txt", "js.txt", "entities.txt"})
        std::ofstream(dir.path() / master, std::ios::binary) << readSourceFile(std::string("data/") + master);
    std::ofstream(dir.path() / name, std::ios::binary) << content;
}

TEST(Datagen, WritesEveryDataFileFromTheShippedMasters) {
    ScratchDir masters, out;
    // Writing html.txt with its own shipped text leaves the masters identical to the shipped set.
    writeMasters(masters, "html.txt", readSourceFile("data/html.txt"));
    const DatagenRun run = datagen(masters.path(), out.path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::size_t files = 0;
    // Counts regular files at any depth under out; directories do not add to the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 17u);
}

TEST(Datagen, RejectsFaultyMastersWithAMessage) {
    // Each case gives the master to replace, its faulty content, and a piece of text that
    // datagen's output must contain.
    const struct {
        const char* file;
        std::string content;
        const char* message;
    } cases[] = {
        {"html.txt", "!kind el | none | - | 1 | x | {}\nel | p | 段落\nel | div | 段落\n", "share a Chinese word"},
        {"html.txt", "!kind el | none | - | 1 | x | {}\nel | p | 段落\nel | p | 文段\n", "has two Chinese words"},
        {"css.txt", "!kind prop | none | - | 1 | x | {}\nvalue | red | 红色\n", "css.txt:2: unknown kind"},
        {"entities.txt", "!kind ent | sideways | - | 0 | x | {}\n", "unknown spacing"},
        {"js.txt", "!kind kw | after | B | 1 | x | {}\n== 关键字\nkw | if | 如果\n", "js.txt manual has 2 items"},
        {"html.txt", "!kind el | none | - | 1 | x | {}\nel | p | 段落\n~ el | div | 区块\n", "names no word 'div'"},
        {"html.txt", "!kind el | none | - | 1 | x | {}\nel | p | 段落\nel | div | 区块\n~ el | p | 区块\n",
         "share a Chinese word"},
    };
    // Each case gets fresh scratch directories, so output from one case cannot make a later
    // emptiness check fail.
    for (const auto& c : cases) {
        ScratchDir masters, out;
        writeMasters(masters, c.file, c.content);
        const DatagenRun run = datagen(masters.path(), out.path());
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // An empty output directory after the failure shows that nothing was written before the
        // fault was found.
        EXPECT_TRUE(std::filesystem::is_empty(out.path())) << c.message;
    }
}

// Reads a generated file by its data name under out and converts it from GBK to UTF-8, so it can
// be compared with the UTF-8 literals below.
std::string generatedFile(const ScratchDir& out, TextView name) {
    std::ifstream in(dataFilePath(out.path(), name), std::ios::binary);
    return gbkToUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// A synonym is read on the way to English and listed in the manual, but F2
// writes the main word.
TEST(Datagen, SynonymsAreReadButNotWritten) {
    ScratchDir masters, out;
    // One main word 段落 for p with the hint text 文字段落, plus two synonym lines marked with ~.
    writeMasters(masters, "html.txt",
                 "!kind el | none | - | 1 | 元素 | {}\n== 分类\nel | p | 段落 | 文字段落\n~ el | p | 文段\n~ el | p | 段\n");
    const DatagenRun run = datagen(masters.path(), out.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The dictionary holds only the main word, written with a fullwidth bar and a CRLF line end.
    EXPECT_EQ(generatedFile(out, gbk::kHtmlDictionaryFile), "p｜段落\r\n");
    // The term file maps the main word and both synonyms back to p, in the order of the master.
    EXPECT_EQ(generatedFile(out, gbk::kHtmlTermFile), "段落｜p\r\n文段｜p\r\n段｜p\r\n");
    // The hint file follows the hint text with the synonyms, joined by the ideographic comma.
    EXPECT_NE(generatedFile(out, gbk::kHintFile).find("文字段落\r\n也可写作：文段、段"), std::string::npos);
}

TEST(Datagen, MissingMastersAreReported) {
    ScratchDir out;
    // A masters directory that does not exist must end with exit code 1 and a "cannot be read"
    // message.
    const DatagenRun missing = datagen(out.path() / "nothing-here", out.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace lorvex::testing
