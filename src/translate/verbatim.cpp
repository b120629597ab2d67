#include "translate/verbatim.h"

#include "text/gbk_literals.h"

#include <algorithm>

namespace lorvex {

using gbk::kSlotMark;

namespace {

// Calls piece(view) for each piece between separators, as split makes them
// (empty pieces kept, except after a final separator), where the separators
// are the occurrences of each text in `separators`, searched character by
// character from the start. The separators must not overlap one another.
template <typename Piece>
void forEachPiece(TextView text, std::initializer_list<TextView> separators, Piece piece) {
    std::vector<Pos> next;  // the next occurrence of each separator
    for (const TextView separator : separators) next.push_back(find(text, separator));
    Pos pieceStart = 1;
    while (pieceStart <= len(text)) {
        const auto nearest = std::min_element(next.begin(), next.end(), [](Pos a, Pos b) {
            return b == kNotFound || (a != kNotFound && a < b);
        });
        if (*nearest == kNotFound) break;
        const TextView separator = separators.begin()[nearest - next.begin()];
        piece(text.substr(static_cast<std::size_t>(pieceStart - 1), static_cast<std::size_t>(*nearest - pieceStart)));
        pieceStart = *nearest + len(separator);
        *nearest = find(text, separator, pieceStart);
    }
    if (pieceStart <= len(text)) piece(text.substr(static_cast<std::size_t>(pieceStart - 1)));
}

}  // namespace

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
    });
    for (; i < heldSpans.size(); ++i) putSpan();
    text = std::move(restored);
}

}  // namespace lorvex
