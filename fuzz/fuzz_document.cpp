// The whole document pipeline on any bytes: the first byte picks the kind of
// document, the rest is the text (with an optional template as for the core).
#include "fuzz_vocabulary.h"
#include "translate/document_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const auto kind = static_cast<lorvex::DocumentKind>(bytes[0] % 3);
    const lorvex::fuzz::FuzzInput input = lorvex::fuzz::splitFuzzInput(bytes + 1, size - 1);
    const auto vocabulary = lorvex::fuzz::vocabularyFor(input);
    const lorvex::DocumentTranslation result = lorvex::translateDocument(input.text, kind, *vocabulary);
    if (result.publishedCaret < -2 || result.publishedCaret > lorvex::len(result.english)) __builtin_trap();
    return 0;
}
