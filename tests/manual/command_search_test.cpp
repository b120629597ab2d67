/*
 * Checks the command search in four parts: gathering candidates from the language data, ranking
 * and filtering them by tab with rankCommands, laying out a result line, and CommandSearch driving
 * a screen. FakeSearchScreen records what it is shown, and it calls back into the search whenever
 * its search box is set, so a clipboard hand-over runs a real search. It needs its search pointer
 * before that happens, which the fixture sets in its constructor. The fixture declares ManualTree
 * before CommandSearch, so the manual exists when the search is built, and the search lists only
 * the manual's current tab.
 */
#include "manual/command_search.h"

#include "manual/silent_screen.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <gtest/gtest.h>

namespace lorvex::testing {
namespace {

// Records what the search shows; the search box searches as the real one
// does when its text is set.
struct FakeSearchScreen : CommandSearchScreen {
    // Set by the fixture; setSearchText and setClipboardText both dereference it.
    CommandSearch* search = nullptr;
    TextList lines;
    int resultsShown = 0;
    Text searchBox;
    Text clipboard;
    // Holds what the search reported as its last clipboard text at the moment of the copy, which
    // shows whether the search recorded the chosen code before copying it.
    Text lastClipboardTextWhenCopied;

    void showResults(const TextList& shown) override {
        lines = shown;
        // A count rather than a flag, so a test can tell a list left alone from one shown again
        // with the same lines.
        ++resultsShown;
    }
    void setSearchText(TextView text) override {
        searchBox = Text(text);
        search->searchCommands(text);
    }
    void setClipboardText(TextView text) override {
        clipboard = Text(text);
        lastClipboardTextWhenCopied = search->lastClipboardText();
    }
};

// Keeps the code, description and kind of a candidate but not its lowercased third field; PrintTo
// turns GBK text into UTF-8 so a failure prints readably.
struct Listed {
    Text code;
    Text description;
    CommandKind kind;
    friend bool operator==(const Listed&, const Listed&) = default;
    friend void PrintTo(const Listed& l, std::ostream* out) {
        *out << gbkToUtf8(l.code) << " / " << gbkToUtf8(l.description) << " / " << static_cast<int>(l.kind);
    }
};

std::vector<Listed> listed(const std::vector<CommandCandidate>& candidates) {
    std::vector<Listed> out;
    for (const CommandCandidate& c : candidates) out.push_back({c.code, c.description, c.kind});
    return out;
}

// Each script line splits at its first full-width bar into code and description. A line without a
// bar gets an empty description, an empty line is skipped, and a leading bar gives an empty code.
// Style-sheet keys then pair with values by index, followed by web-page ones.
TEST(CommandCandidates, ScriptLinesThenCssTermsThenHtmlTerms) {
    LanguageData data;
    data.jsTemplateBLines = gList({"甲｜alpha", "乙｜beta｜说明", "丙｜gamma｜", "丁", "", "｜delta"});
    data.cssTermKeys = gList({"颜色", "宽度"});
    data.cssTermValues = gList({"color", "width"});
    data.htmlTermKeys = gList({"段落"});
    data.htmlTermValues = gList({"p"});
    const std::vector<Listed> expected = {
        {g("甲"), "alpha", CommandKind::Script},
        {g("乙"), g("beta｜说明"), CommandKind::Script},  // more than two fields: all after the first bar
        {g("丙"), "gamma", CommandKind::Script},          // a final bar leaves two fields
        {g("丁"), "", CommandKind::Script},
        {"", "delta", CommandKind::Script},
        {g("颜色"), "color", CommandKind::StyleSheet},
        {g("宽度"), "width", CommandKind::StyleSheet},
        {g("段落"), "p", CommandKind::WebPage},
    };
    EXPECT_EQ(listed(gatherCommandCandidates(data)), expected);
}

// Code and description are the same text, and the third field is its ASCII-lowercased form; the
// ranking tests read only the description.
CommandCandidate made(TextView description, CommandKind kind = CommandKind::Script) {
    return {Text(description), Text(description), toLowerAscii(description), kind};
}

// Tab 1 by default, which searches all three lists.
std::vector<Text> rankedDescriptions(const std::vector<CommandCandidate>& candidates, TextView text, int tab = 1) {
    std::vector<Text> out;
    for (std::size_t i : rankCommands(candidates, text, tab)) out.push_back(candidates[i].description);
    return out;
}

// Ranks by the match's offset, then by length, then by index. Of the matches at 0, abcd (4 bytes)
// beats the 6-byte ones, which keep their index order whatever their kind. abcdefghij (10) follows
// them, then xabc (offset 1) despite being shorter, and zzzzzzzzabc (offset 8) comes last. xyz has
// no match and is left out.
TEST(RankCommands, NearestMatchFirstThenShortestThenGatheringOrder) {
    const std::vector<CommandCandidate> candidates = {
        made("xabc"),       made("abcdefghij"), made("abcdef"), made("xyz"),
        made("zzzzzzzzabc"), made("abcabc"),     made("ABCdef", CommandKind::StyleSheet),
        made("abcdef", CommandKind::WebPage), made("abcd", CommandKind::WebPage),
    };
    const std::vector<Text> expected = {"abcd",       "abcdef", "abcabc",     "ABCdef",
                                        "abcdef",     "abcdefghij", "xabc", "zzzzzzzzabc"};
    EXPECT_EQ(rankedDescriptions(candidates, "abc"), expected);
}

TEST(RankCommands, AsciiLettersMatchInAnyCaseAndDoubleByteCharactersByteForByte) {
    // 丂 is 81 40, 丄 is 81 41 ("A" as trailing byte), 乤 is 81 61 ("a").
    const struct {
        const char* needle;
        const char* description;
        bool found;
    } cases[] = {
        {"ABC", "xAbCx", true},
        {"abc", "ABC", true},
        {"Color背景", "background-COLOR背景", true},
        {"背景", "背", false},
        {"乤", "x丄x", false},
        {"丄", "x丄x", true},
        {"a", "丄", false},
        {"A", "丄", false},
        {"@", "丂", false},
        {"@", "丂@", true},
    };
    // A needle that matches only across a character's trailing byte counts as no match, and
    // trailing bytes are not case-folded; ASCII letters standing alone are.
    for (const auto& c : cases) {
        const std::vector<CommandCandidate> one = {made(g(c.description))};
        EXPECT_EQ(rankCommands(one, g(c.needle), 1).size(), c.found ? 1u : 0u) << c.needle << " in " << c.description;
    }
}

// Tab 1 lists all kinds, tab 2 only web-page terms, tab 3 only style-sheet terms and tab 4 only
// script lines.
TEST(RankCommands, TheTabChoosesTheLists) {
    const std::vector<CommandCandidate> candidates = {made("js x"), made("css x", CommandKind::StyleSheet),
                                                      made("html x", CommandKind::WebPage)};
    const struct {
        int tab;
        std::vector<Text> found;
    } cases[] = {
        {1, {"js x", "css x", "html x"}}, {2, {"html x"}}, {3, {"css x"}}, {4, {"js x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rankedDescriptions(candidates, "x", c.tab), c.found) << c.tab;
}

// 如果 is 4 GBK bytes and the bracketed label 10, brackets and padding included, and if is 2. That
// makes 16 bytes for every kind.
TEST(ResultLine, CodeTenByteKindLabelDescription) {
    const struct {
        CommandKind kind;
        const char* line;
    } cases[] = {
        {CommandKind::Script, "如果（  JS  ）if"},
        {CommandKind::StyleSheet, "如果（ CSS  ）if"},
        {CommandKind::WebPage, "如果（ HTML ）if"},
    };
    for (const auto& c : cases) {
        const Text line = resultLine({g("如果"), "if", "if", c.kind});
        EXPECT_EQ(line, g(c.line));
        EXPECT_EQ(line.size(), 4u + 10u + 2u);
    }
}

struct CommandSearchTest : ::testing::Test {
    CommandSearchTest() {
        data.jsTemplateBLines = gList({"如果｜if", "否则如果｜else if｜两个词", "函数｜function"});
        data.cssTermKeys = gList({"宽度", "最小宽度"});
        data.cssTermValues = gList({"width", "min-width"});
        data.htmlTermKeys = gList({"如果框"});
        data.htmlTermValues = gList({"iframe"});
        screen.search = &search;
    }

    LanguageData data;
    SilentManualScreen manualScreen;
    ManualTree manual{data, manualScreen};
    FakeSearchScreen screen;
    CommandSearch search{data, manual, screen};
};

// IF matches if and iframe at offset 0, shorter first, and else if at offset 5. After the tab
// changes to 3 only style-sheet terms are searched, so if finds nothing there.
TEST_F(CommandSearchTest, ListsTheMatchesOfTheCurrentTab) {
    search.searchCommands("IF");
    EXPECT_EQ(screen.lines,
              gList({"如果（  JS  ）if", "如果框（ HTML ）iframe", "否则如果（  JS  ）else if｜两个词"}));
    manual.showTab(3);
    EXPECT_EQ(screen.resultsShown, 1) << "a tab change does not search again";
    search.searchCommands("WIDTH");
    EXPECT_EQ(screen.lines, gList({"宽度（ CSS  ）width", "最小宽度（ CSS  ）min-width"}));
    search.searchCommands("if");
    EXPECT_TRUE(screen.lines.empty()) << "a search that finds nothing empties the list";
}

// An empty search neither shows nor clears the list. Row 1 therefore still refers to min-width
// from the width search (width at 0 ranks first), and choosing it copies its code.
TEST_F(CommandSearchTest, AnEmptySearchKeepsTheResults) {
    search.searchCommands("width");
    search.searchCommands("");
    EXPECT_EQ(screen.resultsShown, 1);
    search.onResultChosen(1);
    EXPECT_EQ(screen.clipboard, g("最小宽度"));
}

// The chosen code is recorded as the last clipboard text before it reaches the clipboard. Reading
// the same text back on the next tick therefore finds nothing new to hand to the search box.
TEST_F(CommandSearchTest, AChosenResultIsRecordedBeforeItIsCopied) {
    search.searchCommands("fun");
    search.onResultChosen(0);
    EXPECT_EQ(screen.clipboard, g("函数"));
    EXPECT_EQ(screen.lastClipboardTextWhenCopied, g("函数"));
    // The next tick reads the copied code back and leaves the search alone.
    search.onClipboardText(g("函数"));
    EXPECT_EQ(screen.searchBox, "");
    EXPECT_EQ(screen.resultsShown, 1);
}

// A row is only copied when it exists in the last shown list. No search yet, no row, and row 2 of
// a two-line list all leave the clipboard and the recorded text empty.
TEST_F(CommandSearchTest, ARowThatIsNotThereCopiesNothing) {
    search.onResultChosen(0);  // before any search
    search.searchCommands("width");
    for (std::optional<std::size_t> row : {std::optional<std::size_t>(), std::optional<std::size_t>(2)})
        search.onResultChosen(row);
    EXPECT_EQ(screen.clipboard, "");
    EXPECT_EQ(search.lastClipboardText(), "");
}

// Only text that differs from the last one seen and is under 100 bytes goes to the search box: 99
// bytes passes, 100 does not. The limit counts bytes, so 宽度 is 4. Because the fake box searches
// when set, the last text, min, leaves only min-width listed.
TEST_F(CommandSearchTest, ShortNewClipboardTextsGoIntoTheSearchBox) {
    const struct {
        Text clipboard;
        bool handedOver;
    } cases[] = {
        {"width", true},
        {"width", false},  // the same text again
        {Text(99, 'w'), true},
        {Text(100, 'w'), false},
        {Text(120, 'w'), false},
        {g("宽度"), true},
        {"min", true},
    };
    for (const auto& c : cases) {
        screen.searchBox = "unchanged";
        search.onClipboardText(c.clipboard);
        EXPECT_EQ(screen.searchBox, c.handedOver ? c.clipboard : "unchanged") << c.clipboard.size() << " bytes";
    }
    EXPECT_EQ(screen.lines, gList({"最小宽度（ CSS  ）min-width"})) << "the handed-over text is searched for";
}

}  // namespace
}  // namespace lorvex::testing
