// Both translators, with the fuzz targets' small vocabulary, on a generated
// page of many tags, a style block and script elements: the work of one F2
// and of one background engine run.
#include "fuzz_vocabulary.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"

#include <benchmark/benchmark.h>

namespace lorvex {
namespace {

Text chinesePage(int sections) {
    std::string page = "《style》段落 {颜色：红；}《。style》\n";
    for (int i = 0; i < sections; ++i)
        page += "《段落 样式=\"颜色：红；\"》文字 a > b《。段落》《链接 地址=\"x.htm\"》去《。链接》\n"
                "《客户脚本》var n = 1; 若 n > 0 则 弹出(\"x\"); 结束《。客户脚本》\n";
    return utf8ToGbk(page);
}

void webPageToEnglish(benchmark::State& state) {
    const PreparedVocabulary vocabulary(fuzz::fuzzVocabulary());
    const Text page = chinesePage(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(translateDocument(page, DocumentKind::WebPage, vocabulary));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(webPageToEnglish)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void webPageToChinese(benchmark::State& state) {
    const PreparedVocabulary vocabulary(fuzz::fuzzVocabulary());
    const Text page =
        translateDocument(chinesePage(static_cast<int>(state.range(0))), DocumentKind::WebPage, vocabulary).english;
    for (auto _ : state) benchmark::DoNotOptimize(translateToChinese(page, vocabulary));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(webPageToChinese)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lorvex
