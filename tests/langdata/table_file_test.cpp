/*
 * Tests the low-level table helpers: reading data files by name under a data directory, splitting
 * lines and fields, ordering records by key length, building the marker symbols and reading field
 * pairs. Tables are compared byte for byte with no conversion, split into lines only at CR LF and
 * into fields only at the full-width bar.
 */
#include "langdata/table_file.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::ScratchDir;

TEST(TableFile, ReadsBytesAsStoredUpToTheFirstNul) {
    ScratchDir dir;
    const Text name = g("/软件信息/表.txt");
    dir.write(name, Text("\xFF\xFE" "a\r\nb\0c", 7));
    // Seven bytes are stored, and the six before the NUL are returned.
    EXPECT_EQ(readTableFile(dir.path(), name), "\xFF\xFE" "a\r\nb");  // no BOM handling, no conversion
    // readDataFile returns all seven bytes, NUL included.
    EXPECT_EQ(readDataFile(dir.path(), name).size(), 7u);            // binary reads keep the NUL
}

TEST(TableFile, MissingOrUnreadableFilesReadAsEmpty) {
    ScratchDir dir;
    // An absent file, a directory and a missing data directory all read as an empty string rather
    // than an error.
    EXPECT_EQ(readTableFile(dir.path(), g("/不存在.txt")), "");
    std::filesystem::create_directories(dataFilePath(dir.path(), "/folder.txt"));
    EXPECT_EQ(readTableFile(dir.path(), "/folder.txt"), "");
    EXPECT_EQ(readTableFile("/nonexistent-dir", g("/实体对应.txt")), "");
}

TEST(TableFile, AFifoBearingADataFileNameReadsAsEmptyWithoutBlocking) {
    ScratchDir dir;
    Text content = "not read";
    EXPECT_TRUE(testing::runsWithoutWaitingOnFifo(dataFilePath(dir.path(), g("/实体对应.txt")),
                                                  [&] { content = readTableFile(dir.path(), g("/实体对应.txt")); }));
    EXPECT_EQ(content, "");
}

TEST(TableFile, NamesAreStoredUnderTheirUtf8Names) {
    // The bytes of the name are joined under the directory unchanged.
    EXPECT_EQ(dataFilePath("/data", g("/软件信息/h反.txt")).string(), "/data/软件信息/h反.txt");
}

TEST(TableFile, DataDirectoryIsTheExecutablesDirectory) {
    const DataDir dir = executableDirectory();
    // The test binary itself must be found in the directory returned.
    EXPECT_TRUE(std::filesystem::exists(dir / "lorvex_core_tests")) << dir;
}

TEST(TableFile, SplitLines) {
    const std::pair<Text, TextList> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},  // with or without the final CR LF
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb\rc", {"a\nb\rc"}},  // lone LF or CR does not split
        {"", {}},
        {"\r\n", {""}},
    };
    // Only the CR LF pair splits; a final CR LF adds no empty line, yet CR LF alone gives one
    // empty line.
    for (const auto& [content, lines] : cases) EXPECT_EQ(splitLines(content), lines) << content;
}

TEST(TableFile, SplitFields) {
    const Text acrossBar = "\xB0\xA3\xFC\x41";  // 埃 then a character led by FC: bytes A3 FC across them
    const std::pair<Text, TextList> cases[] = {
        {g("甲｜乙｜丙"), {g("甲"), g("乙"), g("丙")}},
        {g("甲｜｜丙｜"), {g("甲"), "", g("丙")}},
        {"a|b", {"a|b"}},  // the ASCII bar is no separator
        {acrossBar + g("｜x"), {acrossBar, "x"}},
        {"", {}},
    };
    // Consecutive bars give an empty field, a trailing bar adds none, and the bar's bytes are
    // matched only at a character boundary.
    for (const auto& [line, fields] : cases) EXPECT_EQ(splitFields(line), fields) << line;
}

TEST(TableFile, OrderByKeyLengthIsStableAndDropsEmptyKeys) {
    const std::vector<std::pair<Text, int>> records = {{"bb", 1}, {"a", 2}, {"", 3}, {"ccc", 4}, {"dd", 5}, {"e", 6}};
    auto keyOf = [](const std::pair<Text, int>& r) -> const Text& { return r.first; };
    auto order = [](const std::vector<std::pair<Text, int>>& rs) {
        std::vector<int> ids;
        for (const auto& r : rs) ids.push_back(r.second);
        return ids;
    };
    // Key lengths are 2, 1, 0, 3, 2, 1; descending gives ccc (4), then bb and dd in input order
    // (1, 5), then a and e (2, 6); the empty key (3) is dropped in both orders.
    EXPECT_EQ(order(orderByKeyLength(records, keyOf, KeyOrder::Descending)), (std::vector<int>{4, 1, 5, 2, 6}));
    EXPECT_EQ(order(orderByKeyLength(records, keyOf, KeyOrder::Ascending)), (std::vector<int>{2, 6, 1, 5, 4}));
}

TEST(TableFile, MarkerSymbols) {
    const TextList markers = buildMarkerSymbols();
    ASSERT_EQ(markers.size(), 22u);
    // Every marker is a single two-byte character.
    for (const Text& m : markers) EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(markers[0], g("◆"));
    EXPECT_EQ(markers[3], g("△"));
    EXPECT_EQ(markers[9], g("卍"));  // its trailing byte is "d"
    EXPECT_EQ(markers[21], g("▏"));
}

TEST(TableFile, FieldPairsSkipLinesWithFewerThanTwoFields) {
    ScratchDir dir;
    dir.write("/t.txt", g("a｜1｜x\r\n\r\nno bar\r\nb｜\r\n｜2\r\nc｜3"));
    const auto pairs = readFieldPairs(dir.path(), "/t.txt");
    // The blank line and "no bar" have no bar; "b｜" yields only one field because a trailing bar
    // adds none; "a｜1｜x" keeps its first two fields; "｜2" keeps an empty first field.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first, "a");
    EXPECT_EQ(pairs[0].second, "1");
    EXPECT_EQ(pairs[1].first, "");
    EXPECT_EQ(pairs[2].second, "3");
}

}  // namespace
}  // namespace lorvex
