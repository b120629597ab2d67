/*
 * Tests the marker-wrapping helpers and the loaders that fill LanguageData from the fixture.
 * wrapLetterRuns surrounds each run of ASCII letters with ★, and wrapAlnumRuns does the same for
 * runs of letters and digits; joinNames then merges wrapped pieces into one run when, together
 * with neighbouring characters from a given set, they form a single name. The loader tests read
 * the installed fixture and check entry order, kept duplicates and empty names, and that loading
 * again replaces earlier content.
 */
#include "langdata/dictionaries.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

TEST(Dictionaries, WrapLetterRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"getElementById(x1)", "★getElementById★(★x★1)"},
        {"h1", "★h★1"},
        {"+=", "+="},
        {"a_b$c-d", "★a★_★b★$★c★-★d★"},
        {"中文abc中", "中文★abc★中"},
        {"★a", "a★"},  // a marker already next to a letter is absorbed
        {"", ""},
    };
    // The raw input is streamed on failure, so a failing case is identified by its text.
    for (const auto& [text, wrapped] : cases) EXPECT_EQ(wrapLetterRuns(g(text)), g(wrapped)) << text;
}

TEST(Dictionaries, NamesAreOneRun) {
    const std::pair<const char*, const char*> markup[] = {
        {"data-id", "★data-id★"},
        {"accept-charset=x", "★accept-charset★=★x★"},
        {"--main-color", "★--main-color★"},
        {"-webkit-box a--b h1 10px", "★-webkit-box★ ★a--b★ ★h1★ ★10px★"},
        {"a- b -c 1-d e-2 x$y", "★a-★ ★b★ ★-c★ ★1-d★ ★e-2★ ★x★$★y★"},
        {"中-x-中", "中★-x-★中"},
        {"- -- 1 x", "- -- 1 ★x★"},
    };
    // In the markup set, hyphens and digits next to a wrapped run join it, so "h1" and "10px"
    // become one run each; pieces with no letter, such as "-", "--" or "1", stay bare, and "$"
    // still splits.
    for (const auto& [text, joined] : markup)
        EXPECT_EQ(joinNames(wrapLetterRuns(g(text)), kMarkupNameCharacters), g(joined)) << text;
    const std::pair<const char*, const char*> script[] = {
        {"built_in in2 $in a-b", "★built_in★ ★in2★ ★$in★ ★a★-★b★"},
        {"Int32Array(8) _", "★Int32Array★(8) _"},
    };
    // In the script set, underscore, digits and "$" join a name but a hyphen does not, so "a-b"
    // stays two runs; "(8)" and a lone "_" have no letter and stay bare.
    for (const auto& [text, joined] : script)
        EXPECT_EQ(joinNames(wrapLetterRuns(g(text)), kScriptNameCharacters), g(joined)) << text;
}

TEST(Dictionaries, WrappingLeavesTrailingBytesAlone) {
    // 卍 is 85 64: its trailing byte is the letter "d" and must not be wrapped.
    EXPECT_EQ(wrapLetterRuns(g("卍x")), g("卍★x★"));
    // Both wrappers are checked because each must step over a whole two-byte character before
    // looking for letters.
    EXPECT_EQ(wrapAlnumRuns(g("卍x")), g("卍★x★"));
}

// Letters and digits make one run together.
TEST(Dictionaries, WrapAlnumRuns) {
    const std::pair<const char*, const char*> cases[] = {
        {"getElementById(x1)", "★getElementById★(★x1★)"},
        {"h1 2", "★h1★ ★2★"},
        {"document.getElement", "★document★.★getElement★"},
        {"中文a1中", "中文★a1★中"},
        {"★9", "9★"},
        {"+=", "+="},
        {"", ""},
    };
    for (const auto& [text, wrapped] : cases) EXPECT_EQ(wrapAlnumRuns(g(text)), g(wrapped)) << text;
}

class LoadedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir.installFixture();
        // Every test starts from data whose markerSymbols are already built, instead of the fresh
        // empty entries.
        data.markerSymbols = buildMarkerSymbols();
    }
    ScratchDir dir;
    LanguageData data;
};

TEST_F(LoadedFixture, DictionaryIsOrderedByUnwrappedEnglishLength) {
    loadEnglishToChineseDictionaries(data, dir.path());
    const std::vector<std::pair<const char*, const char*>> js = {
        {"★document★.★write★", "△输出△"},  // 14 bytes each: file order
        {"★getElementById★", "△按标识取元素△"},
        {"★document★", "△文档△"},
        {"★write★", "△写△"},
        {"+=", "△加等于△"},
    };
    // Unwrapped, "document.write" and "getElementById" are both 14 bytes and keep file order; then
    // "document" at 8, "write" at 5 and "+=" at 2.
    ASSERT_EQ(data.jsToChinese.size(), js.size());
    for (std::size_t i = 0; i < js.size(); ++i) {
        EXPECT_EQ(data.jsToChinese[i].key, g(js[i].first)) << i;
        EXPECT_EQ(data.jsToChinese[i].value, g(js[i].second)) << i;
    }
}

TEST_F(LoadedFixture, DictionaryKeysKeepCaseAndDropEmptyEnglish) {
    loadEnglishToChineseDictionaries(data, dir.path());
    TextList keys;
    for (const DictionaryEntry& e : data.htmlToChinese) keys.push_back(e.key);
    // Lengths 7 (onclick), 5 (Image), 4 (<br>), 3 (img, div in file order), 2 (h1).
    EXPECT_EQ(keys, (TextList{g("★onclick★"), g("★Image★"), g("<★br★>"), g("★img★"), g("★div★"), g("★h★1")}));
    // The CSS dictionary is loaded in the same call and holds the fixture's three entries.
    EXPECT_EQ(data.cssToChinese.size(), 3u);
}

TEST_F(LoadedFixture, EntityTableKeepsFileOrderDuplicatesAndEmptyNames) {
    loadEntityTable(data, dir.path());
    // Names and values stay paired by index, including the duplicate 小于 and the entry with an
    // empty name.
    EXPECT_EQ(data.entityNames, (TextList{g("小于"), g("大于"), g("空格"), g("小于"), ""}));
    EXPECT_EQ(data.entityValues, (TextList{"&lt;", "&gt;", "&nbsp;", "&#60;", "&empty;"}));
}

TEST_F(LoadedFixture, TermTablesAreOrderedLongestKeyFirst) {
    loadTermTables(data, dir.path());
    // Keys are sorted by byte length, longest first, and each value moves with its key.
    EXPECT_EQ(data.cssTermKeys, (TextList{g("背景颜色"), g("颜色"), g("宽")}));
    EXPECT_EQ(data.cssTermValues, (TextList{"background-color", "color", "width"}));
    EXPECT_EQ(data.htmlTermKeys, (TextList{g("超链接"), g("段落"), g("块")}));
    EXPECT_EQ(data.htmlTermValues, (TextList{"a", "p", "div"}));
}

TEST_F(LoadedFixture, ReloadingReplacesEarlierContent) {
    loadEnglishToChineseDictionaries(data, dir.path());
    loadEntityTable(data, dir.path());
    ScratchDir empty;
    // A directory without data files gives empty tables, so the loaders clear earlier content
    // rather than append to it.
    loadEnglishToChineseDictionaries(data, empty.path());
    loadEntityTable(data, empty.path());
    EXPECT_TRUE(data.htmlToChinese.empty());
    EXPECT_TRUE(data.entityNames.empty());
}

}  // namespace
}  // namespace lorvex
