// Documents written in English go to Chinese-keyword code as F2 does and back
// through the document pipeline as the background engine does, and come out
// equivalent: the same markup and rules, and scripts that parse to the same
// program (white space aside).
//
// The English-to-Chinese direction treats any "<" ... ">" stretch in a script
// as a tag and lower-cases and translates it; the scripts here therefore
// compare with ">" only.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

Text toChinese(const std::string& utf8) { return translateToChinese(g(utf8), shippedVocabulary()); }

std::string toEnglish(TextView chinese, DocumentKind kind) {
    return gbkToUtf8(translateDocument(chinese, kind, shippedVocabulary()).english);
}

// F2 translates style sheets and scripts inside their elements only: the
// document is wrapped in one, and the translated element's tags are cut off.
Text insideElement(const std::string& open, const std::string& body, const std::string& close) {
    const Text translated = toChinese(open + body + close);
    const Pos start = find(translated, ">") + 1;
    const Pos end = findBack(translated, "<");
    return mid(translated, start, end - start);
}

std::size_t doubleByteCharacters(TextView text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isLeadByte(static_cast<unsigned char>(text[i]))) ++n, ++i;
    return n;
}

TEST(RoundTrip, ScriptComesBackAsTheSameProgram) {
    const std::string english = readSourceFile("tests/vocab/roundtrip/shop.js");
    const Text chinese = insideElement("<script>\n", english, "</script>");
    EXPECT_GT(doubleByteCharacters(chinese), 600u) << "the keywords and names are written in Chinese";
    const std::string back = toEnglish(chinese, DocumentKind::Script);
    EXPECT_EQ(canonicalCode(back), canonicalCode(english));
    EXPECT_EQ(nodeSyntaxError(back), "") << back;
}

TEST(RoundTrip, StyleSheetComesBackWithTheSameRules) {
    const std::string english = readSourceFile("tests/vocab/roundtrip/site.css");
    const Text chinese = insideElement("<style>\n", english, "</style>");
    EXPECT_GT(doubleByteCharacters(chinese), 300u);
    EXPECT_EQ(canonicalCode(toEnglish(chinese, DocumentKind::StyleSheet)), canonicalCode(english));
}

TEST(RoundTrip, WebPageComesBackWithTheSameMarkupStylesAndScript) {
    const std::string english = readSourceFile("tests/vocab/roundtrip/page.html");
    const Text chinese = toChinese(english);
    EXPECT_GT(doubleByteCharacters(chinese), 400u);
    EXPECT_EQ(canonicalCode(toEnglish(chinese, DocumentKind::WebPage)), canonicalCode(english));
}

// The shorthands that join two translated words on the Chinese side come back
// separated, and names that hold a keyword ("top.png", ".left-menu",
// "#new-item") come back exactly.
TEST(RoundTrip, JoinedWordsComeBackSeparated) {
    const struct {
        const char* open;
        const char* english;
        const char* close;
        DocumentKind kind;
    } cases[] = {
        {"<style>", "p { border: 1px solid red; background: url(top.png) no-repeat center top; }", "</style>",
         DocumentKind::StyleSheet},
        {"<style>", "@media screen and (max-width: 600px) { .left-menu { display: block; } }", "</style>",
         DocumentKind::StyleSheet},
        {"<script>", "function f() { return new Date(); }\nconst id = \"#new-item\";\ntypeof window;", "</script>",
         DocumentKind::Script},
    };
    for (const auto& c : cases) {
        const Text chinese = insideElement(c.open, c.english, c.close);
        EXPECT_EQ(toEnglish(chinese, c.kind), c.english) << gbkToUtf8(chinese);
    }
    EXPECT_EQ(toEnglish(toChinese("<input type=\"checkbox\" checked><label for=\"a\">A</label>"), DocumentKind::WebPage),
              "<input type=\"checkbox\" checked><label for=\"a\">A</label>");
}

}  // namespace
}  // namespace lorvex::testing
