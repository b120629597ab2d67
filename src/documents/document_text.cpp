/*
 * Decodes a document's bytes into the editor's GBK text by trying pure ASCII first, then strict
 * UTF-8, then taking the bytes as GBK, and encodes back with whichever encoding the decode chose.
 * utf8SequenceLength checks one sequence at a time, and isValidUtf8 walks them end to end, failing
 * at the first bad one.
 */
#include "documents/document_text.h"

#include "text/encoding.h"

#include <algorithm>

namespace lorvex {

namespace {

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the well-formed UTF-8 sequence that starts at bytes[i], or 0.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // overlong
        if (lead == 0xED) high = 0x9F;      // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;       // overlong
        if (lead == 0xF4) high = 0x8F;      // past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as malformed: a lone 0xE4 as the last byte
    // gives 0.
    if (i + length > bytes.size()) return 0;
    if (at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// ASCII is tested before UTF-8 because every ASCII text is also valid UTF-8 and would otherwise be
// reported as UTF-8.
DocumentText decodeDocument(std::string_view bytes, DocumentEncoding asciiEncoding) {
    if (isAscii(bytes)) return {Text(bytes), asciiEncoding};
    if (isValidUtf8(bytes)) return {utf8ToGbkExact(bytes), DocumentEncoding::Utf8};
    // Bytes that are neither are kept unchanged and called GBK, with no check that they form valid
    // GBK.
    return {Text(bytes), DocumentEncoding::Gbk};
}

std::string encodeDocument(TextView text, DocumentEncoding encoding) {
    // For Gbk the text goes out byte for byte, so GBK bytes decoded and encoded again come back
    // unchanged.
    return encoding == DocumentEncoding::Utf8 ? gbkToUtf8Exact(text) : std::string(text);
}

std::string_view encodingName(DocumentEncoding encoding) {
    return encoding == DocumentEncoding::Utf8 ? "UTF-8" : "GBK";
}

}  // namespace lorvex
