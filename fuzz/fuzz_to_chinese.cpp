// English-to-Chinese translation of any bytes.
#include "fuzz_vocabulary.h"
#include "translate/to_chinese.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const lorvex::PreparedVocabulary vocabulary(lorvex::fuzz::fuzzVocabulary());
    const lorvex::Text input(reinterpret_cast<const char*>(bytes), size);
    const lorvex::Text output = lorvex::translateToChinese(input, vocabulary);
    // The letter marker the translation wraps words in never survives it: a
    // "★" comes out only where the user wrote one.
    const lorvex::Text star = lorvex::utf8ToGbk("★");
    if (lorvex::find(input, star) == lorvex::kNotFound && lorvex::find(output, star) != lorvex::kNotFound) __builtin_trap();
    return 0;
}
