// The background engine: snapshots of the editor text go in, translated
// English comes out, on a worker thread of its own.
//
// The protocol keeps the engine from translating text that is replaced at
// once. Each run first pauses (50 ms); a run translates only the snapshot it
// accepted at the end of the previous run, and only when no newer one has
// arrived since. When a run ends, either nothing newer is waiting, so its
// result is published and the engine goes idle, or the newest snapshot is
// accepted and the next run begins. Typing faster than a run takes therefore
// publishes nothing new, and the last snapshot handed over is always the one
// translated in the end.
//
// What crosses threads is immutable: a snapshot goes in as a shared constant
// record, a result comes out as one (text, caret and sequence together).
#pragma once

#include "translate/document_pipeline.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace lorvex {

// Everything a run needs, copied on the user-interface thread at the tick:
// the run never reads state that thread goes on writing.
struct Snapshot {
    std::uint64_t sequence = 0;   // given by the engine, growing
    std::uint64_t link = 0;       // the effect-file link the snapshot was taken under
    Text text;                    // GBK
    Pos caret = -1;               // where the caret marker goes; -1 for no marker
    DocumentKind kind = DocumentKind::WebPage;
    std::filesystem::path output; // where the English is written
};

struct Translation {
    Text english;
    Pos caret = -2;  // 0-based position of the caret marker in english; -2 when it had none
};

struct EnglishResult {
    std::uint64_t sequence = 0;  // of the snapshot it was made from
    Text english;
    Pos caret = -2;
    long elapsedMs = 0;          // the translating run, pause excluded
};

class Engine {
public:
    using Translate = std::function<Translation(const Snapshot&)>;
    // Writes a run's English; called on the worker thread, never while the
    // effect file is being relinked.
    using Output = std::function<void(const Snapshot&, const Translation&)>;
    // The engine went idle; called on the worker thread.
    using Idle = std::function<void()>;

    struct Options {
        std::chrono::milliseconds pause{50};
    };

    Engine(Translate translate, Output output, Idle idle, Options options);
    Engine(Translate translate, Output output, Idle idle) : Engine(std::move(translate), std::move(output), std::move(idle), Options{}) {}
    // Stops the worker and waits for it: a run cut off here writes nothing.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    struct Handover {
        std::uint64_t sequence = 0;
        bool startedRun = false;  // the engine was idle and is busy now
    };
    // Hands a snapshot over; its sequence and link are set here.
    Handover submit(Snapshot snapshot);

    bool idle() const;
    // The last result published; an empty one (sequence 0) before the first.
    std::shared_ptr<const EnglishResult> published() const;
    // The result of the snapshot with this sequence (or a later one), waiting
    // for it at most timeout; null when it did not come in time.
    std::shared_ptr<const EnglishResult> waitForResult(std::uint64_t sequence, std::chrono::milliseconds timeout) const;

    // The effect file was linked, relinked or unlinked. Runs of snapshots
    // taken before write nowhere; a write in progress finishes first.
    void relink();

private:
    void work();
    bool pause(std::unique_lock<std::mutex>& lock);
    std::shared_ptr<const EnglishResult> translate(const Snapshot& snapshot);
    void write(const Snapshot& snapshot, const Translation& translation);

    const Translate translate_;
    const Output output_;
    const Idle idle_;
    const Options options_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::shared_ptr<const Snapshot> workerInput_;  // the latest snapshot handed over
    std::shared_ptr<const EnglishResult> published_;
    std::uint64_t nextSequence_ = 1;
    bool idleFlag_ = true;
    bool stopping_ = false;

    std::mutex outputMutex_;     // held while a run writes, and while relinking; before mutex_
    std::atomic<std::uint64_t> link_ = 0;

    std::thread worker_;         // last: starts after everything it reads exists
};

}  // namespace lorvex
