/*
 * Runs the handover protocol: submit replaces the one pending snapshot and wakes the worker, and
 * only the worker replaces published_ after construction. changed_ wakes both the worker and
 * callers waiting for a result, and outputMutex_ is taken before mutex_ so that writes and relinks
 * never overlap.
 */
#include "engine/engine.h"

namespace lorvex {

Engine::Engine(Translate translate, Output output, Idle idle, Options options)
    : translate_(std::move(translate)),
      output_(std::move(output)),
      idle_(std::move(idle)),
      options_(options),
      published_(std::make_shared<const EnglishResult>()),
      worker_([this] { work(); }) {}

Engine::~Engine() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

Engine::Handover Engine::submit(Snapshot snapshot) {
    Handover handover;
    {
        std::lock_guard lock(mutex_);
        // Sequences start at 1, so the empty result published at construction (sequence 0) never
        // satisfies a wait.
        snapshot.sequence = handover.sequence = nextSequence_++;
        snapshot.link = link_.load();
        workerInput_ = std::make_shared<const Snapshot>(std::move(snapshot));
        handover.startedRun = idleFlag_;
        idleFlag_ = false;
    }
    changed_.notify_all();
    return handover;
}

bool Engine::idle() const {
    std::lock_guard lock(mutex_);
    return idleFlag_;
}

std::shared_ptr<const EnglishResult> Engine::published() const {
    std::lock_guard lock(mutex_);
    return published_;
}

std::shared_ptr<const EnglishResult> Engine::waitForResult(std::uint64_t sequence,
                                                           std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return published_->sequence >= sequence; })) return nullptr;
    return published_;
}

void Engine::relink() {
    std::lock_guard lock(outputMutex_);
    ++link_;
}

// The pause at the start of a run; false when the engine is stopping.
bool Engine::pause(std::unique_lock<std::mutex>& lock) {
    // A notify from submit does not shorten the pause, because the predicate keeps it waiting;
    // only stopping_ ends it early.
    return !changed_.wait_for(lock, options_.pause, [&] { return stopping_; });
}

void Engine::work() {
    std::shared_ptr<const Snapshot> accepted;
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !idleFlag_; });
        if (stopping_ || !pause(lock)) return;
        // A pass whose accepted snapshot is not the newest translates nothing and only takes the
        // newest, so a single submit to an idle engine costs two pauses: one to accept it, one
        // before translating it.
        const bool current = accepted && accepted == workerInput_;
        std::shared_ptr<const EnglishResult> result;
        if (current) {
            lock.unlock();
            result = translate(*accepted);
            lock.lock();
            if (stopping_) return;
        }
        if (accepted != workerInput_) {
            accepted = workerInput_;  // something newer arrived: the next run takes it
            continue;
        }
        if (result) published_ = std::move(result);
        idleFlag_ = true;
        // The lock is released before notifying and calling idle_, so the callback can call back
        // into the engine without deadlocking on mutex_.
        lock.unlock();
        changed_.notify_all();
        idle_();
        lock.lock();
    }
}

std::shared_ptr<const EnglishResult> Engine::translate(const Snapshot& snapshot) {
    const auto start = std::chrono::steady_clock::now();
    Translation translation;
    if (snapshot.text.empty()) {
        // An empty text yields empty English with the last published caret, and no file is
        // written.
        translation.caret = published()->caret;  // nothing to translate, nothing written
    } else {
        translation = translate_(snapshot);
        write(snapshot, translation);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::make_shared<const EnglishResult>(
        EnglishResult{snapshot.sequence, std::move(translation.english), translation.caret,
                      static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count())});
}

void Engine::write(const Snapshot& snapshot, const Translation& translation) {
    std::lock_guard lock(outputMutex_);
    // A snapshot taken before the latest relink writes nothing; checking under outputMutex_ keeps
    // a relink from slipping in between this check and output_.
    if (snapshot.link != link_) return;
    {
        std::lock_guard state(mutex_);
        // Once the destructor has set stopping_, a run still finishes translating but writes
        // nothing.
        if (stopping_) return;
    }
    output_(snapshot, translation);
}

}  // namespace lorvex
