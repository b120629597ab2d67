#include "datagen/outputs.h"

#include "langdata/table_file.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>

namespace lorvex::datagen {
namespace {

Text tableLine(std::initializer_list<TextView> fields) {
    Text line;
    for (TextView f : fields) {
        if (!line.empty()) line += gbk::kFieldBar;
        line += f;
    }
    return line + Text(gbk::kLineBreak);
}

// Only single words of template B (JavaScript) or of no template (HTML and
// CSS, '-') have an English-to-Chinese line: idioms, operator words (C) and
// term-only marks (T) are read in the Chinese-to-English direction alone.
// A synonym is read on the way to English only.
bool isDictionaryEntry(const Master& master, const Entry& e) {
    const Kind& kind = master.kindOf(e);
    return !e.synonym && kind.spacing != Spacing::Multi && (kind.table == 'B' || kind.table == '-') && hasChineseWord(e);
}

bool isTermEntry(const Master& master, const Entry& e) {
    return master.kindOf(e).spacing != Spacing::Multi && hasChineseWord(e);
}

// Calls `emit` once per English name (the first entry that names it).
template <typename Emit>
void forEachName(const Master& master, Emit emit) {
    std::set<Text> seen;
    for (const Entry& e : master.entries)
        if (isDictionaryEntry(master, e) && seen.insert(e.english).second) emit(e);
}

void appendInt32(Text& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// One record of a tree file: caption, image, selected image, item data,
// flags (bit 0 bold, bit 1 expanded) and depth.
void appendRecord(Text& tree, TextView caption, std::int32_t image, std::int32_t flags, std::int32_t depth) {
    tree.append(caption);
    tree += '\0';
    appendInt32(tree, image);
    appendInt32(tree, image);
    appendInt32(tree, 0);
    appendInt32(tree, flags);
    appendInt32(tree, depth);
}

Text hintEntry(const TextList& fields) {
    const Text mark = buildMarkerSymbols()[1];  // "■"
    Text entry;
    for (std::size_t i = 0; i < fields.size(); ++i) entry += (i == 0 ? Text() : mark) + fields[i];
    return entry;
}

Text listComma() { return utf8ToGbk("、"); }

// The synonyms of each English name, "、" between them.
std::map<Text, Text> synonymsByName(const Master& master) {
    std::map<Text, Text> synonyms;
    for (const Entry& e : master.entries)
        if (e.synonym) synonyms[e.english] += concat(synonyms[e.english].empty() ? "" : listComma(), e.chinese);
    return synonyms;
}

Text itemHint(const Master& master, const Entry& e, TextView synonyms) {
    const Text& label = master.kindOf(e).label;
    Text hint = concat(label, " ", e.english);
    if (!e.explanation.empty()) hint += concat(gbk::kLineBreak, e.explanation);
    if (!synonyms.empty()) hint += concat(gbk::kLineBreak, utf8ToGbk("也可写作："), synonyms);
    return hintEntry({e.english, label, e.snippet, hint});
}

Text itemCaption(const Master& master, const Entry& e) {
    if (master.kindOf(e).spacing == Spacing::Multi || !hasChineseWord(e)) return e.chinese;
    return concat(e.chinese, " ", e.english);
}

}  // namespace

void checkOneWordPerName(const Master& master, const std::string& language) {
    std::map<Text, Text> chineseOf, englishOf;
    for (const Entry& e : master.entries) {
        if (!isTermEntry(master, e)) continue;
        const auto [byWord, newWord] = englishOf.emplace(e.chinese, e.english);
        if (!newWord && byWord->second != e.english)
            throw MasterError(language + ": '" + e.english + "' and '" + byWord->second + "' share a Chinese word");
        if (e.synonym) continue;
        const auto [byName, newName] = chineseOf.emplace(e.english, e.chinese);
        if (!newName && byName->second != e.chinese)
            throw MasterError(language + ": '" + e.english + "' has two Chinese words");
    }
    for (const Entry& e : master.entries)
        if (e.synonym && !chineseOf.contains(e.english))
            throw MasterError(language + ": the synonym '" + e.chinese + "' names no word '" + e.english + "'");
}

Text dictionaryFile(const Master& master) {
    Text out;
    forEachName(master, [&](const Entry& e) { out += tableLine({e.english, e.chinese}); });
    return out;
}

// The characters that can join into one word with the characters next to
// them, in the order the fix-ups are written.
constexpr TextView kWordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$_";

// Lines that turn the join mark into a space where a word character follows
// it (the word before it always ends in one), then delete it everywhere
// else. `fullWidth` adds the full-width forms of the word characters: the
// script engine compares full-width text, and the user's own names are in it.
Text joinFixups(const Master& master, bool fullWidth) {
    const Text& mark = master.joinMark;
    Text out;
    for (char c : kWordCharacters) {
        const Text ascii(1, c);
        for (const Text& w : fullWidth ? TextList{ascii, toFullWidth(ascii)} : TextList{ascii})
            out += tableLine({concat(mark, w), concat(" ", w)});
    }
    // An empty English field keeps its place because a third field follows.
    return out + tableLine({mark, "", mark});
}

// A name listed under several kinds (flex is a property and a display value)
// brings back the widest of their separators. With a join mark, a word of one
// character brings a plain space: it is applied after the fix-ups, which are
// longer.
Text termFile(const Master& master) {
    std::map<Text, Spacing> widest;
    for (const Entry& e : master.entries)
        if (isTermEntry(master, e)) widest[e.english] = std::max(widest[e.english], master.kindOf(e).spacing);
    Text out;
    std::set<Text> seen;
    for (const Entry& e : master.entries) {
        if (!isTermEntry(master, e) || !seen.insert(e.chinese).second) continue;
        const bool plainSpace = master.joinMark.empty() || len(e.chinese) <= len(master.joinMark);
        out += tableLine({e.chinese, spacedEnglish(widest[e.english], e.english, plainSpace ? " " : master.joinMark)});
    }
    return master.joinMark.empty() ? out : out + joinFixups(master, false);
}

Text keywordFile(const Master& master) {
    Text out;
    std::set<Text> seen;
    for (const Entry& e : master.entries) {
        const Kind& kind = master.kindOf(e);
        if (kind.highlight == 0 || !hasChineseWord(e)) continue;
        const TextList words = kind.spacing == Spacing::Multi ? split(e.chinese, gbk::kFragmentSeparator) : TextList{e.chinese};
        for (const Text& word : words)
            if (!word.empty() && seen.insert(word).second) out += tableLine({toDecimalText(kind.highlight), word});
    }
    return out;
}

Text templateFile(const Master& master, char table) {
    Text out;
    std::set<Text> seen;
    for (const Entry& e : master.entries) {
        const Kind& kind = master.kindOf(e);
        if (kind.table != table || !hasChineseWord(e) || !seen.insert(e.chinese).second) continue;
        // The engine compares commands with the full-width form of the text.
        const Text chinese = toFullWidth(e.chinese);
        if (kind.spacing == Spacing::Multi)
            out += tableLine({chinese, e.english});
        else
            out += tableLine({chinese, spacedEnglish(master, e), e.explanation});
    }
    // The fix-ups run last, after every word has brought its mark.
    if (table == 'C' && !master.joinMark.empty()) out += joinFixups(master, true);
    return out;
}

Text entityFile(const Master& master) {
    Text out;
    for (const Entry& e : master.entries) out += tableLine({e.chinese, concat("&", e.english, ";")});
    return out;
}

Manual buildManual(const Master& master) {
    const std::map<Text, Text> synonyms = synonymsByName(master);
    Manual manual;
    for (std::size_t c = 0; c < master.categories.size(); ++c) {
        const Category& category = master.categories[c];
        appendRecord(manual.tree, category.name, 0, c == 0 ? 3 : 1, 1);
        Text hint = category.name;
        if (!category.explanation.empty()) hint += concat(gbk::kLineBreak, category.explanation);
        manual.hints.push_back(hintEntry({category.name, Text(), category.name, hint}));
        for (std::size_t i : category.items) {
            const Entry& e = master.entries[i];
            appendRecord(manual.tree, itemCaption(master, e), 1, 0, 2);
            const auto found = synonyms.find(e.english);
            manual.hints.push_back(itemHint(master, e, found == synonyms.end() ? TextView() : TextView(found->second)));
        }
    }
    manual.itemCount = manual.hints.size();
    return manual;
}

Text hintFile(const std::vector<const Manual*>& manuals) {
    const Text mark = buildMarkerSymbols()[0];  // "◆"
    Text out;
    for (const Manual* manual : manuals)
        for (const Text& hint : manual->hints) out += concat(hint, mark, gbk::kLineBreak);
    return out;
}

void writeDataFiles(const DataFiles& files, const std::filesystem::path& dir) {
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = dataFilePath(dir, name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw MasterError(path.string() + ": cannot be written");
    }
}

}  // namespace lorvex::datagen
