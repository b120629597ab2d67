#include "editor/change_tick.h"

#include "editor/fake_editor.h"

#include <gtest/gtest.h>

#include <atomic>

namespace lorvex {
namespace {

using namespace std::chrono_literals;

// An engine whose runs record how many snapshots reached the translation.
struct Fixture {
    testing::FakeEditor editor;
    std::atomic<int> translated = 0;
    Engine engine{[this](const Snapshot& s) {
                      ++translated;
                      return Translation{s.text, s.caret < 0 ? -2 : s.caret};
                  },
                  [](const Snapshot&, const Translation&) {}, [] {}, Engine::Options{1ms}};
    ChangeTick tick{editor, engine};
};

TEST(ChangeTick, HandsOverChangedTextOnly) {
    Fixture f;
    EXPECT_FALSE(f.tick.tick({}).handedOver) << "an empty editor at start-up is nothing new";
    f.editor.setText("abc");
    const ChangeTick::Outcome first = f.tick.tick({});
    EXPECT_TRUE(first.handedOver);
    EXPECT_TRUE(first.startedRun);
    const ChangeTick::Outcome again = f.tick.tick({});
    EXPECT_FALSE(again.handedOver);
    EXPECT_EQ(again.sequence, first.sequence) << "the text seen is still that snapshot's";
}

// The count moved, but the text is back to what the last tick saw.
TEST(ChangeTick, AChangeUndoneBeforeTheTickStartsNothing) {
    Fixture f;
    f.editor.setText("abc");
    const auto seen = f.tick.tick({});
    ASSERT_TRUE(f.engine.waitForResult(seen.sequence, 5s));
    f.editor.insertText(3, "d");
    f.editor.setText("abc");
    EXPECT_FALSE(f.tick.tick({}).handedOver);
    EXPECT_TRUE(f.engine.idle());
}

// F3 asks for the caret: that snapshot differs from one without, so even
// unchanged text is translated again, with the caret's place in the result.
TEST(ChangeTick, ACaretRequestIsTranslatedEvenWhenTheTextIsUnchanged) {
    Fixture f;
    f.editor.setText("abc");
    ASSERT_TRUE(f.engine.waitForResult(f.tick.tick({}).sequence, 5s));
    f.editor.goToPosition(2);
    const ChangeTick::Outcome marked = f.tick.tick({}, true);
    EXPECT_TRUE(marked.handedOver);
    const auto result = f.engine.waitForResult(marked.sequence, 5s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->caret, 2);
    EXPECT_EQ(f.translated, 2);
    // The next ordinary tick sees text without the caret request: new again.
    EXPECT_TRUE(f.tick.tick({}).handedOver);
}

TEST(ChangeTick, WaitsForAnInputMethodToCommit) {
    Fixture f;
    f.editor.setText("ni");
    f.editor.composing = true;
    EXPECT_FALSE(f.tick.tick({}).handedOver);
    f.editor.composing = false;
    EXPECT_TRUE(f.tick.tick({}).handedOver);
}

TEST(ChangeTick, SnapshotsCarryTheTargetOfTheirTick) {
    struct Seen { DocumentKind kind; std::filesystem::path output; };
    std::vector<Seen> seen;
    std::mutex mutex;
    testing::FakeEditor editor;
    Engine engine{[&](const Snapshot& s) {
                      std::lock_guard lock(mutex);
                      seen.push_back({s.kind, s.output});
                      return Translation{};
                  },
                  [](const Snapshot&, const Translation&) {}, [] {}, Engine::Options{1ms}};
    ChangeTick tick{editor, engine};
    editor.setText("a { }");
    const auto handed = tick.tick({DocumentKind::StyleSheet, "/tmp/site.css"});
    ASSERT_TRUE(engine.waitForResult(handed.sequence, 5s));
    std::lock_guard lock(mutex);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, DocumentKind::StyleSheet);
    EXPECT_EQ(seen[0].output, "/tmp/site.css");
}

}  // namespace
}  // namespace lorvex
