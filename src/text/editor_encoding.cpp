/*
 * Keeps a document's GBK bytes and its UTF-8 copy in step through a sorted list of its wide
 * characters, which maps offsets between the two forms. Offset lookups binary-search that list.
 * Style conversion widens each wide character's style to its UTF-8 length. An edit shifts the
 * entries after it and inserts the replacement's own entries, so only the replacement is ever
 * converted.
 */
#include "text/editor_encoding.h"

#include <algorithm>
#include <utility>

namespace lorvex {
namespace {

// Before the first wide character at or after an offset, both forms advance
// byte for byte; so the offset is found from the last wide character that
// starts at or before it.
template <std::uint32_t WideCharacter::*from, std::uint8_t WideCharacter::*fromLength,
          std::uint32_t WideCharacter::*to, std::uint8_t WideCharacter::*toLength>
Pos mapOffset(const std::vector<WideCharacter>& units, Pos offset) {
    if (offset < 0) return offset;
    // Finds the last wide character starting at or before offset. Example: one at GBK 3 (2 bytes)
    // and UTF-8 3 (3 bytes); GBK 4 falls inside it and gives 3, GBK 6 gives 3 + 3 + 1 = 7.
    const auto after = std::upper_bound(units.begin(), units.end(), offset,
                                        [](Pos o, const WideCharacter& u) { return o < static_cast<Pos>(u.*from); });
    // No wide character before the offset, so everything before it is ASCII and the offset is the
    // same in both forms.
    if (after == units.begin()) return offset;
    const WideCharacter& u = *(after - 1);
    const Pos into = offset - u.*from;
    if (into < u.*fromLength) return u.*to;
    return u.*to + u.*toLength + (into - u.*fromLength);
}

using W = WideCharacter;

}  // namespace

Pos OffsetMap::toEditor(Pos gbkOffset) const {
    return mapOffset<&W::gbk, &W::gbkLength, &W::utf8, &W::utf8Length>(wide_, gbkOffset);
}

Pos OffsetMap::toGbk(Pos editorOffset) const {
    return mapOffset<&W::utf8, &W::utf8Length, &W::gbk, &W::gbkLength>(wide_, editorOffset);
}

std::string OffsetMap::toEditorStyles(Pos gbkStart, std::string_view gbkStyles) const {
    std::string out;
    const Pos end = gbkStart + static_cast<Pos>(gbkStyles.size());
    // Starts at the first wide character ending after gbkStart, which is the one gbkStart falls
    // inside, if any.
    auto wide = std::upper_bound(wide_.begin(), wide_.end(), gbkStart,
                                 [](Pos o, const WideCharacter& w) { return o < static_cast<Pos>(w.gbk + w.gbkLength); });
    for (Pos g = gbkStart; g < end;) {
        // A wide character reached, or straddling gbkStart, takes the style at g for all its UTF-8
        // bytes; g then jumps past its last byte, possibly past end.
        if (wide != wide_.end() && static_cast<Pos>(wide->gbk) <= g) {
            out.append(wide->utf8Length, gbkStyles[static_cast<std::size_t>(g - gbkStart)]);
            g = wide->gbk + wide->gbkLength;
            ++wide;
        } else {
            // ASCII bytes up to the next wide character keep one style per byte.
            const Pos stop = wide == wide_.end() ? end : std::min<Pos>(wide->gbk, end);
            out.append(gbkStyles.substr(static_cast<std::size_t>(g - gbkStart), static_cast<std::size_t>(stop - g)));
            g = stop;
        }
    }
    return out;
}

void OffsetMap::splice(Pos editorStart, Pos editorEnd, Pos gbkStart, Pos gbkEnd, const std::vector<WideCharacter>& middle,
                       Pos editorLength, Pos gbkLength) {
    const auto byEditor = [](const WideCharacter& w, Pos o) { return static_cast<Pos>(w.utf8) < o; };
    const auto first = std::lower_bound(wide_.begin(), wide_.end(), editorStart, byEditor);
    const auto last = std::lower_bound(first, wide_.end(), editorEnd, byEditor);
    // Done in place: the characters before the change stay where they are,
    // so an edit near the end of a large document moves little.
    const Pos editorShift = editorStart + editorLength - editorEnd, gbkShift = gbkStart + gbkLength - gbkEnd;
    // Entries from last on start at or after editorEnd; they move by the change in length before
    // erasing invalidates the iterators.
    for (auto it = last; it != wide_.end(); ++it) {
        it->utf8 = static_cast<std::uint32_t>(it->utf8 + editorShift);
        it->gbk = static_cast<std::uint32_t>(it->gbk + gbkShift);
    }
    const auto at = wide_.erase(first, last);
    const auto inserted = wide_.insert(at, middle.begin(), middle.end());
    // middle's offsets count from the replacement's start, so they are moved to where it lands.
    for (auto it = inserted; it != inserted + static_cast<std::ptrdiff_t>(middle.size()); ++it) {
        it->utf8 += static_cast<std::uint32_t>(editorStart);
        it->gbk += static_cast<std::uint32_t>(gbkStart);
    }
}

void spliceDocument(EditorDocument& doc, Pos start, Pos end, std::string_view replacement) {
    std::vector<WideCharacter> middle;
    const Text gbk = utf8ToGbkExact(replacement, middle);
    // Both GBK ends are taken from the map before splice changes it to describe the new text.
    const Pos gbkStart = doc.map.toGbk(start), gbkEnd = doc.map.toGbk(end);
    doc.map.splice(start, end, gbkStart, gbkEnd, middle, static_cast<Pos>(replacement.size()), len(gbk));
    doc.utf8.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), replacement);
    doc.gbk.replace(static_cast<std::size_t>(gbkStart), static_cast<std::size_t>(gbkEnd - gbkStart), gbk);
}

EditorDocument documentFromGbk(TextView gbk) {
    EditorDocument doc;
    doc.gbk = Text(gbk);
    std::vector<WideCharacter> wide;
    doc.utf8 = gbkToUtf8Exact(gbk, wide);
    doc.map = OffsetMap(std::move(wide));
    return doc;
}

EditorDocument documentFromUtf8(std::string_view utf8) {
    EditorDocument doc;
    doc.utf8 = std::string(utf8);
    std::vector<WideCharacter> wide;
    doc.gbk = utf8ToGbkExact(utf8, wide);
    doc.map = OffsetMap(std::move(wide));
    return doc;
}

}  // namespace lorvex
