// The highlighting pass on a 1 MiB page made of the shipped examples, with
// the shipped keyword lists: what a tick costs after a keystroke, after a
// caret move, and what the find box's marking of every occurrence costs.
// The editor here is the plain one of the tests, so the figures are the
// pass's own, without the control's conversion to GBK.
#include "example_page.h"

#include "editor/fake_editor.h"
#include "editor/highlighter.h"
#include "langdata/manual_files.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lorvex;

// The examples, in GBK with CR LF, repeated to 1 MiB.
const Text& page() {
    static const Text text = bench::examplePage(1u << 20);
    return text;
}

const std::vector<KeywordEntry>& keywords(TextView file) {
    static std::map<Text, std::vector<KeywordEntry>> lists;
    auto& list = lists[Text(file)];
    if (list.empty()) list = loadKeywordList(LORVEX_DATA_DIR, file);
    return list;
}

struct Setup {
    Highlighter highlighter{keywords(gbk::kHtmlKeywordFile), keywords(gbk::kCssKeywordFile),
                            keywords(gbk::kJsKeywordFile)};
    testing::FakeEditor editor;
    explicit Setup(int language) {
        highlighter.setLanguage(language);
        editor.setText(page());
        editor.goToPosition(len(page()) / 2);
        highlighter.tick(editor, false, "");
    }
};

void BM_LanguageStyles(benchmark::State& state) {
    const KeywordSet set(keywords(state.range(0) == 0 ? gbk::kHtmlKeywordFile : gbk::kJsKeywordFile));
    for (auto _ : state) benchmark::DoNotOptimize(languageStyles(page(), static_cast<int>(state.range(0)), set));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_LanguageStyles)->Arg(kLanguageHtml)->Arg(kLanguageJs)->Unit(benchmark::kMillisecond);

// A character typed in the middle of the page, then the tick.
void BM_TickAfterKeystroke(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    Pos at = len(page()) / 2;
    for (auto _ : state) {
        s.editor.insertText(at++, "x");
        s.highlighter.tick(s.editor, false, "");
    }
}
BENCHMARK(BM_TickAfterKeystroke)->Arg(kLanguageHtml)->Arg(kLanguageJs)->Unit(benchmark::kMillisecond);

// The caret moved by a line, then the tick: brackets only.
void BM_TickAfterCaretMove(benchmark::State& state) {
    Setup s(kLanguageJs);
    Pos at = len(page()) / 2;
    for (auto _ : state) {
        at = (at + 80) % len(page());
        s.editor.goToPosition(at);
        s.highlighter.tick(s.editor, false, "");
    }
}
BENCHMARK(BM_TickAfterCaretMove)->Unit(benchmark::kMicrosecond);

// Every occurrence of a search word in the page.
void BM_FindAllOccurrences(benchmark::State& state) {
    const Text word = utf8ToGbk("函数");
    for (auto _ : state) benchmark::DoNotOptimize(successiveOccurrences(page(), word));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_FindAllOccurrences)->Unit(benchmark::kMillisecond);

}  // namespace
