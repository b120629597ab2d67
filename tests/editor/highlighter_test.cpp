#include "editor/highlighter.h"

#include "editor/editor_config.h"

#include "editor/fake_editor.h"
#include "editor/highlight_reference.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::FakeEditor;
using testing::g;

// Styles written one digit per character of a UTF-8 text, spread over the
// character's GBK bytes.
std::string stylesPerByte(std::string_view utf8Text, std::string_view digits) {
    const Text text = g(utf8Text);
    std::string styles;
    std::size_t d = 0;
    for (std::size_t i = 0; i < text.size(); ++d) {
        const std::size_t width = isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        styles.append(width, static_cast<char>(digits.at(d) - '0'));
        i += width;
    }
    EXPECT_EQ(d, digits.size()) << utf8Text;
    return styles;
}

std::string digits(const std::string& styles) {
    std::string out;
    for (const char s : styles) out += static_cast<char>('0' + s);
    return out;
}

const std::vector<KeywordEntry> kKeywords = {
    {1, g("网页")}, {2, g("标题")}, {3, g("主体")}, {1, "ab"}, {2, g("网页标")}, {1, "x>y"},
};

struct Case {
    const char* name;
    int language;
    const char* text;
    Pos caretCharacter;  // in characters
    const char* searchWord;
    const char* expected;  // one digit per character
};

// The GBK length of the first `characters` characters of a UTF-8 text.
Pos byteOffset(std::string_view utf8Text, Pos characters) {
    std::size_t bytes = 0;
    for (Pos c = 0; c < characters && bytes < utf8Text.size(); ++c) {
        const auto b = static_cast<unsigned char>(utf8Text[bytes]);
        bytes += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
    return len(g(utf8Text.substr(0, bytes)));
}

const Case kCases[] = {
    {"LoneCloserFormsNoPair", 0, "》网页《", 0, "", "1111"},
    {"SecondOpenerPairs", 0, "《《网页》", 0, "", "15555"},
    {"KeywordOutsidePairsStaysBase", 0, "网页《x》", 0, "", "11515"},
    {"KindTwoIsRedInHtml", 0, "《标题》", 0, "", "5445"},
    {"OtherKindsFoundNotStyled", 0, "《主体》", 0, "", "5115"},
    {"LaterLongerEntryWins", 0, "《网页标题》", 0, "", "544445"},
    {"KeywordRunsPastThePairInFull", 0, "<x>y", 0, "", "5555"},
    {"LiteralWithoutCloseStopsBeforeDelimiter", 0, "《\"网页》x\"", 0, "", "5888511"},
    {"QuoteOutsidePairsIgnored", 0, "\"a《\"b\"》", 0, "", "1158885"},
    {"AngleAfterBookTitlePhaseWins", 0, "<《\"a>》", 0, "", "558855"},
    {"KindTwoIsBlueInCss", 1, "标题网页", 0, "", "5555"},
    {"ScriptLiteralStopsAtLineEnd", 2, "a\"b\r\nc\"d", 0, "", "18881181"},
    {"LoneQuoteStylesItself", 2, "ab\"c", 0, "", "5581"},
    {"BracketsAroundCaret", 1, "a（b（c）d）e", 4, "", "111313111"},
    {"NoBracketsAtStart", 1, "a（b（c）d）e", 0, "", "111111111"},
    {"AsciiBracketsToo", 1, "(a(b)c)", 3, "", "1131311"},
    {"SearchWordWinsOverAll", 0, "《网页》网页", 0, "网", "595591"},
    {"EmptyDocument", 0, "", 0, "", ""},
};

class HighlighterCase : public ::testing::TestWithParam<Case> {};

TEST_P(HighlighterCase, ColoursAsTheRulesSay) {
    const Case& c = GetParam();
    const Text text = g(c.text);
    const std::string expected = stylesPerByte(c.text, c.expected);
    const Pos caret = byteOffset(c.text, c.caretCharacter);
    const std::vector<KeywordEntry> none;
    std::vector<KeywordEntry> lists[3] = {none, none, none};
    lists[c.language] = kKeywords;
    Highlighter h(lists[0], lists[1], lists[2]);
    h.setLanguage(c.language);
    FakeEditor editor;
    editor.setText(text);
    editor.goToPosition(caret);
    h.tick(editor, true, g(c.searchWord));
    EXPECT_EQ(digits(editor.styles), digits(expected));
    // The plain rules agree.
    const auto r = testing::referenceHighlight(text, c.language, kKeywords, caret, g(c.searchWord), caret, 0);
    EXPECT_EQ(digits(r.styles), digits(expected));
}

INSTANTIATE_TEST_SUITE_P(Table, HighlighterCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A lead byte pairs with whatever follows it: "ab" after 0x81 starts on a
// trailing byte and is no keyword; the quote after 0xA1 is no quote.
TEST(HighlighterTraps, MatchesStandOnCharacterBoundaries) {
    Highlighter h({}, {{1, "ab"}}, {});
    h.setLanguage(kLanguageCss);
    FakeEditor editor;
    editor.setText("\x81" "ab ab\xA1\"x\"");
    h.tick(editor, false, "");
    EXPECT_EQ(digits(editor.styles), "1111551118");
}

// Pieces that trip byte-level matching: delimiters, brackets, quotes and
// line ends, characters whose bytes look like them, stray lead bytes.
const std::vector<Text> kPieces = {
    g("《"), g("》"), "<", ">", "\"", "\r\n", "(", ")", g("（"), g("）"), g("网"), g("页"), g("标"), "a", "b",
    "x", " ", "\x81", "\xA1", "\xA3", "\xB6", "\xA8", "\xFF", "\x81\"", "\xA1(", "\x81\x81", g("丂"),
};

Text randomText(std::mt19937& rng, int pieces) {
    Text t;
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    for (int i = 0; i < pieces; ++i) t += kPieces[pick(rng)];
    return t;
}

std::vector<KeywordEntry> randomKeywords(std::mt19937& rng) {
    std::vector<KeywordEntry> words;
    const int count = std::uniform_int_distribution<int>(0, 8)(rng);
    for (int i = 0; i < count; ++i) {
        Text word = randomText(rng, std::uniform_int_distribution<int>(1, 3)(rng));
        words.push_back({std::uniform_int_distribution<int>(0, 3)(rng), word});
    }
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.word.size() < b.word.size(); });
    return words;
}

struct Differential {
    std::mt19937 rng;
    std::vector<KeywordEntry> keywords;
    int language;
    Highlighter highlighter;
    FakeEditor editor;

    explicit Differential(unsigned seed)
        : rng(seed), keywords(randomKeywords(rng)), language(static_cast<int>(seed % 3)),
          highlighter(keywords, keywords, keywords) {
        highlighter.setLanguage(language);
    }

    // One tick, compared with the plain rules applied to the editor as it
    // stands now. The current occurrence moves only when occurrences are
    // marked, after an edit or a new search word.
    void tickAndCompare(TextView findField, const std::string& context) {
        const Pos previousCurrent = highlighter.findState().currentMatch;
        const bool marking = editor.modificationCount() != countAtLastTick || highlighter.highlightedWord() != word(findField);
        countAtLastTick = editor.modificationCount();
        highlighter.tick(editor, true, findField);
        const Text searchWord = word(findField);
        const auto r = testing::referenceHighlight(editor.getText(), language, keywords, editor.caretPosition(),
                                                   searchWord, editor.selectionStart(), previousCurrent);
        ASSERT_EQ(digits(editor.styles), digits(r.styles)) << context;
        if (searchWord.empty()) return;
        ASSERT_EQ(highlighter.matchPositions(), r.matchPositions) << context;
        ASSERT_EQ(highlighter.findState().matchCount, r.matchCount) << context;
        if (marking) {
            ASSERT_EQ(highlighter.findState().currentMatch, r.currentMatch) << context;
        }
    }

    Text word(TextView findField) const {
        return findField.empty() ? editor.getTextRange(editor.selectionStart(), editor.selectionEnd()) : Text(findField);
    }

    std::uint64_t countAtLastTick = ~std::uint64_t{0};
};

std::string describe(unsigned seed, int step) {
    return "seed " + std::to_string(seed) + " step " + std::to_string(step);
}

// Random texts, carets anywhere (inside characters too), and search words:
// a fresh highlighter colours exactly as the plain rules.
TEST(HighlighterDifferential, FreshTextsMatchThePlainRules) {
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        Differential d(seed);
        d.editor.setText(randomText(d.rng, std::uniform_int_distribution<int>(0, 40)(d.rng)));
        d.editor.goToPosition(std::uniform_int_distribution<Pos>(0, d.editor.length())(d.rng));
        const Text word = seed % 4 == 0 ? randomText(d.rng, 1) : Text();
        d.tickAndCompare(word, describe(seed, 0));
    }
}

// Edits, caret moves and selections between ticks: what the highlighter
// leaves in the editor after any history equals a fresh colouring.
TEST(HighlighterDifferential, EditedTextsMatchThePlainRules) {
    for (unsigned seed = 1; seed <= 600; ++seed) {
        Differential d(seed);
        d.editor.setText(randomText(d.rng, 30));
        const Text field = seed % 3 == 0 ? randomText(d.rng, 1) : Text();
        for (int step = 0; step < 25; ++step) {
            const Pos n = d.editor.length();
            std::uniform_int_distribution<Pos> anywhere(0, n);
            switch (std::uniform_int_distribution<int>(0, 5)(d.rng)) {
                case 0: d.editor.insertText(anywhere(d.rng), randomText(d.rng, 3)); break;
                case 1: {
                    const Pos at = anywhere(d.rng);
                    d.editor.setSelection(at, std::min(n, at + 3));
                    d.editor.replaceSelection("");
                    break;
                }
                case 2: d.editor.setText(d.editor.getText()); break;  // equal text, unstyled
                case 3: d.editor.setSelection(anywhere(d.rng), anywhere(d.rng)); break;
                default: d.editor.goToPosition(anywhere(d.rng)); break;
            }
            d.tickAndCompare(field, describe(seed, step));
        }
    }
}

// A text with every byte that is not printable ASCII as \xNN.
std::string visible(TextView text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) out += c;
        else out += "\\x" + std::string(1, "0123456789ABCDEF"[b >> 4]) + "0123456789ABCDEF"[b & 15];
    }
    return out;
}

// Restyling the lines around an edit gives the styles of the whole text,
// for any edit of any text, keyword lists and language.
TEST(HighlighterDifferential, RestylingAroundAnEditEqualsStylingTheWhole) {
    for (unsigned seed = 1; seed <= 60000; ++seed) {
        std::mt19937 rng(seed);
        const std::vector<KeywordEntry> words = randomKeywords(rng);
        const KeywordSet keywords(words);
        const int language = static_cast<int>(seed % 3);
        const Text before = randomText(rng, std::uniform_int_distribution<int>(0, 40)(rng));
        const Pos start = std::uniform_int_distribution<Pos>(0, len(before))(rng);
        const Pos end = std::uniform_int_distribution<Pos>(start, std::min(len(before), start + 6))(rng);
        const Text inserted = randomText(rng, std::uniform_int_distribution<int>(0, 3)(rng));
        const Text after = before.substr(0, static_cast<std::size_t>(start)) + inserted + before.substr(static_cast<std::size_t>(end));
        const std::string restyled = restyledAfterEdit(before, languageStyles(before, language, keywords), after, start,
                                                       len(before) - end, language, keywords);
        ASSERT_EQ(digits(restyled), digits(languageStyles(after, language, keywords)))
            << "seed " << seed << " language " << language << " [" << visible(before) << "] -> [" << visible(after) << "] at " << start;
    }
}

// A caret move restyles only the brackets it leaves and the ones it finds.
TEST(HighlighterCost, CaretMoveSendsOnlyTheBrackets) {
    Highlighter h({}, {}, {});
    h.setLanguage(kLanguageCss);
    FakeEditor editor;
    const Text filler(100000, 'x');
    editor.setText(filler + "(a)" + filler + "(b)" + filler);
    editor.goToPosition(len(filler) + 1);
    h.tick(editor, false, "");
    editor.stylingCalls = 0;
    editor.styledBytes = 0;
    editor.goToPosition(2 * len(filler) + 4);
    h.tick(editor, false, "");
    EXPECT_EQ(editor.styleAt(len(filler)), kStyleBase);
    EXPECT_EQ(editor.styleAt(2 * len(filler) + 3), kStyleCaretBracket);
    EXPECT_EQ(editor.stylingCalls, 2);
    EXPECT_LE(editor.styledBytes, 8);
    // No change, no styling.
    h.tick(editor, false, "");
    EXPECT_EQ(editor.stylingCalls, 2);
}

// An edit restyles its neighbourhood, not the document.
TEST(HighlighterCost, KeystrokeSendsOnlyItsNeighbourhood) {
    Highlighter h({}, {{1, "ab"}}, {});
    h.setLanguage(kLanguageCss);
    FakeEditor editor;
    editor.setText(Text(200000, 'x'));
    h.tick(editor, false, "");
    editor.stylingCalls = 0;
    editor.styledBytes = 0;
    editor.insertText(100000, "ab");
    h.tick(editor, false, "");
    EXPECT_EQ(editor.styleAt(100000), kStyleKeywordBlue);
    EXPECT_EQ(editor.stylingCalls, 1);
    EXPECT_LE(editor.styledBytes, 2);
}

// The composing text of an input method is not the user's text yet: the
// tick waits for the commit, then colours the committed text.
TEST(HighlighterComposition, WaitsForTheCommit) {
    Highlighter h({}, {{1, g("网页")}}, {});
    h.setLanguage(kLanguageCss);
    FakeEditor editor;
    editor.setText("x");
    h.tick(editor, false, "");
    editor.composing = true;
    editor.insertText(1, g("网"));
    const int calls = editor.stylingCalls;
    h.tick(editor, false, "");
    EXPECT_EQ(editor.stylingCalls, calls);
    editor.composing = false;
    editor.insertText(3, g("页"));
    h.tick(editor, false, "");
    EXPECT_EQ(digits(editor.styles), "15555");
}

// The language chosen shows at the next restyling, not at once.
TEST(HighlighterLanguage, ShowsAtTheNextRestyling) {
    const std::vector<KeywordEntry> words = {{2, g("标题")}};
    Highlighter h(words, words, words);
    FakeEditor editor;
    editor.setText(g("《标题》"));
    h.tick(editor, false, "");
    EXPECT_EQ(digits(editor.styles), "55444455");
    h.setLanguage(kLanguageCss);
    h.tick(editor, false, "");
    EXPECT_EQ(digits(editor.styles), "55444455");
    editor.insertText(0, "x");
    h.tick(editor, false, "");
    EXPECT_EQ(digits(editor.styles), "111555511");
}

}  // namespace
}  // namespace lorvex
