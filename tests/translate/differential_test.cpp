// The shipped translators against the straightforward ones kept in
// tests/translate/reference: on the shipped vocabulary and on small random
// vocabularies, over random texts full of traps (trailing bytes that look
// like ASCII, markers, unbalanced delimiters, nested commands), the bytes
// must be the same.
#include "translate/reference/reference.h"

#include "langdata/command_tables.h"
#include "langdata/dictionaries.h"
#include "support/marker_symbols.h"
#include "support/real_corpus.h"
#include "support/test_support.h"
#include "translate/document_pipeline.h"
#include "translate/to_chinese.h"
#include "translate/to_english.h"
#include "translate/web_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>

namespace lorvex {
namespace {

using testing::g;
using testing::gList;
using testing::shippedLanguageData;

// Pieces that make the translators' delimiters, markers and traps: 卍 is
// 85 64, its trailing byte the letter d; 乗 (81 E6) and 丂 (81 40) end in
// bytes that are no letter but still trail.
TextList trapAtoms() {
    TextList atoms = gList({"卍", "乗", "丂", "★", "△", "▽", "○", "◇", "□", "☆",
                            "牙但操是尖", "☆【【", "『』", "{{*{1}*}}", "注释：", "。。。", "《",
                            "》", "《。", "。》", "《《》", "‖︴", "　", "：", "；", "客户脚本",
                            "样式", "．1．", "II前书名号II", "II后书名号II", "五角形"});
    // The codes that stand for markers the user wrote, and the escape.
    for (const char* code : {"\xAA\xA1", "\xAA\xA2", "\xAA\xAD", "\xAA\xAE"}) atoms.emplace_back(code);
    for (const char* ascii : {"<", ">", "\"", "{", "}", "<script", "</script>", "<style", "</style>", "<SCRIPT>",
                              "STYLE", "@@", " ", "  ", "\n", "\r\n", "=", ";", ".1.", "d", "a", "script", "style", "</scoooript>",
                              ">;", "}*}}", "\t", "'", "\\", "url(", ")", "/*", "*/", "style=", "-", "--", "<!--", "-->", "_", "$", "9"})
        atoms.emplace_back(ascii);
    return atoms;
}

// The words of a vocabulary as a user would write them: English names,
// Chinese words, command fragments and single commands.
TextList vocabularyAtoms(const LanguageData& data) {
    TextList atoms;
    for (const auto* dictionary : {&data.htmlToChinese, &data.cssToChinese, &data.jsToChinese})
        for (const DictionaryEntry& entry : *dictionary) {
            atoms.push_back(replace(entry.key, g("★")));
            atoms.push_back(replace(entry.value, g("△")));
        }
    for (const CommandTable* table : {&data.commandTableA, &data.commandTableB, &data.commandTableC}) {
        atoms.insert(atoms.end(), table->fragments.begin(), table->fragments.end());
        atoms.insert(atoms.end(), table->singleChinese.begin(), table->singleChinese.end());
    }
    for (const TextList* list : {&data.cssTermKeys, &data.htmlTermKeys, &data.entityNames})
        atoms.insert(atoms.end(), list->begin(), list->end());
    std::erase(atoms, Text());
    return atoms;
}

class TextMaker {
public:
    TextMaker(TextList vocabulary, unsigned seed) : vocabulary_(std::move(vocabulary)), random_(seed) {}

    Text make(int maxAtoms) {
        Text text;
        const int atoms = pick(maxAtoms + 1);
        for (int i = 0; i < atoms; ++i) {
            const int kind = pick(10);
            if (kind < 5 && !vocabulary_.empty()) text += choose(vocabulary_);
            else if (kind < 9) text += choose(traps_);
            else text += static_cast<char>(pick(256));  // lone lead bytes and control bytes too
        }
        return text;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    const Text& choose(const TextList& list) { return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))]; }

private:
    TextList vocabulary_;
    TextList traps_ = trapAtoms();
    std::mt19937 random_;
};

// The shipped translators work from the vocabulary prepared from data, the
// reference ones from data itself; a caret, when given, goes along.
void expectSameTranslations(TextView text, const LanguageData& data, const PreparedVocabulary& vocabulary,
                            std::optional<Pos> caret = std::nullopt) {
    ASSERT_EQ(translateToChinese(text, vocabulary), reference::translateToChinese(text, data)) << text;
    if (caret) {
        const ChineseTranslation fast = translateToChinese(text, vocabulary, *caret);
        ASSERT_EQ(std::pair(fast.chinese, fast.caret), reference::translateToChinese(text, data, *caret)) << text;
    }
    ASSERT_EQ(translateToEnglish(text, vocabulary), reference::translateToEnglish(text, data)) << text;
    for (const DocumentKind kind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet}) {
        const DocumentTranslation fast = translateDocument(text, kind, vocabulary, caret);
        const DocumentTranslation slow = reference::translateDocument(text, kind, data, caret);
        ASSERT_EQ(fast.english, slow.english) << text;
        ASSERT_EQ(fast.publishedCaret, slow.publishedCaret) << text;
    }
}

TEST(DifferentialTest, ShippedVocabularyGivesTheReferenceBytes) {
    const LanguageData& data = shippedLanguageData();
    ASSERT_FALSE(data.jsToChinese.empty());
    ASSERT_GT(data.commandTableA.multiCount, 0);
    const PreparedVocabulary vocabulary(data);
    TextMaker maker(vocabularyAtoms(data), 1);
    for (int i = 0; i < 200; ++i) {
        const Text text = maker.make(120);
        expectSameTranslations(text, data, vocabulary, i % 2 ? std::optional<Pos>(maker.pick(static_cast<int>(len(text)) + 1)) : std::nullopt);
    }
}

// Where two long texts part, with a few bytes of each from there: a whole
// page in a failure message says nothing.
std::string firstDifference(TextView fast, TextView slow) {
    const auto parted = std::mismatch(fast.begin(), fast.end(), slow.begin(), slow.end());
    const auto at = static_cast<std::size_t>(parted.first - fast.begin());
    return "lengths " + std::to_string(fast.size()) + " and " + std::to_string(slow.size()) + ", first difference at byte " +
           std::to_string(at) + ": \"" + Text(fast.substr(at, 40)) + "\" against \"" + Text(slow.substr(at, 40)) + "\"";
}

// Real pages, scripts and style sheets, whole and twice over: F2 on the
// English, and every translation of F2's output, which is what the engine
// gets when a user goes on writing found code in Chinese keywords.
TEST(DifferentialTest, RealWorldCodeGivesTheReferenceBytes) {
    const LanguageData& data = shippedLanguageData();
    const PreparedVocabulary vocabulary(data);
    for (const DocumentKind kind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet}) {
        const testing::RealCorpusText corpus = testing::readRealCorpus(kind);
        ASSERT_EQ(corpus.missing, "") << "install it with scripts/install-deps.sh @bench";
        const Text english = corpus.english + corpus.english;
        const Text chinese = translateToChinese(english, vocabulary);
        const Text expected = reference::translateToChinese(english, data);
        ASSERT_TRUE(chinese == expected) << firstDifference(chinese, expected);
        // F2 translates the script and style elements and the tags of a page;
        // a bare script or style sheet has none.
        if (kind == DocumentKind::WebPage) {
            ASSERT_NE(chinese, english);
        }
        for (const DocumentKind engineKind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet}) {
            const Text fast = translateDocument(chinese, engineKind, vocabulary).english;
            const Text slow = reference::translateDocument(chinese, engineKind, data).english;
            ASSERT_TRUE(fast == slow) << firstDifference(fast, slow);
        }
    }
}

// A small vocabulary whose words overlap and nest, so that entries create and
// break each other's matches.
Text randomTemplate(TextMaker& maker, const TextList& words, int lines) {
    // Markers that name no gap, or not in plain decimal, stay as written.
    static const TextList english = {"f(.1.)", "if (.1.) {.2.}", ".2.=.1.", "x", "", ".1..1.", "w(.3.)",
                                     ".01.", ".2.1.", "..1.", ".1", "\x81.1.", ".0.", ".+1."};
    // Gap numbers and references: missing gaps, numbers with signs or spaces.
    static const TextList gapNumbers = {"1", "2", "3", "0", " 1", "+2", "1x"};
    static const TextList references = {"{{*{1}*}}", "{{*{2}*}}{{*{1}*}}", "{{*{9}*}}", "}*}}{{*{1}*}}", "{{*{1}*}"};
    Text text;
    for (int i = 0; i < lines; ++i) {
        const int fragments = 1 + maker.pick(3);
        for (int k = 0; k < fragments; ++k) text += (k > 0 ? g("．．．") : Text()) + maker.choose(words);
        text += g("｜") + maker.choose(english);
        if (maker.pick(3) == 0)
            text += g("｜") + maker.choose(gapNumbers) + g("｜") +
                    (maker.pick(4) == 0 ? maker.choose(references) : maker.choose(words)) + g("｜") +
                    (maker.pick(2) == 0 ? maker.choose(references) : maker.choose(words));
        text += "\r\n";
    }
    return text;
}

std::vector<DictionaryEntry> randomDictionary(TextMaker& maker, const TextList& words) {
    std::vector<DictionaryEntry> dictionary;
    for (int i = maker.pick(8); i > 0; --i)
        dictionary.push_back({g("△") + maker.choose(words) + g("△"), wrapLetterRuns(maker.choose(words))});
    return dictionary;
}

LanguageData randomVocabulary(TextMaker& maker) {
    static const TextList words = {g("若"), g("则"), g("结束"), g("若则"), g("卍"), g("甲"),
                                   g("乙甲"), g("☆【【"), g("『』"), g("（"), g("）"), "a", "d", "ad",
                                   "a b", "x=\"d\"", "\"", "<", "style", "script", "{", "}", " ", "a-d", "--d"};
    LanguageData data;
    data.markerSymbols = buildMarkerSymbols();
    data.htmlToChinese = randomDictionary(maker, words);
    data.cssToChinese = randomDictionary(maker, words);
    data.jsToChinese = randomDictionary(maker, words);
    for (int i = maker.pick(5); i > 0; --i) {
        data.cssTermKeys.push_back(maker.choose(words));
        data.cssTermValues.push_back(maker.choose(words));
        data.htmlTermKeys.push_back(maker.choose(words));
        data.htmlTermValues.push_back(maker.choose(words));
        data.entityNames.push_back(maker.choose(words));
        data.entityValues.push_back(maker.choose(words));
    }
    data.commandTableA = buildCommandTable(randomTemplate(maker, words, maker.pick(6)), false);
    data.commandTableB = buildCommandTable(randomTemplate(maker, words, maker.pick(6)), true);
    data.commandTableC = buildCommandTable(randomTemplate(maker, words, maker.pick(4)), false);
    return data;
}

TEST(DifferentialTest, RandomVocabulariesGiveTheReferenceBytes) {
    TextMaker maker({}, 2);
    for (int i = 0; i < 1000; ++i) {
        const LanguageData data = randomVocabulary(maker);
        const PreparedVocabulary vocabulary(data);
        TextMaker texts(vocabularyAtoms(data), static_cast<unsigned>(i));
        for (int j = 0; j < 5; ++j) {
            const Text text = texts.make(60);
            expectSameTranslations(text, data, vocabulary, j % 2 ? std::optional<Pos>(texts.pick(static_cast<int>(len(text)) + 1)) : std::nullopt);
        }
    }
}

}  // namespace
}  // namespace lorvex

namespace lorvex {
namespace {

// Term lists over two characters, so that every replacement can make or
// break matches of later entries, also of long keys reaching far beyond the
// inserted text.
TEST(DifferentialTest, TermListsThatMakeAndBreakLaterMatches) {
    const TextList words = gList({"甲", "乙", "甲乙", "乙甲", "甲甲乙", "甲乙甲乙甲", "乙乙乙乙乙乙", "卍", "", "d"});
    TextMaker maker(words, 3);
    for (int i = 0; i < 3000; ++i) {
        LanguageData data;
        for (int k = 1 + maker.pick(8); k > 0; --k) {
            data.cssTermKeys.push_back(maker.choose(words));
            data.cssTermValues.push_back(maker.choose(words));
        }
        Text text;
        for (int k = maker.pick(40); k > 0; --k) text += maker.choose(words) + (maker.pick(8) == 0 ? "\n" : "");
        ASSERT_EQ(translateCssTerms(text, PreparedVocabulary(data)), reference::translateCssTerms(text, data)) << text;
    }
}

}  // namespace
}  // namespace lorvex

namespace lorvex {
namespace {

// Every pair of delimiters the translator holds out, over texts made of
// little else: nesting, unmatched and repeated delimiters, markers inside.
TEST(DifferentialTest, HoldOutAgreesOnDelimiterSoup) {
    const std::vector<std::array<Text, 3>> calls = {
        {g("<★script★"), g("</★script★>"), g("▽")}, {"<", ">", g("▽")}, {g("★style★"), ">", g("○")},
        {"\"", "\"", g("◇")}, {g("<★style★"), g("</★style★"), g("▽")}, {"}", "{", g("□")},
        {"ab", "ba", "x"}, {"aa", "b", "c"}, {"<", ">", ""}};
    const TextList pieces = gList({"<", ">", "\"", "{", "}", "/", "★", "style", "script", "▽", "□", "牙但操是尖", "卍",
                                   "a", "b", " ", "<★script★", "</★script★>", "★style★", "</★style★", "\x81"});
    TextMaker maker(pieces, 4);
    for (int i = 0; i < 4000; ++i) {
        const Text text = maker.make(30);
        for (const auto& [open, close, separator] : calls) {
            Text fast = text, slow = text, fastHeld = "x", slowHeld = "y";
            holdOut(fast, fastHeld, open, close, separator);
            reference::holdOut(slow, slowHeld, open, close, separator);
            ASSERT_EQ(fast, slow) << text << " " << open;
            ASSERT_EQ(fastHeld, slowHeld) << text << " " << open;
        }
        ASSERT_EQ(wrapLetterRuns(text), reference::wrapLetterRuns(text)) << text;
    }
}

// Name characters between, before and after letter runs, next to
// double-byte characters and other bytes, in texts wrapped as the
// translator wraps them.
TEST(DifferentialTest, NamesJoinAlike) {
    TextMaker maker(gList({"-", "--", "_", "$", "a", "bc", "卍", " ", "1", "<", "\x81", "乗"}), 4);
    for (int i = 0; i < 4000; ++i) {
        const Text wrapped = wrapLetterRuns(reference::escapeMarkers(maker.make(20), std::nullopt));
        for (const std::string_view names : {kMarkupNameCharacters, kScriptNameCharacters})
            ASSERT_EQ(joinNames(wrapped, names), reference::joinNames(wrapped, names)) << wrapped;
    }
}

// Long stretches of ASCII, which the walks take sixteen bytes at a time,
// with letter runs, name characters, marks and double-byte characters at
// every offset of such a block.
TEST(DifferentialTest, LongTextsWrapAndJoinAlike) {
    TextMaker maker(gList({"-", "_", "$", "a", "bc", "defgh", "ijklmnopqrstuvwxyz", "0123456789", " ", "  =  ", "<",
                           "\x81", "卍", "乗", "★", "★★", "-★a★-"}),
                    5);
    for (int i = 0; i < 2000; ++i) {
        const Text text = maker.make(200);
        ASSERT_EQ(wrapLetterRuns(text), reference::wrapLetterRuns(text)) << text;
        const Text wrapped = wrapLetterRuns(reference::escapeMarkers(text, std::nullopt));
        for (const std::string_view names : {kMarkupNameCharacters, kScriptNameCharacters})
            ASSERT_EQ(joinNames(wrapped, names), reference::joinNames(wrapped, names)) << wrapped;
    }
}

// Comments with copies, comments inside comments, ends without starts, and
// markers that a removal joins together ("注" + "释：").
TEST(DifferentialTest, CommentsAgreeOnMarkerSoup) {
    const TextList pieces = gList({"注释：", "。。。", "注释：x。。。", "注", "释：", "释", "：", "。", "。。", "x", "注释：注释：y。。。",
                                   "乗", "注注释：x。。。释：", "注释注释：y。。。：", "。注释：x。。。。。"});
    TextMaker maker(pieces, 4);
    for (int i = 0; i < 20000; ++i) {
        const Text text = maker.make(12);
        Text fast = text, slow = text;
        stripChineseComments(fast);
        reference::stripChineseComments(slow);
        ASSERT_EQ(fast, slow) << text;
    }
}

}  // namespace
}  // namespace lorvex

namespace lorvex {
namespace {

// Commands of the shipped table nested deeply, and first fragments left
// without the rest of their command.
TEST(DifferentialTest, NestedAndUnclosedCommands) {
    const LanguageData& data = shippedLanguageData();
    const PreparedVocabulary vocabulary(data);
    const CommandTable& table = data.commandTableA;
    for (Pos entry = 0; entry < table.multiCount; ++entry) {
        const auto fragment = [&](Pos k) { return table.fragments[static_cast<std::size_t>(table.fragmentStart[entry] + k)]; };
        Text nested = "x";
        for (int depth = 0; depth < 6; ++depth) {
            Text wrapped;
            for (Pos k = 0; k < table.fragmentCount[entry]; ++k) wrapped += fragment(k) + (k == 0 ? nested : g(" y "));
            nested = wrapped;
        }
        Text unclosed;
        for (int i = 0; i < 20; ++i) unclosed += fragment(0) + g(" a ");
        for (Pos k = 1; k < table.fragmentCount[entry]; ++k) unclosed += g(" b ") + fragment(k);
        for (const Text& text : {nested + "\n" + nested, unclosed, unclosed + nested})
            ASSERT_EQ(translateToEnglish(text, vocabulary), reference::translateToEnglish(text, data)) << text;
    }
}

}  // namespace
}  // namespace lorvex

namespace lorvex {
namespace {

using testing::g;
using testing::kInertCharacter;

// A document with one hole "{}" in page text, an attribute value, a string
// or a style block, between characters that no table knows.
struct Hole {
    bool toEnglish;
    DocumentKind kind;
    const char* document;
    bool inScriptCode;  // to English, full-width forms in code (not in strings) become ASCII on purpose
};

const Hole kHoles[] = {
    {true, DocumentKind::WebPage, "《段落》正文{}正文《。段落》《客户脚本》变量 甲 = 1;《。客户脚本》", false},
    {true, DocumentKind::WebPage, "《段落 标题=\"值{}值\" 样式=\"颜色：红色；\"》文《。段落》《客户脚本》变量 甲;《。客户脚本》", false},
    {true, DocumentKind::WebPage, "《段落》文《。段落》《客户脚本》变量 甲 = \"串{}串\";《。客户脚本》", false},
    {true, DocumentKind::WebPage, "《段落》文《。段落》《客户脚本》变量 甲 = 1{}2;《。客户脚本》", true},
    {true, DocumentKind::WebPage, "《段落》@@原{}样@@《。段落》", false},
    {true, DocumentKind::Script, "变量 甲 = \"串{}串\"; 弹出(甲);", false},
    {true, DocumentKind::StyleSheet, "段落 { 颜色: 红色; } 段落 { 字体: \"宋{}体\"; }", false},
    {false, DocumentKind::WebPage, "<p>text {} text</p><script>var a = 1;</script>", false},
    {false, DocumentKind::WebPage, "<p title=\"v {} v\" style=\"color:red\">x</p><script>var a;</script>", false},
    {false, DocumentKind::WebPage, "<p>x</p><script>var s = \"s {} s\";</script>", false},
    {false, DocumentKind::WebPage, "<style>p { color: red; } p { font-family: \"f {} f\"; }</style>", false},
};

Text withHole(const Hole& hole, TextView filling) { return replace(g(hole.document), "{}", filling); }

// The symbol as the translation must give it back where the inert character
// stood: full-width punctuation in script code becomes ASCII on purpose.
Text expectedSymbol(const Hole& hole, const Text& symbol) {
    return hole.toEnglish && hole.inScriptCode && symbol == g("．．．") ? Text("...") : symbol;
}

template <typename Translate>
void expectSymbolsPassThrough(Translate translate) {
    for (const Hole& hole : kHoles)
        for (const Text& symbol : testing::userSymbols()) {
            const Text inert = translate(hole, withHole(hole, kInertCharacter));
            ASSERT_EQ(findAll(inert, kInertCharacter).size(), 1u) << hole.document;
            EXPECT_EQ(translate(hole, withHole(hole, symbol)), replace(inert, kInertCharacter, expectedSymbol(hole, symbol)))
                << hole.document << " " << symbol;
        }
}

// Inserting any marker symbol into page text, an attribute value, a string
// or a style block changes the translation only by that symbol, in both
// directions, in the shipped translators and the reference ones alike.
TEST(DifferentialTest, MarkerSymbolsWrittenByTheUserPassThrough) {
    const LanguageData& data = shippedLanguageData();
    const PreparedVocabulary vocabulary(data);
    expectSymbolsPassThrough([&](const Hole& hole, const Text& text) {
        return hole.toEnglish ? translateDocument(text, hole.kind, vocabulary).english : translateToChinese(text, vocabulary);
    });
    expectSymbolsPassThrough([&](const Hole& hole, const Text& text) {
        return hole.toEnglish ? reference::translateDocument(text, hole.kind, data).english
                              : reference::translateToChinese(text, data);
    });
}

}  // namespace
}  // namespace lorvex
