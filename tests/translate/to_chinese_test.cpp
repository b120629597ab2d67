#include "translate/to_chinese.h"

#include "langdata/dictionaries.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

// A small vocabulary: a script call, a few tags and attributes, style words.
class ToChinese : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeTable("/软件信息/j反.txt", {"document.write｜输出", "var｜变量"});
        dir.writeTable("/软件信息/h反.txt", {"script｜客户脚本", "a｜链接", "href｜地址", "type=\"text\"｜文本框",
                                           "input｜输入框", "value｜值", "data｜数据"});
        dir.writeTable("/软件信息/c反.txt", {"color｜颜色", "p｜段落", "background-color｜背景色"});
        data.markerSymbols = buildMarkerSymbols();
        loadEnglishToChineseDictionaries(data, dir.path());
        vocabulary = prepareVocabulary(data);
    }
    Text translate(const char* utf8) const { return translateToChinese(g(utf8), *vocabulary); }

    ScratchDir dir;
    LanguageData data;
    std::shared_ptr<const PreparedVocabulary> vocabulary;
};

TEST_F(ToChinese, WorkedExample) {
    EXPECT_EQ(translate("<a href=x.htm>go</a><script>document.write(msg)</script>"),
              g("<链接地址=x.htm>go</链接><客户脚本>输出(msg)</客户脚本>"));
}

TEST_F(ToChinese, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"1+2 ★=△ 3 ○", "1+2 ★=△ 3 ○"},                // marker symbols of the input are text
        {"JAVASCRIPT and STYLES", "JAVAscript and styleS"},
        {"<Script>var x</Script>", "<客户脚本>var x</客户脚本>"},  // mixed case: a tag, no script block
        {"<script>var variable</script>", "<客户脚本>变量 variable</客户脚本>"},
        {"<DIV CLASS=Main>Keep</DIV>", "<div class=main>Keep</div>"},
        // One space between translated words goes, two stay; a space before a quote goes.
        {"<a href x>", "<链接地址 x>"},
        {"<a  href>", "<链接  地址>"},
        {"<input type=\"text\">", "<输入框文本框>"},
        {"<input value \"x\">", "<输入框值\"x\">"},
        // Script code sees the script dictionary only: a "<" in it opens no tag.
        {"<script>if (a<B && c>d) x</script>", "<客户脚本>if (a<B && c>d) x</客户脚本>"},
        // ... except the markup inside a string, which is markup.
        {"<script>var h = '<a href=\"x\">' + p.color;</script><a>",
         "<客户脚本>变量 h = '<链接地址=\"x\">' + p.color;</客户脚本><链接>"},
        // A script's code runs to the first closing tag, as in a browser.
        {"<script>var a<script>var b</script>", "<客户脚本>变量 a<script>变量 b</客户脚本>"},
        {"<script>var a='</script>'</script>", "<客户脚本>变量 a='</客户脚本>'</客户脚本>"},
        {"<script>var a", "<客户脚本>var a"},  // no complete element: a tag and page text
        // Style text sees the style dictionary only, and its strings, url()
        // insides and comments are no tags; strings and url() come back as written.
        {"<style>p{color:red} /* <a href> */</style>", "<style>段落{颜色:red} /* <a href> */</style>"},
        {"<style>p{content:\"color\";background:url(p.png)}</style>",
         "<style>段落{content:\"color\";background:url(p.png)}</style>"},
        {"<style>p{background:url( \"a)p\" ) color}</style>", "<style>段落{background:url( \"a)p\" ) 颜色}</style>"},
        {"<style>/* it's */p{color:red}/* it's */</style>", "<style>/* it's */段落{颜色:red}/* it's */</style>"},
        // The rest of a style element's opening tag is no CSS.
        {"<style type=\"color\">p{color:red}</style>", "<style type=\"color\">段落{颜色:red}</style>"},
        {"<style>p{content:'it\\'s color'} p{color:red}</style>",
         "<style>段落{content:'it\\'s color'} p{颜色:red}</style>"},
        {"<style>p{content:\"color\n}p{color:red}</style>", "<style>段落{content:\"颜色\n}p{颜色:red}</style>"},
        {"<p style=\"color:red;background:url('color.png')\">", "<p style=\"颜色:red;background:url('color.png')\">"},
        // ... and the values of the attributes after the style attribute are kept too.
        {"<p style='color:\"p\"' title=\"p\">", "<p style='颜色:\"p\"' title=\"p\">"},
        {"<p style=color:url(p)>", "<p style=颜色:url(p)>"},
        // Hyphenated names are one word in markup and style sheets, not in script code.
        {"<a data-value=\"x\" data=x value-a>", "<链接 data-value=\"x\" 数据=x value-a>"},
        {"<data-a href>", "<data-a 地址>"},
        {"<style>p{--color:red;background-color:var(--p-color);-p-color:red}</style>",
         "<style>段落{--color:red;背景色:var(--p-color);-p-color:red}</style>"},
        {"<p style=\"background-color:red;p-color:1\">", "<p style=\"背景色:red;p-color:1\">"},
        {"<script>var x=var-document.write</script>", "<客户脚本>变量 x=变量-输出</客户脚本>"},
        {"<script>var built_var, var2 = $var</script>", "<客户脚本>变量 built_var, var2 = $var</客户脚本>"},
        // The rest of a script's opening tag goes with its code: the way back reads it as script.
        {"<script type=\"text\" var>var a</script>", "<客户脚本 type=\"text\" 变量>var a</客户脚本>"},
        {"<script var>x</script>", "<客户脚本 变量>x</客户脚本>"},
        // Templates and data are text; modules are code.
        {"<script type=\"text/template\">var a</script><script type=module>var b</script>",
         "<客户脚本 type=\"text/template\">var a</客户脚本><客户脚本 type=module>变量 b</客户脚本>"},
        {"<script data-type=x type='TEXT/JavaScript'>var a</script>",
         "<客户脚本 data-type=x type='TEXT/JavaScript'>变量 a</客户脚本>"},
        // Comments are page text.
        {"<!-- <a href> A --><a>", "<!-- <a href> A --><链接>"},
        // A "style" inside a quoted value is no style attribute.
        {"<a href=\"style.css\"><input value=\"a\" type=\"text\">", "<链接地址=\"style.css\"><输入框值=\"a\" 文本框>"},
        // The style attribute keeps its case up to the end of its tag.
        {"<P style=\"COLOR:Red\">Text</P>", "<p style=\"COLOR:Red\">Text</p>"},
        {"<p style=\"color:red\">", "<p style=\"颜色:red\">"},
        // The first selector of a style block is translated, later ones are not.
        {"<style>p{color:red}p{color:blue}</style>", "<style>段落{颜色:red}p{颜色:blue}</style>"},
        // An unmatched opening is hidden while the pair after it is held.
        {"<A <B>", "<A <b>"},
        {"牙但操是尖x", "牙但操是尖x"},
        // Symbols of everyday Chinese text, in tags, attribute values, scripts and style blocks.
        {"<p title=\"二○二六年\" style=\"color:red\">□ ◇ ▽ ★★★☆☆ △</p><script>var s = \"▽\";</script>",
         "<p title=\"二○二六年\" style=\"颜色:red\">□ ◇ ▽ ★★★☆☆ △</p><客户脚本>变量 s = \"▽\";</客户脚本>"},
        {"<style>p{color:red}p{color:blue}□</style>", "<style>段落{颜色:red}p{颜色:blue}□</style>"},
    };
    for (const auto& [english, chinese] : cases) EXPECT_EQ(translate(english), g(chinese)) << english;
}

// Quoted attribute values keep their case: class names, file names and event
// scripts depend on it. Unquoted values are lower-cased.
TEST_F(ToChinese, QuotedValuesKeepTheirCase) {
    EXPECT_EQ(translate("<DIV CLASS=\"Main\" ID=Top onclick=\"Go()\">"),
              g("<div class=\"Main\" id=top onclick=\"Go()\">"));
    EXPECT_EQ(translate("<IMG SRC=\"Logo.PNG\" ALT=\"Z>"), g("<img src=\"Logo.PNG\" alt=\"z>"));
}

// F2 carries the caret through; a caret marker the user typed is text.
TEST_F(ToChinese, CaretComesThrough) {
    struct Case { const char* english; Pos caret; const char* chinese; Pos chineseCaret; };
    const Case cases[] = {
        {"<a href=x>", 0, "<链接地址=x>", 0},
        {"<a href=x>", 10, "<链接地址=x>", 12},
        {"<a href=x>", 5, "<链接 href=x>", 8},  // a caret inside a word keeps it English
        {"<a>‖︴</a>", 3, "<链接>‖︴</链接>", 6},
        {"<a>‖︴</a>", 7, "<链接>‖︴</链接>", 10},
    };
    for (const Case& c : cases) {
        const ChineseTranslation result = translateToChinese(g(c.english), *vocabulary, c.caret);
        EXPECT_EQ(result.chinese, g(c.chinese)) << c.english;
        EXPECT_EQ(result.caret, c.chineseCaret) << c.english;
    }
}

TEST(HoldOut, HoldsEachPairNearestItsClosing) {
    struct Case { const char* text; const char* open; const char* close; const char* rest; const char* held; };
    const Case cases[] = {
        {"a<b>c<d>e", "<", ">", "a▽c▽e", "<b>▽<d>▽"},
        {"<x <y> z>", "<", ">", "<x ▽ z>", "<y>▽"},
        {"x>y<z", "<", ">", "x>y<z", ""},
        {"\"a\" \"b\" \"c", "\"", "\"", "▽ ▽ \"c", "\"a\"▽\"b\"▽"},
        {"中<文>", "<", ">", "中▽", "<文>▽"},
    };
    for (const Case& c : cases) {
        Text text = g(c.text);
        Text held = "stale";
        holdOut(text, held, c.open, c.close, gbk::kHeldBlockMark);
        EXPECT_EQ(text, g(c.rest)) << c.text;
        EXPECT_EQ(held, g(c.held)) << c.text;
        restoreHeld(text, held, gbk::kHeldBlockMark);
        EXPECT_EQ(text, g(c.text)) << c.text;
    }
}

// The held segments as the plain step-by-step procedure finds them: every
// search from the start of the text, every replacement a full pass.
void holdOutStepByStep(Text& text, Text& held, TextView open, TextView close, TextView separator) {
    held.clear();
    Pos a = find(text, open);
    Pos b = a == kNotFound ? kNotFound : find(text, close, a + len(open));
    while (a != kNotFound && b != kNotFound) {
        a = findBack(text, open, b);
        const bool earlierOpening = find(text, open) != a;
        const Text segment = mid(text, a, b + len(close) - a);
        text = replace(text, segment, separator, a, 1);
        if (earlierOpening) text = replace(text, open, gbk::kHoldMarker, 1, 1);
        held += segment + Text(separator);
        a = find(text, open);
        b = a == kNotFound ? kNotFound : find(text, close, a + len(open));
    }
    text = replace(text, gbk::kHoldMarker, open);
}

void restoreHeldStepByStep(Text& text, TextView held, TextView separator) {
    for (const Text& piece : split(held, separator)) text = replace(text, separator, piece, 1, 1);
}

// The faster holdOut and restoreHeld agree with the step-by-step procedure on
// random texts of delimiters, separators, hold markers and double-byte text.
TEST(HoldOut, AgreesWithTheStepByStepProcedure) {
    const Text pieces[] = {"<", ">", "a", g("中"), "\"", g("▽"), "{", "}", Text(gbk::kHoldMarker), "<s", "</s"};
    const std::pair<TextView, TextView> delimiters[] = {{"<", ">"}, {"\"", "\""}, {"}", "{"}, {"<s", "</s"}};
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        Text input;
        for (int n = std::uniform_int_distribution<int>(0, 14)(random); n > 0; --n)
            input += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        for (const auto& [open, close] : delimiters) {
            Text fast = input, slow = input, fastHeld, slowHeld;
            holdOut(fast, fastHeld, open, close, gbk::kHeldBlockMark);
            holdOutStepByStep(slow, slowHeld, open, close, gbk::kHeldBlockMark);
            ASSERT_EQ(fast, slow) << input;
            ASSERT_EQ(fastHeld, slowHeld) << input;
            restoreHeld(fast, fastHeld + g("x▽"), gbk::kHeldBlockMark);
            restoreHeldStepByStep(slow, slowHeld + g("x▽"), gbk::kHeldBlockMark);
            ASSERT_EQ(fast, slow) << input;
        }
    }
}

// Several restores in one pass give what they give one after another, also
// where what one puts back holds a later separator, a lone lead byte ends
// it, or slots and pieces are too few.
TEST(RestoreHeld, InTurnAgreesWithOneAfterAnother) {
    const Text pieces[] = {g("▽"), g("◇"), g("☆"), "a", g("中"), "\x81", " "};
    std::mt19937 random(8);
    const auto randomText = [&](int most) {
        Text text;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const Text input = randomText(16), first = randomText(6), second = randomText(6), third = randomText(6);
        Text together = input, inTurn = input;
        restoreInTurn(together, {{first, gbk::kHeldBlockMark}, {second, gbk::kQuotedValueMark}, {third, gbk::kWhiteStar}});
        restoreHeld(inTurn, first, gbk::kHeldBlockMark);
        restoreHeld(inTurn, second, gbk::kQuotedValueMark);
        restoreHeld(inTurn, third, gbk::kWhiteStar);
        ASSERT_EQ(together, inTurn) << input << " " << first << " " << second << " " << third;
    }
}

TEST(RestoreHeld, FillsTheFirstSeparatorsInOrder) {
    Text text = g("▽a▽b");
    restoreHeld(text, g("1▽2▽3▽"), gbk::kHeldBlockMark);
    EXPECT_EQ(text, g("1a2b"));  // a piece without a separator has no place
}

}  // namespace
}  // namespace lorvex
