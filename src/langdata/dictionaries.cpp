#include "langdata/dictionaries.h"

#include "text/gbk_literals.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace lorvex {

namespace {

// Each run character (an ASCII letter, or letter or digit) that starts a
// character gets a mark on either side, and then every two marks in a row go,
// left to right, so a run is wrapped as a whole (a mark already in the text
// may pair off with one of them). Both steps are done in one pass: a mark
// waits to see whether the next character is a mark too. A letter that is the
// trailing byte of a double-byte character is no letter here. Stretches
// without run characters or marks are copied whole.
template <typename InRun>
Text wrapRuns(TextView text, InRun isLetter) {
    const TextView mark = gbk::kLetterMark;
    static_assert(gbk::kLetterMark.size() == 2);
    const std::size_t n = text.size();
    const auto isMarkAt = [&](std::size_t i) { return text[i] == mark[0] && i + 1 < n && text[i + 1] == mark[1]; };
    // Written through a pointer: what is left of the text, with a mark on
    // either side, always fits before the next check.
    Text wrapped(n + n / 2 + 8, '\0');
    std::size_t out = 0;
    const auto makeRoom = [&](std::size_t at) {
        const std::size_t needed = out + (n - at) + 2 * mark.size();
        if (needed > wrapped.size()) wrapped.resize(std::max(needed, 2 * wrapped.size()));
    };
    const auto putMark = [&] {
        wrapped[out] = mark[0];
        wrapped[out + 1] = mark[1];
        out += 2;
    };
    bool markWaiting = false;
    for (std::size_t i = 0; i < n;) {
        makeRoom(i);
        char* to = wrapped.data();
        if (isLetter(static_cast<unsigned char>(text[i]))) {
            // A mark, the letters, a mark: the first mark pairs off with a
            // waiting one, the last one waits.
            if (!markWaiting) putMark();
            do to[out++] = text[i++];
            while (i < n && isLetter(static_cast<unsigned char>(text[i])));
            markWaiting = true;
        } else if (isMarkAt(i)) {
            markWaiting = !markWaiting;  // two marks in a row go
            i += mark.size();
        } else {
            if (markWaiting) putMark();
            markWaiting = false;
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

bool isAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

}  // namespace

Text wrapLetterRuns(TextView text) { return wrapRuns(text, isAsciiLetter); }

Text wrapAlnumRuns(TextView text) {
    return wrapRuns(text, [](unsigned char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9'); });
}

// Written through a pointer: each mark read gives at most one mark
// written, so the output is never longer than the input.
Text joinNames(TextView wrapped, std::string_view nameCharacters) {
    const TextView mark = gbk::kLetterMark;
    std::array<bool, 256> isName{};
    for (const char c : nameCharacters) isName[static_cast<unsigned char>(c)] = true;
    Text out(wrapped.size(), '\0');
    char* to = out.data();
    const auto putMark = [&](char* at) {
        at[0] = mark[0];
        at[1] = mark[1];
    };
    bool inRun = false;          // the marks alternate: one opens a run, the next closes it
    bool closeWaits = false;     // a closing mark not yet written: name characters may follow
    const auto writeWaitingClose = [&] {
        if (!closeWaits) return;
        putMark(to);
        to += mark.size();
        closeWaits = false;
    };
    std::size_t nameTail = 0;    // name characters at the end of out, outside runs
    const std::size_t n = wrapped.size();
    for (std::size_t i = 0; i < n;) {
        const auto byte = static_cast<unsigned char>(wrapped[i]);
        if (isLeadByte(byte) && i + 1 < n) {
            if (wrapped[i] == mark[0] && wrapped[i + 1] == mark[1]) {
                if (inRun) {
                    closeWaits = true;
                } else if (closeWaits) {
                    closeWaits = false;  // two runs join
                } else {
                    // The run takes the names before it.
                    std::memmove(to - nameTail + mark.size(), to - nameTail, nameTail);
                    putMark(to - nameTail);
                    to += mark.size();
                }
                inRun = !inRun;
            } else {
                writeWaitingClose();
                to[0] = wrapped[i];
                to[1] = wrapped[i + 1];
                to += 2;
            }
            nameTail = 0;
            i += 2;
            continue;
        }
        const bool name = isName[byte];
        if (!name) writeWaitingClose();
        *to++ = wrapped[i++];
        nameTail = name && !closeWaits ? nameTail + 1 : 0;
    }
    writeWaitingClose();
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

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
