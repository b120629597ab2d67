// The result list filled with the lines of a one-letter search over the
// shipped vocabulary, on Qt's offscreen platform: what the widget adds to a
// keystroke after the search itself.
#include "langdata/language_data.h"
#include "manual/command_search.h"
#include "platform/manual_widgets.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace lorvex;

TextList oneLetterResults() {
    LanguageData data;
    loadLanguageData(data, executableDirectory());
    const std::vector<CommandCandidate> candidates = gatherCommandCandidates(data);
    TextList lines;
    for (std::size_t i : rankCommands(candidates, "e", 1)) lines.push_back(resultLine(candidates[i]));
    return lines;
}

void showResults(benchmark::State& state) {
    const TextList lines = oneLetterResults();
    if (lines.empty()) state.SkipWithError("no vocabulary beside the benchmark");
    QTreeWidget tree;
    QGroupBox group;
    QPlainTextEdit hintPane;
    QLineEdit searchBox;
    QListWidget resultList;
    ManualWidgets widgets({&tree, &group, &hintPane, &searchBox, &resultList});
    resultList.show();
    for (auto _ : state) {
        widgets.showResults(lines);
        QApplication::processEvents();  // the list lays out and paints its new rows
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(showResults)->Unit(benchmark::kMicrosecond);

}  // namespace
