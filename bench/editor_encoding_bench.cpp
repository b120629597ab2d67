// The editor's GBK/UTF-8 conversion with its offset map, on a 1 MiB mixed
// GBK/ASCII document: what one document change costs the facade, and one
// offset lookup; and the plain conversions the engine runs on every snapshot,
// on a page of the examples.
#include "example_page.h"
#include "text/editor_encoding.h"

#include <benchmark/benchmark.h>

namespace {

using lorvex::Text;

// Built once, on first call, so no timed loop pays for it; the two-line unit is appended until the
// text reaches 1 MiB, so it ends on a whole unit and can run past 1 MiB by less than one unit.
const Text& document() {
    static const Text text = [] {
        // 如果 (x > 1) { 弹出("你好"); } / 这是一段中文文字，没有英文。
        const Text line = "\xC8\xE7\xB9\xFB (x > 1) { \xB5\xAF\xB3\xF6(\"\xC4\xE3\xBA\xC3\"); }\r\n"
                          "\xD5\xE2\xCA\xC7\xD2\xBB\xB6\xCE\xD6\xD0\xCE\xC4\xCE\xC4\xD7\xD6\xA3\xAC\xC3\xBB"
                          "\xD3\xD0\xD3\xA2\xCE\xC4\xA1\xA3\r\n";
        Text t;
        while (t.size() < (1u << 20)) t += line;
        return t;
    }();
    return text;
}

void BM_DocumentFromGbk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::documentFromGbk(document()));
    // Throughput is counted in GBK input bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_DocumentFromGbk)->Unit(benchmark::kMillisecond);

void BM_DocumentFromUtf8(benchmark::State& state) {
    // The UTF-8 input is converted once, outside the timed loop; its byte count, used for
    // throughput, is larger than the GBK one because each Chinese character takes two bytes in GBK
    // and three in UTF-8.
    const std::string utf8 = lorvex::documentFromGbk(document()).utf8;
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::documentFromUtf8(utf8));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_DocumentFromUtf8)->Unit(benchmark::kMillisecond);

void BM_OffsetLookup(benchmark::State& state) {
    const lorvex::EditorDocument doc = lorvex::documentFromGbk(document());
    lorvex::Pos offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.map.toEditor(offset));
        // Each lookup steps 7919 bytes further and wraps at the document's length, so successive
        // lookups land far apart rather than on neighbouring offsets.
        offset = (offset + 7919) % static_cast<lorvex::Pos>(document().size());
    }
}
BENCHMARK(BM_OffsetLookup);

const Text& examplePage() {
    // Cached like document(), so both conversion benchmarks below share one page.
    static const Text page = lorvex::bench::examplePage(1u << 20);
    return page;
}

void BM_ExamplePageToUtf8(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::gbkToUtf8Exact(examplePage()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * examplePage().size()));
}
BENCHMARK(BM_ExamplePageToUtf8)->Unit(benchmark::kMillisecond);

void BM_ExamplePageToGbk(benchmark::State& state) {
    // The GBK-to-UTF-8 output of the same page, made once, is the input of the reverse conversion.
    const std::string utf8 = lorvex::gbkToUtf8Exact(examplePage());
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::utf8ToGbkExact(utf8));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}
BENCHMARK(BM_ExamplePageToGbk)->Unit(benchmark::kMillisecond);

}  // namespace
