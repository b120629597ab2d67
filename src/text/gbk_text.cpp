#include "text/gbk_text.h"

#include "text/byte_blocks.h"
#include "text/read_ahead.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvex {

namespace {

constexpr std::size_t npos = TextView::npos;

inline unsigned char byteAt(TextView t, std::size_t i) { return static_cast<unsigned char>(t[i]); }

inline std::size_t charLength(TextView t, std::size_t i) { return isLeadByte(byteAt(t, i)) ? 2 : 1; }

// Whether a walk over the characters of s ends where s ends.
bool isWholeCharacters(TextView s) {
    std::size_t i = 0;
    while (i < s.size()) i += charLength(s, i);
    return i == s.size();
}

// A lead byte in the last place forms no character: scans stop there.
inline bool isLoneLead(TextView t, std::size_t i) {
    return i + 1 == t.size() && isLeadByte(byteAt(t, i));
}

// Whether byte c stands on a character boundary of a scan that started on the
// boundary `sync` (sync <= c). Any byte below 0x80 leaves the scan on a
// boundary, whether it was a character of its own or a trailing byte, so only
// the run of high bytes just before c decides: they alternate lead, trail.
// Callers move `sync` forward past each candidate, so across one search every
// byte is looked at here at most once.
bool onBoundary(TextView t, std::size_t sync, std::size_t c) {
    std::size_t i = c;
    while (i > sync && isLeadByte(byteAt(t, i - 1))) --i;
    return (c - i) % 2 == 0;
}

#if defined(__SSE2__)
// Sixteen places at a time, the places where both the first and the last
// byte of s stand are picked out and only those are compared in full. On
// double-byte text a byte pair k - 1 bytes apart is rare, so this runs at
// several bytes per instruction, where glibc's memmem sets up a 256-byte
// table on every call and then hashes its way along. A text that keeps
// giving false candidates (a repeated pattern) goes to memmem, whose time
// is linear in any case.
const char* pairFind(const char* h, std::size_t n, TextView s) {
    const std::size_t k = s.size();
    const __m128i first = _mm_set1_epi8(s.front()), last = _mm_set1_epi8(s.back());
    const auto candidates = [&](std::size_t at) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + k - 1));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    };
    std::size_t i = 0, misses = 0;
    for (; i + k - 1 + 32 <= n; i += 32) {
        readAhead(TextView(h, n), i);
        // Two blocks a round: most rounds find nothing in either.
        const unsigned low = candidates(i), high = candidates(i + 16);
        if ((low | high) == 0) continue;
        for (unsigned mask = low | high << 16; mask != 0; mask &= mask - 1) {
            const char* at = h + i + static_cast<unsigned>(__builtin_ctz(mask));
            if (k == 2 || std::memcmp(at + 1, s.data() + 1, k - 2) == 0) return at;
            ++misses;
        }
        if (misses > 64 + i / 16) return static_cast<const char*>(memmem(h + i + 32, n - i - 32, s.data(), k));
    }
    // The last bytes one by one: both ends first, as above.
    for (; i + k <= n; ++i)
        if (h[i] == s.front() && h[i + k - 1] == s.back() && (k == 2 || std::memcmp(h + i + 1, s.data() + 1, k - 2) == 0))
            return h + i;
    return nullptr;
}
#else
const char* pairFind(const char* h, std::size_t n, TextView s) {
    return static_cast<const char*>(memmem(h, n, s.data(), s.size()));
}
#endif

// Raw byte search, ignoring character boundaries.
std::size_t rawFind(TextView t, TextView s, std::size_t from) {
    if (from + s.size() > t.size()) return npos;
    const char* base = t.data();
    const void* hit = s.size() == 1
        ? std::memchr(base + from, s[0], t.size() - from)
        : pairFind(base + from, t.size() - from, s);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : npos;
}

// First character-aware occurrence of a non-empty s at or after the 0-based
// boundary `from`. Candidates come from the raw search and are kept only when
// they stand on a boundary, which gives the result of a plain character walk.
std::size_t findExact(TextView t, TextView s, std::size_t from) {
    std::size_t sync = from;
    for (std::size_t c = rawFind(t, s, from); c != npos; c = rawFind(t, s, sync)) {
        if (onBoundary(t, sync, c)) return isLoneLead(t, c) ? npos : c;
        sync = c + 1;  // c is a trailing byte, so the next byte starts a character
    }
    return npos;
}

// holdsAny, one candidate: whether one of the texts starts at c, where find
// would take it. `sync` is a boundary at or before c, moved past c once c
// is looked at whole, so no byte is walked back over twice.
struct AnyTexts {
    TextView t;
    std::span<const TextView> texts;
    std::size_t sync = 0;

    bool standAt(std::size_t c) {
        const TextView rest = t.substr(c);
        if (std::none_of(texts.begin(), texts.end(), [&](TextView s) { return rest.starts_with(s); })) return false;
        if (onBoundary(t, sync, c)) return !isLoneLead(t, c);
        sync = c + 1;  // c is a trailing byte, so the next byte starts a character
        return false;
    }
};

}  // namespace

bool holdsAny(TextView t, std::span<const TextView> texts) {
    if (std::any_of(texts.begin(), texts.end(), [](TextView s) { return s.empty(); })) return !t.empty();
    AnyTexts any{t, texts};
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen places at a time, those where the first two bytes of a text
    // stand (its only byte, for a text of one) are picked out.
    constexpr std::size_t kMostTexts = 8;
    if (texts.size() <= kMostTexts) {
        std::array<__m128i, kMostTexts> firsts{}, seconds{}, anySecond{};
        for (std::size_t k = 0; k < texts.size(); ++k) {
            firsts[k] = _mm_set1_epi8(texts[k][0]);
            seconds[k] = _mm_set1_epi8(texts[k].size() > 1 ? texts[k][1] : 0);
            anySecond[k] = _mm_set1_epi8(texts[k].size() > 1 ? 0 : -1);
        }
        const char* h = t.data();
        for (; i + 17 <= t.size(); i += 16) {
            readAhead(t, i);
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + 1));
            __m128i hits = _mm_setzero_si128();
            for (std::size_t k = 0; k < texts.size(); ++k)
                hits = _mm_or_si128(hits, _mm_and_si128(_mm_cmpeq_epi8(a, firsts[k]),
                                                        _mm_or_si128(_mm_cmpeq_epi8(b, seconds[k]), anySecond[k])));
            for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask != 0; mask &= mask - 1)
                if (any.standAt(i + static_cast<unsigned>(__builtin_ctz(mask)))) return true;
        }
    }
#endif
    for (; i < t.size(); ++i)
        if (any.standAt(i)) return true;
    return false;
}

namespace {

inline unsigned char foldAscii(unsigned char b) {
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

bool equalsIgnoringCase(const char* a, TextView s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(static_cast<unsigned char>(s[i])))
            return false;
    }
    return true;
}

std::size_t findIgnoringCase(TextView t, TextView s, std::size_t from) {
    for (std::size_t q = from; q + s.size() <= t.size() && !isLoneLead(t, q); q += charLength(t, q)) {
        if (equalsIgnoringCase(t.data() + q, s)) return q;
    }
    return npos;
}

std::size_t findFrom(TextView t, TextView s, std::size_t from, bool ignoreCase) {
    return ignoreCase ? findIgnoringCase(t, s, from) : findExact(t, s, from);
}

// Applies `change` to every one-byte character; double-byte characters and a
// final lone lead byte are copied as they are.
template <typename Change>
Text mapSingleBytes(TextView t, Change change) {
    Text result(t);
    for (std::size_t i = 0; i < result.size(); i += charLength(result, i)) {
        if (!isLeadByte(byteAt(result, i))) result[i] = static_cast<char>(change(byteAt(result, i)));
    }
    return result;
}

}  // namespace

Text left(TextView t, Pos n) {
    return n <= 0 ? Text() : Text(t.substr(0, static_cast<std::size_t>(std::min(n, len(t)))));
}

Text right(TextView t, Pos n) {
    if (n <= 0) return Text();
    const Pos take = std::min(n, len(t));
    return Text(t.substr(static_cast<std::size_t>(len(t) - take)));
}

Text mid(TextView t, Pos p, Pos n) { return Text(midView(t, p, n)); }

TextView midView(TextView t, Pos p, Pos n) {
    if (p < 1 || p > len(t) || n <= 0) return {};
    return t.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(std::min(n, len(t) - p + 1)));
}

Pos FindFn::operator()(TextView t, TextView s, Pos from, bool ignoreCase) const {
    const Pos f = std::max<Pos>(from - 1, 0);
    if (f >= len(t)) return kNotFound;
    if (s.empty()) return 1;
    const std::size_t hit = findFrom(t, s, static_cast<std::size_t>(f), ignoreCase);
    return hit == npos ? kNotFound : static_cast<Pos>(hit) + 1;
}

namespace {

// Calls onHit(c) for the occurrences of a non-empty s that find gives one
// after another from the boundary `from`, each search starting where onHit
// says (npos: no more).
template <typename OnHit>
void forEachHit(TextView t, TextView s, std::size_t from, bool ignoreCase, OnHit onHit) {
    Occurrences hits(t, s, from, ignoreCase);
    for (std::size_t c = hits.next(from); c != npos; c = hits.next(from))
        if ((from = onHit(c)) == npos) return;
}

// The occurrences of a non-empty s that find gives one after another, each
// search starting next(hit) bytes after the last hit.
template <typename Next>
std::vector<Pos> hitsOnBoundaries(TextView t, TextView s, Next next) {
    std::vector<Pos> hits;
    if (s.empty()) return hits;
    forEachHit(t, s, 0, false, [&](std::size_t c) {
        hits.push_back(static_cast<Pos>(c) + 1);
        return c + next(c);
    });
    return hits;
}

}  // namespace

Occurrences::Occurrences(TextView t, TextView s, std::size_t from, bool ignoreCase)
    : t_(t), s_(s), ignoreCase_(ignoreCase), byBlocks_(!ignoreCase && s.size() <= 2 && isWholeCharacters(s)),
      nextBlock_(from) {}

std::size_t Occurrences::searchFrom(std::size_t least) const {
    return least > t_.size() ? npos : findFrom(t_, s_, least, ignoreCase_);
}

// The places of the next block where s starts on a step of the walk; the
// steps are worked out only for a block where s stands at all. The last
// bytes are copied into a block padded with ASCII.
bool Occurrences::nextBlock() {
    if (ended_) return false;
    const std::size_t at = nextBlock_;
    readAhead(t_, at);
    char padded[65 + 16];
    const char* block = t_.data() + at;
    if (at + 65 > t_.size()) {
        ended_ = true;
        if (at + s_.size() > t_.size()) return false;
        std::memset(padded, 0, sizeof padded);
        std::memcpy(padded, block, t_.size() - at);
        block = padded;
    }
    // `left` bytes from `at` on are the text's; a hit needs s.size() of them.
    // Most blocks hold no first byte of s: only the run of high bytes at
    // their end is looked at then, for where the next block starts.
    const std::size_t left = t_.size() - at;
    found_ = bytesEqual(block, s_[0]);
    if (found_ != 0 && s_.size() == 2) found_ &= bytesEqual(block, s_[1]) >> 1 | std::uint64_t{block[64] == s_[1]} << 63;
    if (left < 64 + s_.size() - 1) found_ &= (std::uint64_t{1} << (left + 1 - s_.size())) - 1;
    bool endLeads = false;  // a lead byte at the end takes the next block's first byte
    if (found_ != 0) {
        const std::uint64_t high = highBytes(block);
        found_ &= characterStarts(high);
        endLeads = endsInLead(high);
    } else {
        endLeads = blockEndsInLead(block);
    }
    block_ = at;
    nextBlock_ = at + 64 + endLeads;
    return true;
}

std::vector<Pos> findAll(TextView t, TextView s) {
    return hitsOnBoundaries(t, s, [&](std::size_t c) { return charLength(t, c); });
}

std::vector<Pos> findEach(TextView t, TextView s) {
    return hitsOnBoundaries(t, s, [&](std::size_t) { return s.size(); });
}

Pos findBack(TextView t, TextView s, Pos before, bool ignoreCase) {
    if (before <= 1) return kNotFound;
    const TextView prefix = t.substr(0, static_cast<std::size_t>(std::min(before - 1, len(t))));
    if (s.empty()) return prefix.empty() ? kNotFound : 1;
    std::size_t last = npos;
    forEachHit(prefix, s, 0, ignoreCase, [&](std::size_t q) {
        last = q;
        return q + charLength(prefix, q);
    });
    return last == npos ? kNotFound : static_cast<Pos>(last) + 1;
}

Text ReplaceFn::operator()(TextView t, TextView s, TextView r, Pos from, Pos count, bool ignoreCase) const {
    const Pos start = std::max<Pos>(from - 1, 0);
    if (t.empty() || s.empty() || count <= 0 || start >= len(t)) return Text(t);
    Text result;
    result.reserve(t.size());
    std::size_t done = static_cast<std::size_t>(start);
    result.append(t.substr(0, done));
    Pos replaced = 0;
    forEachHit(t, s, done, ignoreCase, [&](std::size_t hit) {
        result.append(t.substr(done, hit - done));
        result.append(r);
        done = hit + s.size();
        return ++replaced < count ? done : npos;
    });
    result.append(t.substr(done));
    return result;
}

void replaceIn(Text& text, TextView s, TextView r) {
    if (text.find(s) != Text::npos) text = replace(text, s, r);
}

TextList SplitFn::operator()(TextView t, TextView sep, Pos max) const {
    TextList pieces;
    if (t.empty() || max <= 0) return pieces;
    if (sep.empty()) return {Text(t)};
    std::size_t pieceStart = 0;
    while (std::ssize(pieces) < max) {
        const std::size_t hit = findExact(t, sep, pieceStart);
        if (hit == npos) break;
        pieces.emplace_back(t.substr(pieceStart, hit - pieceStart));
        pieceStart = hit + sep.size();
    }
    if (pieceStart < t.size() && std::ssize(pieces) < max) pieces.emplace_back(t.substr(pieceStart));
    return pieces;
}

Text toLowerAscii(TextView t) { return mapSingleBytes(t, foldAscii); }

Text toUpperAscii(TextView t) {
    return mapSingleBytes(t, [](unsigned char b) {
        return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - ('a' - 'A')) : b;
    });
}

namespace {

// The full-width form of each one-byte character: two bytes, or the byte
// itself (size 1) for those that have none.
struct FullWidthForm {
    unsigned char bytes[2];
    unsigned char size;
};

constexpr std::array<FullWidthForm, 128> kFullWidth = [] {
    std::array<FullWidthForm, 128> forms{};
    for (unsigned b = 0; b < 128; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (b == ' ') forms[b] = {{0xA1, 0xA1}, 2};
        else if (b == '~') forms[b] = {{0xA1, 0xAB}, 2};
        else if (b >= 0x21 && b <= 0x7D) forms[b] = {{0xA3, static_cast<unsigned char>(byte | 0x80)}, 2};
        else forms[b] = {{byte, 0}, 1};
    }
    return forms;
}();

// The one-byte forms of the double-byte characters led by 0xA1 and 0xA3, by
// trailing byte; 0 where there is none.
constexpr std::array<unsigned char, 256> kHalfWidthA1 = [] {
    std::array<unsigned char, 256> half{};
    half[0xA1] = ' ';
    half[0xAB] = '~';
    half[0xEE] = half[0xEF] = '*';
    return half;
}();

constexpr std::array<unsigned char, 256> kHalfWidthA3 = [] {
    std::array<unsigned char, 256> half{};
    for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) half[trail] = static_cast<unsigned char>(trail & 0x7F);
    return half;
}();

}  // namespace

// Both conversions write through a pointer into a buffer of the largest
// size they can need, from tables, without a branch per kind of character:
// these run over whole documents on every translation.
Text toFullWidth(TextView t) {
    Text result(t.size() * 2, '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < t.size(); ++i) {
#if defined(__SSE2__)
        // Sixteen printable characters up to "}" at a time: a space becomes
        // A1 A1, any other one A3 and itself with the high bit set.
        while (i + 16 <= t.size()) {
            readAhead(t, i);
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + i));
            const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F)),
                                                    _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x7E)));
            if (_mm_movemask_epi8(printable) != 0xFFFF) break;
            const __m128i space = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
            const __m128i a1 = _mm_set1_epi8(static_cast<char>(0xA1));
            const __m128i lead = _mm_or_si128(_mm_and_si128(space, a1), _mm_andnot_si128(space, _mm_set1_epi8(static_cast<char>(0xA3))));
            const __m128i trail = _mm_or_si128(_mm_and_si128(space, a1),
                                               _mm_andnot_si128(space, _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(0x80)))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(lead, trail));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(lead, trail));
            out += 32;
            i += 16;
        }
        if (i == t.size()) break;
#endif
        const unsigned char b = byteAt(t, i);
        if (isLeadByte(b)) {
            *out++ = static_cast<char>(b);  // a final lone lead byte is copied alone
            if (i + 1 < t.size()) *out++ = t[++i];
        } else {
            std::memcpy(out, kFullWidth[b].bytes, 2);
            out += kFullWidth[b].size;
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

Text toHalfWidth(TextView t) {
    Text result(t.size(), '\0');
    char* out = result.data();
    for (std::size_t i = 0; i < t.size(); ++i) {
#if defined(__SSE2__)
        // Eight characters at a time while each is A3 with a trailing byte
        // from A1 to FE, or the ideographic space A1 A1: each becomes one
        // byte (i is on a character boundary, and so is i + 16).
        while (i + 16 <= t.size()) {
            readAhead(t, i);
            const __m128i pairs = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + i));
            const __m128i lead = _mm_and_si128(pairs, _mm_set1_epi16(0xFF));
            const __m128i trail = _mm_srli_epi16(pairs, 8);
            const __m128i fullWidth = _mm_and_si128(_mm_cmpeq_epi16(lead, _mm_set1_epi16(0xA3)),
                                                    _mm_and_si128(_mm_cmpgt_epi16(trail, _mm_set1_epi16(0xA0)),
                                                                  _mm_cmplt_epi16(trail, _mm_set1_epi16(0xFF))));
            const __m128i space = _mm_cmpeq_epi16(pairs, _mm_set1_epi16(static_cast<short>(0xA1A1)));
            if (_mm_movemask_epi8(_mm_or_si128(fullWidth, space)) != 0xFFFF) break;
            const __m128i half = _mm_or_si128(_mm_and_si128(fullWidth, _mm_and_si128(trail, _mm_set1_epi16(0x7F))),
                                              _mm_and_si128(space, _mm_set1_epi16(' ')));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(half, half));
            out += 8;
            i += 16;
        }
        if (i == t.size()) break;
#endif
        const unsigned char lead = byteAt(t, i);
        if (!isLeadByte(lead) || i + 1 == t.size()) {
            *out++ = static_cast<char>(lead);
            continue;
        }
        // The output never runs ahead of the input, so both bytes fit.
        const unsigned char trail = byteAt(t, ++i);
        const unsigned char half = lead == 0xA3 ? kHalfWidthA3[trail] : lead == 0xA1 ? kHalfWidthA1[trail] : 0;
        out[0] = static_cast<char>(half != 0 ? half : lead);
        out[1] = static_cast<char>(trail);
        out += half != 0 ? 1 : 2;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

std::int32_t toInteger(TextView t) {
    const Text half = toHalfWidth(t);
    std::size_t i = half.find_first_not_of(" \t\r\n");
    if (i == Text::npos) return 0;
    const bool negative = half[i] == '-';
    if (half[i] == '-' || half[i] == '+') ++i;
    // Accumulated as a negative number so that the 32-bit minimum is reachable.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < half.size() && half[i] >= '0' && half[i] <= '9'; ++i) {
        value = std::max(value * 10 - (half[i] - '0'), limit);
    }
    if (!negative) value = std::min<std::int64_t>(-value, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(value);
}

Text toDecimalText(std::int64_t n) { return std::to_string(n); }

}  // namespace lorvex
