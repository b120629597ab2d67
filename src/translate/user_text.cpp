#include "translate/user_text.h"

#include "text/gbk_literals.h"
#include "text/read_ahead.h"
#include "translate/command_match.h"

#include <algorithm>
#include <array>
#include <vector>

namespace lorvex {
namespace {

using gbk::kLiteralSlot;
using gbk::kQuotedValueMark;

std::size_t widthAt(TextView t, std::size_t i) {
    return isLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
}

// A character's bytes as one number; a double-byte one's is 0x8000 or more.
std::uint32_t characterAt(TextView t, std::size_t i) {
    const auto lead = static_cast<unsigned char>(t[i]);
    return widthAt(t, i) == 2 ? std::uint32_t{lead} << 8 | static_cast<unsigned char>(t[i + 1]) : lead;
}

bool isAsciiNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// A Chinese character (not a symbol, a full-width form or a character of the
// user-defined areas, where the translators' codes live) at i.
bool isChineseAt(TextView t, std::size_t i) {
    if (widthAt(t, i) != 2) return false;
    const auto lead = static_cast<unsigned char>(t[i]);
    const auto trail = static_cast<unsigned char>(t[i + 1]);
    if (lead <= 0xA0 || (lead >= 0xB0 && lead <= 0xF7)) return true;
    return lead >= 0xAA && trail < 0xA1;
}

bool isNameAt(TextView t, std::size_t i) { return isAsciiNameByte(t[i]) || isChineseAt(t, i); }

bool holdsChinese(TextView t) {
    for (std::size_t i = 0; i < t.size(); i += widthAt(t, i))
        if (isChineseAt(t, i)) return true;
    return false;
}

// The runs of name characters of a text.
std::vector<Text> nameRuns(TextView t) {
    std::vector<Text> runs;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t j = i;
        while (j < t.size() && isNameAt(t, j)) j += widthAt(t, j);
        if (j > i) runs.emplace_back(t.substr(i, j - i));
        i = j > i ? j : i + widthAt(t, i);
    }
    return runs;
}

bool isPlainName(TextView t) {
    if (t.empty() || !((t[0] >= 'a' && t[0] <= 'z') || (t[0] >= 'A' && t[0] <= 'Z'))) return false;
    return std::ranges::all_of(t, [](char c) { return isAsciiNameByte(c) && c != '$'; });
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

TextView trimRight(TextView t) {
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// The calls whose string argument is a name of the vocabulary, by the
// English just before the opening quote.
constexpr std::array<std::pair<TextView, LiteralUse>, 16> kNameCalls = {{
    {"addEventListener(", LiteralUse::EventName},
    {"removeEventListener(", LiteralUse::EventName},
    {"createElement(", LiteralUse::ElementName},
    {"getElementsByTagName(", LiteralUse::ElementName},
    {"querySelector(", LiteralUse::Selector},
    {"querySelectorAll(", LiteralUse::Selector},
    {"closest(", LiteralUse::Selector},
    {"matches(", LiteralUse::Selector},
    {"getAttribute(", LiteralUse::AttributeName},
    {"setAttribute(", LiteralUse::AttributeName},
    {"removeAttribute(", LiteralUse::AttributeName},
    {"hasAttribute(", LiteralUse::AttributeName},
    {"toggleAttribute(", LiteralUse::AttributeName},
    {"style.setProperty(", LiteralUse::StyleProperty},
    {"style.removeProperty(", LiteralUse::StyleProperty},
    {"style.getPropertyValue(", LiteralUse::StyleProperty},
}};

// Whether t ends with ".style." and a name, as in "box.style.color". Only
// the tail is searched: a property's name is short, and the whole text
// before every assignment would make a script's translation quadratic.
bool endsWithStyleProperty(TextView t) {
    constexpr std::size_t kLongestTail = 256;
    if (t.size() > kLongestTail) t.remove_prefix(t.size() - kLongestTail);
    const std::size_t at = t.rfind(".style.");
    if (at == TextView::npos) return false;
    const TextView name = t.substr(at + 7);
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); i += widthAt(name, i))
        if (!isNameAt(name, i)) return false;
    return true;
}

}  // namespace

LiteralUse literalUseAfter(TextView before) {
    const TextView b = trimRight(before);
    for (const auto& [call, use] : kNameCalls)
        if (b.ends_with(call)) return use;
    // style.color = "..."; an assignment, not a comparison.
    if (b.ends_with("=") && !b.ends_with("==") && !b.ends_with("!=") && !b.ends_with("<=") && !b.ends_with(">="))
        return endsWithStyleProperty(trimRight(b.substr(0, b.size() - 1))) ? LiteralUse::StyleValue : LiteralUse::UserText;
    // style.setProperty("color", "...")
    if (b.ends_with(",")) {
        const TextView first = trimRight(b.substr(0, b.size() - 1));
        if (first.empty() || (first.back() != '"' && first.back() != '\'')) return LiteralUse::UserText;
        const std::size_t open = first.substr(0, first.size() - 1).rfind(first.back());
        if (open != TextView::npos && trimRight(first.substr(0, open)).ends_with("style.setProperty("))
            return LiteralUse::StyleValue;
    }
    return LiteralUse::UserText;
}

bool holdsMarkup(TextView literal) {
    for (std::size_t i = 0; i < literal.size(); i += widthAt(literal, i)) {
        if (literal[i] != '<') continue;
        std::size_t name = i + 1;
        if (name < literal.size() && literal[name] == '/') ++name;
        if (name >= literal.size()) return false;
        const char c = literal[name];
        const bool named = isChineseAt(literal, name) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (named && literal.find('>', name) != TextView::npos) return true;
    }
    return false;
}

// ---------------------------------------------------------------- names

ScriptWords::ScriptWords(const CommandTable& a, const CommandTable& b, const CommandTable& c) {
    const auto addRuns = [&](TextView chinese, WordSet* also) {
        for (Text& run : nameRuns(chinese)) {
            if (also) also->insert(run);
            words_.insert(std::move(run));
        }
    };
    for (const CommandTable* table : {&a, &b, &c}) {
        for (std::size_t k = 0; k < table->singleChinese.size() && k < table->singleEnglish.size(); ++k) {
            const Text chinese = toHalfWidth(table->singleChinese[k]);
            if (!holdsChinese(chinese)) continue;
            addRuns(chinese, nullptr);
            const Text english = toHalfWidth(table->singleEnglish[k]);
            if (english.empty()) continue;
            const bool spaceAfter = !isAsciiNameByte(english.back());
            if (!isAsciiNameByte(english.front())) {
                operators_.insert(chinese);  // brings a space before it: in, >=
                continue;
            }
            const std::size_t nameEnd = std::ranges::find_if_not(english, isAsciiNameByte) - english.begin();
            const TextView name = TextView(english).substr(0, nameEnd);
            if (spaceAfter) keywords_.insert(chinese);
            if (spaceAfter && (name == "var" || name == "let" || name == "const" || name == "function" || name == "class"))
                declarers_.insert(chinese);
            if (spaceAfter && name == "new") newWords_.insert(chinese);
            const bool value = name == "true" || name == "false" || name == "null" || name == "undefined" || name == "this";
            if (spaceAfter || value || (name[0] >= 'A' && name[0] <= 'Z')) splitters_.insert(chinese);
            if (isPlainName(english)) names_.emplace(chinese, english);
        }
        for (Pos entry = 0; entry < table->multiCount; ++entry)
            for (Pos k = 0; k < table->fragmentCount[entry]; ++k) {
                const Text fragment = toHalfWidth(commandFragment(*table, entry, k));
                addRuns(fragment, &commandParts_);
                const std::vector<Text> runs = nameRuns(fragment);
                if (k == 0 && !runs.empty() && fragment.starts_with(runs.front())) commandHeads_.insert(runs.front());
            }
    }
}

void ScriptWords::WordSet::insert(Text word) {
    if (word.empty()) return;
    starts_.set(firstCharacter(word));
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < word.size(); i += widthAt(word, i)) node = addChild(node, characterAt(word, i));
    endsWord_[node] = true;
    words_.insert(std::move(word));
}

namespace {

std::uint64_t childKey(std::uint32_t node, std::uint32_t character) {
    return (std::uint64_t{node} << 16 | character) + 1;
}

// The first slot of a key in a table of `slots` (a power of two).
std::size_t firstSlot(std::uint64_t key, std::size_t slots) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots - 1);
}

}  // namespace

// Where key stands, or the free slot it would take.
std::size_t ScriptWords::WordSet::slotOf(std::uint64_t key) const {
    std::size_t s = firstSlot(key, children_.size());
    while (children_[s].first != 0 && children_[s].first != key) s = (s + 1) & (children_.size() - 1);
    return s;
}

// 0 for none: the root is no one's child.
std::uint32_t ScriptWords::WordSet::childOf(std::uint32_t node, std::uint32_t character) const {
    const auto& [key, child] = children_[slotOf(childKey(node, character))];
    return key == 0 ? 0 : child;
}

std::uint32_t ScriptWords::WordSet::addChild(std::uint32_t node, std::uint32_t character) {
    if (const std::uint32_t child = childOf(node, character); child != 0) return child;
    if (2 * (childCount_ + 1) > children_.size()) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> old(2 * children_.size());
        old.swap(children_);
        for (const auto& entry : old) {
            if (entry.first != 0) children_[slotOf(entry.first)] = entry;
        }
    }
    const auto child = static_cast<std::uint32_t>(endsWord_.size());
    const std::uint64_t key = childKey(node, character);
    children_[slotOf(key)] = {key, child};
    ++childCount_;
    endsWord_.push_back(false);
    return child;
}

std::size_t ScriptWords::WordSet::longestAt(TextView text) const {
    std::size_t longest = 0;
    std::uint32_t node = 0;
    for (std::size_t end = 0; end < text.size();) {
        node = childOf(node, characterAt(text, end));
        if (node == 0) break;
        end += widthAt(text, end);
        if (endsWord_[node]) longest = end;
    }
    return longest;
}

std::size_t ScriptWords::operatorWordAt(TextView text) const { return longestAt(operators_, text); }

bool ScriptWords::endsWithNew(TextView text) const {
    text = trimRight(text);
    return std::ranges::any_of(newWords_, [&](const Text& word) {
        if (!text.ends_with(word)) return false;
        // After a byte below 0x80 characters start again, so the word starts
        // a character when an even run of high bytes stands before it.
        std::size_t high = text.size() - word.size(), run = 0;
        while (high > 0 && isLeadByte(static_cast<unsigned char>(text[high - 1]))) --high, ++run;
        return run % 2 == 0;
    });
}

bool ScriptWords::keepsApart(TextView word, TextView next) const {
    return !keywords_.contains(word) || longestAt(splitters_, next) == 0;
}

std::optional<Text> ScriptWords::englishName(TextView word) const {
    const auto found = names_.find(word);
    if (found == names_.end()) return std::nullopt;
    return found->second;
}

bool ScriptWords::isUserName(TextView run) const {
    if (!holdsChinese(run)) return false;
    // A command's fragment is the command's: its gaps are the user's.
    for (std::size_t i = 0; i < run.size(); i += widthAt(run, i))
        if (longestAt(commandParts_, run.substr(i)) != 0) return false;
    if (words_.contains(run)) return false;
    // A keyword reads as a keyword before a keyword, a literal or a built-in
    // object ("返回真值", "新建日期") and before ASCII ("返回x"); before other
    // Chinese it starts a name.
    const std::size_t keyword = longestAt(keywords_, run);
    if (keyword != 0 && keyword == wordAt(run) && keyword < run.size())
        return isChineseAt(run, keyword) && longestAt(splitters_, run.substr(keyword)) == 0;
    // Anything else that is not one word of the vocabulary (words of it run
    // together included: "计数值") is a name.
    return true;
}

// ---------------------------------------------------------------- scripts

namespace {

struct HeldLiteral {
    enum Kind { Name, String, TemplateText } kind;
    Text text;
    LiteralUse use = LiteralUse::UserText;  // backwards: found from the English before it
};

// Walks script code, copying it with each literal and user name replaced by
// "◆" number "◆".
class ScriptHolder {
public:
    // Backwards (wrapped English code) no names are held, and each string's
    // use is read from the code before it.
    ScriptHolder(TextView code, const ScriptWords& words, bool backwards = false)
        : t_(code), words_(words), backwards_(backwards) {
        out_.reserve(code.size());
        if (backwards) collectDeclaredWords();
        else collectDeclaredNames();
    }

    Text run(std::vector<HeldLiteral>& held) {
        scanCode(false);
        held = std::move(held_);
        return std::move(out_);
    }

private:
    bool at(TextView s) const { return t_.substr(i_).starts_with(s); }
    void copy(std::size_t n) {
        out_ += t_.substr(i_, n);
        i_ += n;
    }
    void copyThrough(TextView end, bool includingEnd) {
        const Pos found = find(t_.substr(i_), end);  // on character boundaries
        const auto at = static_cast<std::size_t>(found - 1);
        copy(found == kNotFound ? t_.size() - i_ : at + (includingEnd ? end.size() : 0));
    }
    void hold(HeldLiteral::Kind kind, TextView text) {
        out_ += kLiteralSlot;
        out_ += std::to_string(held_.size());
        out_ += kLiteralSlot;
        held_.push_back({kind, Text(text), backwards_ && kind == HeldLiteral::String ? useBefore(i_) : LiteralUse::UserText});
    }

    // The use of a string whose quote is at `quote`, by the last stretch of
    // code before it (from a byte that is one character on its own, so the
    // stretch starts on a character), its letter marks taken out.
    LiteralUse useBefore(std::size_t quote) const {
        std::size_t from = quote > 160 ? quote - 160 : 0;
        while (from > 0 && from < quote && static_cast<unsigned char>(t_[from - 1]) >= 0x40) ++from;
        const TextView stretch = t_.substr(from, quote - from);
        // Only code that ends in "(", "=" or "," gives a string another use,
        // and no letter mark ends in an ASCII byte: most strings are told
        // without the marks taken out.
        const std::size_t last = stretch.find_last_not_of(" \t");
        if (last == TextView::npos ||
            (!isLeadByte(static_cast<unsigned char>(stretch[last])) && TextView("(=,").find(stretch[last]) == TextView::npos))
            return LiteralUse::UserText;
        return literalUseAfter(replace(stretch, gbk::kLetterMark));
    }

    // Whether c is a one-byte character that starts no comment, literal,
    // name or brace: spaces, operators and punctuation (and backwards, where
    // a held name starts with a letter mark, letters and digits), copied as
    // they are.
    bool isPlainCode(char c) const {
        return c > 0 && (backwards_ || !isAsciiNameByte(c)) && c != '/' && c != '"' && c != '\'' && c != '`' && c != '{' &&
               c != '}';
    }

    // Code up to the end, or (inBraces) up to the "}" that closes "${".
    void scanCode(bool inBraces) {
        int depth = 0;
        while (i_ < t_.size()) {
            readAhead(t_, i_);
            const char c = t_[i_];
            if (isPlainCode(c)) {
                std::size_t end = i_ + 1;
                while (end < t_.size() && isPlainCode(t_[end])) ++end;
                copy(end - i_);
            } else if (at("//")) copyThrough("\n", false);
            else if (at("/*")) copyThrough("*/", true);
            else if (at(gbk::kCommentStart) || at("\xD7\xA2\xCA\xCD:")) copyThrough(gbk::kCommentEnd, true);
            else if (c == '"' || c == '\'') { if (!scanString(c)) copy(1); }
            else if (c == '`') { if (!scanTemplate()) copy(1); }
            else if (inBraces && c == '}' && depth == 0) return;
            else if (!backwards_ && isNameAt(t_, i_)) scanName();
            else if (const std::size_t end = backwards_ && !declared_.empty() ? wrappedWordEnd(i_) : 0; end != 0)
                scanWrappedWord(end);
            else {
                depth += c == '{' ? 1 : c == '}' ? -1 : 0;
                copy(widthAt(t_, i_));
            }
        }
    }

    // The end of the run of name characters at i, cut before an operator
    // word that no longer word of the vocabulary covers (read longest word
    // first: "获取自有属性名" holds "取自" but is one word).
    std::size_t nameEnd(std::size_t i) const {
        std::size_t j = i;
        while (j < t_.size() && isNameAt(t_, j)) {
            const TextView rest = t_.substr(j);
            const std::size_t word = words_.wordAt(rest);
            if (j > i && word != 0 && word == words_.operatorWordAt(rest)) break;
            j += word != 0 ? word : widthAt(t_, j);
        }
        return std::min(j, t_.size());
    }

    // Every name after a declaring keyword and a space. The keywords are
    // Chinese, so the walk passes over one-byte characters a run at a time.
    void collectDeclaredNames() {
        const auto nextLead = [&](std::size_t i) {
            while (i < t_.size() && !isLeadByte(static_cast<unsigned char>(t_[i]))) ++i;
            return i;
        };
        for (std::size_t i = nextLead(0); i < t_.size(); i = nextLead(i + widthAt(t_, i))) {
            if (!isChineseAt(t_, i) || (i > 0 && isAsciiNameByte(t_[i - 1]))) continue;
            const std::size_t keyword = words_.declarerAt(t_.substr(i));
            if (keyword == 0 || i + keyword >= t_.size() || !isSpace(t_[i + keyword])) continue;
            std::size_t name = i + keyword;
            while (name < t_.size() && isSpace(t_[name])) ++name;
            if (name < t_.size() && isNameAt(t_, name)) declared_.emplace(t_.substr(name, nameEnd(name) - name));
        }
    }

    // Backwards: every letter run "★" name "★" after a declaring keyword
    // and a space.
    void collectDeclaredWords() {
        for (const TextView keyword : {"var", "let", "const", "function", "class"}) {
            const Text declarer = concat(gbk::kLetterMark, keyword, gbk::kLetterMark);
            for (Pos at = find(t_, declarer); at != kNotFound; at = find(t_, declarer, at + len(declarer))) {
                std::size_t name = static_cast<std::size_t>(at - 1) + declarer.size();
                if (name >= t_.size() || !isSpace(t_[name])) continue;
                while (name < t_.size() && isSpace(t_[name])) ++name;
                if (const std::size_t end = wrappedWordEnd(name); end != 0) declared_.emplace(t_.substr(name, end - name));
            }
        }
    }

    // One past the letter run "★" letters "★" at i, or 0.
    std::size_t wrappedWordEnd(std::size_t i) const {
        const TextView mark = gbk::kLetterMark;
        if (!t_.substr(i).starts_with(mark)) return 0;
        std::size_t end = i + mark.size();
        while (end < t_.size() && isAsciiNameByte(t_[end])) ++end;
        return end > i + mark.size() && t_.substr(end).starts_with(mark) ? end + mark.size() : 0;
    }

    // A declared name, where it does not stand for a property (after ".")
    // or a constructor (after "new").
    bool isDeclaredName(TextView name) const {
        if (!declared_.contains(Text(name))) return false;
        const TextView before = trimRight(t_.substr(0, i_));
        if (backwards_) return !before.ends_with('.') && !before.ends_with(concat(gbk::kLetterMark, "new", gbk::kLetterMark));
        return !before.ends_with('.') && !words_.endsWithNew(before);
    }

    // Backwards: a letter run, held when it is a declared name.
    void scanWrappedWord(std::size_t end) {
        const TextView word = t_.substr(i_, end - i_);
        if (isDeclaredName(word)) {
            hold(HeldLiteral::Name, word);
            i_ = end;
        } else {
            copy(end - i_);
        }
    }

    // A run of name characters, cut at operator words.
    void scanName() {
        if (const std::size_t op = words_.operatorWordAt(t_.substr(i_)); op != 0) return copy(op);
        const std::size_t j = nameEnd(i_);
        const TextView name = t_.substr(i_, j - i_);
        if (isDeclaredName(name) || words_.isUserName(name)) {
            hold(HeldLiteral::Name, name);
            i_ = j;
        } else {
            copy(j - i_);
        }
    }

    // The end of a literal's text from i (after an escape the next character
    // is text), at `close` or before "${" when inTemplate; npos when the
    // text runs out, or (not inTemplate) meets a line break.
    std::size_t literalEnd(std::size_t i, char close, bool inTemplate) const {
        while (i < t_.size()) {
            const char c = t_[i];
            if (c == close || (inTemplate && t_.substr(i).starts_with("${"))) return i;
            if (!inTemplate && c == '\n') return TextView::npos;
            i += c == '\\' && i + 1 < t_.size() ? 1 + widthAt(t_, i + 1) : widthAt(t_, i);
        }
        return TextView::npos;
    }

    bool scanString(char quote) {
        const std::size_t end = literalEnd(i_ + 1, quote, false);
        if (end == TextView::npos) return false;
        out_ += quote;
        if (end > i_ + 1) hold(HeldLiteral::String, t_.substr(i_ + 1, end - i_ - 1));
        out_ += quote;
        i_ = end + 1;
        return true;
    }

    bool scanTemplate() {
        const std::size_t start = i_, written = out_.size(), heldBefore = held_.size();
        copy(1);
        for (;;) {
            const std::size_t end = literalEnd(i_, '`', true);
            if (end == TextView::npos) break;
            if (end > i_) hold(HeldLiteral::TemplateText, t_.substr(i_, end - i_));
            i_ = end;
            if (t_[i_] == '`') {
                copy(1);
                return true;
            }
            copy(2);  // "${"
            scanCode(true);
            if (i_ >= t_.size()) break;
            copy(1);  // "}"
        }
        i_ = start;
        out_.resize(written);
        held_.resize(heldBefore);
        return false;
    }

    TextView t_;
    const ScriptWords& words_;
    bool backwards_;
    std::size_t i_ = 0;
    Text out_;
    std::vector<HeldLiteral> held_;
    std::unordered_set<Text> declared_;
};

// A CSS value given to the style object: the spaces a CSS word brings go
// at the ends of the string ("无" is "none", not "none "); the user's own
// stay.
Text styleValue(TextView text, const ScriptTranslators& tr) {
    const auto spacesAtEnd = [](TextView t) { return t.size() - std::min(t.find_last_not_of(' ') + 1, t.size()); };
    const auto spacesAtStart = [](TextView t) { return std::min(t.find_first_not_of(' '), t.size()); };
    Text value = tr.styleText(text);
    value.resize(value.size() - (spacesAtEnd(value) - std::min(spacesAtEnd(value), spacesAtEnd(text))));
    value.erase(0, spacesAtStart(value) - std::min(spacesAtStart(value), spacesAtStart(text)));
    return value;
}

Text literalText(const HeldLiteral& literal, LiteralUse use, const ScriptTranslators& tr) {
    const Text& text = literal.text;
    std::optional<Text> name;
    switch (use) {
    case LiteralUse::EventName: name = tr.words.englishName(text); break;
    case LiteralUse::ElementName:
    case LiteralUse::AttributeName: name = tr.elementName(text); break;
    case LiteralUse::StyleProperty: name = tr.styleName(text); break;
    case LiteralUse::StyleValue: return styleValue(text, tr);
    case LiteralUse::Selector: return tr.selector(text);
    case LiteralUse::UserText: break;
    }
    if (name) return *name;
    return holdsMarkup(text) ? tr.markup(text) : text;
}

// The slot number at t[i...] ("◆" digits "◆"), and the slot's length.
std::optional<std::pair<std::size_t, std::size_t>> slotAt(TextView t, std::size_t i) {
    if (!t.substr(i).starts_with(kLiteralSlot)) return std::nullopt;
    std::size_t j = i + kLiteralSlot.size(), number = 0;
    const std::size_t digits = j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9' && j - digits < 9) number = number * 10 + (t[j++] - '0');
    if (j == digits || !t.substr(j).starts_with(kLiteralSlot)) return std::nullopt;
    return std::pair{number, j + kLiteralSlot.size() - i};
}

// The translated code with each slot replaced by what `literal` makes of
// its held literal (given the text so far).
Text putLiteralsBack(TextView translated, const std::vector<HeldLiteral>& held,
                     const std::function<Text(const HeldLiteral&, TextView before)>& literal) {
    // Most literals come back as they were held.
    std::size_t size = translated.size();
    for (const HeldLiteral& piece : held) size += piece.text.size();
    Text out;
    out.reserve(size);
    std::size_t copied = 0;
    // A slot starts with its mark, which a search on character boundaries
    // finds; the code between slots is copied whole.
    for (Pos p = find(translated, kLiteralSlot); p != kNotFound;) {
        const auto at = static_cast<std::size_t>(p - 1);
        const auto slot = slotAt(translated, at);
        if (!slot || slot->first >= held.size()) {
            p = find(translated, kLiteralSlot, p + len(kLiteralSlot));
            continue;
        }
        out += translated.substr(copied, at - copied);
        out += literal(held[slot->first], out);
        copied = at + slot->second;
        p = find(translated, kLiteralSlot, static_cast<Pos>(copied) + 1);
    }
    out += translated.substr(copied);
    return out;
}

}  // namespace

Text translateScriptKeepingUserText(TextView code, const ScriptTranslators& tr) {
    std::vector<HeldLiteral> held;
    const Text english = tr.code(ScriptHolder(code, tr.words).run(held));
    if (held.empty()) return english;
    return putLiteralsBack(english, held, [&](const HeldLiteral& literal, TextView out) -> Text {
        if (literal.kind == HeldLiteral::Name) return literal.text;
        if (literal.kind == HeldLiteral::TemplateText) return holdsMarkup(literal.text) ? tr.markup(literal.text) : literal.text;
        const TextView before = out.empty() ? TextView() : out.substr(0, out.size() - 1);
        return literalText(literal, literalUseAfter(before), tr);
    });
}

namespace {

// Whether a translation is one translated word "△" word "△".
bool isOneWord(TextView t) {
    const TextView mark = gbk::kWordMark;
    return t.size() > 2 * mark.size() && t.starts_with(mark) && t.ends_with(mark) &&
           find(t.substr(mark.size(), t.size() - 2 * mark.size()), mark) == kNotFound;
}

// A space between two translated words that must not join gets a letter
// mark before it, which keeps the words apart until the marks go.
Text keepWordsApart(TextView text, const ScriptWords& words) {
    const Text between = concat(gbk::kWordMark, " ", gbk::kWordMark);
    if (find(text, between) == kNotFound) return Text(text);
    const TextView mark = gbk::kWordMark;
    Text out;
    Pos copied = 1;
    for (Pos at = find(text, between); at != kNotFound; at = find(text, between, at + len(mark))) {
        const Pos leftStart = findBack(text.substr(0, static_cast<std::size_t>(at - 1)), mark);
        const Pos rightStart = at + len(mark) + 1 + len(mark);
        const Pos rightEnd = find(text, mark, rightStart);
        if (leftStart == kNotFound || rightEnd == kNotFound) continue;
        const TextView left = midView(text, leftStart + len(mark), at - leftStart - len(mark));
        if (!words.keepsApart(left, midView(text, rightStart, rightEnd - rightStart))) continue;
        out += midView(text, copied, at + len(mark) - copied);
        out += gbk::kLetterMark;
        copied = at + len(mark);
    }
    out += midView(text, copied, kAll);
    return out;
}

}  // namespace

Text translateScriptToChinese(TextView wrappedCode, const ScriptToChineseTranslators& tr) {
    std::vector<HeldLiteral> held;
    const Text chinese = keepWordsApart(tr.code(ScriptHolder(wrappedCode, tr.words, true).run(held)), tr.words);
    if (held.empty()) return chinese;
    return putLiteralsBack(chinese, held, [&](const HeldLiteral& literal, TextView) -> Text {
        const Text& text = literal.text;
        Text word;
        switch (literal.use) {
        case LiteralUse::EventName: word = tr.scriptName(text); break;
        case LiteralUse::ElementName:
        case LiteralUse::AttributeName: word = tr.markupName(text); break;
        case LiteralUse::StyleProperty: word = tr.styleText(text); break;
        case LiteralUse::StyleValue: return tr.styleText(text);
        case LiteralUse::Selector: return tr.selector(text);
        case LiteralUse::UserText: break;
        }
        if (isOneWord(word)) return word;
        // Taking the letter marks out makes no "<".
        return text.find('<') != Text::npos && holdsMarkup(replace(text, gbk::kLetterMark)) ? tr.markup(text) : text;
    });
}

// ---------------------------------------------------------------- tags

namespace {

// The ASCII attribute name that ends just before a value's slot in a
// cleaned tag: back over the quote, "=" and spaces.
TextView attributeBefore(TextView tag, std::size_t slot) {
    std::size_t end = slot;
    while (end > 0 && (tag[end - 1] == '"' || tag[end - 1] == '\'' || tag[end - 1] == '=' || isSpace(tag[end - 1]))) --end;
    std::size_t start = end;
    while (start > 0 && (isAsciiNameByte(tag[start - 1]) || tag[start - 1] == '-')) --start;
    return tag.substr(start, end - start);
}

bool onlySpaces(TextView t) { return std::ranges::all_of(t, [](char c) { return c == ' '; }); }

struct HeldValue {
    Text text;
    bool pair = false;  // already English: a whole keyword pair
};

// The keyword pair of the attribute word that ends at `equals` with the
// value given, trying the names from nameStart on, longest first; the pair
// and where its name starts. The candidates are the tails of one text.
std::optional<std::pair<Text, std::size_t>> keywordPairBefore(TextView content, std::size_t nameStart, std::size_t equals,
                                                              TextView value, const TagTranslators& tr) {
    const Text candidate = concat(content.substr(nameStart, equals - nameStart), "=\"", value, "\"");
    for (std::size_t name = nameStart; name < equals; name += widthAt(content, name))
        if (std::optional<Text> pair = tr.keywordPair(TextView(candidate).substr(name - nameStart)))
            return std::pair{std::move(*pair), name};
    return std::nullopt;
}

}  // namespace

Text translateTagKeepingValues(TextView content, const TagTranslators& tr) {
    Text names;
    std::vector<HeldValue> values;
    std::size_t copied = 0, nameStart = 0;
    for (std::size_t i = 0; i < content.size(); i += widthAt(content, i)) {
        if (isSpace(content[i])) nameStart = i + 1;
        if (content[i] != '=') continue;
        std::size_t v = i + 1;
        while (v < content.size() && isSpace(content[v])) ++v;
        if (v >= content.size()) break;
        const char quote = content[v] == '"' || content[v] == '\'' ? content[v] : '\0';
        std::size_t end = quote ? content.find(quote, v + 1) : v;  // a quote byte is never a trailing byte
        if (!quote)
            while (end < content.size() && !isSpace(content[end])) end += widthAt(content, end);
        const bool closed = quote && end != TextView::npos;
        if (quote && !closed) end = content.size();
        const std::size_t textStart = quote ? v + 1 : v;
        const TextView value = content.substr(textStart, end - textStart);
        if (value.empty() || onlySpaces(value)) continue;  // the clean-up drops an empty value
        // A whole keyword value: the pair of the attribute word just before "=".
        auto pair = closed ? keywordPairBefore(content, nameStart, i, value, tr) : std::nullopt;
        if (pair) {
            if (quote == '\'') std::ranges::replace(pair->first, '"', '\'');
            names += content.substr(copied, pair->second - copied);
            names += ' ';
            names += kQuotedValueMark;
            values.push_back({std::move(pair->first), true});
        } else {
            names += content.substr(copied, textStart - copied);
            names += kQuotedValueMark;
            if (closed) names += quote;
            values.push_back({Text(value), false});
        }
        copied = closed ? end + 1 : end;
        i = copied - 1;
        nameStart = copied;
    }
    names += content.substr(copied);
    const Text tag = tr.cleanUp(concat("<", tr.names(names), ">"));
    Text out;
    std::size_t next = 0, from = 0;
    for (std::size_t at = tag.find(kQuotedValueMark); at != Text::npos && next < values.size();
         at = tag.find(kQuotedValueMark, from)) {
        out += TextView(tag).substr(from, at - from);
        const HeldValue& value = values[next++];
        const TextView attribute = attributeBefore(tag, at);
        if (value.pair) out += value.text;
        else if (attribute == "style") out += tr.styleText(value.text);
        else if (attribute.size() > 2 && attribute.starts_with("on")) out += tr.script(value.text);
        else out += value.text;
        from = at + kQuotedValueMark.size();
    }
    out += TextView(tag).substr(from);
    return out;
}

// ---------------------------------------------------------------- style sheets

std::size_t cssStringClose(TextView t, std::size_t i) {
    for (std::size_t k = i + 1; k < t.size(); k += widthAt(t, k)) {
        if (t[k] == t[i]) return k;
        if (t[k] == '\n') return TextView::npos;
        if (t[k] == '\\' && k + 1 < t.size()) ++k;
    }
    return TextView::npos;
}

std::size_t cssCommentEnd(TextView t, std::size_t i) {
    const std::size_t close = t.find("*/", i + 2);  // neither byte trails a lead byte
    return close == TextView::npos ? t.size() : close + 2;
}

namespace {

// Where the text from i on meets its first "{", "}" or ";" outside strings
// and comments.
std::size_t nextCssStop(TextView t, std::size_t i) {
    while (i < t.size()) {
        const char c = t[i];
        if (c == '{' || c == '}' || c == ';') return i;
        if (t.substr(i).starts_with("/*")) {
            i = cssCommentEnd(t, i);
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = cssStringClose(t, i);
            if (close != TextView::npos) i = close;
        }
        i += widthAt(t, i);
    }
    return t.size();
}

bool startsCssName(TextView t, std::size_t i) {
    if (i >= t.size()) return false;
    const char c = t[i];
    return isChineseAt(t, i) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

}  // namespace

Text translateCssKeepingNames(TextView text, const TextRewrite& css, bool wholeSelector) {
    Text rest;
    rest.reserve(text.size());  // a slot is never longer than what it holds, with its quotes
    std::vector<Text> held;
    const auto hold = [&](TextView kept) {
        rest += kLiteralSlot;
        held.emplace_back(kept);
    };
    std::size_t stop = TextView::npos;  // the next "{", "}" or ";" once looked for
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (text.substr(i).starts_with("/*")) {  // a comment is the user's too, and opens no string
            const std::size_t end = cssCommentEnd(text, i);
            rest += text.substr(i, end - i);
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            const std::size_t close = cssStringClose(text, i);
            if (close != TextView::npos) {
                rest += c;
                if (close > i + 1) hold(text.substr(i + 1, close - i - 1));
                rest += c;
                i = close + 1;
                continue;
            }
        } else if ((c == '.' || c == '#') && startsCssName(text, i + 1)) {
            if (!wholeSelector && (stop == TextView::npos || stop < i)) stop = nextCssStop(text, i);
            if (wholeSelector || (stop < text.size() && text[stop] == '{')) {  // a selector: the name is the user's
                std::size_t end = i + 1;
                while (end < text.size() && (isNameAt(text, end) || text[end] == '-')) end += widthAt(text, end);
                rest += c;
                hold(text.substr(i + 1, end - i - 1));
                i = end;
                continue;
            }
        }
        // This character and those after it up to the next that may start
        // a comment, a string or a name go as they are.
        std::size_t end = i + widthAt(text, i);
        const auto mayStartOne = [](char b) { return b == '/' || b == '"' || b == '\'' || b == '.' || b == '#'; };
        while (end < text.size() && !mayStartOne(text[end])) end += widthAt(text, end);
        rest += text.substr(i, end - i);
        i = end;
    }
    if (held.empty()) return css(rest);
    const Text translated = css(rest);
    std::size_t size = translated.size();  // each slot gives way to what it holds
    for (const Text& kept : held) size += kept.size();
    Text out;
    out.reserve(size);
    std::size_t next = 0, from = 0;
    for (std::size_t at = translated.find(kLiteralSlot); at != Text::npos && next < held.size();
         at = translated.find(kLiteralSlot, from)) {
        out += TextView(translated).substr(from, at - from);
        out += held[next++];
        from = at + kLiteralSlot.size();
    }
    out += TextView(translated).substr(from);
    return out;
}

}  // namespace lorvex
