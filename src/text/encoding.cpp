#include "text/encoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace lorvex {

namespace {

// One iconv conversion; an invalid or incomplete sequence in the input is
// replaced by `substitute` and the conversion goes on after its first byte.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view substitute) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string output(input.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        used = output.size() - outLeft;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            output.resize(output.size() * 2);
        } else {  // EILSEQ or EINVAL: skip one byte of the input
            output.replace(used, 0, substitute);
            used += substitute.size();
            output.resize(std::max(output.size(), used + inLeft * 2 + 16));
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    output.resize(used);
    return output;
}


constexpr char32_t kStrayByteBase = 0xF700;  // stray byte b travels as U+F700 + b
constexpr char32_t kNoCharacter = 0;

bool isStrayByteCarrier(char32_t c) { return c >= kStrayByteBase + 0x80 && c <= kStrayByteBase + 0xFF; }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One UTF-8 character at s[i]: the code point and its byte length, or
// kNoCharacter with length 1 for a malformed byte.
struct Decoded {
    char32_t c;
    std::size_t length;
};

Decoded decodeUtf8(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (length == 0 || length > 4 || i + length > s.size()) return {kNoCharacter, 1};
    char32_t c = b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return {kNoCharacter, 1};
        c = (c << 6) | (t & 0x3F);
    }
    return {c, length};
}

// The single character a short UTF-8 text holds, or kNoCharacter.
char32_t singleCharacter(std::string_view utf8) {
    if (utf8.empty()) return kNoCharacter;
    const Decoded d = decodeUtf8(utf8, 0);
    return d.length == utf8.size() && d.c != 0xFFFD ? d.c : kNoCharacter;
}

// The two-byte GBK characters and their reverse, built once from the
// system's GB18030 conversion. A code that does not convert, or converts to
// a character an earlier code already stands for, counts as stray bytes, so
// that every character has exactly one GBK form and round trips are exact.
class GbkTables {
public:
    static const GbkTables& instance() {
        static const GbkTables tables;
        return tables;
    }

    char32_t twoByte(unsigned char lead, unsigned char trail) const {
        if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE || trail == 0x7F) return kNoCharacter;
        return forward_[index(lead, trail)];
    }

    // The GBK code (lead * 256 + trail) of a BMP character, or 0.
    std::uint16_t codeOf(char32_t c) const { return c < reverse_.size() ? reverse_[c] : 0; }

private:
    static std::size_t index(unsigned lead, unsigned trail) { return (lead - 0x81) * 191 + (trail - 0x40); }

    GbkTables() : forward_(126 * 191, kNoCharacter), reverse_(0x10000, 0) {
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const char32_t c = singleCharacter(gbkToUtf8(TextView(bytes, 2)));
                if (c == kNoCharacter || c >= 0x10000 || isStrayByteCarrier(c) || reverse_[c] != 0) continue;
                forward_[index(lead, trail)] = c;
                reverse_[c] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
    }

    std::vector<char32_t> forward_;
    std::vector<std::uint16_t> reverse_;
};

bool isFourByteForm(TextView s, std::size_t i) {
    if (i + 4 > s.size()) return false;
    const auto in = [](unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; };
    const auto* b = reinterpret_cast<const unsigned char*>(s.data() + i);
    return in(b[0], 0x81, 0xFE) && in(b[1], 0x30, 0x39) && in(b[2], 0x81, 0xFE) && in(b[3], 0x30, 0x39);
}

// The GB18030 four-byte character at s[i], if it converts both ways to
// exactly these bytes.
char32_t fourByteCharacter(TextView s, std::size_t i) {
    if (!isFourByteForm(s, i)) return kNoCharacter;
    const TextView bytes = s.substr(i, 4);
    const std::string utf8 = gbkToUtf8(bytes);
    const char32_t c = singleCharacter(utf8);
    if (c == kNoCharacter || isStrayByteCarrier(c) || utf8ToGbk(utf8) != bytes) return kNoCharacter;
    return c;
}

// The GBK character at s[i]: code point and byte length; a stray byte is
// carried as its private-use stand-in.
Decoded decodeGbk(TextView s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    if (i + 1 < s.size()) {
        const char32_t c = GbkTables::instance().twoByte(b, static_cast<unsigned char>(s[i + 1]));
        if (c != kNoCharacter) return {c, 2};
    }
    if (const char32_t c = fourByteCharacter(s, i); c != kNoCharacter) return {c, 4};
    return {kStrayByteBase + b, 1};
}

void appendGbk(Text& out, char32_t c, const GbkTables& tables) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (isStrayByteCarrier(c)) {
        out += static_cast<char>(c - kStrayByteBase);
    } else if (const std::uint16_t code = tables.codeOf(c); code != 0) {
        const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        out.append(pair, 2);
    } else {
        std::string utf8;
        appendUtf8(utf8, c);
        out += utf8ToGbk(utf8);
    }
}

// The end of the run of ASCII bytes that starts at s[i]. ASCII is the same
// in both encodings and makes up most of a page, so runs are copied whole;
// eight bytes are tested at once.
std::size_t asciiRunEnd(std::string_view s, std::size_t i) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (std::uint64_t word; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        if (word & kHighBits) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Converts GBK to UTF-8, listing every wide character in `wide` if given.
std::string convertGbk(TextView gbk, std::vector<WideCharacter>* wide) {
    std::string utf8;
    utf8.reserve(gbk.size() + gbk.size() / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        if (const std::size_t end = asciiRunEnd(gbk, i); end != i) {
            utf8.append(gbk, i, end - i);
            i = end;
            continue;
        }
        const Decoded d = decodeGbk(gbk, i);
        const std::size_t at = utf8.size();
        appendUtf8(utf8, d.c);
        if (wide && d.c >= 0x80) {
            wide->push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(at),
                      static_cast<std::uint8_t>(d.length), static_cast<std::uint8_t>(utf8.size() - at)});
        }
        i += d.length;
    }
    return utf8;
}

// Converts UTF-8 to GBK, listing every wide character in `wide` if given. A
// malformed UTF-8 byte becomes "?".
Text convertUtf8(std::string_view utf8, std::vector<WideCharacter>* wide) {
    const GbkTables& tables = GbkTables::instance();
    Text gbk;
    gbk.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::size_t end = asciiRunEnd(utf8, i); end != i) {
            gbk.append(utf8, i, end - i);
            i = end;
            continue;
        }
        const Decoded d = decodeUtf8(utf8, i);
        const std::size_t at = gbk.size();
        if (d.c == kNoCharacter) gbk += '?'; else appendGbk(gbk, d.c, tables);
        if (wide && d.length > 1) {
            wide->push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(i),
                      static_cast<std::uint8_t>(gbk.size() - at), static_cast<std::uint8_t>(d.length)});
        }
        i += d.length;
    }
    return gbk;
}

}  // namespace

std::string gbkToUtf8Exact(TextView gbk) { return convertGbk(gbk, nullptr); }

Text utf8ToGbkExact(std::string_view utf8) { return convertUtf8(utf8, nullptr); }

std::string gbkToUtf8Exact(TextView gbk, std::vector<WideCharacter>& wide) { return convertGbk(gbk, &wide); }

Text utf8ToGbkExact(std::string_view utf8, std::vector<WideCharacter>& wide) { return convertUtf8(utf8, &wide); }

std::string gbkToUtf8(TextView gbk) { return convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD"); }

Text utf8ToGbk(std::string_view utf8) { return convert("GB18030", "UTF-8", utf8, "?"); }

}  // namespace lorvex
