/*
 * Works out what the preview window loads: a local file address in page mode, or a search address
 * built from the text before the caret. Character starts come from GBK lead bytes, so a two-byte
 * character is never split by a match or a cut. fileStamp pairs a write stamp with a content hash
 * so that changes can be detected.
 */
#include "app/preview_target.h"

#include "langdata/dictionaries.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <QFile>

namespace lorvex {

namespace {

// The 0-based offsets where the characters of t begin, and its length last.
std::vector<std::size_t> characterStarts(TextView t) {
    std::vector<std::size_t> starts;
    std::size_t i = 0;
    // A lead byte advances the offset by two and any other byte by one. For "a" followed by one
    // two-byte character (three bytes), the starts are 0, 1 and the end entry 3.
    for (; i < t.size(); i += isLeadByte(static_cast<unsigned char>(t[i])) ? 2 : 1) starts.push_back(i);
    starts.push_back(t.size());
    return starts;
}

bool startsCharacter(const std::vector<std::size_t>& starts, std::size_t offset) {
    return std::binary_search(starts.begin(), starts.end(), offset);
}

// "html getElementById" for the first entry whose Chinese name ends the
// prefix on a character boundary, or "" when none does. An entry without a
// Chinese name would end every prefix: it is passed over.
Text dictionaryQuery(TextView prefix, const LanguageData& data) {
    const struct { const std::vector<DictionaryEntry>& entries; TextView language; } dictionaries[] = {
        {data.htmlToChinese, "html "}, {data.cssToChinese, "css "}, {data.jsToChinese, "javascript "}};
    const std::vector<std::size_t> starts = characterStarts(prefix);
    for (const auto& dictionary : dictionaries) {
        for (const DictionaryEntry& entry : dictionary.entries) {
            const Text name = replace(entry.value, gbk::kWordMark);
            // The name must begin at an offset listed in starts, so a match cannot begin on the
            // second byte of a two-byte character.
            if (name.empty() || !prefix.ends_with(name) || !startsCharacter(starts, prefix.size() - name.size())) {
                continue;
            }
            return concat(dictionary.language, replace(entry.key, gbk::kLetterMark));
        }
    }
    return {};
}

// The run of letters and digits that ends the prefix, or the prefix itself.
Text lastAlnumRunOr(TextView prefix) {
    const Text marked = wrapAlnumRuns(prefix);
    const Pos lastMark = findBack(marked, gbk::kLetterMark);
    // The last mark must close marked exactly at its end, meaning the prefix ends in a wrapped
    // run. Otherwise the whole prefix is the query.
    if (lastMark == kNotFound || lastMark + len(gbk::kLetterMark) - 1 != len(marked)) return Text(prefix);
    const Pos openingMark = findBack(marked, gbk::kLetterMark, lastMark);
    if (openingMark == kNotFound) return Text(prefix);
    const Pos runStart = openingMark + len(gbk::kLetterMark);
    return mid(marked, runStart, lastMark - runStart);
}

Text lastCharacters(TextView t, Pos count) {
    const std::vector<std::size_t> starts = characterStarts(t);
    // starts holds one entry per character plus the end, hence the minus one. With count 200 and
    // 250 characters, the text is kept from the start of character 50.
    const auto characters = static_cast<Pos>(starts.size()) - 1;
    if (characters <= count) return Text(t);
    return Text(t.substr(starts[static_cast<std::size_t>(characters - count)]));
}

QUrl localFileUrl(const std::filesystem::path& path) { return QUrl::fromLocalFile(QFile::decodeName(path.c_str())); }

}  // namespace

QString defaultSearchAddress() { return QStringLiteral("https://www.baidu.com/s?ie=utf-8&wd="); }

Text searchQuery(TextView caretLinePrefix, const LanguageData& dictionaries) {
    Text query = dictionaryQuery(caretLinePrefix, dictionaries);
    if (query.empty()) query = lastAlnumRunOr(caretLinePrefix);
    return lastCharacters(query, kSearchQueryMaxCharacters);
}

QUrl searchUrl(const QString& address, TextView query) {
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromStdString(gbkToUtf8(query)));
    return QUrl(address + QString::fromLatin1(encoded));
}

PreviewTarget choosePreviewTarget(const PreviewInputs& in, const LanguageData& dictionaries) {
    if (in.mode == PreviewMode::Page) {
        // In page mode, the last searched prefix passes through unchanged, so switching back to
        // search does not repeat that search.
        return {localFileUrl(in.effectFile.empty() ? in.previewPage : in.effectFile), Text(in.lastSearchedPrefix)};
    }
    if (in.caretLinePrefix.empty() || in.caretLinePrefix == in.lastSearchedPrefix) {
        return {QUrl(), Text(in.lastSearchedPrefix)};
    }
    return {searchUrl(in.searchAddress, searchQuery(in.caretLinePrefix, dictionaries)), Text(in.caretLinePrefix)};
}

FileStamp fileStamp(const std::filesystem::path& path, const FileStamp& known) {
    const std::optional<WriteStamp> write = writeStampOf(path);
    if (!write) return {};
    // The known stamp is returned without reading the file only when its write stamp is settled
    // and matches the current one.
    if (known.write && known.write->settled() && known.write->sameVersion(*write)) return known;
    FileStamp stamp{true, write->size, write->modifiedNs, 0, write};
    stamp.contentHash = std::hash<std::string>{}(readRegularFile(path).bytes);
    return stamp;
}

}  // namespace lorvex
