// The examples under examples/ translate into working English: tags and
// style declarations fully English, scripts that node parses.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/document_pipeline.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

struct Example {
    const char* file;
    DocumentKind kind;
};

// Three web pages, one style sheet and one script; each entry's kind selects the translation mode
// and the checks that apply.
const Example kExamples[] = {
    {"网站首页.txt", DocumentKind::WebPage}, {"表单验证.txt", DocumentKind::WebPage},
    {"画布动画.txt", DocumentKind::WebPage}, {"样式表.txt", DocumentKind::StyleSheet},
    {"脚本.txt", DocumentKind::Script},
};

std::string english(const Example& e) {
    const std::string source = readSourceFile(std::string("examples/") + e.file);
    EXPECT_FALSE(source.empty()) << e.file;
    // The source is read as UTF-8 and passed through g; the translation's English is converted
    // with gbkToUtf8 before any check looks at it.
    return gbkToUtf8(translateDocument(g(source), e.kind, shippedVocabulary()).english);
}

// The text between each open and the next close.
std::vector<std::string> pieces(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    // The search resumes one byte past each open, so overlapping opens each start a piece: "<a<b>"
    // with "<" and ">" yields "a<b" and "b". An open with no later close ends the search.
    for (auto a = text.find(open); a != std::string::npos; a = text.find(open, a + 1)) {
        const auto b = text.find(close, a + open.size());
        if (b == std::string::npos) break;
        found.push_back(text.substr(a + open.size(), b - a - open.size()));
    }
    return found;
}

// Drops double-quoted stretches together with their quotes, so quoted attribute values are left
// out of the ASCII check; single quotes are not treated.
std::string withoutQuoted(const std::string& text) {
    std::string out;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted) out += c;
    }
    return out;
}

// Any byte of 0x80 or above fails, so every multibyte UTF-8 character counts as non-ASCII.
bool isAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Property names of the declarations (the text before each ":" that follows
// "{" or ";"), custom properties aside.
void expectEnglishProperties(const std::string& css, const char* file) {
    // Each { or ; starts a candidate declaration whose name runs up to the next colon.
    for (std::size_t at = css.find_first_of("{;"); at != std::string::npos; at = css.find_first_of("{;", at + 1)) {
        const auto colon = css.find(':', at);
        const auto end = css.find_first_of("{;}", at + 1);
        // The candidate is skipped when no colon follows or when a {, ; or } comes first. In
        // "p{x:1;}a:hover{", the ; is followed by } before the colon of a:hover, so the selector
        // is not taken for a property.
        if (colon == std::string::npos || (end != std::string::npos && end < colon)) continue;
        const std::string name = css.substr(at + 1, colon - at - 1);
        // Names containing "--" are custom properties, which may keep Chinese, so they are not
        // checked.
        if (name.find("--") == std::string::npos) {
            EXPECT_TRUE(isAscii(name)) << file << ": " << name;
        }
    }
}

void expectScriptParses(const std::string& script, const char* file) {
    // An empty string from nodeSyntaxError is the pass condition for the script.
    EXPECT_EQ(nodeSyntaxError(script), "") << file;
}

TEST(Examples, WebPagesBecomeEnglishMarkupStylesAndScripts) {
    for (const Example& e : kExamples) {
        if (e.kind != DocumentKind::WebPage) continue;
        const std::string page = english(e);
        // Only the first script block is cut from the markup; the slice keeps "</script>" and
        // everything after it.
        const auto open = page.find("<script>"), close = page.find("</script>");
        const std::string markup = close == std::string::npos ? page : page.substr(0, open) + page.substr(close);
        for (const std::string& tag : pieces(markup, "<", ">"))
            EXPECT_TRUE(isAscii(withoutQuoted(tag))) << e.file << ": <" << tag << ">";
        for (const std::string& style : pieces(page, "<style>", "</style>")) expectEnglishProperties(style, e.file);
        const auto scripts = pieces(page, "<script>", "</script>");
        // Each web page must translate into exactly one script block.
        EXPECT_EQ(scripts.size(), 1u) << e.file;
        for (const std::string& script : scripts) expectScriptParses(script, e.file);
    }
}

TEST(Examples, StyleSheetAndScriptBecomeEnglish) {
    for (const Example& e : kExamples) {
        if (e.kind == DocumentKind::StyleSheet) expectEnglishProperties(english(e), e.file);
        if (e.kind == DocumentKind::Script) expectScriptParses(english(e), e.file);
    }
}

}  // namespace
}  // namespace lorvex::testing
