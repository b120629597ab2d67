// The shipped vocabulary is consistent: one Chinese word per English name,
// every word comes back as its English name, and no word breaks another.
#include "vocab/vocab_support.h"

#include "support/test_support.h"
#include "translate/to_english.h"

#include <gtest/gtest.h>

#include <map>

namespace lorvex::testing {
namespace {

struct Dictionary {
    const char* name;
    const std::vector<DictionaryEntry>& entries;
};

std::vector<Dictionary> dictionaries() {
    const LanguageData& d = shippedData();
    return {{"html", d.htmlToChinese}, {"css", d.cssToChinese}, {"js", d.jsToChinese}};
}

TEST(Vocabulary, DataSetIsComplete) {
    const LanguageData& d = shippedData();
    EXPECT_GT(d.htmlToChinese.size(), 300u);
    EXPECT_GT(d.cssToChinese.size(), 700u);
    EXPECT_GT(d.jsToChinese.size(), 800u);
    EXPECT_GT(d.entityNames.size(), 250u);
    EXPECT_GT(d.commandTableA.multiCount, 10);
    EXPECT_FALSE(d.commandTableC.singleChinese.empty());
    EXPECT_FALSE(d.htmlKeywords.empty());
    EXPECT_FALSE(d.cssKeywords.empty());
    EXPECT_FALSE(d.jsKeywords.empty());
}

TEST(Vocabulary, EachEnglishNameHasOneChineseWordAndNoWordIsShared) {
    for (const Dictionary& dict : dictionaries()) {
        std::map<Text, Text> englishOf;
        std::set<Text> names;
        for (const DictionaryEntry& entry : dict.entries) {
            EXPECT_TRUE(names.insert(englishName(entry)).second) << dict.name << ": " << englishName(entry);
            const auto [at, fresh] = englishOf.emplace(chineseWord(entry), englishName(entry));
            EXPECT_TRUE(fresh) << dict.name << ": " << gbkToUtf8(chineseWord(entry)) << " is the word of both "
                               << at->second << " and " << englishName(entry);
        }
    }
}

Text trimSpaces(TextView t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return Text(t);
}

TEST(Vocabulary, EveryHtmlWordComesBackAsItsName) {
    const LanguageData& d = shippedData();
    for (const DictionaryEntry& entry : d.htmlToChinese)
        EXPECT_EQ(applyTerms(chineseWord(entry), d.htmlTermKeys, d.htmlTermValues, " ", "="),
                  concat(" ", englishName(entry), "="))
            << gbkToUtf8(chineseWord(entry));
}

TEST(Vocabulary, EveryCssWordComesBackAsItsName) {
    const LanguageData& d = shippedData();
    for (const DictionaryEntry& entry : d.cssToChinese)
        EXPECT_EQ(trimSpaces(applyTerms(chineseWord(entry), d.cssTermKeys, d.cssTermValues)), englishName(entry))
            << gbkToUtf8(chineseWord(entry));
}

TEST(Vocabulary, EveryJavaScriptWordComesBackAsItsName) {
    const LanguageData& d = shippedData();
    for (const DictionaryEntry& entry : d.jsToChinese)
        EXPECT_EQ(trimSpaces(translateToEnglish(chineseWord(entry), shippedVocabulary())), englishName(entry))
            << gbkToUtf8(chineseWord(entry));
}

// The web page pipeline turns every 样式 inside a tag into a style attribute
// (except in 样式表, a style sheet) and every 客户脚本 into script before any
// term applies, so no other word may contain them.
TEST(Vocabulary, NoWordHoldsTheStyleOrScriptWord) {
    const LanguageData& d = shippedData();
    for (const TextList* keys : {&d.htmlTermKeys, &d.cssTermKeys})
        for (const Text& key : *keys) {
            const Text outsideStyleSheets = replace(key, g("样式表"), "");
            for (const Text& reserved : {g("样式"), g("客户脚本")})
                EXPECT_TRUE(key == reserved || find(outsideStyleSheets, reserved) == kNotFound) << gbkToUtf8(key);
        }
}

// In a table applied in order, a word that contains another must come first,
// or the shorter one breaks it.
void expectContainersFirst(const TextList& words, const char* table) {
    for (std::size_t inner = 0; inner < words.size(); ++inner)
        for (std::size_t outer = inner + 1; outer < words.size(); ++outer)
            EXPECT_FALSE(words[outer] != words[inner] && find(words[outer], words[inner]) != kNotFound)
                << table << ": " << gbkToUtf8(words[outer]) << " is broken by " << gbkToUtf8(words[inner]);
}

TEST(Vocabulary, LongerWordsComeBeforeTheWordsTheyContain) {
    const LanguageData& d = shippedData();
    expectContainersFirst(d.htmlTermKeys, "htzz");
    expectContainersFirst(d.cssTermKeys, "czz");
    expectContainersFirst(d.commandTableB.singleChinese, "template B");
    expectContainersFirst(d.commandTableC.singleChinese, "template C");
    TextList bThenC = d.commandTableB.singleChinese;
    bThenC.insert(bThenC.end(), d.commandTableC.singleChinese.begin(), d.commandTableC.singleChinese.end());
    expectContainersFirst(bThenC, "templates B and C");
}

// Idioms are matched before the single words; a word that holds an idiom's
// first fragment would start a false match wherever it is used.
TEST(Vocabulary, NoSingleWordHoldsTheStartOfAnIdiom) {
    const CommandTable& a = shippedData().commandTableA;
    for (Pos e = 0; e < a.multiCount; ++e) {
        const Text& first = a.fragments[a.fragmentStart[e]];
        for (const CommandTable* table : {&shippedData().commandTableB, &shippedData().commandTableC})
            for (const Text& word : table->singleChinese)
                EXPECT_EQ(find(word, first), kNotFound) << gbkToUtf8(word) << " holds " << gbkToUtf8(first);
    }
}

std::vector<Pos> characterBoundaries(TextView word) {
    std::vector<Pos> cuts;
    for (Pos at = 0; at < len(word);) {
        at += isLeadByte(static_cast<unsigned char>(word[at])) ? 2 : 1;
        if (at < len(word)) cuts.push_back(at);
    }
    return cuts;
}

// The English-to-Chinese direction joins two translated words that one space
// separated. A word applied before both of them must not straddle the join:
// for each word and each cut inside it, no later word may end with the left
// part while a later word starts with the right part, unless the two words
// joined are themselves a word applied before it. `mayLead` and `mayFollow`
// pick the words that can stand first and second in such a pair.
std::vector<std::string> joinConflicts(const TextList& words, const std::vector<bool>& mayLead,
                                       const std::vector<bool>& mayFollow) {
    std::map<Text, std::size_t> lastEnding, lastStarting;  // part -> largest index of a word with it
    std::map<Text, std::size_t> firstIndex;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Text& w = words[i];
        firstIndex.emplace(w, i);
        if (mayFollow[i]) lastStarting[w] = i;
        if (mayLead[i]) lastEnding[w] = i;
        for (Pos cut : characterBoundaries(w)) {
            if (mayFollow[i]) lastStarting[Text(w.substr(0, cut))] = i;
            if (mayLead[i]) lastEnding[Text(w.substr(cut))] = i;
        }
    }
    std::vector<std::string> conflicts;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (Pos cut : characterBoundaries(words[i])) {
            const auto left = lastEnding.find(Text(words[i].substr(0, cut)));
            const auto right = lastStarting.find(Text(words[i].substr(cut)));
            if (left == lastEnding.end() || right == lastStarting.end() || left->second <= i || right->second <= i)
                continue;
            const auto joined = firstIndex.find(words[left->second] + words[right->second]);
            if (joined == firstIndex.end() || joined->second > i)
                conflicts.push_back(gbkToUtf8(words[left->second]) + " + " + gbkToUtf8(words[right->second]) +
                                    " holds " + gbkToUtf8(words[i]));
        }
    return conflicts;
}

std::vector<bool> allWords(const TextList& words) { return std::vector<bool>(words.size(), true); }

// Words whose English side brings a separator (a space or the join mark) can
// be joined to the next word.
std::vector<bool> bringsSeparator(const TextList& english) {
    std::vector<bool> result;
    for (const Text& e : english) result.push_back(!e.empty() && (e.back() == ' ' || isLeadByte(static_cast<unsigned char>(e[e.size() > 1 ? e.size() - 2 : 0]))));
    return result;
}

// In a tag the element name or a value-less attribute is followed by an
// attribute (highlight kind 2).
std::vector<bool> htmlAttributes(const TextList& words) {
    std::set<Text> attributes;
    for (const KeywordEntry& k : shippedData().htmlKeywords)
        if (k.kind == 2) attributes.insert(k.word);
    std::vector<bool> result;
    for (const Text& w : words) result.push_back(attributes.contains(w));
    return result;
}

TEST(Vocabulary, JoinedHtmlWordsDoNotFormAnotherWord) {
    const LanguageData& d = shippedData();
    const auto conflicts = joinConflicts(d.htmlTermKeys, allWords(d.htmlTermKeys), htmlAttributes(d.htmlTermKeys));
    for (const std::string& c : conflicts) ADD_FAILURE() << c;
}

TEST(Vocabulary, JoinedCssWordsDoNotFormAnotherWord) {
    const LanguageData& d = shippedData();
    // Keyword values follow each other in shorthands such as "1px solid red".
    const auto conflicts = joinConflicts(d.cssTermKeys, bringsSeparator(d.cssTermValues), bringsSeparator(d.cssTermValues));
    for (const std::string& c : conflicts) ADD_FAILURE() << c;
}

TEST(Vocabulary, JoinedJavaScriptWordsDoNotFormAnotherWord) {
    const CommandTable& b = shippedData().commandTableB;
    // A keyword ("return ", "new ") is followed by any word.
    const auto conflicts = joinConflicts(b.singleChinese, bringsSeparator(b.singleEnglish), allWords(b.singleChinese));
    for (const std::string& c : conflicts) ADD_FAILURE() << c;
}

// 《name》 is an entity; the same brackets also write a tag, so no entity may
// be named like an HTML word.
TEST(Vocabulary, EntityNamesAreUniqueAndAreNotHtmlWords) {
    const LanguageData& d = shippedData();
    const std::set<Text> htmlWords(d.htmlTermKeys.begin(), d.htmlTermKeys.end());
    std::set<Text> names;
    for (const Text& name : d.entityNames) {
        EXPECT_TRUE(names.insert(name).second) << gbkToUtf8(name);
        EXPECT_FALSE(htmlWords.contains(name)) << gbkToUtf8(name);
    }
}

}  // namespace
}  // namespace lorvex::testing
