// The vocabulary is symmetric, checked entry by entry from the masters under
// data/: every Chinese word that F2 writes in a context (an element name in
// a tag, an attribute, a style sheet or style attribute, script code), and
// every synonym the engine reads there, comes back from the engine as its
// English name in that context; and no Chinese word stands for two English
// names in one context.
#include "vocab/vocab_support.h"

#include "datagen/master.h"
#include "support/test_support.h"
#include "translate/document_pipeline.h"

#include <gtest/gtest.h>

#include <map>

namespace lorvex::testing {
namespace {

using datagen::Entry;
using datagen::Master;

const Master& master(const std::string& name) {
    static std::map<std::string, Master> masters;
    auto at = masters.find(name);
    if (at == masters.end())
        at = masters.emplace(name, datagen::readMaster(std::string(LORVEX_SOURCE_DIR) + "/data/" + name)).first;
    return at->second;
}

std::string english(TextView chinese, DocumentKind kind) {
    return gbkToUtf8(translateDocument(chinese, kind, shippedVocabulary()).english);
}

// A snippet of code around the word in the context of its kind, written as
// F2 writes it (the Chinese word) and as it must come back (the English).
struct Context {
    const char* language;  // master file
    const char* kind;      // kind tag
    const char* context;   // tag, attribute, style, script
    DocumentKind document;
    const char* before;
    const char* after;
};

const Context kContexts[] = {
    {"html.txt", "el", "tag", DocumentKind::WebPage, "<", "></x>"},
    {"html.txt", "void", "tag", DocumentKind::WebPage, "<", ">"},
    {"html.txt", "attr", "attribute", DocumentKind::WebPage, "<x-y ", "=\"v\">"},
    {"html.txt", "event", "attribute", DocumentKind::WebPage, "<x-y ", "=\"v\">"},
    {"html.txt", "bool", "attribute", DocumentKind::WebPage, "<x-y ", ">"},
    {"html.txt", "pair", "attribute", DocumentKind::WebPage, "<x-y ", ">"},
    {"css.txt", "prop", "style", DocumentKind::StyleSheet, "x{", ":1}"},
    {"css.txt", "value", "style", DocumentKind::StyleSheet, "x{a:", "}"},
    {"css.txt", "colour", "style", DocumentKind::StyleSheet, "x{a:", "}"},
    {"css.txt", "func", "style", DocumentKind::StyleSheet, "x{a:", "(1)}"},
    {"css.txt", "pclass", "style", DocumentKind::StyleSheet, "x:", "{a:1}"},
    {"css.txt", "pelem", "style", DocumentKind::StyleSheet, "x::", "{a:1}"},
    {"css.txt", "at", "style", DocumentKind::StyleSheet, "@", " x{}"},
    {"css.txt", "prop", "style attribute", DocumentKind::WebPage, "<x-y style=\"", ":1\">"},
    {"css.txt", "value", "style attribute", DocumentKind::WebPage, "<x-y style=\"a:", "\">"},
    {"js.txt", "kw", "script", DocumentKind::Script, "", " x;"},
    {"js.txt", "op", "script", DocumentKind::Script, "a ", " b;"},
    {"js.txt", "lit", "script", DocumentKind::Script, "x = ", ";"},
    {"js.txt", "obj", "script", DocumentKind::Script, "", ".x;"},
    {"js.txt", "fn", "script", DocumentKind::Script, "", "(1);"},
    {"js.txt", "method", "script", DocumentKind::Script, "x.", "(1);"},
    {"js.txt", "prop", "script", DocumentKind::Script, "x.", ";"},
    {"js.txt", "event", "script", DocumentKind::Script, "x.addEventListener(\"", "\", f);"},
};

// Words that stay English (an ASCII Chinese field) get no dictionary line.
bool writtenInChinese(const Entry& entry) { return hasDoubleByteCharacter(entry.chinese); }

// Runs of spaces as one: the engine brings a space around some words. A
// space before the end of a value goes too: a one-character style word
// brings a plain space back (data/README.md), which CSS ignores there.
std::string oneSpace(std::string code) {
    std::string out;
    for (const char c : code) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        if ((c == ';' || c == '}' || c == '"') && !out.empty() && out.back() == ' ') out.pop_back();
        out += c;
    }
    return out;
}

TEST(Symmetry, EveryWordComesBackAsItsNameInItsContext) {
    std::size_t checked = 0;
    for (const Context& c : kContexts) {
        for (const Entry& entry : master(c.language).entries) {
            if (entry.kindTag != c.kind || !writtenInChinese(entry)) continue;
            const Text chinese = concat(g(c.before), entry.chinese, g(c.after));
            const std::string expected = oneSpace(c.before + gbkToUtf8(entry.english) + c.after);
            EXPECT_EQ(oneSpace(english(chinese, c.document)), expected)
                << c.context << (entry.synonym ? " (synonym)" : "") << ": " << gbkToUtf8(entry.chinese);
            ++checked;
        }
    }
    EXPECT_GT(checked, 2000u) << "the masters were read";
}

// Per language (one term table or set of templates reads every context of
// it), the English names each Chinese word is read as.
TEST(Symmetry, NoWordStandsForTwoNames) {
    for (const char* language : {"html.txt", "css.txt", "js.txt"}) {
        std::map<Text, std::set<Text>> namesOf;
        for (const Entry& entry : master(language).entries)
            if (writtenInChinese(entry) && master(language).kinds.at(entry.kindTag).spacing != datagen::Spacing::Multi)
                namesOf[entry.chinese].insert(entry.english);
        for (const auto& [chinese, names] : namesOf) {
            std::string all;
            for (const Text& name : names) all += gbkToUtf8(name) + " ";
            EXPECT_EQ(names.size(), 1u) << language << ": " << gbkToUtf8(chinese) << " stands for " << all;
        }
    }
}

}  // namespace
}  // namespace lorvex::testing
