// A marker symbol written anywhere in any text comes out as written: the
// text with the symbol at some character boundary translates as the text
// with an inert character there, the symbol standing where that character
// came out, and a caret comes out at the same place. Both the shipped
// translators and the reference ones. The first four bytes choose the
// direction (and kind), the symbol, the boundary and the caret; the rest is
// the text.
#include "fuzz_vocabulary.h"
#include "support/marker_symbols.h"
#include "translate/document_pipeline.h"
#include "translate/reference/reference.h"
#include "translate/to_chinese.h"

namespace lorvex {
namespace {

// The character boundaries of text, its end included unless a lone lead
// byte ends it (that byte would pair with what is put after it).
std::vector<Pos> boundaries(TextView text) {
    std::vector<Pos> at{0};
    for (std::size_t i = 0; i < text.size();) {
        if (isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 == text.size()) break;
        i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        at.push_back(static_cast<Pos>(i));
    }
    return at;
}

struct Translated {
    Text text;
    Pos caret;
};

// What a caret after the inert character's places in `inert` must become
// when each of them holds the symbol instead.
Pos shiftedCaret(const Translated& inert, Pos symbolLength) {
    if (inert.caret < 0) return inert.caret;
    const std::vector<Pos> places = findAll(TextView(inert.text).substr(0, static_cast<std::size_t>(inert.caret)),
                                            testing::kInertCharacter);
    return inert.caret + static_cast<Pos>(places.size()) * (symbolLength - len(testing::kInertCharacter));
}

template <typename Translate>
void checkSymbol(const Text& text, Pos at, Pos caret, const Text& symbol, Translate translate) {
    const auto with = [&](TextView filling) {
        return concat(TextView(text).substr(0, static_cast<std::size_t>(at)), filling,
                      TextView(text).substr(static_cast<std::size_t>(at)));
    };
    const Pos caretAfter = caret >= at ? caret + len(symbol) : caret;
    const Translated inert =
        translate(with(testing::kInertCharacter), caret >= at ? caret + len(testing::kInertCharacter) : caret);
    const Translated marked = translate(with(symbol), caretAfter);
    if (marked.text != replace(inert.text, testing::kInertCharacter, symbol)) __builtin_trap();
    if (marked.caret != shiftedCaret(inert, len(symbol))) __builtin_trap();
}

}  // namespace
}  // namespace lorvex

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace lorvex;
    static const LanguageData data = fuzz::fuzzVocabulary();
    static const PreparedVocabulary vocabulary(data);
    static const TextList symbols = testing::userSymbols();
    if (size < 4) return 0;
    const Text text(reinterpret_cast<const char*>(bytes + 4), size - 4);
    if (find(text, testing::kInertCharacter) != kNotFound) return 0;
    const std::vector<Pos> at = boundaries(text);
    const Text& symbol = symbols[bytes[1] % symbols.size()];
    const Pos where = at[bytes[2] % at.size()], caret = at[bytes[3] % at.size()];
    const int route = bytes[0] % 4;
    if (route == 0) {
        checkSymbol(text, where, caret, symbol, [&](const Text& t, Pos c) {
            const ChineseTranslation fast = translateToChinese(t, vocabulary, c);
            return Translated{fast.chinese, fast.caret};
        });
        checkSymbol(text, where, caret, symbol, [&](const Text& t, Pos c) {
            auto [chinese, chineseCaret] = reference::translateToChinese(t, data, c);
            return Translated{chinese, chineseCaret};
        });
        return 0;
    }
    // Full-width punctuation in script code becomes ASCII on purpose.
    if (symbol == utf8ToGbk("．．．")) return 0;
    const auto kind = static_cast<DocumentKind>(route - 1);
    checkSymbol(text, where, caret, symbol, [&](const Text& t, Pos c) {
        const DocumentTranslation fast = translateDocument(t, kind, vocabulary, c);
        return Translated{fast.english, fast.publishedCaret};
    });
    checkSymbol(text, where, caret, symbol, [&](const Text& t, Pos c) {
        const DocumentTranslation slow = reference::translateDocument(t, kind, data, c);
        return Translated{slow.english, slow.publishedCaret};
    });
    return 0;
}
