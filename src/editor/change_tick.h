// The change tick: every 200 ms it looks whether the editor text changed and,
// if so, hands a snapshot of it to the background engine.
//
// It is cheap when nothing changed: the editor's modification count tells,
// and only then is the text copied (the facade's GBK copy, which follows
// the edits, so a keystroke converts only what it changed). While an input method is composing, the text holds
// uncommitted input and is left until the commit.
#pragma once

#include "editor/editor_facade.h"
#include "engine/engine.h"

namespace lorvex {

class ChangeTick {
public:
    ChangeTick(const EditorFacade& editor, Engine& engine) : editor_(editor), engine_(engine) {}

    // What a snapshot is translated for: the document kind and the file the
    // English goes to.
    struct Target {
        DocumentKind kind = DocumentKind::WebPage;
        std::filesystem::path output;
    };

    struct Outcome {
        bool handedOver = false;    // the text differed from the last one seen
        bool startedRun = false;    // ... and the engine was idle
        std::uint64_t sequence = 0; // the snapshot that holds the text seen now (0: none yet)
    };

    // One tick. With caretMarker the snapshot carries the caret marker at the
    // caret, so the result tells where the caret went: such a snapshot
    // differs from one without, so it is always translated.
    Outcome tick(const Target& target, bool caretMarker = false);

private:
    const EditorFacade& editor_;
    Engine& engine_;
    std::uint64_t seenCount_ = 0;  // an editor that never changed is empty: nothing to hand over
    Text lastText_;
    Pos lastMarker_ = -1;
    std::uint64_t lastSequence_ = 0;
};

}  // namespace lorvex
