// The command search on the shipped vocabulary, one keystroke at a time, on
// the tab that searches every list: the candidates gathered once, then each
// search ranks all of them and builds the result lines the list shows.
#include "langdata/language_data.h"
#include "manual/command_search.h"
#include "manual/silent_screen.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lorvex;

const LanguageData& shipped() {
    static const LanguageData data = [] {
        LanguageData loaded;
        loadLanguageData(loaded, executableDirectory());
        return loaded;
    }();
    return data;
}

struct CountingScreen : CommandSearchScreen {
    std::size_t lines = 0;
    void showResults(const TextList& shown) override { lines = shown.size(); }
    void setSearchText(TextView) override {}
    void setClipboardText(TextView) override {}
};

void gatherCandidates(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gatherCommandCandidates(shipped()));
    state.counters["candidates"] = static_cast<double>(gatherCommandCandidates(shipped()).size());
}

// One search as a keystroke runs it (the candidates were gathered by an
// earlier one).
void keystroke(benchmark::State& state, const char* text) {
    testing::SilentManualScreen manualScreen;
    const ManualTree manual(shipped(), manualScreen);
    CountingScreen screen;
    CommandSearch search(shipped(), manual, screen);
    search.searchCommands("warm-up");
    if (gatherCommandCandidates(shipped()).empty()) state.SkipWithError("no vocabulary beside the benchmark");
    for (auto _ : state) search.searchCommands(text);
    state.counters["results"] = static_cast<double>(screen.lines);
}

}  // namespace

BENCHMARK(gatherCandidates)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, e, "e")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, co, "co")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, color, "color")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, none, "qqqq")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(keystroke, chinese, "\xCA\xFD\xD7\xE9")->Unit(benchmark::kMicrosecond);  // 数组
