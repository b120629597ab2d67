#include "translate/markers.h"

#include "translate/character_walk.h"

namespace lorvex {
namespace {

constexpr std::size_t kNoCaret = TextView::npos;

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

std::size_t characterWidth(TextView text, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

EscapedText escapeMarkers(TextView text, std::optional<Pos> caret) {
    EscapedText result;
    if (!text.empty() && isLeadByte(static_cast<unsigned char>(text.back())) && !endsOnCharacter(text)) {
        result.heldBack.assign(1, text.back());
        text.remove_suffix(1);
    }
    Text& out = result.text;
    out.reserve(text.size() + (caret ? gbk::kCaretMarker.size() : 0));
    std::size_t caretAt = caret ? static_cast<std::size_t>(std::clamp<Pos>(*caret, 0, len(text))) : kNoCaret;
    std::size_t copied = 0;
    const auto copyTo = [&](std::size_t end) {
        out.append(text, copied, end - copied);
        copied = end;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = characterWidth(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (caretAt < i + width) {  // the caret stands here, or splits this character
            copyTo(i);
            out += gbk::kCaretMarker;
            caretAt = kNoCaret;
        }
        if (!kMayStart[byte]) {
            i += width;
            continue;
        }
        if (byte == kMarkerCodeLead && width == 2 && isCode(static_cast<unsigned char>(text[i + 1]))) {
            copyTo(i);
            out += static_cast<char>(kMarkerCodeLead);
            out += static_cast<char>(kEscapeCode);
            result.swapped = true;
            i += width;
            continue;
        }
        // A marker text that the caret splits is no marker: each part is text.
        const std::size_t k = markerAt(text.substr(0, caretAt), i);
        if (k == kTranslatorMarkers.size()) {
            i += width;
            continue;
        }
        copyTo(i);
        out += static_cast<char>(kMarkerCodeLead);
        out += static_cast<char>(kFirstMarkerCode + k);
        result.swapped = true;
        i += kTranslatorMarkers[k].size();
        copied = i;
    }
    copyTo(text.size());
    if (caretAt != kNoCaret) out += gbk::kCaretMarker;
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
