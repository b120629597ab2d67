#include "translate/document_pipeline.h"
#include "translate/web_page.h"

#include "langdata/command_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::gList;

// A small vocabulary: a few elements and attributes, two style words, an
// entity, a script call and a conditional.
LanguageData smallVocabulary() {
    LanguageData data;
    data.htmlTermKeys = gList({"关系=\"样式表\"", "段落", "链接", "地址", "类"});
    data.htmlTermValues = gList({"rel=\"stylesheet\"", "p", "a", "href", "class"});
    data.cssTermKeys = gList({"颜色", "红"});
    data.cssTermValues = gList({"color", "red"});
    data.entityNames = gList({"空格"});
    data.entityValues = gList({"&nbsp;"});
    data.commandTableA = buildCommandTable(g("若．．．则．．．结束｜if (.1.) {.2.}\r\n弹出｜alert\r\n"), false);
    return data;
}

struct Case {
    const char* input;
    const char* english;
};

void expectPages(std::initializer_list<Case> cases) {
    const PreparedVocabulary vocabulary(smallVocabulary());
    for (const Case& c : cases) EXPECT_EQ(translateWebPage(g(c.input), vocabulary), g(c.english)) << c.input;
}

TEST(WebPage, Cases) {
    expectPages({
        {"<段落>文字</段落>", "<p>文字</p>"},
        {"<链接 地址=\"x.htm\">go</链接>", "<a href=\"x.htm\">go</a>"},
        {"<段落 样式=\"颜色：红；\">x</段落>", "<p style=\"color:red;\">x</p>"},
        {"<客户脚本>弹出（1）</客户脚本>", "<script>alert(1)</script>"},
        {"<script>；x</script>", "<script>x</script>"},
        {"<客户脚本>弹出", "<script>弹出"},  // no closing tag: no script translation
        {"<客户脚本>弹出</客户脚本><客户脚本>弹出", "<script>alert</script><script>弹出"},  // the unclosed one stays
        {"<style>p{颜色：红；}</style>", "<style>p{color:red;}</style>"},
        {"<>", "<>"},
        // A value that ends in "/" is the user's; a bare "/" before ">" still closes the tag.
        {"<链接 地址=\"/\">x</链接><链接 地址=\"a/b/\">", "<a href=\"/\">x</a><a href=\"a/b/\">"},
        {"<段落 地址/>", "<p href/>"},
        // A name joined by a hyphen is the user's, with or without Chinese in it.
        {"<段落 data-地址=\"x\" 地址-段落 类=\"a-链接\" data-x>", "<p data-地址=\"x\" 地址-段落 class=\"a-链接\" data-x>"},
        {"a > b", "a > b"},
    });
}

// Script code and page text keep "=", quotes and spaces: only tags are
// cleaned up.
TEST(WebPage, CleanUpTouchesTagsOnly) {
    expectPages({
        {"<script>x = 1; s = \"\";  y == 2</script>", "<script>x = 1; s = \"\";  y == 2</script>"},
        {"<段落>x = 1    y</段落>", "<p>x = 1    y</p>"},
        {"<script>if (a<b && c>d) 弹出()</script>", "<script>if (a<b && c>d) alert()</script>"},
    });
}

// Each "<" opens one tag and each "<style" one block: a lone ">" is text.
TEST(WebPage, LoneClosingBracketsAreText) {
    expectPages({
        {"<段落>a > b</段落>", "<p>a > b</p>"},
        {"<段落>x => y</段落><链接>", "<p>x => y</p><a>"},
        {"<style>ul > li{颜色：红}</style>", "<style>ul > li{color:red}</style>"},
        {"<style>a{颜色:红}</style>红</style>", "<style>a{color:red}</style>红</style>"},
    });
}

// 样式 in a tag is the style attribute, but 样式表 is a style sheet.
TEST(WebPage, StyleSheetWordIsNotTheStyleAttribute) {
    expectPages({
        {"<链接 关系=\"样式表\" 地址=\"a.css\">", "<a rel=\"stylesheet\" href=\"a.css\">"},
        {"<链接 地址=\"a.css\" 关系=\"样式表\">", "<a href=\"a.css\" rel=\"stylesheet\">"},
        {"<段落 关系=\"样式表\" 样式=\"颜色：红；\">", "<p rel=\"stylesheet\" style=\"color:red;\">"},
        {"<段落 样式=\"颜色：红；\">样式表</段落>", "<p style=\"color:red;\">样式表</p>"},
    });
}

TEST(WebPage, CssTermsOnly) {
    EXPECT_EQ(translateCssTerms(g("p{颜色：红}"), PreparedVocabulary(smallVocabulary())), g("p{color：red}"));
}

TEST(DocumentPipeline, Cases) {
    const PreparedVocabulary vocabulary(smallVocabulary());
    constexpr std::optional<Pos> kNoCaret;
    struct KindCase { DocumentKind kind; const char* input; std::optional<Pos> caret; const char* english; Pos publishedCaret; };
    const KindCase cases[] = {
        {DocumentKind::WebPage, "a《空格》b", kNoCaret, "a&nbsp;b", -2},
        {DocumentKind::WebPage, "《《》x《》》", kNoCaret, "《x》", -2},
        {DocumentKind::WebPage, "《段落》文《。段落》《段落。》", kNoCaret, "<p>文</p><p/>", -2},
        {DocumentKind::WebPage, "@@《段落》@@《段落》", kNoCaret, "<段落><p>", -2},
        {DocumentKind::Script, "弹出", 2, "弹出", 2},  // a caret inside a word keeps it Chinese
        {DocumentKind::Script, "弹出", 4, "alert", 5},
        {DocumentKind::Script, "弹出", 99, "alert", 5},
        {DocumentKind::Script, "弹出", 3, "弹出", 2},  // a caret splitting a character goes before it
        {DocumentKind::Script, "若x则》；弹出结束", kNoCaret, "if (x) {>alert}", -2},
        {DocumentKind::Script, "弹出@@弹出@@", kNoCaret, "alert弹出", -2},
        {DocumentKind::StyleSheet, "p{颜色：红}", kNoCaret, "p{color：red}", -2},
        {DocumentKind::WebPage, "", kNoCaret, "", -2},
        {DocumentKind::WebPage, "", 0, "", 0},
        // Marker symbols the user wrote are text: a typed caret marker moves
        // no caret, a typed slot holds no verbatim span, stars stay.
        {DocumentKind::Script, "弹出‖︴", kNoCaret, "alert‖︴", -2},
        {DocumentKind::Script, "‖︴弹出", 8, "‖︴alert", 9},
        {DocumentKind::WebPage, "《段落》□ 待办 @@不译@@《。段落》", kNoCaret, "<p>□ 待办 不译</p>", -2},
        {DocumentKind::Script, "弹出(\"★★☆\")", kNoCaret, "alert(\"★★☆\")", -2},
    };
    for (const KindCase& c : cases) {
        const DocumentTranslation result = translateDocument(g(c.input), c.kind, vocabulary, c.caret);
        EXPECT_EQ(result.english, g(c.english)) << c.input;
        EXPECT_EQ(result.publishedCaret, c.publishedCaret) << c.input;
    }
}

TEST(DocumentPipeline, KindsByName) {
    EXPECT_EQ(documentKindFromText("wei"), DocumentKind::WebPage);
    EXPECT_EQ(documentKindFromText("css"), DocumentKind::StyleSheet);
    EXPECT_EQ(documentKindFromText("js"), DocumentKind::Script);
    EXPECT_EQ(documentKindFromText("html"), std::nullopt);
}

}  // namespace
}  // namespace lorvex
