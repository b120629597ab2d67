#include "langdata/dictionaries.h"

#include "text/byte_blocks.h"
#include "text/gbk_literals.h"
#include "text/read_ahead.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lorvex {

namespace {

bool isAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// The bytes that runs are made of, one at a time and 64 at a time.
struct AsciiLetters {
    bool operator()(unsigned char c) const { return isAsciiLetter(c); }
    std::uint64_t in(const char* block) const { return asciiInRange(block, 'a', 'z') | asciiInRange(block, 'A', 'Z'); }
};

struct AsciiLettersAndDigits {
    bool operator()(unsigned char c) const { return isAsciiLetter(c) || (c >= '0' && c <= '9'); }
    std::uint64_t in(const char* block) const { return AsciiLetters().in(block) | asciiInRange(block, '0', '9'); }
};

// Each run character (an ASCII letter, or letter or digit) that starts a
// character gets a mark on either side, and then every two marks in a row go,
// left to right, so a run is wrapped as a whole (a mark already in the text
// may pair off with one of them). Both steps are done in one pass: a mark
// waits to see whether the next character is a mark too. A letter that is the
// trailing byte of a double-byte character is no letter here. Stretches
// without run characters or marks are copied whole; so are the runs among
// the ASCII bytes that start a block of 64, where no mark can stand.
template <typename RunBytes>
Text wrapRuns(TextView text, RunBytes isLetter) {
    const TextView mark = gbk::kLetterMark;
    static_assert(gbk::kLetterMark.size() == 2);
    const std::size_t n = text.size();
    const auto isMarkAt = [&](std::size_t i) { return text[i] == mark[0] && i + 1 < n && text[i + 1] == mark[1]; };
    // Written through a pointer: what is left of the text, with a mark on
    // either side, always fits before the next check, and so does a block
    // with a mark before each of its runs and the bytes a copy in blocks
    // writes past its end. A block reads 64 bytes and up to 15 past them.
    // English code wraps to about one and a half times its size (a word
    // of five letters every six bytes), pages a little more: room for
    // twice the text spares most texts a move to a larger buffer.
    constexpr std::size_t kSlack = 256, kBlockReach = 64 + 16;
    Text wrapped(2 * n + kSlack, '\0');
    std::size_t out = 0;
    const auto makeRoom = [&](std::size_t at) {
        const std::size_t needed = out + (n - at) + kSlack;
        if (needed > wrapped.size()) wrapped.resize(std::max(needed, 2 * wrapped.size()));
    };
    const auto putMark = [&] {
        wrapped[out] = mark[0];
        wrapped[out + 1] = mark[1];
        out += 2;
    };
    bool markWaiting = false;
    // Before a letter, a waiting mark pairs off with the one it would get;
    // after it, a mark waits. Before anything else the waiting mark is put.
    const auto startStretch = [&](bool letters) {
        if (letters != markWaiting) putMark();
        markWaiting = letters;
    };
    // The ASCII bytes at the start of the 64 from block on, where no mark
    // stands: each run of letters or of other bytes is copied whole. How
    // many bytes were taken.
    const auto asciiRuns = [&](const char* block) {
        const std::uint64_t high = highBytes(block);
        const std::size_t ascii = high == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(high));
        const std::uint64_t inside = ascii == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << ascii) - 1;
        const std::uint64_t letters = isLetter.in(block) & inside;
        for (std::size_t at = 0; at < ascii;) {
            const std::uint64_t rest = letters >> at, stretch = rest & 1 ? ~rest : rest | ~(inside >> at);
            const std::size_t length = stretch == 0 ? 64 - at : static_cast<std::size_t>(__builtin_ctzll(stretch));
            startStretch((rest & 1) != 0);
            copyInBlocks(wrapped.data() + out, block + at, length);
            out += length;
            at += length;
        }
        return ascii;
    };
    for (std::size_t i = 0; i < n;) {
        readAhead(text, i);
        makeRoom(i);
        char* to = wrapped.data();
        if (i + kBlockReach <= n) {
            if (const std::size_t ascii = asciiRuns(text.data() + i); ascii > 0) {
                i += ascii;
                continue;
            }
        }
        if (isLetter(static_cast<unsigned char>(text[i]))) {
            startStretch(true);
            do to[out++] = text[i++];
            while (i < n && isLetter(static_cast<unsigned char>(text[i])));
        } else if (isMarkAt(i)) {
            markWaiting = !markWaiting;  // two marks in a row go
            i += mark.size();
        } else {
            startStretch(false);
            do {
                to[out++] = text[i];
                if (isLeadByte(static_cast<unsigned char>(text[i++])) && i < n) to[out++] = text[i++];
            } while (i < n && !isLetter(static_cast<unsigned char>(text[i])) && !isMarkAt(i));
        }
    }
    makeRoom(n);
    if (markWaiting) putMark();
    wrapped.resize(out);
    return wrapped;
}

}  // namespace

Text wrapLetterRuns(TextView text) { return wrapRuns(text, AsciiLetters()); }

Text wrapAlnumRuns(TextView text) { return wrapRuns(text, AsciiLettersAndDigits()); }

namespace {

// Which bytes are name characters: one look-up a byte and, where the
// characters make few ranges of consecutive bytes ("0123456789" is one),
// one test of a block of 64.
class NameBytes {
public:
    explicit NameBytes(std::string_view nameCharacters) {
        for (std::size_t k = 0; k < nameCharacters.size(); ++k) {
            const char c = nameCharacters[k];
            isName_[static_cast<unsigned char>(c)] = true;
            blocks_ = blocks_ && !isLeadByte(static_cast<unsigned char>(c));
            if (ranges_ > 0 && c == high_[ranges_ - 1] + 1) {
                high_[ranges_ - 1] = c;
            } else if (ranges_ < low_.size()) {
                low_[ranges_] = high_[ranges_] = c;
                ++ranges_;
            } else {
                blocks_ = false;
            }
        }
    }
    bool operator()(unsigned char byte) const { return isName_[byte]; }
    bool testsBlocks() const { return blocks_; }
    // The bits of the name characters among the 64 bytes from block on.
    std::uint64_t in(const char* block) const {
        std::uint64_t names = 0;
        for (std::size_t r = 0; r < ranges_; ++r) names |= asciiInRange(block, low_[r], high_[r]);
        return names;
    }

private:
    std::array<bool, 256> isName_{};
    std::array<char, 4> low_{}, high_{};
    std::size_t ranges_ = 0;
    bool blocks_ = true;
};

// The marks alternate: one opens a run, the next closes it. A run takes the
// name characters before it, a closing mark waits until the name characters
// after it are passed, and runs that only name characters separate join.
// Written through a pointer: each mark read gives at most one mark written,
// so the output is never longer than the input (nor, at any moment, ahead
// of it).
class NameJoiner {
public:
    NameJoiner(TextView wrapped, std::string_view nameCharacters)
        : wrapped_(wrapped), isName_(nameCharacters), out_(wrapped.size(), '\0'), to_(out_.data()) {}

    Text run() {
        const std::size_t n = wrapped_.size();
        for (std::size_t i = 0; i < n;) {
            readAhead(wrapped_, i);
            i = i + kBlockReach <= n && isName_.testsBlocks() ? block(i) : character(i);
        }
        writeWaitingClose();
        out_.resize(static_cast<std::size_t>(to_ - out_.data()));
        return std::move(out_);
    }

private:
    static constexpr TextView kMark = gbk::kLetterMark;
    // A block reads 64 bytes, the byte after them, and copies sixteen bytes
    // at a time from within them.
    static constexpr std::size_t kBlockReach = 64 + 16;

    // The 64 bytes from i (a boundary); where the walk goes on. The marks
    // that touch a name character or another mark, and those at the very
    // end, go one character at a time, and so do the characters while a
    // closing mark waits; between them the bytes are copied as they are.
    std::size_t block(std::size_t i) {
        const char* bytes = wrapped_.data() + i;
        const std::uint64_t high = highBytes(bytes), starts = characterStarts(high);
        const std::uint64_t marks = starts & bytesEqual(bytes, kMark[0]) & bytesEqual(bytes + 1, kMark[1]);
        const std::uint64_t names = starts & isName_.in(bytes);
        const std::uint64_t loud = (marks & (names << 1 | names >> 2 | marks >> 2 | std::uint64_t{3} << 62)) |
                                   (starts & high & std::uint64_t{1} << 63);
        std::size_t at = 0;
        while (at < 64) {
            const std::uint64_t from = ~std::uint64_t{0} << at;
            const bool quiet = !closeWaits_ && (nameTail_ == 0 || (marks >> at & 1) == 0);
            const std::size_t end = (loud & from) == 0 ? 64 : static_cast<std::size_t>(__builtin_ctzll(loud & from));
            if (quiet && end > at) {
                copyQuietly(bytes, at, end, marks, names);
                at = end;
            } else {
                at = character(i + at) - i;
            }
        }
        return i + at;
    }

    // The bytes from `from` to `to` of a block, where no mark moves: the
    // name characters at their end are the tail (or add to it when they
    // hold nothing else).
    void copyQuietly(const char* bytes, std::size_t from, std::size_t to, std::uint64_t marks, std::uint64_t names) {
        const std::uint64_t inside = (to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) & ~std::uint64_t{0} << from;
        copyInBlocks(to_, bytes + from, to - from);
        to_ += to - from;
        inRun_ ^= (__builtin_popcountll(marks & inside) & 1) != 0;
        const std::uint64_t others = inside & ~names;
        nameTail_ = others == 0 ? nameTail_ + (to - from) : to - 1 - static_cast<std::size_t>(63 - __builtin_clzll(others));
    }

    void putMark(char* at) const {
        at[0] = kMark[0];
        at[1] = kMark[1];
    }

    void writeWaitingClose() {
        if (!closeWaits_) return;
        putMark(to_);
        to_ += kMark.size();
        closeWaits_ = false;
    }

    // The character at i; where the next one starts.
    std::size_t character(std::size_t i) {
        const auto byte = static_cast<unsigned char>(wrapped_[i]);
        if (isLeadByte(byte) && i + 1 < wrapped_.size()) {
            if (wrapped_[i] == kMark[0] && wrapped_[i + 1] == kMark[1]) {
                if (inRun_) {
                    closeWaits_ = true;
                } else if (closeWaits_) {
                    closeWaits_ = false;  // two runs join
                } else {
                    // The run takes the names before it.
                    std::memmove(to_ - nameTail_ + kMark.size(), to_ - nameTail_, nameTail_);
                    putMark(to_ - nameTail_);
                    to_ += kMark.size();
                }
                inRun_ = !inRun_;
            } else {
                writeWaitingClose();
                to_[0] = wrapped_[i];
                to_[1] = wrapped_[i + 1];
                to_ += 2;
            }
            nameTail_ = 0;
            return i + 2;
        }
        const bool name = isName_(byte);
        if (!name) writeWaitingClose();
        *to_++ = wrapped_[i];
        nameTail_ = name && !closeWaits_ ? nameTail_ + 1 : 0;
        return i + 1;
    }

    TextView wrapped_;
    NameBytes isName_;
    Text out_;
    char* to_;
    bool inRun_ = false;
    bool closeWaits_ = false;     // a closing mark not yet written: name characters may follow
    std::size_t nameTail_ = 0;    // name characters at the end of the output
};

}  // namespace

Text joinNames(TextView wrapped, std::string_view nameCharacters) { return NameJoiner(wrapped, nameCharacters).run(); }

namespace {

// The first two fields of every line, longest first field first (ties in file
// order), without lines whose first field is empty.
std::vector<FieldPair> readPairsLongestKeyFirst(const DataDir& dir, TextView relativeName, DataFileFaults* faults) {
    return orderByKeyLength(readFieldPairs(dir, relativeName, faults),
                            [](const FieldPair& p) -> const Text& { return p.first; }, KeyOrder::Descending);
}

}  // namespace

std::vector<DictionaryEntry> loadDictionary(const LanguageData& data, const DataDir& dir, TextView relativeName,
                                            DataFileFaults* faults) {
    const auto pairs = readPairsLongestKeyFirst(dir, relativeName, faults);
    const Text& mark = data.markerSymbols[3];  // "△"
    std::vector<DictionaryEntry> entries;
    entries.reserve(pairs.size());
    for (const FieldPair& p : pairs) entries.push_back({concat(mark, p.second, mark), wrapLetterRuns(p.first)});
    return entries;
}

void loadEntityTable(LanguageData& data, const DataDir& dir) {
    data.entityNames.clear();
    data.entityValues.clear();
    for (FieldPair& p : readFieldPairs(dir, gbk::kEntityFile, &data.readFaults)) {
        data.entityNames.push_back(std::move(p.first));
        data.entityValues.push_back(std::move(p.second));
    }
}

namespace {

void loadTermTable(const DataDir& dir, TextView relativeName, TextList& keys, TextList& values,
                   DataFileFaults* faults) {
    keys.clear();
    values.clear();
    for (const FieldPair& p : readPairsLongestKeyFirst(dir, relativeName, faults)) {
        keys.push_back(p.first);
        values.push_back(p.second);
    }
}

}  // namespace

void loadTermTables(LanguageData& data, const DataDir& dir) {
    loadTermTable(dir, gbk::kCssTermFile, data.cssTermKeys, data.cssTermValues, &data.readFaults);
    loadTermTable(dir, gbk::kHtmlTermFile, data.htmlTermKeys, data.htmlTermValues, &data.readFaults);
}

void loadEnglishToChineseDictionaries(LanguageData& data, const DataDir& dir) {
    data.htmlToChinese = loadDictionary(data, dir, gbk::kHtmlDictionaryFile, &data.readFaults);
    data.cssToChinese = loadDictionary(data, dir, gbk::kCssDictionaryFile, &data.readFaults);
    data.jsToChinese = loadDictionary(data, dir, gbk::kJsDictionaryFile, &data.readFaults);
}

}  // namespace lorvex
