// A translation that takes what earlier ones left in memory gives the same
// bytes as one made from nothing, whatever was edited in between.
#include "translate/document_pipeline.h"
#include "translate/translation_memory.h"

#include "langdata/language_data.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace lorvex {
namespace {

using testing::g;
using testing::shippedLanguageData;

TEST(Memo, KeepsWhatTheLastRunAskedForAndForgetsTheRest) {
    Memo memo;
    int made = 0;
    const auto ask = [&](TextView key) {
        return memo(key, [&](TextView k) {
            ++made;
            return Text(k) + "!";
        });
    };
    EXPECT_EQ(ask("a"), "a!");
    EXPECT_EQ(ask("b"), "b!");
    EXPECT_EQ(ask("a"), "a!");
    EXPECT_EQ(made, 2);
    memo.endRun();
    EXPECT_EQ(ask("a"), "a!");  // from the run before
    EXPECT_EQ(made, 2);
    memo.endRun();              // "b" was not asked for in the last run
    EXPECT_EQ(ask("b"), "b!");
    EXPECT_EQ(ask("a"), "a!");
    EXPECT_EQ(made, 3);
}

TEST(Memo, MakesLongKeysEachTimeAndRemembersAtMostTheBound) {
    Memo memo(/*longestKey=*/3, /*mostKeys=*/2);
    int made = 0;
    const auto ask = [&](TextView key) {
        return memo(key, [&](TextView k) {
            ++made;
            return Text(k);
        });
    };
    for (const char* key : {"long", "long", "a", "b", "c", "a", "b", "c"}) EXPECT_EQ(ask(key), key);
    EXPECT_EQ(made, 6);  // "long" and "c", over the bounds, twice each; "a" and "b" once
}

Text example(const char* name) {
    std::ifstream in(std::string(LORVEX_TEST_DATA_DIR) + "/../examples/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return utf8ToGbk(bytes.str());
}

// An editing session on the example pages: typing and deleting anywhere,
// inside scripts, style blocks, tags and strings, with the caret at the
// edit. Every run with the session's memory matches a run from nothing.
TEST(TranslationMemory, AnEditingSessionGivesTheSameBytesAsTranslatingFromNothing) {
    const PreparedVocabulary vocabulary(shippedLanguageData());
    Text text = example("网站首页.txt") + example("表单验证.txt") + example("画布动画.txt");
    ASSERT_GT(len(text), 5000) << "the examples are missing";
    const Text typed[] = {g("《客户脚本》"), g("《。客户脚本》"), g("《样式》"), g("《。样式》"),
                          g("如果"), g("\""), g("'"), g("《"), g("》"), g("<"), g("颜色:红;"), g("a"), g("\r\n")};
    std::mt19937 random(2026);
    for (const DocumentKind kind : {DocumentKind::WebPage, DocumentKind::Script, DocumentKind::StyleSheet}) {
        TranslationMemory memory(vocabulary);
        for (int edit = 0; edit < 120; ++edit) {
            auto at = static_cast<std::size_t>(random() % (text.size() + 1));
            while (at > 0 && at < text.size() && !startsCharacter(text, at)) --at;
            if (random() % 3 == 0) {
                std::size_t end = std::min(text.size(), at + random() % 40);
                while (end < text.size() && !startsCharacter(text, end)) ++end;
                text.erase(at, end - at);
            } else {
                const Text& piece = typed[random() % std::size(typed)];
                text.insert(at, piece);
                at += piece.size();
            }
            const auto caret = std::optional<Pos>(static_cast<Pos>(at));
            const DocumentTranslation remembered = translateDocument(text, kind, memory, caret);
            const DocumentTranslation fresh = translateDocument(text, kind, vocabulary, caret);
            ASSERT_EQ(remembered.english, fresh.english) << "edit " << edit;
            ASSERT_EQ(remembered.publishedCaret, fresh.publishedCaret) << "edit " << edit;
        }
    }
}

}  // namespace
}  // namespace lorvex
