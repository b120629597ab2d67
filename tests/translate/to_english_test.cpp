#include "translate/to_english.h"

#include "langdata/command_tables.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

// A command table from template lines written in UTF-8.
CommandTable table(std::initializer_list<const char*> lines, bool longestFirst = false) {
    Text text;
    for (const char* line : lines) text += g(line) + "\r\n";
    return buildCommandTable(text, longestFirst);
}

struct Case {
    const char* input;
    const char* english;
};

void expectTranslations(const LanguageData& data, std::initializer_list<Case> cases) {
    const PreparedVocabulary vocabulary(data);
    for (const Case& c : cases) EXPECT_EQ(translateToEnglish(g(c.input), vocabulary), g(c.english)) << c.input;
}

class ToEnglish : public ::testing::Test {
protected:
    void SetUp() override {
        data.commandTableA = table({
            "若．．．则．．．结束｜if (.1.) {.2.}",
            "调用．．．用．．．止｜.1.(.2.)｜2｜甲｜{{*{1}*}}｜9｜乙｜x｜1",
            "弹出｜alert",
        });
        data.commandTableB = table({"显示｜show", "显示框｜box"}, true);
        data.commandTableC = table({"变量｜var"});
    }
    LanguageData data;
};

TEST_F(ToEnglish, Cases) {
    expectTranslations(data, {
        {"", ""},
        {"ａｂ　☆★～x", "ab **~x"},
        {"未知 词", "未知 词"},
        {"弹出（１）；", "alert(1);"},
        {"若x>1则y=2结束", "if (x>1) {y=2}"},
        {"若则结束", "if () {}"},                              // empty gaps
        {"若a则b结束 若c则d结束", "if (a) {b} if (c) {d}"},
        {"若a若b则c结束则d结束", "if (aif (b) {c}) {d}"},    // the inner match first
        {"若a调用f用x止则b结束", "if (af(x)) {b}"},         // a later entry nested inside
        {"若a则b", "若a则b"},                                  // incomplete: stays Chinese
        {"调用f用甲+甲止", "f(f+f)"},                          // triple with a gap reference
        {"显示框 显示", "box show"},                            // table B: longest first
        {"变量 x", "var x"},
        {"弹‖︴出", "弹‖︴出"},                                  // a caret inside a word blocks it
    });
}

TEST_F(ToEnglish, StripsChineseComments) {
    expectTranslations(data, {
        {"a注释：x。。。b", "ab"},
        {"a注释:x。。。b注释：y。。。c", "abc"},              // an ASCII colon counts too
        {"注释：x。。。a注释：x。。。", "a"},
        {"a注释：x", "a注释:x"},                               // unterminated: stays
    });
}

// Gaps are cut where the fragments were found, so user text holding the
// engine's working texts comes through unchanged.
TEST_F(ToEnglish, GapsHoldAnyText) {
    expectTranslations(data, {{"若☆【【则『』结束", "if (*【【) {『』}"}, {"若『』『』则x结束", "if (『』『』) {x}"}});
}

// An empty fragment is found anywhere; such an entry never matches, so the
// sweeps end.
TEST(ToEnglishTables, EntriesWithAnEmptyFragmentNeverMatch) {
    LanguageData data;
    data.commandTableA = table({"．．．结束｜x", "若．．．．．．完｜y", "若．．．结束｜if .1."});
    EXPECT_EQ(translateToEnglish(g("若a结束完"), PreparedVocabulary(data)), g("if a完"));
}

// A template that re-creates its own match stops at the bounds.
TEST(ToEnglishTables, SelfRecreatingTemplatesEnd) {
    LanguageData data;
    data.commandTableA = table({"若．．．结束｜若.1.结束"});
    EXPECT_EQ(translateToEnglish(g("若a结束"), PreparedVocabulary(data)), g("若a结束"));

    data.commandTableA = table({"若．．．结束｜若.1.结束若.1.结束"});
    const Text grown = translateToEnglish(g("若a结束"), PreparedVocabulary(data));
    EXPECT_GT(len(grown), len(g("若a结束")));
    EXPECT_LE(len(grown), rewriteLengthBound(len(toFullWidth(g("若a结束")))));

    data.commandTableA = table({"甲｜甲甲", "乙｜x"});
    for (int i = 0; i < 40; ++i) data.commandTableA.singleChinese.push_back(g("甲"));
    data.commandTableA.singleEnglish.resize(data.commandTableA.singleChinese.size(), g("甲甲"));
    EXPECT_LE(len(translateToEnglish(g("甲"), PreparedVocabulary(data))), rewriteLengthBound(len(g("甲"))));
}

TEST(ToEnglishTables, GapSubstitutionBoundsAndMarkers) {
    LanguageData data;
    data.commandTableA = table({
        "取．．．和．．．止｜.1.+.2.+.3.+.12.+.0.｜1｜ａ｜b｜0｜x｜y｜2",  // one triple, gap 0 skipped, one extra ignored
        "求．．．毕｜[{{*{1}*}}.1.]｜1｜甲｜{{*{7}*}}",                  // a reference to a missing gap stays
    });
    expectTranslations(data, {
        {"取aa和c止", "bb+c+.3.+.12.+.0."},
        {"求甲毕", "[{{*{1}*}}{{*{7}*}}]"},
    });
}

}  // namespace
}  // namespace lorvex
