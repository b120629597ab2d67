/*
 * Checks the conversions between document bytes and editor text. isValidUtf8 judges byte strings,
 * decodeDocument picks an encoding and the text for a file's bytes, and encodeDocument turns
 * editor text back into bytes. Each round-trip test decodes and then encodes with the reported
 * encoding, and expects the original bytes back. For plain ASCII, the encoding reported comes from
 * decodeDocument's second argument, and is Gbk when none is passed.
 */
#include "documents/document_text.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

TEST(DocumentText, Utf8IsAcceptedOnlyWhenWellFormed) {
    // Each row pairs bytes with whether isValidUtf8 must accept them; the empty string counts as
    // well formed.
    struct Row { std::string bytes; bool valid; };
    const Row rows[] = {
        {"", true},
        {"plain", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", true},          // 中文
        {"\xF0\x9F\x98\x80", true},                  // U+1F600
        {"\xEF\xBB\xBF" "a", true},                  // with a byte order mark
        {"\xC0\x80", false},                         // overlong NUL
        {"\xE0\x80\xAF", false},                     // overlong "/"
        {"\xED\xA0\x80", false},                     // a surrogate
        {"\xF4\x90\x80\x80", false},                 // past U+10FFFF
        {"\xE4\xB8", false},                         // cut short
        {"\xD6\xD0\xCE\xC4", false},                 // 中文 in GBK
        {"\x80", false},
    };
    // PrintToString puts the failing row's bytes in the message, since most rows hold non-printing
    // bytes.
    for (const Row& r : rows) EXPECT_EQ(isValidUtf8(r.bytes), r.valid) << ::testing::PrintToString(r.bytes);
}

TEST(DocumentText, NonAsciiUtf8IsReadAsUtf8AndWrittenBackTheSame) {
    const std::string utf8 = "<p>\xE4\xB8\xAD\xE6\x96\x87</p>\n";  // <p>中文</p>
    const DocumentText read = decodeDocument(utf8);
    EXPECT_EQ(read.encoding, DocumentEncoding::Utf8);
    EXPECT_EQ(read.text, g("<p>中文</p>\n"));
    // Encoding with the encoding that decoding reported must give back the exact input bytes, so a
    // load followed by a save leaves the file as it was.
    EXPECT_EQ(encodeDocument(read.text, read.encoding), utf8);
}

// Editor text that holds a byte forming no character (pasted from a file in
// another encoding, say) comes back from a UTF-8 document unchanged.
TEST(DocumentText, AUtf8DocumentCarriesStrayBytesThereAndBack) {
    const Text text = g("中") + "\xFF" + "x";
    // The stored bytes must still pass isValidUtf8, so the saved file stays a UTF-8 file even
    // though the editor text held a stray byte.
    const std::string stored = encodeDocument(text, DocumentEncoding::Utf8);
    EXPECT_TRUE(isValidUtf8(stored));
    const DocumentText read = decodeDocument(stored);
    EXPECT_EQ(read.encoding, DocumentEncoding::Utf8);
    // Decoding the stored bytes must restore the editor text exactly, stray byte included.
    EXPECT_EQ(read.text, text);
}

TEST(DocumentText, GbkAndStrayBytesAreKeptByteForByte) {
    // The test expects both strings to be read as Gbk, with the text holding the same bytes as the
    // file and encoding them back unchanged.
    for (const std::string& bytes : {g("段落 中文"), std::string("caf\xE9 \xFF\x80")}) {
        const DocumentText read = decodeDocument(bytes);
        EXPECT_EQ(read.encoding, DocumentEncoding::Gbk);
        EXPECT_EQ(read.text, bytes);
        EXPECT_EQ(encodeDocument(read.text, read.encoding), bytes);
    }
}

TEST(DocumentText, AsciiKeepsTheEncodingTheDocumentHad) {
    // Without an encoding argument, ASCII bytes are reported as Gbk; passing Utf8 keeps Utf8, even
    // for empty input.
    EXPECT_EQ(decodeDocument("abc").encoding, DocumentEncoding::Gbk);
    EXPECT_EQ(decodeDocument("abc", DocumentEncoding::Utf8).encoding, DocumentEncoding::Utf8);
    EXPECT_EQ(decodeDocument("", DocumentEncoding::Utf8).encoding, DocumentEncoding::Utf8);
}

}  // namespace
}  // namespace lorvex
