/*
 * Turns editor changes into engine snapshots, remembering the last text, marker and sequence so
 * that a tick with nothing new returns at once.
 */
#include "editor/change_tick.h"

namespace lorvex {

ChangeTick::Outcome ChangeTick::tick(const Target& target, bool caretMarker) {
    if (editor_.isComposing()) return {false, false, lastSequence_};
    const std::uint64_t count = editor_.modificationCount();
    // A tick with no new modification still goes on when the last snapshot carried a marker, so
    // that dropping the marker is handed over as a change.
    if (count == seenCount_ && !caretMarker && lastMarker_ < 0) return {false, false, lastSequence_};
    seenCount_ = count;

    Text now = editor_.getText();
    const Pos marker = caretMarker ? editor_.caretPosition() : -1;
    // A change undone before this tick leaves the text as it was seen.
    if (now == lastText_ && marker == lastMarker_) return {false, false, lastSequence_};
    lastText_ = now;
    lastMarker_ = marker;

    Snapshot snapshot;
    snapshot.text = std::move(now);
    snapshot.caret = marker;
    snapshot.kind = target.kind;
    snapshot.output = target.output;
    const Engine::Handover handover = engine_.submit(std::move(snapshot));
    lastSequence_ = handover.sequence;
    // Unchanged ticks return lastSequence_, so the caller always learns which snapshot holds the
    // current text.
    return {true, handover.startedRun, handover.sequence};
}

}  // namespace lorvex
