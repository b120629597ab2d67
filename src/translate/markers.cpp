#include "translate/markers.h"

#include "text/read_ahead.h"
#include "translate/character_walk.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvex {
namespace {

// The bytes that start a marker text or a code character: most characters
// of a text start neither, and one look-up tells.
constexpr std::array<bool, 256> kMayStart = [] {
    std::array<bool, 256> may{};
    for (const TextView marker : kTranslatorMarkers) may[static_cast<unsigned char>(marker[0])] = true;
    may[kMarkerCodeLead] = true;
    return may;
}();

bool isCode(unsigned char trail) { return trail >= kEscapeCode && trail < kFirstMarkerCode + kTranslatorMarkers.size(); }

// The marker text standing at i, or none (kTranslatorMarkers.size()).
std::size_t markerAt(TextView text, std::size_t i) {
    const TextView rest = text.substr(i);
    std::size_t k = 0;
    while (k < kTranslatorMarkers.size() && !rest.starts_with(kTranslatorMarkers[k])) ++k;
    return k;
}

// Whether a marker text or a code may stand in text: false says for
// certain that escaping changes nothing. Sixteen places at a time by the
// pairs of bytes that begin them; a pair found is looked at whole, and on
// its character boundary.
// Most documents hold no marker at all and pass at several bytes per
// instruction, where the walk over characters below takes a few
// instructions per byte.
bool mayHoldMarker(TextView text) {
    static_assert(std::ranges::all_of(kTranslatorMarkers, [](TextView marker) { return marker.size() >= 2; }));
#if defined(__SSE2__)
    const char* h = text.data();
    const auto is = [](__m128i bytes, char b) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)); };
    const auto standsAt = [&](std::size_t at) {
        const bool code = static_cast<unsigned char>(h[at]) == kMarkerCodeLead && at + 1 < text.size() &&
                          isCode(static_cast<unsigned char>(h[at + 1]));
        if (!code && markerAt(text, at) == kTranslatorMarkers.size()) return false;
        // A byte below 0x80 ends a character, so the high bytes after the
        // last one alternate lead, trail; a long run goes to the walk.
        std::size_t run = 0;
        while (run < at && run < 4096 && isLeadByte(static_cast<unsigned char>(h[at - run - 1]))) ++run;
        return run % 2 == 0 || run == 4096;
    };
    std::size_t i = 0;
    for (; i + 17 <= text.size(); i += 16) {
        readAhead(text, i);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + 1));
        __m128i pairs = is(a, static_cast<char>(kMarkerCodeLead));
        for (const TextView marker : kTranslatorMarkers)
            pairs = _mm_or_si128(pairs, _mm_and_si128(is(a, marker[0]), is(b, marker[1])));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(pairs)); mask != 0; mask &= mask - 1)
            if (standsAt(i + static_cast<unsigned>(__builtin_ctz(mask)))) return true;
    }
    for (; i < text.size(); ++i)
        if (standsAt(i)) return true;
    return false;
#else
    (void)text;
    return true;
#endif
}

std::size_t characterWidth(TextView text, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

namespace {

// The length of the run of high bytes just before `at`: a byte below 0x80
// ends a character, so after it they alternate lead, trail, and `at` is a
// character boundary when the run is even.
std::size_t highRunBefore(TextView text, std::size_t at) {
    std::size_t run = 0;
    while (run < at && isLeadByte(static_cast<unsigned char>(text[at - run - 1]))) ++run;
    return run;
}

// escapeMarkers of a text that starts on a character boundary, appended to
// out, character by character; whether anything was swapped.
bool appendSwapped(Text& out, TextView text) {
    bool swapped = false;
    std::size_t copied = 0;
    const auto swap = [&](std::size_t at, unsigned char code) {
        out.append(text, copied, at - copied);
        out += static_cast<char>(kMarkerCodeLead);
        out += static_cast<char>(code);
        copied = at;
        swapped = true;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = characterWidth(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t k = kMayStart[byte] ? markerAt(text, i) : kTranslatorMarkers.size();
        if (byte == kMarkerCodeLead && width == 2 && isCode(static_cast<unsigned char>(text[i + 1]))) {
            swap(i, kEscapeCode);  // the code itself follows as it is
        } else if (k < kTranslatorMarkers.size()) {
            swap(i, static_cast<unsigned char>(kFirstMarkerCode + k));
            copied = i + kTranslatorMarkers[k].size();
            i = copied;
            continue;
        }
        i += width;
    }
    out.append(text, copied);
    return swapped;
}

bool appendEscaped(Text& out, TextView text) {
    if (mayHoldMarker(text)) return appendSwapped(out, text);
    out += text;
    return false;
}

}  // namespace

EscapedText escapeMarkers(TextView text, std::optional<Pos> caret) {
    EscapedText result;
    if (!text.empty() && isLeadByte(static_cast<unsigned char>(text.back())) && !endsOnCharacter(text)) {
        result.heldBack.assign(1, text.back());
        text.remove_suffix(1);
    }
    result.input = text;
    if (!caret) {
        if (!mayHoldMarker(text)) return result;
        result.copied = true;
        result.copy.reserve(text.size());
        result.swapped = appendSwapped(result.copy, text);
        return result;
    }
    // The parts before and after the caret go separately: a marker text
    // that the caret splits is no marker, each part is text.
    result.copied = true;
    result.copy.reserve(text.size() + gbk::kCaretMarker.size());
    auto at = static_cast<std::size_t>(std::clamp<Pos>(*caret, 0, len(text)));
    if (highRunBefore(text, at) % 2 != 0) --at;
    result.swapped = appendEscaped(result.copy, text.substr(0, at));
    result.copy += gbk::kCaretMarker;
    result.swapped = appendEscaped(result.copy, text.substr(at)) || result.swapped;
    return result;
}

UnescapedText unescapeMarkers(Text translatedText, const EscapedText& input) {
    UnescapedText result;
    if (!input.swapped) {
        const Pos caret = find(translatedText, gbk::kCaretMarker);
        if (caret != kNotFound) {
            result.caret = caret - 1;
            translatedText = replace(translatedText, gbk::kCaretMarker);
        }
        result.text = std::move(translatedText);
        result.text += input.heldBack;
        return result;
    }
    const TextView translated = translatedText;
    Text& out = result.text;
    out.reserve(translated.size());
    std::size_t copied = 0;
    const auto copyTo = [&](std::size_t end) {
        out.append(translated, copied, end - copied);
        copied = end;
    };
    for (std::size_t i = 0; i < translated.size();) {
        const std::size_t width = characterWidth(translated, i);
        const auto byte = static_cast<unsigned char>(translated[i]);
        if (width == 1) {
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(translated[i + 1]);
        if (byte == kMarkerCodeLead && trail == kEscapeCode && i + 2 < translated.size()) {
            copyTo(i);
            copied = i + 2;  // the escaped character follows as it is
            i += 2 + characterWidth(translated, i + 2);
        } else if (byte == kMarkerCodeLead && isCode(trail) && trail != kEscapeCode) {
            copyTo(i);
            out += kTranslatorMarkers[trail - kFirstMarkerCode];
            i += 2;
            copied = i;
        } else if (translated.substr(i).starts_with(gbk::kCaretMarker)) {
            copyTo(i);
            if (result.caret == -2) result.caret = len(out);
            i += gbk::kCaretMarker.size();
            copied = i;
        } else {
            i += 2;
        }
    }
    copyTo(translated.size());
    out += input.heldBack;
    return result;
}

}  // namespace lorvex
