#include "langdata/command_tables.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

TEST(CommandTables, SingleAndMultiFragmentCommands) {
    const CommandTable t = buildCommandTable(g("若．．．否则．．．结束｜if｜x\r\n弹出｜alert"), false);
    EXPECT_EQ(t.multiCount, 1);
    EXPECT_EQ(t.multiEnglish, TextList{"if"});
    EXPECT_EQ(t.fragments, (TextList{g("若"), g("否则"), g("结束")}));
    EXPECT_EQ(t.fragmentLength, (std::vector<Pos>{2, 4, 4}));
    EXPECT_EQ(t.fragmentStart, std::vector<Pos>{0});
    EXPECT_EQ(t.fragmentCount, std::vector<Pos>{3});
    EXPECT_EQ(t.extras, TextList{"x"});
    EXPECT_EQ(t.singleChinese, TextList{g("弹出")});
    EXPECT_EQ(t.singleEnglish, TextList{"alert"});
}

TEST(CommandTables, FixtureTemplateA) {
    ScratchDir dir;
    dir.installFixture();
    LanguageData data;
    runLoaderStep(data, 3, dir.path());
    buildCommandTables(data);
    const CommandTable& a = data.commandTableA;
    // Blank lines are skipped; "abc｜" has one field and ends the table.
    EXPECT_EQ(a.multiCount, 2);
    EXPECT_EQ(a.multiEnglish, (TextList{"if", "after"}));
    EXPECT_EQ(a.fragmentStart, (std::vector<Pos>{0, 3}));
    EXPECT_EQ(a.fragmentCount, (std::vector<Pos>{3, 2}));
    EXPECT_EQ(a.fragments[3], "");  // a first fragment may be empty
    EXPECT_EQ(a.fragmentLength[3], 0);
    EXPECT_EQ(a.extraStart, (std::vector<Pos>{0, 1}));
    EXPECT_EQ(a.extraCount, (std::vector<Pos>{1, 2}));
    EXPECT_EQ(a.extras, (TextList{"x", g("甲"), g("乙")}));
    // "结束．．．" is one piece, so a single-fragment command, separator included.
    EXPECT_EQ(a.singleChinese, (TextList{g("弹出"), g("结束．．．"), "", g("换行\r\n测试")}));
    EXPECT_EQ(a.singleEnglish, (TextList{"alert", "end", "empty", "br"}));
    // A missing template gives an empty table.
    EXPECT_EQ(data.commandTableC.multiCount, 0);
    EXPECT_TRUE(data.commandTableC.singleChinese.empty());
}

TEST(CommandTables, SecondTemplateOrdersLongerCommandsFirst) {
    ScratchDir dir;
    dir.installFixture();
    LanguageData data;
    runLoaderStep(data, 3, dir.path());
    buildCommandTables(data);
    buildTemplateBLines(data);
    // First fields of 6, 2 and 6 bytes; the line without a bar is dropped.
    EXPECT_EQ(data.commandTableB.singleChinese, (TextList{g("三个字"), g("另三个"), g("一")}));
    EXPECT_EQ(data.commandTableB.singleEnglish, (TextList{"six-a", "six-b\r\nnext", "two"}));
    // The raw lines keep blank lines and the line-break tokens.
    EXPECT_EQ(data.jsTemplateBLines, (TextList{g("三个字｜six-a"), g("一｜two"), "", g("另三个｜six-b．ｈｕａｎｈａｎｇ．next"),
                                               "no bar line"}));
}

TEST(CommandTables, OrderByFirstFieldLength) {
    const TextList lines = {g("甲｜1"), g("甲乙丙｜2"), "plain", g("乙｜3"), g("｜4")};
    EXPECT_EQ(orderByFirstFieldLength(lines), (TextList{g("甲乙丙｜2"), g("甲｜1"), g("乙｜3"), g("｜4")}));
}

TEST(CommandTables, LineBreakTokensAreReplacedInLinesAfterABlankOne) {
    const CommandTable t = buildCommandTable(g("甲｜a\r\n乙｜b\r\n\r\n丙．ｈｕａｎｈａｎｇ．｜c．ｈｕａｎｈａｎｇ．"), false);
    EXPECT_EQ(t.singleChinese, (TextList{g("甲"), g("乙"), g("丙") + "\r\n"}));
    EXPECT_EQ(t.singleEnglish, (TextList{"a", "b", "c\r\n"}));
}

}  // namespace
}  // namespace lorvex
