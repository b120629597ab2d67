// Both translators on a generated page of many tags, a style block and
// script elements: the work of one F2 and of one background engine run.
#include "langdata/command_tables.h"
#include "langdata/dictionaries.h"
#include "text/encoding.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"

#include <benchmark/benchmark.h>

namespace lorvex {
namespace {

TextList gbkList(std::initializer_list<const char*> utf8) {
    TextList list;
    for (const char* text : utf8) list.push_back(utf8ToGbk(text));
    return list;
}

LanguageData vocabulary() {
    LanguageData data;
    data.htmlTermKeys = gbkList({"客户脚本", "段落", "按钮", "点击", "风格"});
    data.htmlTermValues = gbkList({"script", "p", "button", "onclick", "style"});
    data.cssTermKeys = gbkList({"颜色", "字号", "段落", "蓝"});
    data.cssTermValues = gbkList({"color", "font-size", "p", "blue"});
    data.commandTableA = buildCommandTable(utf8ToGbk("如果．．．那么．．．结束｜if (.1.) {.2.}\r\n弹出｜alert\r\n变量｜var\r\n"), false);
    for (const auto& [english, chinese] : {std::pair{"p", "段落"}, {"button", "按钮"}, {"onclick", "点击"},
                                           {"script", "客户脚本"}, {"color", "颜色"}, {"alert", "弹出"}}) {
        const DictionaryEntry entry{utf8ToGbk(std::string("△") + chinese + "△"), wrapLetterRuns(english)};
        data.htmlToChinese.push_back(entry);
        data.cssToChinese.push_back(entry);
        data.jsToChinese.push_back(entry);
    }
    return data;
}

Text chinesePage(int sections) {
    std::string page = "《风格》段落 {颜色：蓝；字号：20px；}《。风格》\n";
    for (int i = 0; i < sections; ++i)
        page += "《段落 样式=\"颜色：蓝；\"》文字 a > b《。段落》《按钮 点击=\"f()\"》按《。按钮》\n"
                "《客户脚本》变量 n = 1; 如果 n > 0 那么 弹出(\"x\"); 结束《。客户脚本》\n";
    return utf8ToGbk(page);
}

void webPageToEnglish(benchmark::State& state) {
    const LanguageData data = vocabulary();
    const Text page = chinesePage(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(translateDocument(page, DocumentKind::WebPage, data));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(webPageToEnglish)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void webPageToChinese(benchmark::State& state) {
    const LanguageData data = vocabulary();
    const Text page = translateDocument(chinesePage(static_cast<int>(state.range(0))), DocumentKind::WebPage, data).english;
    for (auto _ : state) benchmark::DoNotOptimize(translateToChinese(page, data));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(webPageToChinese)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lorvex
