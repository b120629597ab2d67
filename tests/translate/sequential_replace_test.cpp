#include "translate/sequential_replace.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

// The definition: each entry a replace over the whole text, in order.
Text entryByEntry(TextView text, const std::vector<Replacement>& entries) {
    Text result(text);
    for (const auto& [key, value] : entries) result = replace(result, key, value);
    return result;
}

// Texts of the characters the replacer's walk treats apart: full-width
// letters and ideographic spaces (passed over in runs where no key starts),
// the full-width letter and the symbol keys start with, Chinese, and
// one-byte characters, which cut the text into pieces.
Text randomText(std::mt19937& random, std::size_t characters) {
    static const TextView kCharacters[] = {
        "\xA3\xC1", "\xA3\xE2", "\xA1\xA1", "\xA1\xA1", "\xA3\xCA", "\xA1\xFE", "\xB6\xD4", "\xCF\xF3", "a", " ", "\n",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kCharacters) - 1);
    Text text;
    for (std::size_t i = 0; i < characters; ++i) text += kCharacters[pick(random)];
    return text;
}

struct Table {
    const char* what;
    std::vector<Replacement> entries;
};

// Keys that start with a full-width letter few and many (past the few the
// runs are passed over with), and values that make new matches.
const Table kTables[] = {
    {"few keys start in full-width runs",
     {{"\xA3\xCA\xB6\xD4", "\xA3\xC1\xA3\xC1"},
      {"\xB6\xD4\xCF\xF3", "\xA3\xCA"},
      {"\xA1\xFE" "a", "\xB6\xD4"},
      {"\xA3\xC1\xA3\xCA", "x\xA1\xA1"},
      {"a ", "\xA3\xE2"}}},
    {"many keys start in full-width runs",
     {{"\xA3\xC1\xA3\xE2", "\xB6\xD4"},
      {"\xA3\xE2\xA3\xC1", ""},
      {"\xA3\xCA\xA3\xCA", "\xA3\xC1"},
      {"\xA1\xA1\xA1\xA1", "\xA1\xA1"},
      {"\xA3\xC1\xB6\xD4", "\xA3\xE2\xA3\xC1"},
      {"\xB6\xD4", "\xA3\xCA\xA3\xCA"}}},
};

TEST(SequentialReplacer, GivesWhatTheEntriesGiveOneAfterAnother) {
    std::mt19937 random(20261213);
    for (const Table& table : kTables) {
        const SequentialReplacer replacer(table.entries);
        for (int round = 0; round < 3000; ++round) {
            const std::size_t characters = round % 100 == 0 ? 3000 : static_cast<std::size_t>(round % 90);
            const Text text = randomText(random, characters);
            ASSERT_EQ(replacer.apply(text), entryByEntry(text, table.entries)) << table.what << ", round " << round;
        }
    }
}

// Long texts of a few pieces met again and again between cuts, as the
// tags of a page: each piece comes out as it did the first time.
TEST(SequentialReplacer, RepeatedPiecesOfLongTextsGiveWhatTheEntriesGive) {
    std::mt19937 random(20261215);
    for (const Table& table : kTables) {
        const SequentialReplacer replacer(table.entries);
        for (int round = 0; round < 50; ++round) {
            std::vector<Text> pieces;
            for (int k = 0; k < 5; ++k) pieces.push_back(randomText(random, random() % 12));
            Text text;
            while (text.size() < 6000) text += pieces[random() % pieces.size()] + "\n";
            ASSERT_EQ(replacer.apply(text), entryByEntry(text, table.entries)) << table.what << ", round " << round;
        }
    }
}

TEST(SequentialReplacer, FindsTheKeysThatStandOnCharacterBoundaries) {
    std::mt19937 random(20261214);
    for (const Table& table : kTables) {
        const SequentialReplacer replacer(table.entries);
        for (int round = 0; round < 3000; ++round) {
            const Text text = randomText(random, static_cast<std::size_t>(round % 40));
            const std::vector<char> in = replacer.keysIn(text);
            for (std::size_t k = 0; k < table.entries.size(); ++k)
                ASSERT_EQ(in[k] != 0, find(text, table.entries[k].first) != kNotFound) << table.what << ", key " << k;
        }
    }
}

}  // namespace
}  // namespace lorvex
