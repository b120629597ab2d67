#include "app/preview_target.h"

#include "langdata/dictionaries.h"
#include "support/scratch_files.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace lorvex {
namespace {

using testing::g;

DictionaryEntry entry(std::string_view chinese, std::string_view english) {
    return {g("△") + g(chinese) + g("△"), wrapLetterRuns(g(english))};
}

// A few entries of each dictionary, in the order the lookup sees them.
LanguageData dictionaries() {
    LanguageData data;
    data.htmlToChinese = {entry("段落", "p"), entry("", "br"), entry("表格", "table")};
    data.cssToChinese = {entry("颜色", "color"), entry("段落", "css-p")};
    data.jsToChinese = {entry("获取元素", "getElementById"), entry("颜色", "js-color"), entry("d", "decoy")};
    return data;
}

const QString kAddress = QStringLiteral("https://search.test/s?wd=");

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(PreviewTarget, SearchQueries) {
    const LanguageData data = dictionaries();
    const std::string longLine = "x" + repeated("中", 250) + "(";
    const struct { std::string prefix; std::string query; } cases[] = {
        // A Chinese name at the end asks for its English name.
        {"var a = 获取元素", "javascript getElementById"},
        {"<段落", "html p"},
        {"背景颜色", "css color"},  // css comes before javascript
        {"段落", "html p"},         // html comes before css
        // No entry: the run of letters and digits that ends the line ...
        {"document.getElement", "getElement"},
        {"h1", "h1"},
        {"x = 获取元素2", "2"},
        // ... or, when none ends it, the whole line.
        {"document.getElement(", "document.getElement("},
        {"你好", "你好"},
        // An entry with an empty Chinese name matches nothing.
        {"没有", "没有"},
        // 卍 is 85 64: its trailing byte is "d", where no name may begin.
        {"卍", "卍"},
        {"卍 d", "javascript decoy"},
        // One "★" before the run leaves only one mark around it: the line
        // stays whole.
        {"★ab", "★ab"},
        {"x★ab", "ab"},
        // The last 200 characters of a long line; "中" is two bytes, and
        // the cut falls between characters.
        {longLine, repeated("中", 199) + "("},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(searchQuery(g(c.prefix), data), g(c.query)) << c.prefix;
    }
}

TEST(PreviewTarget, SearchAddressesAreEncoded) {
    const struct { std::string query; QString url; } cases[] = {
        {"javascript getElementById", "https://search.test/s?wd=javascript%20getElementById"},
        {"a#b%c&d", "https://search.test/s?wd=a%23b%25c%26d"},
        {"你好(", "https://search.test/s?wd=%E4%BD%A0%E5%A5%BD%28"},
    };
    for (const auto& c : cases) {
        const QUrl url = searchUrl(kAddress, g(c.query));
        EXPECT_TRUE(url.isValid()) << c.query;
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.url) << c.query;
    }
    // An address that puts the query in the fragment keeps it whole there.
    const QUrl fragment = searchUrl(QStringLiteral("https://search.test/#wd="), g("a#b"));
    EXPECT_EQ(fragment.fragment(QUrl::FullyDecoded), "wd=a#b");
}

TEST(PreviewTarget, ChoosesTheTarget) {
    const LanguageData data = dictionaries();
    const std::filesystem::path page = "/data/lorvex-preview.html";
    const std::filesystem::path effect = "/home/u/页 #1%.html";
    const Text prefix = g("获取元素");
    const Text other = g("h1");
    const struct {
        const char* name;
        PreviewMode mode;
        std::filesystem::path effectFile;
        Text prefix;
        Text lastSearched;
        QUrl url;
        Text lastSearchedAfter;
    } cases[] = {
        {"page without effect file", PreviewMode::Page, "", prefix, other, QUrl::fromLocalFile("/data/lorvex-preview.html"), other},
        {"page with effect file", PreviewMode::Page, effect, prefix, "", QUrl::fromLocalFile("/home/u/页 #1%.html"), ""},
        {"new prefix", PreviewMode::Search, effect, prefix, other,
         QUrl("https://search.test/s?wd=javascript%20getElementById"), prefix},
        {"prefix searched already", PreviewMode::Search, "", prefix, prefix, QUrl(), prefix},
        {"empty prefix", PreviewMode::Search, "", "", other, QUrl(), other},
    };
    for (const auto& c : cases) {
        const PreviewInputs in{c.mode, c.effectFile, page, c.prefix, c.lastSearched, kAddress};
        const PreviewTarget target = choosePreviewTarget(in, data);
        EXPECT_EQ(target.url, c.url) << c.name << ": " << target.url.toString().toStdString();
        EXPECT_EQ(target.lastSearchedPrefix, c.lastSearchedAfter) << c.name;
    }
    // The local address names the file itself, "#" and "%" included.
    const PreviewInputs linked{PreviewMode::Page, effect, page, "", "", kAddress};
    EXPECT_EQ(choosePreviewTarget(linked, data).url.toLocalFile().toStdString(), effect.string());
}

// A stamp whose content hash only `known` can have: the content was not read.
FileStamp vouchedFor(const FileStamp& first) {
    FileStamp known = first;
    known.contentHash ^= 1;
    return known;
}

TEST(FileStamp, AFileWrittenLongEnoughAgoIsNotReadAgainUntilItIsWritten) {
    using namespace std::chrono_literals;
    testing::ScratchDir dir;
    const std::filesystem::path page = dir.path() / "page.html";
    testing::writeFile(page, "<p>one</p>");
    const FileStamp fresh = fileStamp(page);
    // Written just now: a second write in the same tick of the file clock
    // would keep every time, so the content is read each time.
    EXPECT_EQ(fileStamp(page, vouchedFor(fresh)).contentHash, fresh.contentHash);

    std::this_thread::sleep_for(1100ms);
    const FileStamp settled = fileStamp(page);
    ASSERT_EQ(settled, fresh);
    const FileStamp known = vouchedFor(settled);
    EXPECT_EQ(fileStamp(page, known).contentHash, known.contentHash);

    testing::writeFile(page, "<p>two</p>");  // the same size
    EXPECT_EQ(fileStamp(page, known).contentHash, std::hash<std::string>{}("<p>two</p>"));
    std::filesystem::remove(page);
    EXPECT_FALSE(fileStamp(page, known).exists);
}

}  // namespace
}  // namespace lorvex
