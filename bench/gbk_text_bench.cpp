// find and replace on a 1 MiB mixed GBK/ASCII text, beside memmem and memcpy
// on the same bytes. The sought text does not occur, so each is one full scan.
// Also the full- and half-width conversions that run over whole documents.
#include "text/gbk_text.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using lorvex::Text;

// Chinese words between ASCII code, the mix of a Chinese-keyword document.
Text mixedText(std::size_t size) {
    const Text line = "\xC8\xE7\xB9\xFB (x > 1) { \xB5\xAF\xB3\xF6(\"\xC4\xE3\xBA\xC3\"); }\r\n"
                      "\xD5\xE2\xCA\xC7\xD2\xBB\xB6\xCE\xD6\xD0\xCE\xC4\xCE\xC4\xD7\xD6\xA3\xAC\xC3\xBB"
                      "\xD3\xD0\xD3\xA2\xCE\xC4\xA1\xA3\r\n";
    Text text;
    while (text.size() < size) text += line;
    text.resize(size - size % 2);
    return text;
}

const Text& document() {
    static const Text text = mixedText(1 << 20);
    return text;
}

// Absent from the document: a marker character and a few ASCII bytes.
const Text kAbsent = "\xA1\xEF" "zq";

void BM_Find(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::find(document(), kAbsent));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

void BM_Memmem(benchmark::State& state) {
    const Text& text = document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), kAbsent.data(), kAbsent.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Replace(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::replace(document(), kAbsent, "x"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

void BM_MemmemAndCopy(benchmark::State& state) {
    const Text& text = document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), kAbsent.data(), kAbsent.size()));
        Text copy(text.size(), '\0');
        std::memcpy(copy.data(), text.data(), text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A sought text whose first byte is everywhere in the document: every
// candidate must be checked for a character boundary.
void BM_FindCommonFirstByte(benchmark::State& state) {
    const Text sought = "\xCE\xC4\xA1\xEF";  // 文★
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::find(document(), sought));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

void BM_ToFullWidth(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::toFullWidth(document()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}

void BM_ToHalfWidth(benchmark::State& state) {
    static const Text full = lorvex::toFullWidth(document());
    for (auto _ : state) benchmark::DoNotOptimize(lorvex::toHalfWidth(full));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * full.size()));
}

BENCHMARK(BM_Find);
BENCHMARK(BM_Memmem);
BENCHMARK(BM_Replace);
BENCHMARK(BM_MemmemAndCopy);
BENCHMARK(BM_FindCommonFirstByte);
BENCHMARK(BM_ToFullWidth);
BENCHMARK(BM_ToHalfWidth);

}  // namespace
