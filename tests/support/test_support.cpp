/*
 * Provides shared test fixtures: a language data set loaded once, and per-object temporary
 * directories that take GBK-named files. It also has a check that work does not block on a FIFO.
 */
#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace lorvex::testing {

const LanguageData& shippedLanguageData() {
    // The lambda runs only on the first call; later calls return the same object.
    static const LanguageData data = [] {
        LanguageData loaded;
        loadLanguageData(loaded, executableDirectory());
        return loaded;
    }();
    return data;
}

ScratchDir::ScratchDir() {
    // The process id and a per-process counter keep names distinct between objects and between
    // concurrent test processes. For example, the second directory made in process 4321 is
    // lorvex-test-4321-1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lorvex-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left by an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Uses the error_code overload so a failed removal cannot throw from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(TextView relativeName, TextView bytes) const {
    const std::filesystem::path file = dataFilePath(path_, relativeName);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ScratchDir::writeTable(std::string_view utf8Name, std::initializer_list<std::string_view> utf8Lines) const {
    Text content;
    // Every line gets CR LF, the last included.
    for (std::string_view line : utf8Lines) content += g(line) + "\r\n";
    write(g(utf8Name), content);
}

void ScratchDir::installFixture() const {
    const std::filesystem::path fixture = std::filesystem::path(LORVEX_TEST_DATA_DIR) / "langdata" / "fixture";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The leading "/" matches the form of relative names that write expects, such as
        // "/软件信息/h反.txt".
        std::string name = "/";
        name += std::filesystem::relative(entry.path(), fixture).generic_string();
        write(g(name), replace(g(utf8), "\n", "\r\n"));
    }
}

bool runsWithoutWaitingOnFifo(const std::filesystem::path& fifo, const std::function<void()>& work) {
    // Fails when anything already exists at the path.
    if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("cannot make FIFO " + fifo.string());
    std::future<void> running = std::async(std::launch::async, work);
    if (running.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        // get rethrows any exception that work threw.
        running.get();
        return true;
    }
    // Opening a writer releases work blocked opening the FIFO for reading. The wait then lets that
    // thread end before the future is destroyed.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    running.wait();
    return false;
}

}  // namespace lorvex::testing
