// Verbatim spans: text between a pair of "@@" is taken out before
// translation and put back unchanged, without the markers, afterwards.
#pragma once

#include "text/gbk_text.h"

namespace lorvex {

// The text with each held span (and its markers) replaced by one slot "□",
// and a slot after the last piece; the spans in order. A "□" the user typed
// counts as "@@"; an unpaired "@@" holds everything after it.
struct HeldVerbatim {
    Text text;
    TextList spans;
};
HeldVerbatim holdVerbatim(TextView text);

// Puts the held spans back into the slots in order. Spans left without a
// slot are appended at the end, and text after slots that the translation
// added keeps those "□", so nothing is lost when the count changed.
void restoreVerbatim(Text& text, const TextList& heldSpans);

}  // namespace lorvex
