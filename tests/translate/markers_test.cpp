#include "translate/markers.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace lorvex {
namespace {

using testing::g;

// The boundary of the character that holds byte offset caret (clamped); a
// lone lead byte at the end is held back, so a caret after it goes before it.
Pos characterStart(TextView text, Pos caret) {
    caret = std::min(caret, len(text));
    Pos at = 0;
    while (at < len(text)) {
        const Pos width = isLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at + width > caret) break;
        at += width;
    }
    return at;
}

// Random texts of marker texts, their pieces, the code characters and their
// neighbours, lone lead bytes and ordinary text: what the translators see
// holds no marker text except the one caret marker put in, and what comes
// back is the text as it was, with the caret at the start of its character.
TEST(Markers, SwappedOneToOneAndTheCaretPutInAlone) {
    TextList pieces(kTranslatorMarkers.begin(), kTranslatorMarkers.end());
    for (const TextView marker : kTranslatorMarkers) {
        pieces.emplace_back(marker.substr(0, 2));
        pieces.emplace_back(marker.substr(2));
    }
    for (unsigned trail = 0xA0; trail <= 0xAF; ++trail) pieces.push_back({'\xAA', static_cast<char>(trail)});
    for (const char* other : {"\xAA", "\x81", "I", "<", "a", " "}) pieces.emplace_back(other);
    pieces.push_back(g("中"));
    std::erase(pieces, Text());
    std::mt19937 random(11);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        Text text;
        for (int n = pick(10); n > 0; --n) text += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
        const std::optional<Pos> caret = pick(3) == 0 ? std::nullopt : std::optional<Pos>(pick(static_cast<int>(len(text)) + 3) - 1);
        const EscapedText escaped = escapeMarkers(text, caret);
        for (const TextView marker : kTranslatorMarkers)
            ASSERT_EQ(findAll(escaped.text(), marker).size(), caret && marker == gbk::kCaretMarker ? 1u : 0u) << text;
        const UnescapedText back = unescapeMarkers(Text(escaped.text()), escaped);
        ASSERT_EQ(back.text, text);
        ASSERT_EQ(back.caret, caret ? characterStart(text, *caret) : -2) << ::testing::PrintToString(text) << " " << *caret;
    }
}

TEST(Markers, CodesOfTheUserDefinedAreaOnly) {
    const EscapedText escaped = escapeMarkers(g("★x□"));
    EXPECT_TRUE(escaped.swapped);
    EXPECT_EQ(escaped.text(), "\xAA\xA2x\xAA\xA7");
    EXPECT_EQ(escapeMarkers("\xAA\xA2\xAA\xB0").text(), "\xAA\xA1\xAA\xA2\xAA\xB0");  // only the codes are escaped
    const Text plain = g("中文 text");
    const EscapedText unchanged = escapeMarkers(plain);
    EXPECT_FALSE(unchanged.swapped);
    EXPECT_EQ(unchanged.text().data(), plain.data());  // the input itself, not a copy
}

}  // namespace
}  // namespace lorvex
