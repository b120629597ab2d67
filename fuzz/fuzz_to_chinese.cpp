// English-to-Chinese translation of any bytes.
#include "fuzz_vocabulary.h"
#include "translate/to_chinese.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const lorvex::PreparedVocabulary vocabulary(lorvex::fuzz::fuzzVocabulary());
    const lorvex::Text input(reinterpret_cast<const char*>(bytes), size);
    const lorvex::Text output = lorvex::translateToChinese(input, vocabulary);
    // The letter marker never survives the translation (as a character).
    if (lorvex::find(output, lorvex::utf8ToGbk("★")) != lorvex::kNotFound) __builtin_trap();
    return 0;
}
