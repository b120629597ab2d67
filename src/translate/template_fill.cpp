/*
 * Builds the English text of one multi-fragment command match. cutGaps takes the text between the
 * matched fragments, applyGapSubstitutions rewrites those gaps in place by the command's triples,
 * and fillTemplate copies the template with its ".N." markers swapped for the gaps. Positions are
 * 1-based. Each step gives up, returning false or nothing, once a text would grow past maxLength.
 * The gap list is shared, so a substitution made first is seen by later triples and by the
 * template.
 */
#include "translate/template_fill.h"

#include "translate/bounded_text.h"

namespace lorvex {
namespace {

// The gap numbered by text, 0-based, or -1 when there is no such gap.
Pos gapIndex(TextView number, const TextList& gaps) {
    const std::int32_t n = toInteger(number);
    // Any number outside 1 to gaps.size(), zero and negatives included, maps to kNotFound.
    return n >= 1 && n <= static_cast<Pos>(gaps.size()) ? n - 1 : kNotFound;
}

// "{{*{N}*}}" replaced by gap N, left to right; inserted gap text is not
// scanned again, and a reference to a missing gap stays as written.
std::optional<Text> resolveGapReferences(TextView text, const TextList& gaps, Pos maxLength) {
    static constexpr TextView kOpen = "{{*{", kClose = "}*}}";
    Text resolved;
    Pos from = 1;
    // Example: "x{{*{2}*}}y" with gaps A, B gives a = 2 and the closing at 7; the number "2" names
    // B, so the result is "xBy", and the search resumes at from = 11, past the reference.
    for (Pos a = find(text, kOpen); a != kNotFound; a = find(text, kOpen, from)) {
        const Pos b = find(text, kClose, a + len(kOpen));
        // An opening without a closing ends resolution, and it and the rest are copied as written.
        if (b == kNotFound) break;
        const Pos gap = gapIndex(mid(text, a + len(kOpen), b - a - len(kOpen)), gaps);
        resolved += mid(text, from, a - from);
        resolved += gap == kNotFound ? mid(text, a, b + len(kClose) - a) : gaps[gap];
        if (len(resolved) > maxLength) return std::nullopt;
        from = b + len(kClose);
    }
    resolved += mid(text, from, kAll);
    return resolved;
}

// The decimal number of a gap marker ".N." at position at, or -1.
Pos markerGap(TextView text, Pos at, const TextList& gaps, Pos& markerLength) {
    Pos digitsEnd = at + 1;
    while (digitsEnd <= len(text) && text[digitsEnd - 1] >= '0' && text[digitsEnd - 1] <= '9') ++digitsEnd;
    // digitsEnd is the 1-based position of the byte after the digits, which must be the closing
    // dot.
    if (digitsEnd > len(text) || text[digitsEnd - 1] != '.') return kNotFound;
    const Text digits = mid(text, at + 1, digitsEnd - at - 1);
    const Pos gap = gapIndex(digits, gaps);
    // Comparing with the number written back rejects any digits that are not the plain decimal of
    // the gap, such as a leading zero.
    if (gap == kNotFound || digits != toDecimalText(gap + 1)) return kNotFound;
    // For ".12." at at = 5, digitsEnd stops at 8, so the marker is 4 bytes long.
    markerLength = digitsEnd - at + 1;
    return gap;
}

}  // namespace

TextList cutGaps(TextView w, const CommandMatch& match) {
    TextList gaps;
    // Fewer than two fragments give no gaps.
    for (std::size_t k = 0; k + 1 < match.starts.size(); ++k) {
        const Pos from = match.starts[k] + match.lengths[k];
        gaps.push_back(mid(w, from, match.starts[k + 1] - from));
    }
    return gaps;
}

bool applyGapSubstitutions(TextList& gaps, const CommandTable& table, Pos entry, Pos maxLength) {
    const Pos first = table.extraStart[entry];
    for (Pos j = 0; j + 3 <= table.extraCount[entry]; j += 3) {
        const auto extra = [&](Pos k) -> const Text& { return table.extras[static_cast<std::size_t>(first + j + k)]; };
        const Pos gap = gapIndex(extra(0), gaps);
        if (gap == kNotFound) continue;
        // References are resolved against the gaps as they stand now, so a gap changed by an
        // earlier triple is read in its new form.
        const auto sought = resolveGapReferences(extra(1), gaps, maxLength);
        const auto replacement = resolveGapReferences(extra(2), gaps, maxLength);
        if (!sought || !replacement) return false;
        auto substituted = replaceWithin(gaps[gap], *sought, *replacement, maxLength);
        if (!substituted) return false;
        gaps[gap] = std::move(*substituted);
    }
    return true;
}

std::optional<Text> fillTemplate(TextView templateText, const TextList& gaps, Pos maxLength) {
    Text filled;
    Pos copiedTo = 1;
    for (Pos at = find(templateText, "."); at != kNotFound;) {
        Pos markerLength = 0;
        const Pos gap = markerGap(templateText, at, gaps, markerLength);
        if (gap == kNotFound) {
            // Only this dot is passed, so the next dot may still open a marker, as in ".x.2.".
            at = find(templateText, ".", at + 1);
            continue;
        }
        filled += mid(templateText, copiedTo, at - copiedTo);
        filled += gaps[gap];
        if (len(filled) > maxLength) return std::nullopt;
        // Resuming past the marker means its closing dot opens no other: ".1.2." gives gap 1
        // followed by "2.".
        copiedTo = at + markerLength;
        at = find(templateText, ".", copiedTo);
    }
    filled += mid(templateText, copiedTo, kAll);
    if (len(filled) > maxLength) return std::nullopt;
    return filled;
}

}  // namespace lorvex
