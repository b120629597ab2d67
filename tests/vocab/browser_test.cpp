// The examples, translated to English, run in a real browser engine
// (headless Chromium): no script error, and the text their scripts produce.
// Chromium is found on PATH; without it these tests fail.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/document_pipeline.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

// Reads examples/<example> and passes it through g, then translates it with the shipped vocabulary
// and no caret. The English is converted with gbkToUtf8 before the browser sees it.
std::string englishOf(const char* example, DocumentKind kind) {
    const Text source = g(readSourceFile(std::string("examples/") + example));
    return gbkToUtf8(translateDocument(source, kind, shippedVocabulary()).english);
}

class Browser : public ::testing::Test {
protected:
    // findOnPath returned an empty string, so every test in this fixture stops here.
    void SetUp() override {
        ASSERT_NE(chromium_, "") << "chromium is not on PATH (scripts/install-deps.sh @vocab installs it)";
    }
    Rendering render(const std::string& page, const std::vector<std::pair<std::string, std::string>>& sideFiles = {}) {
        return renderWith(chromium_, page, sideFiles);
    }

    const std::string chromium_ = findOnPath("chromium");
};

TEST_F(Browser, SitePageRunsItsClock) {
    const Rendering r = render(englishOf("网站首页.txt", DocumentKind::WebPage));
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_NE(r.dom.find("山间茶舍"), std::string::npos);
    EXPECT_NE(r.dom.find("<span id=\"时钟\">"), std::string::npos);
    // The placeholder is gone only if the translated clock script ran and rewrote the span.
    EXPECT_EQ(r.dom.find("--:--:--"), std::string::npos) << "the clock script replaced the placeholder";
}

TEST_F(Browser, FormPageChecksItsFieldsOnSubmit) {
    const std::string submit =
        "<script>document.getElementById(\"报名\").requestSubmit();</script></body>";
    std::string page = englishOf("表单验证.txt", DocumentKind::WebPage);
    // The last "</body>" is swapped for a script that submits the form, so the translated
    // validation runs before the DOM is captured.
    page.replace(page.rfind("</body>"), 7, submit);
    const Rendering r = render(page);
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_NE(r.dom.find("请填写姓名</p>"), std::string::npos) << "the empty name is reported";
    EXPECT_NE(r.dom.find("请选择场次</p>"), std::string::npos);
}

TEST_F(Browser, CanvasPageAnimatesWithoutErrors) {
    const Rendering r = render(englishOf("画布动画.txt", DocumentKind::WebPage));
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_NE(r.dom.find("<canvas id=\"舞台\" width=\"480\" height=\"320\">"), std::string::npos);
}

TEST_F(Browser, StyleSheetApplies) {
    const std::string page =
        "<!doctype html><html><head><link rel=\"stylesheet\" href=\"site.css\"></head><body><h1>x</h1>"
        "<p id=\"out\"></p><script>document.getElementById(\"out\").textContent = "
        "getComputedStyle(document.querySelector(\"h1\")).fontWeight + \"/\" + "
        "getComputedStyle(document.body).marginTop;</script></body></html>";
    // The page writes h1's computed font weight and body's top margin into #out. 700/0px can only
    // come from the translated style sheet.
    const Rendering r = render(page, {{"site.css", englishOf("样式表.txt", DocumentKind::StyleSheet)}});
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_NE(r.dom.find("<p id=\"out\">700/0px</p>"), std::string::npos) << r.dom;
}

TEST_F(Browser, ScriptAddsAnItemToItsList) {
    const std::string page =
        "<!doctype html><html><body><input id=\"新条目\"><button id=\"加入键\">+</button><ul id=\"清单\"></ul>"
        "<script src=\"todo.js\"></script><script>document.getElementById(\"新条目\").value = \"买茶叶\";"
        "document.getElementById(\"加入键\").click();</script></body></html>";
    const Rendering r = render(page, {{"todo.js", englishOf("脚本.txt", DocumentKind::Script)}});
    EXPECT_EQ(r.consoleErrors, "");
    EXPECT_NE(r.dom.find("<ul id=\"清单\"><li>买茶叶</li></ul>"), std::string::npos) << r.dom;
}

}  // namespace
}  // namespace lorvex::testing
