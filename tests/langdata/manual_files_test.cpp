/*
 * Tests the loaders for keyword lists, hint entries and tree data. Keyword files hold "kind｜word"
 * lines and are ordered shortest word first, keeping file order among equal lengths; hint entries
 * come from splitting hintText at the first marker symbol; tree files are kept as raw bytes.
 */
#include "langdata/manual_files.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

TEST(ManualFiles, KeywordListsAreOrderedShortestWordFirst) {
    ScratchDir dir;
    dir.installFixture();
    LanguageData data;
    loadKeywordLists(data, dir.path());
    // Word lengths 6, 2, 4, 4, 10 bytes in the file.
    ASSERT_EQ(data.htmlKeywords.size(), 5u);
    // Each pair is the kind read from the first field and the word from the second, in the
    // expected sorted order.
    const std::pair<std::int32_t, const char*> html[] = {
        {2, "块"}, {1, "段落"}, {0, "图像"}, {1, "超链接"}, {2, "标题三号"}};
    for (std::size_t i = 0; i < std::size(html); ++i) {
        EXPECT_EQ(data.htmlKeywords[i].kind, html[i].first) << i;
        EXPECT_EQ(data.htmlKeywords[i].word, g(html[i].second)) << i;
    }
    EXPECT_EQ(data.jsKeywords.size(), 3u);
    EXPECT_EQ(data.cssKeywords.front().word, g("宽"));
}

TEST(ManualFiles, EqualLengthWordsKeepFileOrder) {
    ScratchDir dir;
    // 乙乙 and 甲甲 are both 4 bytes and keep file order ahead of the 8- and 10-byte words; "1｜" has
    // an empty word and is dropped.
    dir.writeTable("/软件信息/JS.txt", {"1｜四个字节", "1｜乙乙", "2｜甲甲", "1｜六个字节啊", "1｜"});
    const auto list = loadKeywordList(dir.path(), g("/软件信息/JS.txt"));
    TextList words;
    for (const KeywordEntry& e : list) words.push_back(e.word);
    EXPECT_EQ(words, (TextList{g("乙乙"), g("甲甲"), g("四个字节"), g("六个字节啊")}));
}

TEST(ManualFiles, HintEntriesSplitAtTheFirstMarker) {
    ScratchDir dir;
    dir.installFixture();
    LanguageData data;
    loadHintsMarkersAndTemplates(data, dir.path());
    buildHintEntries(data);
    ASSERT_EQ(data.hintEntries.size(), 4u);
    EXPECT_EQ(data.hintEntries[0], "");  // the file starts with "◆"
    // An entry splits further at the second marker symbol; this one has four fields.
    const TextList fields = split(data.hintEntries[1], data.markerSymbols[1]);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[2], g("弹出()"));
    EXPECT_EQ(data.hintEntries[2], g("■■颜色■文字颜色 color\r\n第二行"));  // line breaks are text
    EXPECT_EQ(data.hintEntries[3], g("尾"));
}

TEST(ManualFiles, HintEntriesBeforeTheMarkersExistAreTheWholeText) {
    LanguageData data;
    data.hintText = g("甲◆乙");
    // With no marker to split at, the whole text becomes a single entry.
    buildHintEntries(data);  // markerSymbols still empty
    EXPECT_EQ(data.hintEntries, TextList{g("甲◆乙")});
}

TEST(ManualFiles, TreeFilesAreReadAsRawBytes) {
    ScratchDir dir;
    // The record is built with an explicit length so its embedded NULs survive.
    const Text record("\xCD\xBC\0\1\0\0\0\1\0\0\0\0\0\0\0\3\0\0\0\1\0\0\0", 23);
    dir.write(g("/树型框项目"), record);
    dir.write(g("/js项目"), record + record);
    LanguageData data;
    loadTreeItemData(data, dir.path());
    EXPECT_EQ(data.treeItemData[0], record);
    // Files that are absent leave their slot empty; /js项目 fills slot 3 with both records, 2 × 23 =
    // 46 bytes.
    EXPECT_EQ(data.treeItemData[1], "");
    EXPECT_EQ(data.treeItemData[2], "");
    EXPECT_EQ(data.treeItemData[3].size(), 46u);
}

}  // namespace
}  // namespace lorvex
