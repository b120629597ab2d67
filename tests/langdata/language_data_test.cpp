/*
 * Tests loadLanguageData, which runs the loader steps in order over one data directory, fills a
 * single LanguageData and calls optional LoaderHooks at fixed steps. The tests check the hook
 * order and the state each hook sees, the result for an empty directory including readFaults, a
 * directory standing where a table should be, the fixed sizes of a fresh LanguageData, and that
 * random garbage in every data file loads without faults.
 */
#include "langdata/language_data.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

TEST(LanguageData, LoadsTheFixtureAndCallsTheHooksInTheirSteps) {
    ScratchDir dir;
    dir.installFixture();
    // The explicit length keeps the NUL; the hook must receive all 10 bytes.
    dir.write(g("/树型框项目"), Text("tree\0bytes", 10));
    LanguageData data;
    std::vector<std::string> calls;
    LoaderHooks hooks;
    // The hooks capture data by reference, so their checks see its state at the moment each hook
    // runs.
    hooks.applyEditorStyles = [&] {
        // Step 3 has read the templates and markers before the styles are applied.
        EXPECT_FALSE(data.jsTemplates[0].empty());
        // Command tables are still empty here, so they are built after the styles hook.
        EXPECT_TRUE(data.commandTableA.singleChinese.empty());
        calls.push_back("styles");
    };
    hooks.showManualTree = [&](TextView tree) {
        EXPECT_EQ(tree, TextView("tree\0bytes", 10));
        EXPECT_TRUE(data.hintEntries.empty());  // built in step 7
        calls.push_back("tree");
    };
    loadLanguageData(data, dir.path(), hooks);
    // Each hook runs exactly once, styles before tree.
    EXPECT_EQ(calls, (std::vector<std::string>{"styles", "tree"}));
    // These counts match the fixture contents checked in the per-loader tests.
    EXPECT_EQ(data.entityNames.size(), 5u);
    EXPECT_EQ(data.htmlKeywords.size(), 5u);
    EXPECT_EQ(data.cssTermKeys.size(), 3u);
    EXPECT_EQ(data.commandTableA.multiCount, 2);
    EXPECT_EQ(data.hintEntries.size(), 4u);
    EXPECT_EQ(data.jsTemplateBLines.size(), 5u);
    EXPECT_EQ(data.jsToChinese.size(), 5u);
}

TEST(LanguageData, EmptyDirectoryGivesEmptyTables) {
    ScratchDir dir;
    LanguageData data;
    loadLanguageData(data, dir.path());
    // Marker symbols are built even when no data file exists.
    EXPECT_EQ(data.markerSymbols.size(), 22u);
    EXPECT_EQ(data.markerSymbols[0], g("◆"));
    EXPECT_TRUE(data.entityNames.empty());
    EXPECT_TRUE(data.htmlToChinese.empty());
    EXPECT_TRUE(data.hintEntries.empty());
    EXPECT_EQ(data.commandTableB.multiCount, 0);
    for (const Text& tree : data.treeItemData) EXPECT_TRUE(tree.empty());
    // Every file read is noted as missing, once, for the command-line tool.
    ASSERT_EQ(data.readFaults.size(), 17u);
    // Each of the 17 faults has status Missing; none is reported twice.
    for (const DataFileFault& fault : data.readFaults) EXPECT_EQ(fault.status, FileRead::Status::Missing);
    EXPECT_EQ(data.readFaults[0].name, g("/实体对应.txt"));
    EXPECT_EQ(data.readFaults[16].name, g("/软件信息/j反.txt"));
}

TEST(LanguageData, ATableThatIsNoRegularFileIsNotedAndLoadsEmpty) {
    ScratchDir dir;
    dir.installFixture();
    std::filesystem::remove(dataFilePath(dir.path(), g("/czz.txt")));
    // A directory at the table's path makes the read fail as NotRegular instead of Missing.
    std::filesystem::create_directory(dataFilePath(dir.path(), g("/czz.txt")));
    LanguageData data;
    loadLanguageData(data, dir.path());
    EXPECT_TRUE(data.cssTermKeys.empty());
    // The bad file empties only its own table; the other term table still loads.
    EXPECT_FALSE(data.htmlTermKeys.empty());
    // The fixture lacks some files (missing); czz.txt is the one odd file.
    const auto odd = [](const DataFileFault& f) { return f.status != FileRead::Status::Missing; };
    ASSERT_EQ(std::count_if(data.readFaults.begin(), data.readFaults.end(), odd), 1);
    const DataFileFault& fault = *std::find_if(data.readFaults.begin(), data.readFaults.end(), odd);
    // The fault records the file's name relative to the data directory, not the full path.
    EXPECT_EQ(fault.name, "/czz.txt");
    EXPECT_EQ(fault.status, FileRead::Status::NotRegular);
    EXPECT_EQ(fault.reason, "not a regular file");
}

TEST(LanguageData, FreshTablesHoldTheirFixedSizes) {
    const LanguageData data;
    EXPECT_EQ(data.markerSymbols.size(), 22u);
    // A default-constructed LanguageData already has its 22 marker entries, but they stay empty
    // until built.
    EXPECT_TRUE(data.markerSymbols[0].empty());
}

// Every data file filled with the same random bytes (lone lead bytes, bars,
// separators, NULs, a huge line): loading must finish without faults.
TEST(LanguageData, GarbageFilesLoadWithoutFaults) {
    // The fixed seed makes the garbage identical on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    const Text pieces[] = {g("｜"), g("．．．"), g("◆"), g("■"), "\r\n", "\x81", "\xA3", "\xFC", Text(1, '\0'), "a", "1"};
    Text garbage;
    for (int i = 0; i < 40000; ++i) garbage += pieces[random() % std::size(pieces)];
    // 1 << 20 gives a 1,048,576-byte line with no line break.
    garbage += Text(1 << 20, 'x') + "\xA3";  // a huge line ending in a lone lead byte
    const char* names[] = {"/实体对应.txt", "/软件信息/h反.txt", "/软件信息/c反.txt", "/软件信息/j反.txt", "/czz.txt",
                           "/htzz.txt", "/软件信息/html.txt", "/软件信息/CSS.txt", "/软件信息/JS.txt",
                           "/树型框函数提示文件1.txt", "/树型框项目", "/html项目", "/css项目", "/js项目",
                           "/JS模板a.txt", "/JS模板b.txt", "/JS模板c.txt"};
    ScratchDir dir;
    for (const char* name : names) dir.write(g(name), garbage);
    LanguageData data;
    loadLanguageData(data, dir.path());
    // Tree data is kept whole as raw bytes, NULs included.
    EXPECT_EQ(data.treeItemData[0], garbage);
    // The hint text stops at the first NUL, as table reads do.
    EXPECT_EQ(data.hintText, garbage.substr(0, garbage.find('\0')));
    // Even from garbage, no dictionary entry ends up with an empty key.
    for (const DictionaryEntry& e : data.jsToChinese) EXPECT_FALSE(e.key.empty());
}

}  // namespace
}  // namespace lorvex
