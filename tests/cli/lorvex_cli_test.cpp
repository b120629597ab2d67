// Runs the built lorvex-cli as a user would.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

class LorvexCli : public ::testing::Test {
protected:
    void SetUp() override {
        data.writeTable("/JS模板a.txt", {"弹出｜alert"});
        data.writeTable("/htzz.txt", {"段落｜p"});
        data.writeTable("/czz.txt", {"颜色｜color"});
        data.writeTable("/软件信息/h反.txt", {"p｜段落"});
    }

    // Runs lorvex-cli with the arguments (a shell command line) and stdin.
    CliRun run(const std::string& arguments, const std::string& input = "") const {
        const auto in = work.path() / "stdin", out = work.path() / "stdout", err = work.path() / "stderr";
        std::ofstream(in, std::ios::binary) << input;
        const std::string command = quoted(LORVEX_CLI_PATH) + " " + arguments + " <" + quoted(in.string()) + " >" +
                                    quoted(out.string()) + " 2>" + quoted(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }
    std::string dataOption() const { return "--data " + quoted(data.path().string()); }
    std::string file(const char* name) const { return (work.path() / name).string(); }

    ScratchDir data, work;
};

TEST_F(LorvexCli, HelpShowsUsageAndAnExample) {
    const CliRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("lorvex-cli to-english"), std::string::npos);
    EXPECT_NE(help.out.find("Example"), std::string::npos);
}

TEST_F(LorvexCli, TranslatesGbkFromStandardInput) {
    const CliRun result = run("to-english " + dataOption(), g("<段落>弹出</段落>"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, g("<p>弹出</p>"));  // no script: page text stays
    EXPECT_EQ(run("to-english --kind js " + dataOption(), g("弹出(1)")).out, "alert(1)");
    EXPECT_EQ(run("to-chinese " + dataOption(), "<p>x</p>").out, g("<段落>x</段落>"));
}

TEST_F(LorvexCli, ReadsAndWritesFilesInUtf8) {
    const std::string input = file("page.txt"), output = file("page.html");
    std::ofstream(input, std::ios::binary) << "<段落>x</段落><script>弹出‖︴()</script>";
    const CliRun result = run("to-english --encoding utf-8 --caret " + dataOption() + " " + quoted(input) + " -o " +
                              quoted(output));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(output), "<p>x</p><script>alert()</script>");
    EXPECT_EQ(result.err, "21\n");
    EXPECT_EQ(readFile(input), "<段落>x</段落><script>弹出‖︴()</script>");
}

TEST_F(LorvexCli, ErrorsAreOneLineWithExitCode2) {
    const std::string input = file("in.txt");
    std::ofstream(input) << "x";
    const std::string cases[] = {
        "",
        "translate",
        "to-english --kind html",
        "to-english --bogus",
        "to-english --data",
        "to-english --encoding latin1",
        "to-chinese --caret",
        "to-english a.txt b.txt",
        "to-english " + quoted(file("missing.txt")),
        "to-english " + quoted(work.path().string()),
        "to-english --data " + quoted(file("nowhere")),
        "to-english " + quoted(input) + " -o " + quoted(file("no/such/dir/out.html")),
        "to-english " + quoted(input) + " -o " + quoted(input),
    };
    for (const std::string& arguments : cases) {
        // The data option goes right after the command, so a case's own one wins.
        const std::size_t command = std::min(arguments.find(' '), arguments.size());
        const CliRun result = run(arguments.empty() ? ""
                                                    : arguments.substr(0, command) + " " + dataOption() +
                                                          arguments.substr(command));
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.err.rfind("lorvex-cli: ", 0), 0u) << arguments << ": " << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << arguments;
    }
    EXPECT_EQ(readFile(input), "x");
}

}  // namespace
}  // namespace lorvex
