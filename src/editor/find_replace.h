// The find box's commands over the occurrences the highlighter marked:
// next and previous without wrap-around, replace all in one undo step, and
// replace-and-move with its bookkeeping of the recorded occurrences; the
// box's caption and the layout of its nine controls.
//
// Two guards against acting on a stale list: when the text changed since
// the occurrences were marked, they are marked again first; and a
// replace-and-move replaces the selection only when it is the search word.
// Replace all takes the search word as it stands at the click and leaves
// the document (and its undo history) alone when nothing changes.
#pragma once

#include "editor/editor_facade.h"
#include "editor/highlighter.h"

namespace lorvex {

class FindReplace {
public:
    explicit FindReplace(Highlighter& highlighter) : highlighter_(highlighter) {}

    // findField is the find box's find field, replacement its replace field.
    void next(EditorFacade& editor, TextView findField);
    void previous(EditorFacade& editor, TextView findField);
    void replaceAll(EditorFacade& editor, TextView findField, TextView replacement);
    void replaceAndMove(EditorFacade& editor, TextView findField, TextView replacement, bool towardsStart);

    // "寻找替换文本操作框（n／m）", current occurrence and count.
    Text caption() const;

private:
    void markAgainIfStale(EditorFacade& editor, TextView findField);
    void step(EditorFacade& editor, TextView findField, Pos by);
    void select(EditorFacade& editor, Pos position);

    Highlighter& highlighter_;
};

// The find box's controls, in the box, for a box of the given size.
struct FindBoxLayout {
    Rect findLabel, findField, replaceLabel, replaceField;
    Rect previous, replaceAll, next, replaceUp, replaceDown;
    friend bool operator==(const FindBoxLayout&, const FindBoxLayout&) = default;
};
FindBoxLayout findBoxLayout(int width, int height);

}  // namespace lorvex
