// Chinese-to-English translation of any bytes, with a command template that
// the fuzzer writes too, so that tables re-creating their own matches are
// tried: the rewriting must end and stay within its length bound.
#include "fuzz_vocabulary.h"
#include "translate/to_english.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const lorvex::fuzz::FuzzInput input = lorvex::fuzz::splitFuzzInput(bytes, size);
    const auto vocabulary = lorvex::fuzz::vocabularyFor(input);
    const lorvex::Text output = lorvex::translateToEnglish(input.text, *vocabulary);
    // Full-width forms take two bytes for one.
    if (lorvex::len(output) > lorvex::rewriteLengthBound(2 * lorvex::len(input.text))) __builtin_trap();
    return 0;
}
