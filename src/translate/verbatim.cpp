#include "translate/verbatim.h"

#include "text/gbk_literals.h"

namespace lorvex {

using gbk::kSlotMark;

// "@@" and a typed "□" both end a piece; even pieces stay, each followed by
// a slot, and odd pieces are the held spans.
TextList holdVerbatim(Text& text) {
    Text kept;
    kept.reserve(text.size());
    TextList spans;
    bool held = false;
    forEachPiece(text, {"@@", kSlotMark}, [&](TextView piece) {
        if (held) {
            spans.emplace_back(piece);
        } else {
            kept += piece;
            kept += kSlotMark;
        }
        held = !held;
        return true;
    });
    text = std::move(kept);
    return spans;
}

void restoreVerbatim(Text& text, const TextList& heldSpans) {
    Text restored;
    restored.reserve(text.size());
    std::size_t i = 0;
    const auto putSpan = [&] {
        if (i < heldSpans.size()) restored += heldSpans[i];
    };
    forEachPiece(text, {kSlotMark}, [&](TextView piece) {
        if (i > heldSpans.size()) restored += kSlotMark;
        restored += piece;
        putSpan();
        ++i;
        return true;
    });
    for (; i < heldSpans.size(); ++i) putSpan();
    text = std::move(restored);
}

}  // namespace lorvex
