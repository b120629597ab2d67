/*
 * Rewrites the delimited blocks of a text and the markup of a page around its script code;
 * positions are 1-based, as find and midView take them.
 */
#include "translate/page_markup.h"

namespace lorvex {
namespace {

// Byte count of the character at 1-based at, keeping the next search for an open on a character
// boundary.
Pos characterLength(TextView text, Pos at) { return isLeadByte(static_cast<unsigned char>(text[at - 1])) ? 2 : 1; }

}  // namespace

Text rewriteBlocks(TextView text, TextView open, TextView close, const BlockRewrite& rewrite) {
    Text rewritten;
    rewritten.reserve(text.size() + text.size() / 4);
    Pos copied = 1;                  // the first byte not yet copied
    Pos pendingOpen = kNotFound;     // the last open since the previous block
    Pos nextOpen = find(text, open);
    for (Pos e = find(text, close); e != kNotFound; e = find(text, close, e + len(close))) {
        // Keeps the last open ending at or before this close: with open "<" and close ">", "a<b>c"
        // has its close at 4 and its open at 2, so "a", rewrite("b") and "c" are joined.
        while (nextOpen != kNotFound && nextOpen + len(open) <= e) {
            pendingOpen = nextOpen;
            nextOpen = find(text, open, nextOpen + characterLength(text, nextOpen));
        }
        if (pendingOpen == kNotFound) continue;
        rewritten += midView(text, copied, pendingOpen - copied);
        rewritten += rewrite(midView(text, pendingOpen + len(open), e - pendingOpen - len(open)));
        copied = e + len(close);
        pendingOpen = kNotFound;
        // An open overlapping the consumed close would lie in copied text, so the search restarts
        // after the block.
        if (nextOpen != kNotFound && nextOpen < copied) nextOpen = find(text, open, copied);
    }
    rewritten += midView(text, copied, kAll);
    return rewritten;
}

Text rewriteOutsideScriptCode(TextView page, const std::function<Text(TextView markup)>& rewrite) {
    Text rewritten;
    Pos from = 1;
    for (;;) {
        const Pos opening = find(page, "<script", from);
        const Pos codeStart = opening == kNotFound ? kNotFound : find(page, ">", opening + 7);
        const Pos closing = codeStart == kNotFound ? kNotFound : find(page, "</script>", codeStart + 1);
        if (closing == kNotFound) break;
        rewritten += rewrite(midView(page, from, codeStart + 1 - from));
        rewritten += midView(page, codeStart + 1, closing - codeStart - 1);
        // The next markup starts at "</script>", so rewrite sees the closing tag together with the
        // markup after it.
        from = closing;
    }
    rewritten += rewrite(midView(page, from, kAll));
    return rewritten;
}

}  // namespace lorvex
