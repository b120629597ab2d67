// The walk over characters 64 bytes at a time against the walk one
// character at a time, on texts where high-byte runs of every length and
// parity meet block edges, stop bytes trail lead bytes, and a lead byte
// ends the text.
#include "translate/character_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lorvex {
namespace {

std::vector<std::size_t> stopsOneByOne(TextView text) {
    std::vector<std::size_t> stops;
    for (std::size_t i = 0; i < text.size(); i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1)
        if (text[i] == '"' || (text[i] >= 'A' && text[i] <= 'Z') || text[i] == '\xA1') stops.push_back(i);
    return stops;
}

TEST(CharacterWalk, BlocksStopWhereTheWalkStops) {
    const char alphabet[] = {'"', 'A', 'Z', 'a', '>', '\0', '\x85', '\xA1', '\xEF', '\xFE', '\x80'};
    std::mt19937 random(16);
    for (int i = 0; i < 20000; ++i) {
        Text text(random() % 300, '\0');
        // Long high runs now and then, so that runs cross block edges.
        const bool longRuns = i % 3 == 0;
        for (char& c : text) c = alphabet[longRuns && random() % 4 != 0 ? 6 + random() % 5 : random() % std::size(alphabet)];
        std::vector<std::size_t> stops;
        forEachStop(
            text, [](const char* block) { return bytesEqual(block, '"') | asciiInRange(block, 'A', 'Z') | bytesEqual(block, '\xA1'); },
            [&](std::size_t at) { stops.push_back(at); });
        ASSERT_EQ(stops, stopsOneByOne(text)) << "case " << i;
    }
}

}  // namespace
}  // namespace lorvex
