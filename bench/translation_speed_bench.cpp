// Translation speed on the example documents once and repeated to 64 KiB,
// 1 MiB and 8 MiB, with the shipped vocabulary: preparing it, F2 (English to Chinese)
// and the background engine's document pipeline for "wei", "js" and "css";
// one memchr pass over the same buffer as the baseline, the straightforward
// translators on the smaller sizes for the ratio, and adversarial texts for
// the Chinese-to-English core (a script of thousands of different comments
// among them). The real-world corpus, pages, scripts and style sheets from
// public packages, goes both ways at 1, 2, 4 and 8 MiB.
#include "langdata/language_data.h"
#include "support/real_corpus.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"
#include "translate/document_pipeline.h"
#include "translate/markers.h"
#include "translate/reference/reference.h"
#include "translate/to_chinese.h"
#include "translate/to_english.h"
#include "translate/translation_memory.h"
#include "translate/working_memory.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace lorvex {
namespace {

const LanguageData& shipped() {
    static const LanguageData data = [] {
        keepWorkingMemory();  // as the editor and the command-line tool do
        LanguageData loaded;
        loadLanguageData(loaded, executableDirectory());
        return loaded;
    }();
    return data;
}

// The shipped vocabulary prepared once, as the editor and the command-line
// tool prepare it after loading.
const PreparedVocabulary& prepared() {
    static const PreparedVocabulary vocabulary(shipped());
    return vocabulary;
}

Text example(const std::string& name) {
    std::ifstream in(std::string(LORVEX_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return utf8ToGbk(bytes.str());
}

Text repeatedTo(TextView unit, std::int64_t size) {
    Text text;
    text.reserve(static_cast<std::size_t>(size) + unit.size());
    while (len(text) < size) text += unit;
    return text;
}

// The Chinese-keyword examples of one kind of document, one after another.
Text chineseExamples(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Script: return example("脚本.txt");
    case DocumentKind::StyleSheet: return example("样式表.txt");
    case DocumentKind::WebPage: break;
    }
    return example("网站首页.txt") + example("表单验证.txt") + example("画布动画.txt");
}

// The English forms of the examples, as F2 meets them.
Text englishExamples() {
    Text english;
    for (const DocumentKind kind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet})
        english += translateDocument(chineseExamples(kind), kind, prepared()).english;
    return english;
}

const Text& document(const std::string& what, std::int64_t size) {
    static std::map<std::pair<std::string, std::int64_t>, Text> cache;
    Text& text = cache[{what, size}];
    if (!text.empty()) return text;
    if (what == "english") text = repeatedTo(englishExamples(), size);
    else if (what == "wei") text = repeatedTo(chineseExamples(DocumentKind::WebPage), size);
    else if (what == "js") text = repeatedTo(chineseExamples(DocumentKind::Script), size);
    else if (what == "css") text = repeatedTo(chineseExamples(DocumentKind::StyleSheet), size);
    return text;
}

// The English corpus repeated to size, and F2's output of that, which the
// Chinese-to-English direction takes.
struct RealDocuments {
    Text english, chinese;
    std::string missing;
};

const RealDocuments& realDocuments(DocumentKind kind, std::int64_t size) {
    static std::map<std::pair<DocumentKind, std::int64_t>, RealDocuments> cache;
    RealDocuments& documents = cache[{kind, size}];
    if (!documents.english.empty() || !documents.missing.empty()) return documents;
    const testing::RealCorpusText corpus = testing::readRealCorpus(kind);
    documents.missing = corpus.missing;
    if (!documents.missing.empty()) return documents;
    documents.english = repeatedTo(corpus.english, size);
    documents.chinese = translateToChinese(documents.english, prepared());
    return documents;
}

template <typename Translate>
void run(benchmark::State& state, const Text& text, Translate translate) {
    for (auto _ : state) benchmark::DoNotOptimize(translate(text));
    state.SetBytesProcessed(state.iterations() * len(text));
}

void memchrPass(benchmark::State& state) {
    const Text& text = document("english", state.range(0));
    run(state, text, [](const Text& t) { return std::memchr(t.data(), 0, t.size()); });
}

void toChinese(benchmark::State& state) {
    run(state, document("english", state.range(0)), [](const Text& t) { return translateToChinese(t, prepared()); });
}

void toChineseReference(benchmark::State& state) {
    run(state, document("english", state.range(0)),
        [](const Text& t) { return reference::translateToChinese(t, shipped()); });
}

void pipeline(benchmark::State& state, DocumentKind kind, const char* name) {
    run(state, document(name, state.range(0)), [kind](const Text& t) { return translateDocument(t, kind, prepared()); });
}

void pipelineReference(benchmark::State& state, DocumentKind kind, const char* name) {
    run(state, document(name, state.range(0)),
        [kind](const Text& t) { return reference::translateDocument(t, kind, shipped()); });
}

// The engine's runs while the user types: each run sees the page with one
// more letter at the end (range 1 == 0) or in the middle (range 1 == 1),
// and takes what the run before left in the engine's memory.
void pipelineWhileTyping(benchmark::State& state, DocumentKind kind, const char* name) {
    const Text& text = document(name, state.range(0));
    std::size_t at = state.range(1) == 0 ? text.size() : text.size() / 2;
    while (!startsCharacter(text, at)) --at;
    TranslationMemory memory(prepared());
    Text typed = text;
    for (auto _ : state) {
        typed.insert(at, "a");
        benchmark::DoNotOptimize(translateDocument(typed, kind, memory, static_cast<Pos>(at + 1)));
    }
    state.SetBytesProcessed(state.iterations() * len(text));
}

// A missing corpus file is an error of the run, never a silent skip.
const RealDocuments* realOrError(benchmark::State& state, DocumentKind kind) {
    const RealDocuments& documents = realDocuments(kind, state.range(0));
    if (documents.missing.empty()) return &documents;
    state.SkipWithError(("missing " + documents.missing + ": run scripts/install-deps.sh @bench").c_str());
    return nullptr;
}

void realToChinese(benchmark::State& state, DocumentKind kind) {
    if (const RealDocuments* documents = realOrError(state, kind))
        run(state, documents->english, [](const Text& t) { return translateToChinese(t, prepared()); });
}

void realToEnglish(benchmark::State& state, DocumentKind kind) {
    if (const RealDocuments* documents = realOrError(state, kind))
        run(state, documents->chinese, [kind](const Text& t) { return translateDocument(t, kind, prepared()); });
}

// The marker swap at a translator's entry and exit, with a caret, on the
// Chinese-keyword pages.
void markerSwap(benchmark::State& state) {
    run(state, document("wei", state.range(0)), [](const Text& t) {
        const EscapedText escaped = escapeMarkers(t, len(t) / 2);
        return unescapeMarkers(Text(escaped.text()), escaped).caret;
    });
}

// Many first fragments of a command whose later fragments come only once at
// the end, so every one of them is a candidate whose match spans the rest.
Text unclosedFirstFragments(std::int64_t size) {
    const CommandTable& table = shipped().commandTableA;
    const Text first = table.fragments[static_cast<std::size_t>(table.fragmentStart[0])];
    Text closing;
    for (Pos k = 1; k < table.fragmentCount[0]; ++k)
        closing += " x " + table.fragments[static_cast<std::size_t>(table.fragmentStart[0] + k)];
    return repeatedTo(first + " a ", size) + closing;
}

// Commands nested eight deep, repeated.
Text deeplyNested(std::int64_t size) {
    const CommandTable& table = shipped().commandTableA;
    Text unit = "x";
    for (int depth = 0; depth < 8; ++depth) {
        Text wrapped;
        for (Pos k = 0; k < table.fragmentCount[0]; ++k)
            wrapped += table.fragments[static_cast<std::size_t>(table.fragmentStart[0] + k)] + (k == 0 ? unit : Text(" y "));
        unit = wrapped;
    }
    return repeatedTo(unit + "\n", size);
}

// A script whose every other line is a comment of its own.
Text distinctComments(std::int64_t size) {
    Text text;
    for (int i = 0; len(text) < size; ++i) {
        const Text n = toDecimalText(i);
        text += concat(gbk::kCommentStart, n, gbk::kCommentEnd, "\n", "x", n, " = ", n, ";\n");
    }
    return text;
}

void manyComments(benchmark::State& state) {
    run(state, distinctComments(state.range(0)), [](const Text& t) { return translateDocument(t, DocumentKind::Script, prepared()); });
}

void adversarialUnclosed(benchmark::State& state) {
    run(state, unclosedFirstFragments(state.range(0)), [](const Text& t) { return translateToEnglish(t, prepared()); });
}

void adversarialNested(benchmark::State& state) {
    run(state, deeplyNested(state.range(0)), [](const Text& t) { return translateToEnglish(t, prepared()); });
}

// Preparing the shipped vocabulary, done once after loading.
void prepare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(prepareVocabulary(shipped()));
}

// kOneCopy: the examples once (1 to 11 KiB), where what a run costs beyond
// its bytes shows.
constexpr std::int64_t kOneCopy = 1, kSmall = 64 << 10, kMedium = 1 << 20, kLarge = 8 << 20;

void allSizes(benchmark::internal::Benchmark* b) {
    b->Arg(kOneCopy)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMillisecond);
}
// Each size twice the one before, for the time a doubling costs.
void realSizes(benchmark::internal::Benchmark* b) {
    b->Arg(kMedium)->Arg(2 * kMedium)->Arg(4 * kMedium)->Arg(kLarge)->Unit(benchmark::kMillisecond);
}
void referenceSizes(benchmark::internal::Benchmark* b) { b->Arg(kSmall)->Arg(kMedium)->Unit(benchmark::kMillisecond); }

BENCHMARK(prepare)->Unit(benchmark::kMillisecond);
BENCHMARK(memchrPass)->Arg(kSmall)->Arg(kMedium)->Arg(kLarge)->Unit(benchmark::kMicrosecond);
BENCHMARK(toChinese)->Apply(allSizes);
BENCHMARK(toChineseReference)->Apply(referenceSizes);
BENCHMARK_CAPTURE(pipeline, wei, DocumentKind::WebPage, "wei")->Apply(allSizes);
BENCHMARK_CAPTURE(pipeline, js, DocumentKind::Script, "js")->Apply(allSizes);
BENCHMARK_CAPTURE(pipeline, css, DocumentKind::StyleSheet, "css")->Apply(allSizes);
BENCHMARK_CAPTURE(pipelineWhileTyping, wei, DocumentKind::WebPage, "wei")
    ->ArgsProduct({{kMedium}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pipelineReference, wei, DocumentKind::WebPage, "wei")->Apply(referenceSizes);
BENCHMARK_CAPTURE(pipelineReference, js, DocumentKind::Script, "js")->Apply(referenceSizes);
BENCHMARK_CAPTURE(pipelineReference, css, DocumentKind::StyleSheet, "css")->Apply(referenceSizes);
BENCHMARK_CAPTURE(realToChinese, page, DocumentKind::WebPage)->Apply(realSizes);
BENCHMARK_CAPTURE(realToChinese, script, DocumentKind::Script)->Apply(realSizes);
BENCHMARK_CAPTURE(realToChinese, style, DocumentKind::StyleSheet)->Apply(realSizes);
BENCHMARK_CAPTURE(realToEnglish, page, DocumentKind::WebPage)->Apply(realSizes);
BENCHMARK_CAPTURE(realToEnglish, script, DocumentKind::Script)->Apply(realSizes);
BENCHMARK_CAPTURE(realToEnglish, style, DocumentKind::StyleSheet)->Apply(realSizes);
BENCHMARK(markerSwap)->Apply(allSizes);
BENCHMARK(manyComments)->Apply(allSizes);
BENCHMARK(adversarialUnclosed)->Apply(allSizes);
BENCHMARK(adversarialNested)->Apply(allSizes);

}  // namespace
}  // namespace lorvex
