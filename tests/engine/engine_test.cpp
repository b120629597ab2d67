#include "engine/engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

namespace lorvex {
namespace {

using namespace std::chrono_literals;

// A translate function that upper-cases nothing and records what it was
// given; a gate, when closed, holds a run inside the translation.
class Recorder {
public:
    Translation translate(const Snapshot& s) {
        {
            std::unique_lock lock(mutex_);
            entered_.push_back(s.sequence);
            changed_.notify_all();
            changed_.wait(lock, [&] { return open_; });
        }
        return {"EN:" + s.text, s.caret < 0 ? -2 : s.caret};
    }
    void output(const Snapshot& s, const Translation& t) {
        std::lock_guard lock(mutex_);
        written_.emplace_back(s.sequence, t.english);
    }
    void close() { set(false); }
    void open() { set(true); }
    // Waits until a run is inside the translation of this sequence.
    void awaitEntry(std::uint64_t sequence) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return std::find(entered_.begin(), entered_.end(), sequence) != entered_.end(); });
    }
    std::vector<std::uint64_t> entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    std::vector<std::pair<std::uint64_t, Text>> written() {
        std::lock_guard lock(mutex_);
        return written_;
    }

private:
    void set(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    std::vector<std::uint64_t> entered_;
    std::vector<std::pair<std::uint64_t, Text>> written_;
};

struct Fixture {
    Recorder recorder;
    std::atomic<int> idleCalls = 0;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(
        [this](const Snapshot& s) { return recorder.translate(s); },
        [this](const Snapshot& s, const Translation& t) { recorder.output(s, t); }, [this] { ++idleCalls; },
        Engine::Options{1ms});
};

Snapshot text(Text t, Pos caret = -1) {
    Snapshot s;
    s.text = std::move(t);
    s.caret = caret;
    return s;
}

TEST(Engine, TranslatesWritesAndPublishesASnapshot) {
    Fixture f;
    EXPECT_TRUE(f.engine->idle());
    EXPECT_EQ(f.engine->published()->sequence, 0u);
    const Engine::Handover h = f.engine->submit(text("abc", 1));
    EXPECT_TRUE(h.startedRun);
    const auto result = f.engine->waitForResult(h.sequence, 5s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sequence, h.sequence);
    EXPECT_EQ(result->english, "EN:abc");
    EXPECT_EQ(result->caret, 1);
    EXPECT_EQ(f.recorder.written(), (std::vector<std::pair<std::uint64_t, Text>>{{h.sequence, "EN:abc"}}));
    EXPECT_EQ(f.recorder.entered(), std::vector<std::uint64_t>{h.sequence});
}

// The first run only accepts; each further snapshot that arrives while a run
// translates makes that run's result stale, so it is written but never
// published; the newest is translated next.
TEST(Engine, PublishesOnlyResultsThatAreStillCurrent) {
    Fixture f;
    f.recorder.close();
    const auto first = f.engine->submit(text("one"));
    f.recorder.awaitEntry(first.sequence);
    const auto second = f.engine->submit(text("two"));
    const auto third = f.engine->submit(text("three"));
    EXPECT_FALSE(second.startedRun);
    EXPECT_FALSE(third.startedRun);
    EXPECT_FALSE(f.engine->idle());
    f.recorder.open();
    const auto result = f.engine->waitForResult(third.sequence, 5s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->english, "EN:three");
    EXPECT_EQ(f.recorder.entered(), (std::vector<std::uint64_t>{first.sequence, third.sequence}));
    EXPECT_EQ(f.recorder.written().size(), 2u);  // the stale run wrote its file all the same
}

TEST(Engine, AnEmptyTextPublishesEmptyEnglishWritesNothingAndKeepsTheCaret) {
    Fixture f;
    const auto marked = f.engine->submit(text("ab", 2));
    ASSERT_TRUE(f.engine->waitForResult(marked.sequence, 5s));
    const auto empty = f.engine->submit(text(""));
    const auto result = f.engine->waitForResult(empty.sequence, 5s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->english, "");
    EXPECT_EQ(result->caret, 2);
    EXPECT_EQ(f.recorder.written().size(), 1u);
}

TEST(Engine, ARunFromBeforeARelinkWritesNowhere) {
    Fixture f;
    f.recorder.close();
    const auto before = f.engine->submit(text("old link"));
    f.recorder.awaitEntry(before.sequence);
    f.engine->relink();
    f.recorder.open();
    ASSERT_TRUE(f.engine->waitForResult(before.sequence, 5s));
    EXPECT_TRUE(f.recorder.written().empty());
    const auto after = f.engine->submit(text("new link"));
    ASSERT_TRUE(f.engine->waitForResult(after.sequence, 5s));
    EXPECT_EQ(f.recorder.written(), (std::vector<std::pair<std::uint64_t, Text>>{{after.sequence, "EN:new link"}}));
}

TEST(Engine, WaitingForAResultThatDoesNotComeTimesOut) {
    Fixture f;
    f.recorder.close();
    const auto h = f.engine->submit(text("slow"));
    EXPECT_EQ(f.engine->waitForResult(h.sequence, 20ms), nullptr);
    f.recorder.open();
}

// Stopping while a run translates: the engine waits for the run, which then
// writes nothing and publishes nothing.
TEST(Engine, StoppingDuringARunWritesNothing) {
    Fixture f;
    f.recorder.close();
    const auto h = f.engine->submit(text("cut off"));
    f.recorder.awaitEntry(h.sequence);
    auto stopped = std::async(std::launch::async, [&] { f.engine.reset(); });
    EXPECT_EQ(stopped.wait_for(50ms), std::future_status::timeout);  // it waits for the run
    f.recorder.open();
    stopped.get();
    EXPECT_TRUE(f.recorder.written().empty());
    EXPECT_EQ(f.idleCalls, 0);
}

// Whenever the idle call comes, a snapshot handed over after the run began
// keeps the engine busy: a late "idle" never hides pending work.
TEST(Engine, IdleIsNeverReportedWhileASnapshotIsPending) {
    Fixture f;
    for (int i = 0; i < 200; ++i) {
        const auto h = f.engine->submit(text(std::to_string(i)));
        EXPECT_FALSE(f.engine->idle());
        if (i % 7 == 0) {
            ASSERT_TRUE(f.engine->waitForResult(h.sequence, 5s));
        }
    }
    const auto last = f.engine->submit(text("last"));
    const auto result = f.engine->waitForResult(last.sequence, 5s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->english, "EN:last");
}

}  // namespace
}  // namespace lorvex
