// The manual generated from the masters: tree files with the fixed hint
// numbering, and hints whose code texts translate to English.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/document_pipeline.h"
#include "translate/to_english.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace lorvex::testing {
namespace {

constexpr std::size_t kJsItems = 881;
constexpr std::size_t kCssItems = 97;

struct Record {
    Text caption;
    std::int32_t flags = 0;
    std::int32_t depth = 0;
};

std::int32_t int32At(TextView bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}

// Caption, NUL, then image, selected image, item data, flags and depth.
std::vector<Record> records(TextView tree) {
    std::vector<Record> result;
    for (std::size_t at = 0; at < tree.size();) {
        const std::size_t nul = tree.find('\0', at);
        if (nul == TextView::npos || nul + 21 > tree.size()) {
            ADD_FAILURE() << "truncated record at byte " << at;
            break;
        }
        result.push_back({Text(tree.substr(at, nul - at)), int32At(tree, nul + 13), int32At(tree, nul + 17)});
        at = nul + 21;
    }
    return result;
}

TEST(Manual, TreesHaveTheFixedItemCountsAndTheAllTreeListsThemInOrder) {
    const auto& trees = shippedData().treeItemData;
    EXPECT_EQ(records(trees[3]).size(), kJsItems);
    EXPECT_EQ(records(trees[2]).size(), kCssItems);
    EXPECT_FALSE(records(trees[1]).empty());
    EXPECT_EQ(trees[0], trees[3] + trees[2] + trees[1]);
    EXPECT_EQ(shippedData().hintEntries.size(), kJsItems + kCssItems + records(trees[1]).size() + 1)
        << "one entry per item, and the empty text after the last \"◆\"";
}

TEST(Manual, CategoriesAreBoldTopItemsAndOnlyTheFirstIsExpanded) {
    for (const Text& tree : shippedData().treeItemData) {
        const std::vector<Record> items = records(tree);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.front().depth, 1);
        std::size_t expanded = 0;
        for (const Record& r : items) {
            EXPECT_TRUE(r.depth == 1 || r.depth == 2) << gbkToUtf8(r.caption);
            EXPECT_EQ(r.flags & 1, r.depth == 1 ? 1 : 0) << gbkToUtf8(r.caption);
            expanded += (r.flags & 2) ? 1 : 0;
        }
        EXPECT_EQ(expanded, tree == shippedData().treeItemData[0] ? 3u : 1u);
    }
}

// Hint entries of the items numbered [first, first + count).
struct Item {
    std::size_t entry;
    TextList fields;
};

std::vector<Item> commandItems(std::size_t first, std::size_t count) {
    std::vector<Item> items;
    for (std::size_t n = first; n < first + count; ++n) {
        TextList fields = hintFields(n);
        EXPECT_EQ(fields.size(), 4u) << "hint entry " << n;
        if (fields.size() == 4 && !fields[1].empty()) items.push_back({n, std::move(fields)});
    }
    return items;
}

// Field 1 (the English name); the line break after the previous "◆" removed.
Text trimmedName(TextView field) {
    while (!field.empty() && (field.front() == '\r' || field.front() == '\n')) field.remove_prefix(1);
    return Text(field);
}

std::size_t htmlItemCount() { return shippedData().hintEntries.size() - 1 - kJsItems - kCssItems; }

TEST(Manual, EveryHintExplainsItsItemWithTheEnglishName) {
    for (const Item& item : commandItems(1, kJsItems + kCssItems + htmlItemCount())) {
        EXPECT_FALSE(item.fields[2].empty()) << "entry " << item.entry;
        EXPECT_NE(find(item.fields[3], trimmedName(item.fields[0])), kNotFound) << "entry " << item.entry;
        EXPECT_TRUE(hasDoubleByteCharacter(item.fields[3])) << "entry " << item.entry << " explains in Chinese";
    }
}

// Through the document pipeline as the engine runs it: CSS code texts as a
// style sheet, HTML code texts as a web page.
TEST(Manual, CssAndHtmlCodeTextsTranslateCompletely) {
    for (const Item& item : commandItems(kJsItems + 1, kCssItems))
        EXPECT_FALSE(hasDoubleByteCharacter(
            translateDocument(item.fields[2], DocumentKind::StyleSheet, shippedVocabulary()).english))
            << gbkToUtf8(item.fields[2]);
    for (const Item& item : commandItems(kJsItems + kCssItems + 1, htmlItemCount())) {
        // An attribute or attribute value is tried inside a div.
        const Text page = concat(g("<区块 "), item.fields[2], ">");
        const bool isTag = item.fields[2].starts_with("<");
        EXPECT_FALSE(hasDoubleByteCharacter(
            translateDocument(isTag ? item.fields[2] : page, DocumentKind::WebPage, shippedVocabulary()).english))
            << gbkToUtf8(item.fields[2]);
    }
}

// The JavaScript code texts, translated, are checked by node in one script,
// each wrapped in a function of its own; module syntax is checked alone.
TEST(Manual, JavaScriptCodeTextsTranslateToScriptsThatParse) {
    std::vector<std::string> scripts, modules;
    for (const Item& item : commandItems(1, kJsItems)) {
        const std::string english = gbkToUtf8(translateToEnglish(item.fields[2], shippedVocabulary()));
        const bool isModule = english.starts_with("import ") || english.starts_with("export ");
        (isModule ? modules : scripts).push_back(english);
    }
    std::string all;
    for (const std::string& s : scripts) all += "(function () {\n" + s + "\n});\n";
    const std::string error = nodeSyntaxError(all);
    EXPECT_EQ(error, "");
    if (!error.empty()) {
        // Find the code texts at fault one by one.
        for (const std::string& s : scripts) EXPECT_EQ(nodeSyntaxError("(function () {\n" + s + "\n});\n"), "") << s;
    }
    for (const std::string& m : modules) EXPECT_EQ(nodeSyntaxError(m, true), "") << m;
}

}  // namespace
}  // namespace lorvex::testing
