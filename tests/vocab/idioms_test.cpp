// The multi-fragment idioms of template A: each Chinese sentence becomes its
// JavaScript, with the Chinese words in its gaps translated too.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/to_english.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

// Runs one UTF-8 snippet through g and translateToEnglish with the shipped vocabulary, then
// returns the result as UTF-8.
std::string toEnglish(const std::string& utf8) { return gbkToUtf8(translateToEnglish(g(utf8), shippedVocabulary())); }

struct Case {
    const char* chinese;
    const char* english;
};

// In the expected English, Chinese identifiers such as 分数 and string contents stay as written;
// only keywords and idiom frames change.
const Case kIdioms[] = {
    {"假如 分数 >= 60 那么 {\n    提示框(\"及格\");\n}", "if ( 分数 >= 60 ) {\n alert(\"及格\");\n}"},
    {"假如 甲 那么 {\n} 否则假如 乙 那么 {\n} 否则 {\n}", "if (甲) {} else if (乙) {} else {}"},
    {"重复执行 3 次 {\n    控制台.日志(i);\n}", "for (let i = 0; i < 3; i++) {console.log(i);}"},
    {"对于每个 项 取自 列表 依次 {\n    总和 += 项;\n}", "for (const 项 of 列表) {总和 += 项;}"},
    {"对于每个键 名 属于 配置 依次 {\n}", "for (const 名 in 配置) {}"},
    {"定义函数 问候(名字) {\n    返回 \"你好，\" + 名字;\n}", "function 问候(名字) {return \"你好,\" + 名字;}"},
    {"每当 按钮 被点击就执行 加一;", "按钮.addEventListener(\"click\", 加一);"},
    {"每当 表单 被提交就执行 检查;", "表单.addEventListener(\"submit\", 检查);"},
    {"每当 姓名框 有输入就执行 更新;", "姓名框.addEventListener(\"input\", 更新);"},
    {"每当 选择 的值改变就执行 更新;", "选择.addEventListener(\"change\", 更新);"},
    {"每当 文档 有按键按下就执行 按键;", "document.addEventListener(\"keydown\", 按键);"},
    {"每当 窗口 加载完成就执行 开始;", "window.addEventListener(\"load\", 开始);"},
    {"延迟 500 毫秒后执行 收起提示;", "setTimeout( 收起提示, 500 );"},
    {"每隔 1000 毫秒执行 走一秒;", "setInterval( 走一秒, 1000 );"},
    {"在控制台输出 \"完成\";", "console.log( \"完成\");"},
    {"常量 点数 = 取随机整数(1, 6);", "const 点数 = (Math.floor(Math.random() * ((6) - (1) + 1)) + (1));"},
    {"常量 年龄 = 转为整数(文字);", "const 年龄 = parseInt(文字, 10);"},
    {"交换 甲 和 乙 的值;", "[甲, 乙] = [乙, 甲];"},
    {"隐藏元素(提示);", "(提示).style.display = \"none\";"},
    {"显示元素(提示);", "(提示).style.display = \"\";"},
    {"如果 (甲 大于等于 1 并且 乙 不等于 2 或者 丙 小于 3) {}", "if (甲 >= 1 && 乙 !== 2 || 丙 < 3) {}"},
};

TEST(Idioms, EachSentenceBecomesItsJavaScript) {
    // Both sides pass through canonicalCode, so the canonical forms are compared rather than the
    // raw text.
    for (const Case& c : kIdioms) EXPECT_EQ(canonicalCode(toEnglish(c.chinese)), canonicalCode(c.english)) << c.chinese;
}

TEST(Idioms, NestedIdiomsAreTranslatedInsideOut) {
    // A loop idiom holds a conditional idiom, which in turn holds an event idiom; all three must
    // come out in place.
    EXPECT_EQ(canonicalCode(toEnglish("重复执行 2 次 {\n    假如 i > 0 那么 {\n        每当 按钮 被点击就执行 加一;\n    }\n}")),
              canonicalCode("for (let i = 0; i < 2; i++) {if ( i > 0 ) {按钮.addEventListener(\"click\", 加一);}}"));
}

TEST(Idioms, TranslatedSentencesParse) {
    std::string all;
    // Each translation is wrapped in its own function expression so that statements such as return
    // are legal, and a single node parse then checks them all.
    for (const Case& c : kIdioms) all += "(function () {\n" + toEnglish(c.chinese) + "\n});\n";
    EXPECT_EQ(nodeSyntaxError(all), "");
}

// Keywords written without a space before a name, or next to punctuation,
// come back with exactly the space a script needs.
TEST(Idioms, KeywordsBringTheirSpaceOnlyBetweenWords) {
    // These are compared without canonicalCode, so every space counts.
    EXPECT_EQ(toEnglish("返回新建日期();"), "return new Date();");
    EXPECT_EQ(toEnglish("返回;"), "return;");
    // Inside the string, 新建 is translated as well, but it gains no space because it stands next to
    // punctuation.
    EXPECT_EQ(toEnglish("常量 甲 = \"#新建-项\";"), "const 甲 = \"#new-项\";");
    // 属于 brings its own leading space after the one already written, which gives two spaces before
    // in; 对象 becomes Object.
    EXPECT_EQ(toEnglish("如果 (\"x\" 属于 对象) {}"), "if (\"x\"  in Object) {}");
    // Keywords written flush against names receive a space on each side.
    EXPECT_EQ(toEnglish("甲是实例数组"), "甲 instanceof Array");
}

}  // namespace
}  // namespace lorvex::testing
