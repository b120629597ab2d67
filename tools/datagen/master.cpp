/*
 * Parses one UTF-8 master file into a Master. The whole file is read, converted to GBK and split
 * into lines, and each trimmed line is sent by its prefix to kind, join, category, manual-end,
 * synonym or plain entry handling. The inManual flag is set by a "== " category line and cleared
 * by "-- ", and it decides whether later entries join the last category's items. Kind lines must
 * come before the entries that use their tag. Every fault throws MasterError through LineReader,
 * which prefixes the file name and current line number.
 */
#include "datagen/master.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace lorvex::datagen {
namespace {

// Fields are separated by " | " (a bar with a space on each side), so that
// English texts such as "||" keep their bars.
constexpr TextView kFieldSeparator = " | ";

// A line of only spaces and tabs yields an empty Text, so readLine skips it as blank.
Text trimSpaces(TextView t) {
    const auto first = t.find_first_not_of(" \t");
    if (first == TextView::npos) return Text();
    const auto last = t.find_last_not_of(" \t");
    return Text(t.substr(first, last - first + 1));
}

TextList fieldsOf(TextView line) {
    // A line that ends with an empty last field ("... | ") has lost its final
    // space to trimming; drop that empty field.
    if (line.ends_with(" |")) line.remove_suffix(2);
    TextList fields;
    // Only " | " splits fields, so "a|b" stays one field and each piece is trimmed on its own.
    for (const Text& piece : split(line, kFieldSeparator)) fields.push_back(trimSpaces(piece));
    return fields;
}

struct LineReader {
    std::string fileName;
    int lineNumber = 0;

    // fail never returns, which lets spacingNamed end without a return after it.
    [[noreturn]] void fail(const std::string& what) const {
        throw MasterError(fileName + ":" + std::to_string(lineNumber) + ": " + what);
    }
};

Spacing spacingNamed(TextView name, const LineReader& at) {
    if (name == "none") return Spacing::None;
    if (name == "after") return Spacing::After;
    if (name == "around") return Spacing::Around;
    if (name == "multi") return Spacing::Multi;
    at.fail("unknown spacing '" + Text(name) + "'");
}

// !kind TAG | spacing | table | highlight | label | snippet
void readKind(Master& master, TextView rest, const LineReader& at) {
    const TextList f = fieldsOf(rest);
    if (f.size() != 6) at.fail("a kind line has six fields");
    Kind kind;
    kind.spacing = spacingNamed(f[1], at);
    // An empty table field defaults to 'B', and only the first character of a longer field is
    // kept.
    kind.table = f[2].empty() ? 'B' : f[2][0];
    kind.highlight = toInteger(f[3]);
    kind.label = f[4];
    // A literal backslash-n in the master becomes the GBK line break.
    kind.snippet = replace(f[5], "\\n", gbk::kLineBreak);
    master.kinds[f[0]] = kind;
}

Text applySnippet(TextView pattern, TextView chinese) { return replace(pattern, "{}", chinese); }

// TAG | english | chinese | explanation [| snippet]
void readEntry(Master& master, TextView line, bool inManual, bool synonym, const LineReader& at) {
    const TextList f = fieldsOf(line);
    if (f.size() < 3 || f.size() > 5) at.fail("an entry has three to five fields");
    const auto kind = master.kinds.find(f[0]);
    if (kind == master.kinds.end()) at.fail("unknown kind '" + f[0] + "'");
    if (f[1].empty() || f[2].empty()) at.fail("empty English or Chinese field");
    // A synonym is never a manual item, even inside a category.
    Entry e{f[0], f[1], f[2], f.size() > 3 ? f[3] : Text(), Text(), inManual && !synonym, synonym};
    // An explicit fifth field replaces the kind's pattern; otherwise the Chinese word fills "{}",
    // so pattern "{}()" with word W gives "W()".
    e.snippet = f.size() > 4 ? replace(f[4], "\\n", gbk::kLineBreak) : applySnippet(kind->second.snippet, e.chinese);
    if (e.inManual && master.categories.empty()) at.fail("a manual entry before the first category");
    // The index is taken before push_back, so it equals the new entry's position in entries.
    if (e.inManual) master.categories.back().items.push_back(master.entries.size());
    master.entries.push_back(std::move(e));
}

void readLine(Master& master, TextView line, bool& inManual, const LineReader& at) {
    if (line.empty() || line.front() == '#') return;
    if (line.starts_with("!kind ")) return readKind(master, line.substr(6), at);
    if (line.starts_with("!join ")) {
        master.joinMark = trimSpaces(line.substr(6));
        return;
    }
    if (line.starts_with("== ")) {
        const TextList f = fieldsOf(line.substr(3));
        master.categories.push_back({f[0], f.size() > 1 ? f[1] : Text(), {}});
        inManual = true;
        return;
    }
    if (line.starts_with("-- ")) {
        inManual = false;
        return;
    }
    if (line.starts_with("~ ")) return readEntry(master, line.substr(2), inManual, true, at);
    readEntry(master, line, inManual, false, at);
}

}  // namespace

Master readMaster(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MasterError(file.string() + ": cannot be read");
    // Reading in binary keeps CR bytes, which the loop strips per line.
    const std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Master master;
    LineReader at{file.string()};
    bool inManual = false;
    // The line counter advances for every LF-separated piece, including blank and comment lines,
    // so error messages match the file's own line numbers.
    for (Text line : split(utf8ToGbk(utf8), "\n")) {
        ++at.lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        readLine(master, trimSpaces(line), inManual, at);
    }
    return master;
}

Text spacedEnglish(Spacing spacing, TextView english, TextView separator) {
    switch (spacing) {
        case Spacing::After: return concat(english, separator);
        // The leading side is always a plain space: a mark there would be
        // taken for the trailing mark of the word before.
        case Spacing::Around: return concat(" ", english, separator);
        default: return Text(english);
    }
}

Text spacedEnglish(const Master& master, const Entry& entry) {
    // With no join mark, the separator falls back to a single space.
    return spacedEnglish(master.kindOf(entry).spacing, entry.english, master.joinMark.empty() ? " " : master.joinMark);
}

// Any GBK lead byte counts as a Chinese word, so a field of pure ASCII returns false.
bool hasChineseWord(const Entry& entry) {
    return std::any_of(entry.chinese.begin(), entry.chinese.end(),
                       [](char c) { return isLeadByte(static_cast<unsigned char>(c)); });
}

}  // namespace lorvex::datagen
