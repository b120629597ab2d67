// Pages written the way learners write them (tests/vocab/learners): Chinese
// interface strings, Chinese class and variable names, styles set from
// scripts. Translated by lorvex-cli and run in headless Chromium: the Chinese
// the user wrote in strings, attribute values and class names comes out
// unchanged, the pages run without script errors, and their styles apply.
// Chromium and node are found on PATH; without them these tests fail.
#include "vocab/vocab_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace lorvex::testing {
namespace {

// Learner pages used both by the counting test and by the browser fixture below.
const char* const kPages[] = {"待办清单.txt", "计数器.txt", "登录.txt"};

// The English of a file of the source tree, by lorvex-cli.
std::string cliEnglish(const std::string& relativePath, const std::string& kind) {
    // The process id in the file name keeps two test processes running at once from writing the
    // same file; the file is removed once it has been read.
    const std::string out = "/tmp/lorvex-learners-" + std::to_string(::getpid()) + ".out";
    // The source path is double-quoted for the shell, and utf-8 is named because the learner files
    // are read as UTF-8.
    const std::string command = std::string(LORVEX_CLI_PATH) + " to-english --kind " + kind +
                                " --encoding utf-8 \"" + LORVEX_SOURCE_DIR + "/" + relativePath + "\" -o " + out;
    // A nonzero exit fails the test, but whatever is in out (possibly nothing) is still read and
    // returned.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out, std::ios::binary);
    std::string english{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(out.c_str());
    return english;
}

// Learner pages are translated with the kind wei.
std::string pageEnglish(const char* page) { return cliEnglish(std::string("tests/vocab/learners/") + page, "wei"); }

// How many of the user's texts of one kind came out as written.
struct Share {
    std::size_t kept = 0, total = 0;
    std::vector<std::string> lost;
    // Every call adds to total, and a text that was not kept is recorded in lost for the report.
    void count(bool wasKept, const std::string& text) {
        ++total;
        if (wasKept) ++kept;
        else lost.push_back(text);
    }
    // An empty share reads 100, so the test below also requires minimum totals.
    double percent() const { return total == 0 ? 100.0 : 100.0 * static_cast<double>(kept) / static_cast<double>(total); }
};

std::string report(const char* what, const Share& share) {
    std::ostringstream out;
    out << what << ": " << share.kept << " of " << share.total << " kept (" << share.percent() << "%)";
    for (const std::string& text : share.lost) out << "\n  lost: " << text;
    return out.str();
}

// The stretches between open and close (UTF-8 source).
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> pieces;
    // Unlike pieces in examples_test, the search resumes after each close, so stretches never
    // overlap: "<a><b>" gives "a" and "b".
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        pieces.push_back(text.substr(at + open.size(), end - at - open.size()));
        at = end + close.size();
    }
    return pieces;
}

// Any byte of 0x80 or above counts, so any non-ASCII text qualifies, not only Chinese.
bool holdsChinese(const std::string& utf8) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

std::string trimmedEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Whether the string literal after `before` is one the rule translates: a
// name given to an API that expects one, or markup.
bool translatedOnPurpose(const std::string& before, const std::string& content) {
    // Trailing spaces are dropped so that a literal written after `创建元素( ` still matches its call.
    const std::string code = trimmedEnd(before);
    // A literal given directly as the first argument of one of these calls names an event,
    // element, selector or attribute, so its translation is expected.
    for (const char* call : {"添加事件监听(", "移除事件监听(", "创建元素(", "查询元素(", "查询所有元素(", "设置属性("})
        if (code.ends_with(call)) return true;
    const std::size_t style = code.rfind(".样式.");
    // For example, `框.样式.颜色 = "红色"` qualifies: the code ends with "=" after ".样式.", and no (, ) or
    // ; lies between them.
    const bool styleValue = style != std::string::npos && code.ends_with("=") &&
                            code.find_first_of("();", style) == std::string::npos;
    // Literals holding markup (any '<') are also translated on purpose.
    return styleValue || content.find('<') != std::string::npos;
}

// Every string literal and template text of the scripts that holds Chinese,
// counted as kept when it stands in the English exactly as written.
void countScriptStrings(const std::string& source, const std::string& english, Share& share) {
    // Only text between <客户脚本> tags is scanned for literals.
    for (const std::string& code : between(source, "<客户脚本>", "</客户脚本>")) {
        for (std::size_t i = 0; i < code.size(); ++i) {
            const char quote = code[i];
            if (quote != '"' && quote != '\'' && quote != '`') continue;
            std::size_t end = i + 1;
            while (end < code.size() && code[end] != quote) end += code[end] == '\\' ? 2 : 1;
            // An unterminated literal ends the scan of this block.
            if (end >= code.size()) break;
            const std::string content = code.substr(i + 1, end - i - 1);
            if (holdsChinese(content) && !translatedOnPurpose(code.substr(0, i), content)) {
                // In a template literal, only the text outside ${…} is compared, one piece at a
                // time: `共有 ${数} 件` yields "共有 " and " 件".
                if (quote == '`') {
                    std::size_t from = 0;
                    for (std::size_t open = content.find("${"); from < content.size(); open = content.find("${", from)) {
                        const std::string part = content.substr(from, open == std::string::npos ? std::string::npos : open - from);
                        if (holdsChinese(part)) share.count(english.find(part) != std::string::npos, part);
                        if (open == std::string::npos) break;
                        from = content.find('}', open) + 1;
                    }
                } else {
                    // An ordinary literal is looked for together with its quotes, so the match
                    // must be the whole literal.
                    const std::string literal = quote + content + quote;
                    share.count(english.find(literal) != std::string::npos, literal);
                }
            }
            // Scanning resumes after the closing quote, so quotes inside a literal are not taken
            // as new literals.
            i = end;
        }
    }
}

// The quote is kept so that the check can rebuild the attribute exactly as written.
struct Attribute {
    std::string name, value;
    char quote;
};

// The quoted attributes of the tags outside scripts.
std::vector<Attribute> attributesOf(const std::string& source) {
    std::string markup = source;
    // Script text is removed from the markup first, so comparisons in code are not read as tags.
    for (const std::string& code : between(source, "<客户脚本>", "</客户脚本>")) markup.replace(markup.find(code), code.size(), "");
    std::vector<Attribute> attributes;
    for (const std::string& tag : between(markup, "<", ">")) {
        // Each '=' followed directly by a quote starts a value; unquoted values are skipped.
        for (std::size_t eq = tag.find('='); eq != std::string::npos && eq + 1 < tag.size(); eq = tag.find('=', eq + 1)) {
            const char quote = tag[eq + 1];
            if (quote != '"' && quote != '\'') continue;
            const std::size_t end = tag.find(quote, eq + 2);
            // The name begins after the last space before '='; when there is none, rfind gives
            // npos, and npos plus 1 wraps to 0, the start of the tag.
            const std::size_t nameStart = tag.rfind(' ', eq) + 1;
            attributes.push_back({tag.substr(nameStart, eq - nameStart), tag.substr(eq + 2, end - eq - 2), quote});
            // The search continues after the closing quote, so an '=' inside a value is not taken
            // as a new attribute.
            eq = end;
        }
    }
    return attributes;
}

// The class names of the markup and the style blocks.
std::vector<std::string> classNames(const std::string& source) {
    std::vector<std::string> names;
    for (const Attribute& a : attributesOf(source))
        if (a.name == "类名") {
            // A 类名 value is split on whitespace into separate class names.
            std::istringstream words(a.value);
            for (std::string word; words >> word;) names.push_back(word);
        }
    for (const std::string& style : between(source, "<样式>", "</样式>"))
        for (std::size_t dot = style.find('.'); dot != std::string::npos; dot = style.find('.', dot + 1)) {
            const std::size_t end = style.find_first_of(" :{,", dot);
            // In style blocks, only a '.' followed by a non-ASCII byte starts a name, which ends
            // at a space, colon, brace or comma; ASCII classes and numbers such as 1.5em are
            // skipped.
            if (static_cast<unsigned char>(style[dot + 1]) >= 0x80) names.push_back(style.substr(dot + 1, end - dot - 1));
        }
    return names;
}

// The class names written on the English tags and in its style blocks.
bool classKept(const std::string& english, const std::string& name) {
    for (std::size_t at = english.find("class="); at != std::string::npos; at = english.find("class=", at + 1)) {
        // The quote character is read from the byte after "class=", and the value is split on
        // whitespace.
        const char quote = english[at + 6];
        const std::size_t end = english.find(quote, at + 7);
        std::istringstream words(english.substr(at + 7, end - at - 7));
        for (std::string word; words >> word;)
            if (word == name) return true;
    }
    for (const std::string& style : between(english, "<style>", "</style>"))
        if (style.find("." + name + " ") != std::string::npos || style.find("." + name + ":") != std::string::npos) return true;
    return false;
}

// The user's texts of every page, counted, printed and held to the goals.
TEST(Learners, ChineseTheUserWroteComesOutAsWritten) {
    Share strings, values, classes;
    for (const char* page : kPages) {
        const std::string source = readSourceFile(std::string("tests/vocab/learners/") + page);
        ASSERT_NE(source, "") << page;
        const std::string english = pageEnglish(page);
        countScriptStrings(source, english, strings);
        for (const Attribute& a : attributesOf(source)) {
            // Style and event-handler values are code; a keyword value is the attribute's.
            if (a.name == "样式" || a.name.ends_with("时") || a.name == "类型") continue;
            // The value is looked for with '=' and its own quotes, so it must appear as a whole
            // attribute value.
            const std::string written = "=" + std::string(1, a.quote) + a.value + a.quote;
            values.count(english.find(written) != std::string::npos, page + (" " + a.name) + written);
        }
        for (const std::string& name : classNames(source)) classes.count(classKept(english, name), name);
    }
    std::cout << report("script strings", strings) << "\n"
              << report("attribute values", values) << "\n"
              << report("class names", classes) << "\n";
    // Script strings may lose up to 2%; attribute values and class names must all be kept.
    EXPECT_GE(strings.percent(), 98.0) << report("script strings", strings);
    EXPECT_EQ(values.kept, values.total) << report("attribute values", values);
    EXPECT_EQ(classes.kept, classes.total) << report("class names", classes);
    // Minimum totals catch scans that find nothing, since an empty Share reads 100%.
    EXPECT_GT(strings.total, 20u);
    EXPECT_GT(values.total, 20u);
    EXPECT_GT(classes.total, 15u);
}

// Everyday names declared and used in a script: kept as written, and the
// script parses.
TEST(Learners, EverydayNamesStayNames) {
    std::istringstream list(readSourceFile("tests/vocab/learners/常用变量名.txt"));
    std::vector<std::string> names;
    // Blank lines and lines starting with # are skipped.
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    ASSERT_GT(names.size(), 50u);
    std::string script;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Declarations cycle through three keywords by index, and each name gets its own value i;
        // for example, i = 4 uses 局部变量.
        script += (i % 3 == 0 ? "变量 " : i % 3 == 1 ? "局部变量 " : "常量 ") + name + " = " + std::to_string(i) + ";\n";
        script += "控制台.日志(" + name + " + 1);\n";
    }
    const std::string file = "/tmp/lorvex-names-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(file, std::ios::binary) << script;
    const std::string out = file + ".js";
    const std::string command =
        std::string(LORVEX_CLI_PATH) + " to-english --kind js --encoding utf-8 " + file + " -o " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out, std::ios::binary);
    const std::string english{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(file.c_str());
    std::remove(out.c_str());
    Share kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The leading space lets the match follow any English keyword, and the number i ties the
        // match to that name's own line.
        const std::string declared = " " + names[i] + " = " + std::to_string(i) + ";\n";
        const std::string used = "console.log(" + names[i] + " + 1);";
        kept.count(english.find(declared) != std::string::npos && english.find(used) != std::string::npos, names[i]);
    }
    std::cout << report("everyday names", kept) << "\n";
    EXPECT_GE(kept.percent(), 95.0) << report("everyday names", kept);
    // The whole translated script must also parse in node.
    EXPECT_EQ(nodeSyntaxError(english), "") << english;
}

class LearnersInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty result from findOnPath fails every test of the fixture here, in setup.
        ASSERT_NE(chromium_, "") << "chromium is not on PATH (scripts/install-deps.sh @vocab installs it)";
    }
    // The page with a checking script (English) run after its own.
    Rendering render(const char* page, const std::string& check) {
        std::string english = pageEnglish(page);
        // The check is inserted before the last </body> so that it runs after the page's own
        // scripts; without </body>, the page renders unchecked and checked reports "no report".
        const std::size_t body = english.rfind("</body>");
        EXPECT_NE(body, std::string::npos) << english;
        if (body != std::string::npos) english.insert(body, "<script>" + check + "</script>");
        return renderWith(chromium_, english);
    }
    const std::string chromium_ = findOnPath("chromium");
};

// The checking scripts write what they find into <p id="检查">.
const char* const kReport =
    "const report = document.createElement('p'); report.id = '检查'; report.textContent = found.join('|');"
    "document.body.appendChild(report);";

// Returns the text from the report's opening tag up to the next </p>, or "no report:" followed by
// the DOM, so a failure shows the page.
std::string checked(const Rendering& r) {
    const std::size_t at = r.dom.find("<p id=\"检查\">");
    if (at == std::string::npos) return "no report: " + r.dom;
    const std::size_t start = at + std::string("<p id=\"检查\">").size();
    return r.dom.substr(start, r.dom.find("</p>", start) - start);
}

// Two items are added, the first is double-clicked to mark it done and then deleted, leaving 写作业
// with its count message and the blue item and red delete colors.
TEST_F(LearnersInBrowser, TodoListAddsTogglesAndDeletes) {
    const Rendering r = render(
        "待办清单.txt",
        "const field = document.getElementById('新待办'); const add = document.getElementById('添加按钮');"
        "field.value = '买牛奶'; add.click(); field.value = '写作业'; add.click();"
        "document.querySelector('.待办项').dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));"
        "const done = document.querySelectorAll('.已完成').length;"
        "document.querySelector('.删除按钮').click();"
        "const item = document.querySelector('.待办项');"
        "const found = [done, document.querySelectorAll('.待办项').length, item.firstChild.textContent,"
        " document.getElementById('提示信息').textContent, getComputedStyle(item).color,"
        " getComputedStyle(document.querySelector('.删除按钮')).color];" +
            std::string(kReport));
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_EQ(checked(r), "1|1|写作业|共有 1 件待办|rgb(0, 0, 255)|rgb(255, 0, 0)");
}

// Five clicks reach the limit; innerHTML shows the message markup escaped, so it was inserted as
// text.
TEST_F(LearnersInBrowser, CounterWarnsAtItsLimit) {
    const Rendering r = render(
        "计数器.txt",
        "for (let i = 0; i < 5; i++) document.getElementById('加一').click();"
        "const count = document.getElementById('计数'); const style = getComputedStyle(count);"
        "const found = [count.textContent, style.color, style.textAlign, style.fontWeight,"
        " document.getElementById('消息区').innerHTML, document.getElementById('加一').title];" +
            std::string(kReport));
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_EQ(checked(r), "5|rgb(255, 0, 0)|center|700|&lt;p class=\"提示\"&gt;已经到 5 了！&lt;/p&gt;|这是计数按钮：加一");
}

// slice(0, 6) keeps the first six characters of the greeting, "欢迎你，小明".
TEST_F(LearnersInBrowser, LoginFormGreetsAndHidesPasswords) {
    const Rendering r = render(
        "登录.txt",
        "document.querySelector('.登录按钮').click();"
        "const found = [document.getElementById('结果').textContent.slice(0, 6), document.getElementById('密码').type,"
        " document.getElementById('确认密码').type, getComputedStyle(document.getElementById('结果')).color];" +
            std::string(kReport));
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_EQ(checked(r), "欢迎你，小明|password|password|rgb(0, 128, 0)");
}

}  // namespace
}  // namespace lorvex::testing
