#include "translate/verbatim.h"

#include "text/gbk_literals.h"

#include <algorithm>

namespace lorvex {

using gbk::kSlotMark;

// "@@" and a typed "□" both end a piece; even pieces stay, each followed by
// a slot, and odd pieces are the held spans.
HeldVerbatim holdVerbatim(TextView text) {
    HeldVerbatim result;
    result.text.reserve(text.size() + kSlotMark.size());
    bool held = false;
    forEachPiece(text, {"@@", kSlotMark}, [&](TextView piece) {
        if (held) {
            result.spans.emplace_back(piece);
        } else {
            result.text += piece;
            result.text += kSlotMark;
        }
        held = !held;
        return true;
    });
    return result;
}

void restoreVerbatim(Text& text, const TextList& heldSpans) {
    // Without spans the pieces join as they stood, but for the empty piece
    // after a slot that ends the text: that slot goes, and nothing else moves.
    if (heldSpans.empty()) {
        const std::size_t last = text.size() - std::min(text.size(), kSlotMark.size());
        if (text.ends_with(kSlotMark) && startsCharacter(text, last)) text.resize(last);
        return;
    }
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
