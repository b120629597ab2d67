#include "translate/verbatim.h"

#include "text/gbk_literals.h"

#include <algorithm>

namespace lorvex {

using gbk::kSlotMark;

TextList holdVerbatim(Text& text) {
    const TextList pieces = split(replace(text, "@@", kSlotMark), kSlotMark);
    Text kept;
    TextList spans;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0) {
            kept += pieces[i];
            kept += kSlotMark;
        } else {
            spans.push_back(pieces[i]);
        }
    }
    text = std::move(kept);
    return spans;
}

void restoreVerbatim(Text& text, const TextList& heldSpans) {
    const TextList pieces = split(text, kSlotMark);
    Text restored;
    for (std::size_t i = 0; i < std::max(pieces.size(), heldSpans.size()); ++i) {
        if (i < pieces.size()) {
            if (i > heldSpans.size()) restored += kSlotMark;
            restored += pieces[i];
        }
        if (i < heldSpans.size()) restored += heldSpans[i];
    }
    text = std::move(restored);
}

}  // namespace lorvex
