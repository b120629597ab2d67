// Both translators and the document pipeline against the straightforward
// implementations kept with the tests: any difference in the bytes is a
// fault. The fuzzer may write command template A as in fuzz_to_english.
#include "fuzz_vocabulary.h"
#include "translate/document_pipeline.h"
#include "translate/reference/reference.h"
#include "translate/to_chinese.h"
#include "translate/to_english.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace lorvex;
    static const LanguageData fixed = fuzz::fuzzVocabulary();
    const fuzz::FuzzInput input = fuzz::splitFuzzInput(bytes, size);
    LanguageData data = fixed;
    if (input.hasTemplate) data.commandTableA = buildCommandTable(input.templateText, false);
    const std::shared_ptr<const PreparedVocabulary> prepared = fuzz::vocabularyFor(input);
    const PreparedVocabulary& vocabulary = *prepared;
    if (translateToChinese(input.text, vocabulary) != reference::translateToChinese(input.text, data)) __builtin_trap();
    if (translateToEnglish(input.text, vocabulary) != reference::translateToEnglish(input.text, data)) __builtin_trap();
    for (const DocumentKind kind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet}) {
        const DocumentTranslation fast = translateDocument(input.text, kind, vocabulary);
        const DocumentTranslation slow = reference::translateDocument(input.text, kind, data);
        if (fast.english != slow.english || fast.publishedCaret != slow.publishedCaret) __builtin_trap();
    }
    return 0;
}
