// How a document's bytes on disk become the editor's GBK text and back.
//
// GBK is the encoding the program writes and the one it assumes, but most
// text files on Linux are UTF-8, and reading those as GBK shows garbage and
// writes garbage back. So bytes that are valid UTF-8 and hold something
// beyond ASCII are taken as UTF-8; anything else is taken as GBK, byte for
// byte. Pure ASCII reads the same either way and keeps whatever encoding the
// document had.
#pragma once

#include "text/gbk_text.h"

#include <string>
#include <string_view>

namespace lorvex {

enum class DocumentEncoding { Gbk, Utf8 };

struct DocumentText {
    Text text;  // GBK, as the editor holds it
    DocumentEncoding encoding = DocumentEncoding::Gbk;
};

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

DocumentText decodeDocument(std::string_view bytes, DocumentEncoding asciiEncoding = DocumentEncoding::Gbk);

// The bytes to store for a GBK text in the given encoding.
std::string encodeDocument(TextView text, DocumentEncoding encoding);

// "GBK" or "UTF-8", for the status bar.
std::string_view encodingName(DocumentEncoding encoding);

}  // namespace lorvex
