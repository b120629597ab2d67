// The engine under load, with the real document pipeline: thousands of
// snapshots handed over at random moments while kinds and output files
// change. Run under ThreadSanitizer in CI.
#include "engine/editor_snapshot.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <thread>

namespace lorvex {
namespace {

using namespace std::chrono_literals;

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Texts the fixture's tables translate (UTF-8 here, GBK in the snapshots).
const char* const kPieces[] = {
    "《段落》你好《。段落》", "弹出(1);", "若 甲 否则 乙 结束", "《块 颜色=\"红\"》", "背景颜色:宽;",
    "@@原样@@", "《《》书名《》》", "注释：不要。。。", "abc", "\r\n", "中文", "《超链接》",
    "《客户脚本》", "《。客户脚本》", "《样式》", "《。样式》",
};

TEST(EngineStress, EveryPublishedResultIsTheTranslationOfAHandedOverSnapshot) {
    testing::ScratchDir data;
    data.installFixture();
    LanguageData tables;
    loadLanguageData(tables, data.path());
    const auto vocabulary = prepareVocabulary(tables);
    testing::ScratchDir out;
    const std::filesystem::path outputs[] = {out.path() / "a.html", out.path() / "b.css"};

    // The engine's runs share a memory, as in the editor; each expected
    // result is translated from nothing.
    TranslationMemory memory(*vocabulary);
    Engine engine([&](const Snapshot& s) { return translateEditorSnapshot(s, memory); },
                  [](const Snapshot& s, const Translation& t) {
                      std::ofstream(s.output, std::ios::binary) << t.english;
                  },
                  [] {}, Engine::Options{1ms});

    std::mt19937 random(12345);
    std::map<std::uint64_t, Translation> expected;  // what each snapshot must give
    std::uint64_t lastSeen = 0;
    Snapshot last;
    for (int i = 0; i < 3000; ++i) {
        Snapshot s;
        for (auto n = random() % 6; n-- > 0;) s.text += testing::g(kPieces[random() % std::size(kPieces)]);
        s.caret = random() % 3 == 0 ? -1 : static_cast<Pos>(s.text.size());
        s.kind = static_cast<DocumentKind>(random() % 3);
        s.output = outputs[random() % 2];
        if (random() % 100 == 0) engine.relink();
        TranslationMemory fresh(*vocabulary);
        const Translation t = s.text.empty() ? Translation{} : translateEditorSnapshot(s, fresh);
        last = s;
        const auto handover = engine.submit(std::move(s));
        expected[handover.sequence] = t;

        const auto published = engine.published();
        ASSERT_GE(published->sequence, lastSeen) << "results come in order";
        lastSeen = published->sequence;
        if (published->sequence != 0) {
            const Translation& want = expected.at(published->sequence);
            EXPECT_EQ(published->english, want.english) << "result " << published->sequence;
            if (!want.english.empty()) {
                EXPECT_EQ(published->caret, want.caret);
            }
        }
        if (random() % 4 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    }
    const std::uint64_t lastSequence = expected.rbegin()->first;
    const auto result = engine.waitForResult(lastSequence, 10s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sequence, lastSequence);
    EXPECT_EQ(result->english, expected.at(lastSequence).english);
    if (!last.text.empty()) {
        EXPECT_EQ(contentOf(last.output), result->english);
    }
}

}  // namespace
}  // namespace lorvex
