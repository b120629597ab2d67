// Runs the built lorvex-cli as a user would.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

// Reads the whole file as raw bytes.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wraps text in single quotes so the shell passes a path with spaces or non-ASCII characters as
// one word.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

struct CliRun {
    // The exit status, or -1 when the process did not exit normally.
    int exitCode;
    std::string out;
    std::string err;
};

class LorvexCli : public ::testing::Test {
protected:
    // Each filled table holds the one pair a later test translates, such as the pair in h反.txt
    // that to-chinese uses.
    void SetUp() override {
        data.writeTable("/JS模板a.txt", {"弹出｜alert"});
        data.writeTable("/htzz.txt", {"段落｜p"});
        data.writeTable("/czz.txt", {"颜色｜color"});
        data.writeTable("/软件信息/h反.txt", {"p｜段落"});
        // Present but empty: a table may hold nothing.
        for (const char* name : {"/实体对应.txt", "/JS模板b.txt", "/JS模板c.txt", "/软件信息/c反.txt", "/软件信息/j反.txt"})
            data.writeTable(name, {});
    }

    // Runs lorvex-cli with the arguments (a shell command line) and stdin.
    CliRun run(const std::string& arguments, const std::string& input = "") const {
        // Input always goes through a file in the work directory, overwritten on each run, so
        // standard input is a regular file rather than a pipe.
        const auto in = work.path() / "stdin";
        std::ofstream(in, std::ios::binary) << input;
        return runReading(arguments, in);
    }
    // Runs lorvex-cli with standard input opened on a path.
    CliRun runReading(const std::string& arguments, const std::filesystem::path& in) const {
        const auto out = work.path() / "stdout", err = work.path() / "stderr";
        // The shell runs the command with stdout and stderr redirected to files in the work
        // directory, which are read back once it exits.
        const std::string command = quoted(LORVEX_CLI_PATH) + " " + arguments + " <" + quoted(in.string()) + " >" +
                                    quoted(out.string()) + " 2>" + quoted(err.string());
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    }
    std::string dataOption() const { return "--data " + quoted(data.path().string()); }
    std::string file(const char* name) const { return (work.path() / name).string(); }

    // data holds the tables; work holds the redirected streams and the files the tests read or
    // write.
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
    // The js kind translates with the JS templates, so the pair from JS模板a.txt turns the input
    // into alert(1).
    EXPECT_EQ(run("to-english --kind js " + dataOption(), g("弹出(1)")).out, "alert(1)");
    EXPECT_EQ(run("to-chinese " + dataOption(), "<p>x</p>").out, g("<段落>x</段落>"));
}

TEST_F(LorvexCli, ReadsAndWritesFilesInUtf8) {
    const std::string input = file("page.txt"), output = file("page.html");
    // Written as raw UTF-8 bytes to match --encoding utf-8; the input file must come out of the
    // run unchanged.
    std::ofstream(input, std::ios::binary) << "<段落>x</段落><script>弹出‖︴()</script>";
    const CliRun result = run("to-english --encoding utf-8 --caret " + dataOption() + " " + quoted(input) + " -o " +
                              quoted(output));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(output), "<p>x</p><script>alert()</script>");
    // With --caret, standard error carries exactly one number line and nothing else.
    EXPECT_EQ(result.err, "21\n");
    EXPECT_EQ(readFile(input), "<段落>x</段落><script>弹出‖︴()</script>");
}

TEST_F(LorvexCli, ErrorsAreOneLineWithExitCode2) {
    const std::string input = file("in.txt");
    std::ofstream(input) << "x";
    // Each case is a usage or file error: no command, an unknown command or option, a missing or
    // bad option value, --caret with to-chinese, two inputs, inputs that cannot be read, and
    // outputs that cannot be written, including the input itself.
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
        "to-english " + quoted(input) + " -o " + quoted(work.path().string()),
    };
    for (const std::string& arguments : cases) {
        // The data option goes right after the command, so a case's own one wins.
        const std::size_t command = std::min(arguments.find(' '), arguments.size());
        // The empty case runs with no arguments at all, not even the data option.
        const CliRun result = run(arguments.empty() ? ""
                                                    : arguments.substr(0, command) + " " + dataOption() +
                                                          arguments.substr(command));
        EXPECT_EQ(result.exitCode, 2) << arguments;
        // rfind at position 0 can only match a prefix, so this checks that the message starts with
        // the tool's name.
        EXPECT_EQ(result.err.rfind("lorvex-cli: ", 0), 0u) << arguments << ": " << result.err;
        // Exactly one newline keeps each error on a single line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << arguments;
    }
    // Writing the output over the input is refused without touching the input.
    EXPECT_EQ(readFile(input), "x");
}

TEST_F(LorvexCli, ReadErrorsAreErrorsNotEmptyInput) {
    const std::string cases[][2] = {
        // A regular file whose reading fails: memory at address 0 is not mapped.
        {"to-english /proc/self/mem", "lorvex-cli: cannot read '/proc/self/mem': Input/output error\n"},
        {"to-english " + quoted(data.path().string()), "it is a directory"},
        {"to-english " + quoted(file("absent.txt")), "No such file or directory"},
    };
    for (const auto& [arguments, message] : cases) {
        // The first 11 characters are "to-english ", so the data option goes after the command and
        // before the rest: "to-english --data '…' /proc/self/mem".
        const CliRun result = run(arguments.substr(0, 11) + dataOption() + " " + arguments.substr(11));
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.err.find(message), std::string::npos) << arguments << ": " << result.err;
        // A failed read writes nothing to standard output, rather than translating an empty text.
        EXPECT_EQ(result.out, "") << arguments;
    }
    // Standard input is redirected from a directory: the read fails and must be reported.
    const CliRun fromDirectory = runReading("to-english " + dataOption(), work.path());
    EXPECT_EQ(fromDirectory.exitCode, 2);
    EXPECT_EQ(fromDirectory.err, "lorvex-cli: cannot read standard input: Is a directory\n");
}

TEST_F(LorvexCli, ReadsAPipeNamedAsItsInput) {
    const std::filesystem::path fifo = work.path() / "pipe.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer waits for the reader without blocking, so it gives up
    // instead of hanging when lorvex-cli never opens the pipe.
    std::thread writer([&] {
        const Text script = g("弹出(1)");
        for (int tries = 0; tries < 1000; ++tries) {
            // A non-blocking open for writing fails while no reader has the FIFO open, so the loop
            // retries every 10 ms, about ten seconds in all.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                EXPECT_EQ(::write(fd, script.data(), script.size()), static_cast<ssize_t>(script.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const CliRun result = run("to-english --kind js " + dataOption() + " " + quoted(fifo.string()));
    // Joined after the run returns; if the tool never opened the pipe, the writer stops on its own
    // after its tries.
    writer.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "alert(1)");
}

// The tables a translation needs are named when absent; tables it does not
// need may be absent.
TEST_F(LorvexCli, MissingTablesAreNamedInOneLine) {
    struct Case {
        std::string command;
        std::vector<std::string> named;
        std::vector<std::string> notNamed;
    };
    // named lists the table names that must appear in the one-line error; notNamed lists fragments
    // that must not, so tables the kind does not need are left out (the css kind names neither
    // htzz nor JS模板).
    const Case cases[] = {
        {"to-english", {"实体对应.txt", "czz.txt", "htzz.txt", "JS模板a.txt", "JS模板b.txt", "JS模板c.txt"}, {"反"}},
        {"to-english --kind css", {"实体对应.txt", "czz.txt"}, {"htzz", "JS模板"}},
        {"to-english --kind js", {"实体对应.txt", "JS模板a.txt", "JS模板b.txt", "JS模板c.txt"}, {"czz", "htzz"}},
        {"to-chinese", {"软件信息/h反.txt", "软件信息/c反.txt", "软件信息/j反.txt"}, {"实体对应", "czz", "JS模板"}},
    };
    const ScratchDir empty;
    for (const Case& c : cases) {
        // The data directory is empty, so every table the command needs is missing, whatever the
        // input.
        const CliRun result = run(c.command + " --data " + quoted(empty.path().string()), "<p>x</p>");
        EXPECT_EQ(result.exitCode, 2) << c.command;
        EXPECT_EQ(result.out, "") << c.command;
        EXPECT_EQ(result.err.rfind("lorvex-cli: data directory '" + empty.path().string() + "' lacks ", 0), 0u)
            << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        for (const std::string& name : c.named) EXPECT_NE(result.err.find(name), std::string::npos) << name;
        for (const std::string& name : c.notNamed) EXPECT_EQ(result.err.find(name), std::string::npos) << name;
    }
}

TEST_F(LorvexCli, ANeededTableThatIsNoReadableFileIsAnError) {
    const std::filesystem::path table = dataFilePath(data.path(), "/czz.txt");
    const std::string tableText = table.string();
    const std::string notRegular = "lorvex-cli: data directory '" + data.path().string() + "' lacks czz.txt (not a regular file)\n";
    // Each case makes czz.txt unusable in a different way: absent, a directory, a FIFO, or a
    // symbolic link to /proc/self/mem, which opens but fails to read.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { std::filesystem::remove(table); },
         "lorvex-cli: data directory '" + data.path().string() + "' lacks czz.txt\n"},
        {[&] { std::filesystem::create_directory(table); }, notRegular},
        {[&] { ::mkfifo(table.c_str(), 0600); }, notRegular},
        {[&] { std::filesystem::create_symlink("/proc/self/mem", table); },
         "lorvex-cli: cannot read data file '" + tableText + "': Input/output error\n"},
    };
    for (const auto& [makeTable, message] : cases) {
        // Clears whatever the previous case left at the path, which may be a directory, a FIFO or
        // a link.
        std::filesystem::remove_all(table);
        makeTable();
        // The css kind needs czz.txt, so each broken table must stop the run.
        const CliRun result = run("to-english --kind css " + dataOption(), g("颜色:red"));
        EXPECT_EQ(result.exitCode, 2) << message;
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "");
    }
    std::filesystem::remove_all(table);
    // With the table written back, the same run works, which shows that the errors above came from
    // the table.
    data.writeTable("/czz.txt", {"颜色｜color"});
    EXPECT_EQ(run("to-english --kind css " + dataOption(), g("颜色:red")).out, "color:red");
}

}  // namespace
}  // namespace lorvex
