// The user's own text through the Chinese-to-English translation: strings,
// names, attribute values and selector names as written, the exceptions of
// the rule translated.
#include "translate/user_text.h"
#include "translate/web_page.h"

#include "langdata/command_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::gList;

// Every line, the last one included, gets g and a trailing "\r\n" before buildCommandTable sees
// the text. longestFirst is passed through unchanged.
CommandTable table(std::initializer_list<const char*> lines, bool longestFirst) {
    Text text;
    for (const char* line : lines) text += g(line) + "\r\n";
    return buildCommandTable(text, longestFirst);
}

// Keywords bring the join mark 〓 back, which table C makes a space before
// a letter and deletes elsewhere, as in the shipped vocabulary.
LanguageData vocabulary() {
    LanguageData data;
    // The one command has two ．．． gaps. The English form puts gap 1 before .addEventListener and
    // gap 2 as the handler, so in 每当按钮被点击就执行处理 the user's 按钮 and 处理 come out as written.
    data.commandTableA = table({"每当．．．被点击就执行．．．；｜.1..addEventListener(\"click\", .2.);"}, false);
    // Only table B is built with longestFirst set. Each keyword entry ends in the join mark, and
    // 属于 carries one on both sides.
    data.commandTableB = table({"返回｜return〓", "如果｜if〓", "删除｜delete〓", "新建｜new〓", "变量｜var〓",
                                "日期｜Date", "值｜value", "真值｜true", "点击｜click", "提示框｜alert",
                                "添加事件监听｜addEventListener", "创建元素｜createElement", "查询元素｜querySelector",
                                "设置属性｜setAttribute", "样式｜style", "颜色｜color", "文档｜document",
                                "属于｜〓in〓"},
                               true);
    // 大于 yields " >" and a join mark. In 如果值大于1 the mark meets a digit, so it is deleted and the
    // result is "如果值 >1". Only D and t get a space from the mark, as in "new Date" and "return
    // true".
    data.commandTableC = table({"大于｜ >〓", "〓D｜ D", "〓t｜ t", "〓｜｜〓"}, false);
    // Keys pair with htmlTermValues by index. 类型="密码" is listed before 类型, so the whole attribute
    // and value can match as one term. 类型="密码框" matches only 类型 and keeps its value.
    data.htmlTermKeys = gList({"类型=\"密码\"", "单击时", "类名", "类型", "输入框", "按钮", "段落", "区块", "标题", "列"});
    data.htmlTermValues = gList({"type=\"password\"", "onclick", "class", "type", "input", "button", "p", "div", "title", "col"});
    data.cssTermKeys = gList({"背景颜色", "颜色", "红色", "区块", "悬停", "计数", "字体", "列", "无"});
    // "none " carries a trailing space. The style-value cases show that this space is dropped
    // while spaces the user typed inside the quotes stay.
    data.cssTermValues = gList({"background-color", "color", "red", "div", "hover", "counter", "font-family", "col", "none "});
    return data;
}

// Both sides go through g before they are compared.
struct Case {
    const char* chinese;
    const char* english;
};

class UserText : public ::testing::Test {
protected:
    // The Chinese input is streamed with each failure so the failing case can be identified.
    void expectScripts(std::initializer_list<Case> cases) const {
        for (const Case& c : cases) EXPECT_EQ(translateScript(g(c.chinese), prepared), g(c.english)) << c.chinese;
    }
    void expectPages(std::initializer_list<Case> cases) const {
        for (const Case& c : cases) EXPECT_EQ(translateWebPage(g(c.chinese), prepared), g(c.english)) << c.chinese;
    }
    // Built once per fixture instance from vocabulary() and shared by both helpers.
    const PreparedVocabulary prepared{vocabulary()};
};

// The result depends only on the code before the quote. For example, "box.style.color == " is a
// comparison and stays UserText. setProperty yields StyleProperty for its first argument and
// StyleValue once a first argument has been written.
TEST(LiteralUse, ByTheCodeBeforeTheQuote) {
    const struct {
        const char* before;
        LiteralUse use;
    } cases[] = {
        {"alert(", LiteralUse::UserText},
        {"x = ", LiteralUse::UserText},
        {"button.addEventListener(", LiteralUse::EventName},
        {"button.removeEventListener( ", LiteralUse::EventName},
        {"document.createElement(", LiteralUse::ElementName},
        {"document.getElementsByTagName(", LiteralUse::ElementName},
        {"document.querySelectorAll(", LiteralUse::Selector},
        {"item.closest(", LiteralUse::Selector},
        {"item.setAttribute(", LiteralUse::AttributeName},
        {"item.getAttribute(", LiteralUse::AttributeName},
        {"box.style.setProperty(", LiteralUse::StyleProperty},
        {"box.style.color = ", LiteralUse::StyleValue},
        {"box.style.颜色=", LiteralUse::StyleValue},
        {"box.style.setProperty(\"color\", ", LiteralUse::StyleValue},
        {"box.style.color == ", LiteralUse::UserText},  // a comparison
        {"box.color = ", LiteralUse::UserText},
        {"item.setAttribute(\"title\", ", LiteralUse::UserText},  // an attribute's value is the user's
    };
    for (const auto& c : cases) EXPECT_EQ(literalUseAfter(g(c.before)), c.use) << c.before;
}

// As these cases show, markup needs "<", optionally "/", then a name and a later ">". A space or
// digit after "<", or a missing ">", is not markup.
TEST(LiteralUse, MarkupIsATagWithAName) {
    EXPECT_TRUE(holdsMarkup(g("<段落>你好</段落>")));
    EXPECT_TRUE(holdsMarkup("<b>x"));
    EXPECT_TRUE(holdsMarkup(g("</段落>")));
    EXPECT_FALSE(holdsMarkup("a < b"));
    EXPECT_FALSE(holdsMarkup("a<b"));  // no ">" after it
    EXPECT_FALSE(holdsMarkup(g("<3 你好>")));
}

// ScriptWords combines all three tables. These cases show that a word followed by more Chinese is
// one user name, unless what follows is a literal, a built-in object or a keyword. Text matching a
// table A command is not a name either.
TEST(ScriptNames, KeywordFollowedByChineseIsOneName) {
    const LanguageData data = vocabulary();
    const ScriptWords words(data.commandTableA, data.commandTableB, data.commandTableC);
    const struct {
        const char* run;
        bool userName;
    } cases[] = {
        {"返回值", true},    {"删除按钮", true},  {"如果值", true},   {"计数器", true},  {"按钮2", true},
        {"日期值", true},  // two words run together name something of the user's
        {"返回", false},     {"值", false},       {"日期", false},     {"返回真值", false},  // a literal follows
        {"新建日期", false},  // a built-in object follows
        {"返回新建", false},  // a keyword follows
        {"每当按钮被点击就执行处理", false},  // a command's fragments: its gaps are the user's
        {"abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(words.isUserName(g(c.run)), c.userName) << c.run;
}

// Quoted and template text keeps its Chinese. Only code inside ${ } is translated. When the quote
// is still open at the end of its line, the rest is translated as code.
TEST_F(UserText, ScriptStringsComeOutAsWritten) {
    expectScripts({
        {"提示框(\"返回首页\");", "alert(\"返回首页\");"},
        {"提示框('删除');", "alert('删除');"},
        {"x = \"点击查看更多\" + '值：' + \"\";", "x = \"点击查看更多\" + '值：' + \"\";"},
        {"x = \"a\\\"返回\" + 值;", "x = \"a\\\"返回\" + value;"},  // an escaped quote stays inside
        {"y = `删除${ 值 }个${'返回'}`;", "y = `删除${ value }个${'返回'}`;"},
        {"// 它's\n提示框('删除')", "// 它's\nalert('删除')"},  // an apostrophe in a comment opens nothing
        {"提示框(\"删除\n值", "alert(\"delete\nvalue"},         // a quote left open on its line is code
    });
}

// A string is translated only when all of it is a known term for its use, so "点击" becomes click
// but "点击一下" stays. Selectors translate element names and pseudo-classes but keep class and id
// names. Markup strings get their tags and attribute names translated.
TEST_F(UserText, ScriptStringsThatAreNamesOrMarkup) {
    expectScripts({
        {"文档.添加事件监听(\"点击\", f);", "document.addEventListener(\"click\", f);"},
        {"文档.添加事件监听(\"点击一下\", f);", "document.addEventListener(\"点击一下\", f);"},
        {"文档.创建元素('段落');", "document.createElement('p');"},
        {"文档.创建元素('小段落');", "document.createElement('小段落');"},
        {"e.设置属性(\"类名\", \"列表\");", "e.setAttribute(\"class\", \"列表\");"},
        {"文档.查询元素(\"区块.计数器:悬停 #列表\");", "document.querySelector(\"div.计数器:hover #列表\");"},
        {"e.样式.颜色 = \"红色\";", "e.style.color = \"red\";"},
        {"e.样式.背景颜色='红色'", "e.style.背景颜色='red'"},
        {"e.样式.显示 = \"无\";", "e.style.显示 = \"none\";"},       // the space a CSS word brings goes
        {"e.样式.显示 = \" 无 \";", "e.style.显示 = \" none \";"},  // the user's own stay
        {"e.内部 = '<段落 类名=\"列表\">你好</段落>';", "e.内部 = '<p class=\"列表\">你好</p>';"},
        {"x = `<段落>${值}</段落>`;", "x = `<p>${value}</p>`;"},
    });
}

// 如果值 is one name because a plain Chinese word follows 如果. 大于 is then translated on its own.
TEST_F(UserText, NamesInScriptCode) {
    expectScripts({
        {"变量 返回值 = 新建日期();", "var 返回值 = new Date();"},
        {"如果 (如果值大于1) 返回真值;", "if (如果值 >1) return true;"},
        {"删除按钮.点击();", "删除按钮.click();"},
        {"变量 计数器 = 值;", "var 计数器 = value;"},
        {"每当按钮被点击就执行处理；", "按钮.addEventListener(\"click\", 处理);"},
        {"返回 值;", "return value;"},
    });
}

// Attribute names are translated and values stay, except where a whole key such as 类型="密码"
// matches. An empty value loses its ="" entirely. An unclosed quote untranslates the tag only when
// no ">" follows.
TEST_F(UserText, AttributeValuesComeOutAsWritten) {
    expectPages({
        {"<区块 类名=\"列表\">", "<div class=\"列表\">"},
        {"<区块 类名='列表' 标题=列>", "<div class='列表' title=列>"},
        {"<输入框 类型=\"密码\">", "<input type=\"password\">"},
        {"<输入框 类型='密码'>", "<input type='password'>"},
        {"<输入框类型='密码'>", "<input type='password'>"},
        {"<输入框 类型=\"密码框\">", "<input type=\"密码框\">"},
        {"<按钮 单击时=\"提示框('删除')\">删除</按钮>", "<button onclick=\"alert('删除')\">删除</button>"},
        {"<段落 样式=\"颜色：红色；\" 类名=\"红色\">", "<p style=\"color:red;\" class=\"红色\">"},
        {"<段落 标题=\"a  = 列\">", "<p title=\"a  = 列\">"},  // the clean-up keeps off values
        {"<段落 类名=\"\">", "<p class>"},
        {"<段落 标题=\"列", "<段落 标题=\"列"},
        {"<段落 标题=\"列>", "<p title=\"列>"},  // a value left open runs to the end of the tag
    });
}

// In a style block, class and id selectors stay and element selectors become English. #列 after 颜色:
// is a value, not a selector, so it becomes #col.
TEST_F(UserText, SelectorNamesComeOutAsWritten) {
    expectPages({
        {"<style>.计数器 { 颜色：红色； } 区块.列表:悬停, #区块 { 背景颜色: 红色 }</style>",
         "<style>.计数器 { color:red; } div.列表:hover, #区块 { background-color: red }</style>"},
        {"<style>p { 字体：\"红色字体\", 'a.列' } .列{}</style>", "<style>p { font-family:\"红色字体\", 'a.列' } .列{}</style>"},
        {"<style>@media (x) { .列 区块 { 颜色: 红色; } }</style>", "<style>@media (x) { .列 div { color: red; } }</style>"},
        {"<style>p { 字体: 0.5em; 颜色: #列 }</style>", "<style>p { font-family: 0.5em; color: #col }</style>"},
    });
    // Outside a page, translateStyleSheet leaves the full-width colon "：" as it is. Inside <style>
    // on a page, the same colon comes out as ":".
    EXPECT_EQ(translateStyleSheet(g(".计数器 区块 { 颜色：红色 }"), prepared), g(".计数器 div { color：red }"));
}

}  // namespace
}  // namespace lorvex
