#include "translate/reference/reference.h"

#include "translate/markers.h"

#include <algorithm>

namespace lorvex::reference {
namespace {

Pos characterLength(TextView t, Pos at) { return isLeadByte(static_cast<unsigned char>(t[at - 1])) && at < len(t) ? 2 : 1; }

// A lone lead byte at the end of text, or nothing.
Text loneLeadByteAtEnd(TextView t) {
    Pos at = 1;
    while (at < len(t)) at += characterLength(t, at);
    return at == len(t) && isLeadByte(static_cast<unsigned char>(t.back())) ? Text(t.substr(t.size() - 1)) : Text();
}

Text code(unsigned char trail) { return {static_cast<char>(kMarkerCodeLead), static_cast<char>(trail)}; }

// The character at `at` is one of the codes (the escape included).
bool isCodeAt(TextView t, Pos at) {
    for (unsigned char trail = kEscapeCode; trail < kFirstMarkerCode + kTranslatorMarkers.size(); ++trail)
        if (mid(t, at, 2) == code(trail)) return true;
    return false;
}

// Left to right: a code the user wrote gets the escape before it, a marker
// text becomes its code, anything else stays.
Text escapePiece(TextView t) {
    Text escaped;
    for (Pos at = 1; at <= len(t);) {
        if (isCodeAt(t, at)) {
            escaped += code(kEscapeCode) + mid(t, at, 2);
            at += 2;
            continue;
        }
        std::size_t k = 0;
        while (k < kTranslatorMarkers.size() && mid(t, at, len(kTranslatorMarkers[k])) != kTranslatorMarkers[k]) ++k;
        if (k < kTranslatorMarkers.size()) {
            escaped += code(static_cast<unsigned char>(kFirstMarkerCode + k));
            at += len(kTranslatorMarkers[k]);
        } else {
            escaped += mid(t, at, characterLength(t, at));
            at += characterLength(t, at);
        }
    }
    return escaped;
}

}  // namespace

Text escapeMarkers(TextView input, std::optional<Pos> caret) {
    // A lone lead byte at the end is held back until the exit.
    const TextView text = input.substr(0, input.size() - loneLeadByteAtEnd(input).size());
    if (!caret) return escapePiece(text);
    // The caret goes to the start of the character it stands in.
    const Pos before = std::clamp<Pos>(*caret, 0, len(text));
    Pos at = 1;
    while (at <= len(text) && at + characterLength(text, at) - 1 <= before) at += characterLength(text, at);
    return escapePiece(left(text, at - 1)) + Text(gbk::kCaretMarker) + escapePiece(mid(text, at, kAll));
}

std::pair<Text, Pos> unescapeMarkers(TextView translated, TextView input) {
    // Where nothing was swapped, no code stands for anything.
    const Text held = loneLeadByteAtEnd(input);
    const TextView written = input.substr(0, input.size() - held.size());
    if (escapePiece(written) == written) {
        const Pos caret = find(translated, gbk::kCaretMarker);
        return {replace(translated, gbk::kCaretMarker) + held, caret == kNotFound ? -2 : caret - 1};
    }
    Text text;
    Pos caretAt = -2;
    for (Pos at = 1; at <= len(translated);) {
        const Text c = mid(translated, at, characterLength(translated, at));
        if (c == code(kEscapeCode) && at + 2 <= len(translated)) {
            text += mid(translated, at + 2, characterLength(translated, at + 2));
            at += 2 + characterLength(translated, at + 2);
        } else if (c == gbk::kCaretMarker.substr(0, 2) && mid(translated, at, 4) == gbk::kCaretMarker) {
            if (caretAt == -2) caretAt = len(text);
            at += 4;
        } else {
            std::size_t k = 0;
            while (k < kTranslatorMarkers.size() && c != code(static_cast<unsigned char>(kFirstMarkerCode + k))) ++k;
            text += k < kTranslatorMarkers.size() ? Text(kTranslatorMarkers[k]) : c;
            at += len(c);
        }
    }
    return {text + held, caretAt};
}

}  // namespace lorvex::reference
