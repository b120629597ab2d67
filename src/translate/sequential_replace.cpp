#include "translate/sequential_replace.h"

#include "translate/bounded_text.h"
#include "translate/character_walk.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvex {

// Every key filed under its first bytes: one-byte keys under their byte,
// keys of two bytes under both, keys of three under a hash of the three, and
// longer ones under a hash of their first four (keys of a dictionary often
// share their first two, the letter mark, and a table's joining keys are a
// mark and one letter). One scan of a stretch of text names every entry whose
// key occurs in it, at any byte.
struct SequentialReplacer::KeyIndex {
    // A key as it is compared: its first eight bytes (fewer when it is
    // shorter) are compared in one go, which tells most keys filed together
    // apart, and only the rest byte by byte.
    struct FiledKey {
        const char* bytes;
        std::size_t size;
        std::uint64_t head, mask;
        Pos entry;

        FiledKey(TextView key, Pos index) : bytes(key.data()), size(key.size()), head(0), mask(0), entry(index) {
            const std::size_t count = std::min<std::size_t>(size, 8);
            const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            std::memcpy(&head, bytes, count);
            std::memcpy(&mask, ones, count);
        }
        bool standsAt(TextView text, std::size_t at) const {
            if (at + size > text.size()) return false;
            if (at + 8 > text.size()) return std::memcmp(text.data() + at, bytes, size) == 0;
            std::uint64_t there;
            std::memcpy(&there, text.data() + at, 8);
            return (there & mask) == head && (size <= 8 || std::memcmp(text.data() + at + 8, bytes + 8, size - 8) == 0);
        }
    };
    // Keys filed under hashed slots of their first bytes (as a number),
    // twice as many slots as keys, with a bit per slot that holds any.
    struct Files {
        int shift = 32;
        std::vector<std::uint64_t> used;
        std::vector<std::uint32_t> start;
        std::vector<FiledKey> keys;

        std::uint32_t slotOf(std::uint32_t firstBytes) const {
            return static_cast<std::uint32_t>((std::uint64_t{firstBytes} * 2654435761u & 0xFFFFFFFFu) >> shift);
        }
        void build(const std::vector<std::pair<std::uint32_t, FiledKey>>& filed) {
            int bits = 6;
            while (bits < 16 && (std::size_t{1} << bits) < 2 * filed.size()) ++bits;
            shift = 32 - bits;
            used.assign(std::size_t{1} << (bits - 6), 0);
            start.assign((std::size_t{1} << bits) + 1, 0);
            std::vector<std::pair<std::uint32_t, FiledKey>> bySlot;
            for (const auto& [firstBytes, key] : filed) bySlot.emplace_back(slotOf(firstBytes), key);
            std::stable_sort(bySlot.begin(), bySlot.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [slot, key] : bySlot) {
                ++start[slot + 1];
                used[slot >> 6] |= std::uint64_t{1} << (slot & 63);
                keys.push_back(key);
            }
            for (std::size_t p = 1; p < start.size(); ++p) start[p] += start[p - 1];
        }
        bool holds(std::uint32_t slot) const { return used[slot >> 6] >> (slot & 63) & 1; }
    };
    std::array<std::vector<Pos>, 256> oneByte;
    bool hasOneByteKeys = false;
    Files pairs, triples, quads;
    // The first two bytes of every key of two bytes, and of every longer
    // key with its first and third byte: most places of a text start no key,
    // and these look-ups tell. The third byte tells the letter mark that
    // closes a word, where no key starts, from the one that opens it.
    using ByteBits = std::vector<std::uint64_t>;
    ByteBits twoByteStarts = ByteBits(1 << 10), longStarts = ByteBits(1 << 10), longFirstAndThird = ByteBits(1 << 10);
    static void set(ByteBits& bits, std::uint32_t pair) { bits[pair >> 6] |= std::uint64_t{1} << (pair & 63); }
    static bool has(const ByteBits& bits, std::uint32_t pair) { return bits[pair >> 6] >> (pair & 63) & 1; }

    static std::uint32_t pairOf(const char* at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 8 | static_cast<unsigned char>(at[1]);
    }
    static std::uint32_t firstAndThirdOf(const char* at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(at[0])) << 8 | static_cast<unsigned char>(at[2]);
    }
    static std::uint32_t tripleOf(const char* at) { return pairOf(at) << 8 | static_cast<unsigned char>(at[2]); }
    static std::uint32_t quadOf(const char* at) {
        std::uint32_t bytes;
        std::memcpy(&bytes, at, 4);
        return bytes;
    }

    // Full-width text, as the command tables read it, is mostly full-width
    // ASCII (lead byte A3) and ideographic spaces (A1 A1), where few keys
    // start: those that do are kept here, and runs of the others are passed
    // over eight characters at a time. Without room for them all, never.
    static constexpr std::size_t kMostPlainExceptions = 4;
    std::vector<std::uint16_t> plainExceptions;  // as two bytes read little-endian
    bool plainRuns = false;

    static bool isPlainPair(std::uint32_t pair) { return pair >> 8 == 0xA3 || pair == 0xA1A1; }

    void findPlainExceptions() {
        std::vector<std::uint16_t> exceptions;
        for (std::uint32_t pair = 0xA100; pair <= 0xA3FF; ++pair)
            if (isPlainPair(pair) && (has(twoByteStarts, pair) || has(longStarts, pair)))
                exceptions.push_back(static_cast<std::uint16_t>((pair & 0xFF) << 8 | pair >> 8));
        plainRuns = exceptions.size() <= kMostPlainExceptions;
        if (plainRuns) plainExceptions = std::move(exceptions);
    }

    // Where the run of characters from i (a character boundary) that start
    // no key ends, looked at eight at a time; i itself when the character at
    // i starts one or the text ends within eight. One-byte characters end a
    // run, so cuts are never passed over.
    std::size_t plainRunEnd(TextView text, std::size_t i) const {
#if defined(__SSE2__)
        while (plainRuns && i + 16 <= text.size()) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            const __m128i lead = _mm_and_si128(block, _mm_set1_epi16(0xFF));
            __m128i plain = _mm_or_si128(_mm_cmpeq_epi16(lead, _mm_set1_epi16(0xA3)),
                                         _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(0xA1A1))));
            for (const std::uint16_t exception : plainExceptions)
                plain = _mm_andnot_si128(_mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(exception))), plain);
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(plain));
            if (mask != 0xFFFF) return i + (static_cast<unsigned>(__builtin_ctz(~mask)) & ~1u);
            i += 16;
        }
#endif
        return i;
    }

    explicit KeyIndex(const std::vector<Replacement>& entries) {
        std::vector<std::pair<std::uint32_t, FiledKey>> filedPairs, filedTriples, filedQuads;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const TextView key = entries[i].first;
            const auto entry = static_cast<Pos>(i);
            hasOneByteKeys = hasOneByteKeys || key.size() == 1;
            if (key.size() == 1) oneByte[static_cast<unsigned char>(key[0])].push_back(entry);
            else if (key.size() >= 4) filedQuads.emplace_back(quadOf(key.data()), FiledKey(key, entry));
            else if (key.size() == 3) filedTriples.emplace_back(tripleOf(key.data()), FiledKey(key, entry));
            else if (key.size() == 2) filedPairs.emplace_back(pairOf(key.data()), FiledKey(key, entry));
            if (key.size() == 2) set(twoByteStarts, pairOf(key.data()));
            if (key.size() >= 3) set(longStarts, pairOf(key.data()));
            if (key.size() >= 3) set(longFirstAndThird, firstAndThirdOf(key.data()));
        }
        pairs.build(filedPairs);
        triples.build(filedTriples);
        quads.build(filedQuads);
        findPlainExceptions();
    }

    template <typename Found>
    void check(const Files& files, std::uint32_t firstBytes, TextView text, std::size_t at, Found& found) const {
        if (files.keys.empty()) return;
        const std::uint32_t slot = files.slotOf(firstBytes);
        if (!files.holds(slot)) return;
        for (std::uint32_t k = files.start[slot]; k < files.start[slot + 1]; ++k)
            if (files.keys[k].standsAt(text, at)) found(files.keys[k].entry);
    }

    // Whether some key of two bytes or more starts with the two bytes at i
    // (i + 2 <= text.size()).
    bool mayStartAt(TextView text, std::size_t i) const {
        const std::uint32_t pair = pairOf(text.data() + i);
        return has(twoByteStarts, pair) ||
               (has(longStarts, pair) && i + 3 <= text.size() && has(longFirstAndThird, firstAndThirdOf(text.data() + i)));
    }

    // Calls found(entry) for every key of two bytes or more at i, once
    // mayStartAt has said yes.
    template <typename Found>
    void lookUpLonger(TextView text, std::size_t i, Found& found) const {
        check(pairs, pairOf(text.data() + i), text, i, found);
        if (i + 3 <= text.size()) check(triples, tripleOf(text.data() + i), text, i, found);
        if (i + 4 <= text.size()) check(quads, quadOf(text.data() + i), text, i, found);
    }

    // Calls found(entry) for every key at i.
    template <typename Found>
    void lookUp(TextView text, std::size_t i, Found& found) const {
        if (hasOneByteKeys)
            for (const Pos entry : oneByte[static_cast<unsigned char>(text[i])]) found(entry);
        if (i + 2 <= text.size() && mayStartAt(text, i)) lookUpLonger(text, i, found);
    }

    // Whether a key may start at some byte of text: a look at the bytes
    // that start keys, which tells a short text that holds none without
    // the walk over its characters and the room it sets up.
    bool mayHoldKey(TextView text) const {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (hasOneByteKeys && !oneByte[static_cast<unsigned char>(text[i])].empty()) return true;
            if (i + 2 <= text.size() && mayStartAt(text, i)) return true;
        }
        return false;
    }

    // Calls found(entry) for every key occurring in text at a place from
    // `from` to before `to`, at any byte.
    template <typename Found>
    void scan(TextView text, std::size_t from, std::size_t to, Found&& found) const {
        for (std::size_t i = from; i < to; ++i) lookUp(text, i, found);
    }
};

SequentialReplacer::SequentialReplacer(std::vector<Replacement> entries) : entries_(std::move(entries)) {
    for (const auto& [key, value] : entries_) {
        anyKey_ = anyKey_ || !key.empty();
        keyStartsAscii_ = keyStartsAscii_ || (!key.empty() && !isLeadByte(static_cast<unsigned char>(key[0])));
    }
    for (const auto& [key, value] : entries_)
        if (!endsOnCharacter(key) || !endsOnCharacter(value)) return;
    // An entry with an empty key is in no list: replacing the empty text
    // changes nothing.
    index_ = std::make_unique<KeyIndex>(entries_);
    constexpr std::size_t kFewCharacters = 4;
    for (const auto& [key, value] : entries_) {
        if (key.empty()) continue;
        const Text first = key.substr(0, isLeadByte(static_cast<unsigned char>(key[0])) ? 2 : 1);
        if (std::find(firstCharacters_.begin(), firstCharacters_.end(), first) == firstCharacters_.end())
            firstCharacters_.push_back(first);
    }
    if (firstCharacters_.size() > kFewCharacters) firstCharacters_.clear();
    std::fill(std::begin(isCut_), std::end(isCut_), true);
    for (const auto& [key, value] : entries_)
        for (const char ch : key)
            if (static_cast<unsigned char>(ch) < 0x80) isCut_[static_cast<unsigned char>(ch)] = false;
    planSearchesAfterInsertions();
}

// A match that was not there before an insertion overlaps the inserted
// value V or, when V is empty, spans the place of the removed key. It either
// starts before V (a later key ending with V's first byte, or holding V's
// first two bytes together, or any key when V is empty) or starts inside V
// where V's bytes from there begin a later key. Both are read off the keys
// of the later entries once, so that an insertion is followed by a search of
// only those places, not of every place within a key's length of it.
void SequentialReplacer::planSearchesAfterInsertions() {
    std::bitset<1 << 16> laterPairs, laterFirstPairs;
    std::bitset<256> laterBytes, laterFirst, laterSingles;
    std::array<std::size_t, 256> laterLongestEndingIn{};  // by last byte
    std::size_t laterLongest = 0;
    const auto pairAt = [](TextView t, std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(t[i])) << 8 | static_cast<unsigned char>(t[i + 1]);
    };
    const auto byteAt = [](TextView t, std::size_t i) { return static_cast<unsigned char>(t[i]); };
    searchAfter_.assign(entries_.size(), SearchAfter{});
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const TextView key = entries_[i].first, value = entries_[i].second;
        SearchAfter& after = searchAfter_[i];
        if (value.empty()) {
            after.before = laterLongest;
        } else {
            after.before = laterLongestEndingIn[byteAt(value, 0)];
            const bool held = value.size() == 1 ? laterBytes[byteAt(value, 0)] : laterPairs[pairAt(value, 0)];
            if (held) after.before = laterLongest;
            for (std::size_t o = 0; o < value.size(); ++o) {
                const bool begins = o + 1 < value.size() ? laterFirstPairs[pairAt(value, o)] : laterFirst[byteAt(value, o)];
                if (begins || laterSingles[byteAt(value, o)]) after.inside.push_back(o);
            }
        }
        if (key.empty()) continue;
        for (std::size_t b = 0; b < key.size(); ++b) {
            laterBytes[byteAt(key, b)] = true;
            if (b + 1 < key.size()) laterPairs[pairAt(key, b)] = true;
        }
        if (key.size() == 1) laterSingles[byteAt(key, 0)] = true;
        else laterFirstPairs[pairAt(key, 0)] = true;
        laterFirst[byteAt(key, 0)] = true;
        std::size_t& longest = laterLongestEndingIn[byteAt(key, key.size() - 1)];
        longest = std::max(longest, key.size());
        laterLongest = std::max(laterLongest, key.size());
    }
}

SequentialReplacer::~SequentialReplacer() = default;

namespace {

enum class Outcome { Unchanged, Replaced, TooLong };

// The first occurrence of key in piece at or after the character boundary
// `from`, 0-based. Pieces are mostly a few words long: there a walk over the
// characters costs less than setting up a search.
std::size_t findInPiece(TextView piece, TextView key, std::size_t from) {
    constexpr std::size_t kShort = 64;
    if (piece.size() - from >= kShort) {
        const Pos hit = find(piece, key, static_cast<Pos>(from) + 1);
        return hit == kNotFound ? TextView::npos : static_cast<std::size_t>(hit - 1);
    }
    // Keys here end on a character, so none matches a lone lead byte at the end.
    for (std::size_t q = from; q + key.size() <= piece.size(); q += isLeadByte(static_cast<unsigned char>(piece[q])) ? 2 : 1)
        if (piece[q] == key[0] && std::memcmp(piece.data() + q, key.data(), key.size()) == 0) return q;
    return TextView::npos;
}

// replace(piece, key, value), noting where each inserted value starts in the
// result; the piece stays as it is when the key does not occur or the result
// would be longer than maxLength. `out` is room to build in.
Outcome replaceNoting(Text& piece, Text& out, TextView key, TextView value, Pos maxLength,
                      std::vector<std::size_t>& insertedAt) {
    std::size_t hit = findInPiece(piece, key, 0);
    if (hit == TextView::npos) return Outcome::Unchanged;
    // Counting occurrences only matters when the piece could pass maxLength
    // even with as many occurrences as fit into it.
    const Pos growth = len(value) - len(key);
    if (growth > 0 && len(piece) + (len(piece) / len(key) + 1) * growth > maxLength &&
        len(piece) + countOccurrences(piece, key) * growth > maxLength)
        return Outcome::TooLong;
    out.clear();
    std::size_t copied = 0;
    for (; hit != TextView::npos; hit = findInPiece(piece, key, copied)) {
        out.append(piece, copied, hit - copied);
        insertedAt.push_back(out.size());
        out += value;
        copied = hit + key.size();
    }
    out.append(piece, copied);
    piece.swap(out);
    return Outcome::Replaced;
}

}  // namespace

Text SequentialReplacer::oneByOne(TextView text, Pos maxLength) const {
    Text result(text);
    for (const auto& [key, value] : entries_) {
        std::optional<Text> replaced = replaceWithin(result, key, value, maxLength);
        if (!replaced) break;
        result = std::move(*replaced);
    }
    return result;
}

template <typename Found, typename Cut>
bool SequentialReplacer::walkKeys(TextView text, Found&& found, Cut&& cut) const {
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (isLeadByte(byte)) {
            // The common case in Chinese text: no one-byte key is a lead byte.
            // A run can only start at a plain character: the letter marks of
            // English words (A1 EF) start none.
            if (byte == 0xA3 || (byte == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1)) {
                const std::size_t plain = index_->plainRunEnd(text, i);
                if (plain > i) {
                    i = plain;
                    continue;
                }
            }
            if (i + 2 <= text.size() && index_->mayStartAt(text, i)) index_->lookUpLonger(text, i, found);
            i += 2;
        } else if (isCut_[byte]) {
            if (!cut(i)) return false;
            ++i;
        } else {
            if (keyStartsAscii_) index_->lookUp(text, i, found);
            ++i;
        }
    }
    return true;
}

SequentialReplacer::Attempt SequentialReplacer::piecewise(TextView text, Pos count, Pos maxLength, Pos cap,
                                                         bool countGrowth) const {
    Attempt result;
    if (countGrowth) result.growth.assign(static_cast<std::size_t>(count), 0);
    result.text.reserve(text.size());
    // Working room kept between calls: tags and other short texts come by
    // the thousand, and would otherwise pay for these again each time.
    struct Room {
        std::vector<Pos> pending;  // a min-heap of the entries still to apply to the piece; few at a time
        std::vector<std::size_t> insertedAt;
        Text piece, scratch;
        std::unordered_map<TextView, Text> seen;  // translated pieces of this text
    };
    thread_local Room room;
    // A piece met before in a long text comes out as it did then: the
    // pieces of a page's tags repeat ("</div>", a row's classes), and what
    // the entries make of a piece depends on nothing else. Not where growth
    // is counted or a limit may end the attempt.
    constexpr std::size_t kLongText = 4096;
    const bool remember = !countGrowth && maxLength == kAll && cap == kAll && text.size() >= kLongText;
    if (remember) room.seen.clear();
    std::vector<Pos>& pending = room.pending;
    std::vector<std::size_t>& insertedAt = room.insertedAt;
    Text& piece = room.piece;
    Text& scratch = room.scratch;
    pending.clear();

    const auto enqueue = [&](Pos entry, Pos after) {
        if (entry > after && entry < count && std::find(pending.begin(), pending.end(), entry) == pending.end()) {
            pending.push_back(entry);
            std::push_heap(pending.begin(), pending.end(), std::greater<>());
        }
    };
    // After an entry's insertions, the places where a new match can start.
    const auto collectAround = [&](Pos entry) {
        const auto collect = [&](std::size_t from, std::size_t to) {
            index_->scan(piece, from, to, [&](Pos found) { enqueue(found, entry); });
        };
        const SearchAfter& after = searchAfter_[static_cast<std::size_t>(entry)];
        for (const std::size_t at : insertedAt) {
            if (after.before > 1) collect(at >= after.before ? at - after.before + 1 : 0, at);
            for (const std::size_t o : after.inside) collect(at + o, at + o + 1);
        }
    };
    // The pending entries, and those their insertions bring in, applied to
    // the piece in order. False when the attempt ends here.
    const auto translatePiece = [&](TextView original) {
        piece.assign(original);
        while (!pending.empty()) {
            std::pop_heap(pending.begin(), pending.end(), std::greater<>());
            const Pos entry = pending.back();
            pending.pop_back();
            const auto& [key, value] = entries_[static_cast<std::size_t>(entry)];
            insertedAt.clear();
            const Pos before = len(piece);
            const Outcome outcome = replaceNoting(piece, scratch, key, value, maxLength, insertedAt);
            if (outcome == Outcome::TooLong) result.abortedAt = entry;
            result.overCap = len(result.text) + len(piece) > cap;
            if (outcome == Outcome::TooLong || result.overCap) return false;
            if (outcome == Outcome::Unchanged) continue;
            if (countGrowth) result.growth[static_cast<std::size_t>(entry)] += len(piece) - before;
            collectAround(entry);
        }
        result.text += piece;
        return true;
    };

    // One walk over the characters looks up the keys starting at each; no
    // key spans a cut, so what is found there belongs to the piece the walk
    // is in. Pieces where nothing was found are copied in one go with the
    // cuts and clean pieces around them.
    std::size_t copied = 0, start = 0;
    const auto endPiece = [&](std::size_t end) {
        if (pending.empty()) return true;
        result.text.append(text, copied, start - copied);
        copied = end;
        const TextView original = text.substr(start, end - start);
        if (const auto known = remember ? room.seen.find(original) : room.seen.end(); known != room.seen.end()) {
            result.text += known->second;
            pending.clear();
            return true;
        }
        if (!translatePiece(original)) return false;
        if (remember) room.seen.emplace(original, piece);
        return true;
    };
    const auto found = [&](Pos entry) { enqueue(entry, -1); };
    const auto cut = [&](std::size_t at) {
        if (!endPiece(at)) return false;
        start = at + 1;
        return true;
    };
    if (!walkKeys(text, found, cut) || !endPiece(text.size())) return result;
    result.text.append(text, copied);
    return result;
}

std::vector<char> SequentialReplacer::keysIn(TextView text) const {
    std::vector<char> in(entries_.size(), 0);
    if (!index_) {
        for (std::size_t k = 0; k < entries_.size(); ++k)
            in[k] = !entries_[k].first.empty() && find(text, entries_[k].first) != kNotFound;
        return in;
    }
    walkKeys(text, [&](Pos entry) { in[static_cast<std::size_t>(entry)] = 1; }, [](std::size_t) { return true; });
    return in;
}

// A key occurs only where a walk over the characters steps on its first
// character: one search for all of them tells, worth it on long texts, a
// document that holds no entity, say. Short texts, a tag that needs no
// repair, are told by their bytes.
bool SequentialReplacer::holdsNoKey(TextView text) const {
    constexpr std::size_t kLongText = 4096, kShortText = 256;
    if (text.size() <= kShortText) return !index_->mayHoldKey(text);
    if (firstCharacters_.empty() || text.size() < kLongText) return false;
    const std::vector<TextView> firsts(firstCharacters_.begin(), firstCharacters_.end());
    return !holdsAny(text, firsts);
}

Text SequentialReplacer::apply(TextView text) const {
    std::optional<Text> replaced = applyIfAny(text);
    return replaced ? std::move(*replaced) : Text(text);
}

std::optional<Text> SequentialReplacer::applyIfAny(TextView text) const {
    if (!anyKey_) return std::nullopt;  // replacing the empty text changes nothing
    if (!index_) return oneByOne(text, kAll);
    if (holdsNoKey(text)) return std::nullopt;
    return piecewise(text, static_cast<Pos>(entries_.size()), kAll, kAll, false).text;
}

Text SequentialReplacer::applyWithin(TextView text, Pos maxLength) const {
    if (!anyKey_) return Text(text);
    if (!index_) return oneByOne(text, maxLength);
    if (holdsNoKey(text)) return Text(text);
    // Pieces at their own stages may add up to more than the text ever holds
    // at one stage; past this the entries go one by one.
    const Pos cap = 4 * std::max(len(text), maxLength) + (1 << 16);
    Pos count = static_cast<Pos>(entries_.size());
    for (;;) {
        Attempt attempt = piecewise(text, count, maxLength, cap, true);
        if (attempt.overCap) return oneByOne(text, maxLength);
        if (attempt.abortedAt != kNotFound) {
            count = attempt.abortedAt;  // one by one, the entries would stop there or before
            continue;
        }
        // The first entry that would take the whole text past maxLength.
        Pos length = len(text), stop = kNotFound;
        for (Pos i = 0; i < count && stop == kNotFound; ++i) {
            const auto& [key, value] = entries_[static_cast<std::size_t>(i)];
            const Pos added = attempt.growth[static_cast<std::size_t>(i)];
            if (len(value) > len(key) && length + added > maxLength) stop = i;
            length += added;
        }
        if (stop == kNotFound) return std::move(attempt.text);
        count = stop;
    }
}

}  // namespace lorvex
