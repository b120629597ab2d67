/*
 * Prepares a small web-page vocabulary from a temporary LanguageData, then translates forty
 * documents to English and back with it, first on this thread and then on four threads at once.
 * Every thread's list must equal the single-threaded one byte for byte. The vocabulary is used
 * only after its source data is gone, so nothing it serves may point back into that data.
 */
#include "translate/prepared_vocabulary.h"

#include "langdata/command_tables.h"
#include "langdata/dictionaries.h"
#include "support/test_support.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"

#include <gtest/gtest.h>

#include <thread>

namespace lorvex {
namespace {

using testing::g;
using testing::gList;

LanguageData pageVocabulary() {
    LanguageData data;
    data.markerSymbols = buildMarkerSymbols();
    data.htmlToChinese = {{g("△段落△"), wrapLetterRuns("p")}, {g("△链接△"), wrapLetterRuns("a")}};
    data.cssToChinese = {{g("△颜色△"), wrapLetterRuns("color")}};
    data.jsToChinese = {{g("△弹出△"), wrapLetterRuns("alert")}};
    data.htmlTermKeys = gList({"段落", "链接", "客户脚本"});
    data.htmlTermValues = gList({"p", "a", "script"});
    data.cssTermKeys = gList({"颜色", "红"});
    data.cssTermValues = gList({"color", "red"});
    data.entityNames = gList({"空格"});
    data.entityValues = gList({"&nbsp;"});
    data.commandTableA = buildCommandTable(g("若．．．则．．．结束｜if (.1.) {.2.}\r\n弹出｜alert\r\n"), false);
    return data;
}

// The tables are copied in: the vocabulary outlives the data it was prepared
// from, and threads translating at once with it get the bytes one thread gets.
TEST(PreparedVocabulary, OutlivesItsDataAndServesThreadsAtOnce) {
    // The LanguageData returned by pageVocabulary is a temporary destroyed at the end of this
    // statement.
    const auto vocabulary = prepareVocabulary(pageVocabulary());
    TextList documents;
    for (int i = 0; i < 40; ++i)
        documents.push_back(g("《段落 样式=\"颜色：红；\"》文《空格》字《。段落》《客户脚本》若 a 则 弹出（") + std::to_string(i) +
                            g("） 结束《。客户脚本》<p style=\"color:red\">x</p><script>alert(1)</script>"));
    const auto translateAll = [&] {
        TextList out;
        for (const Text& document : documents) {
            const DocumentTranslation english = translateDocument(document, DocumentKind::WebPage, *vocabulary, 0);
            // The caret position from translating with caret 0 is appended, so threads must agree
            // on it as well as on the text.
            out.push_back(english.english + std::to_string(english.publishedCaret));
            out.push_back(translateToChinese(english.english, *vocabulary));
        }
        return out;
    };
    // The reference result is taken before any thread starts, so the threads are compared against
    // a run with no concurrency.
    const TextList expected = translateAll();
    // Document 0: the entity becomes &nbsp;, the style value and the command are translated, and
    // the trailing English markup passes through unchanged.
    ASSERT_EQ(expected[0], g("<p style=\"color:red;\">文&nbsp;字</p><script>if ( a ) { alert(0) }</script>"
                             "<p style=\"color:red\">x</p><script>alert(1)</script>") + "0");
    std::vector<TextList> results(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of results; the documents and the vocabulary are
    // read by all of them at once.
    for (TextList& result : results) threads.emplace_back([&] { result = translateAll(); });
    for (std::thread& thread : threads) thread.join();
    for (const TextList& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
}  // namespace lorvex
