// What of the user's own text a Chinese-to-English translation keeps as
// written, in one place.
//
// The vocabulary is applied by plain replacement, so without care it would
// reach into the texts a user writes for readers and into the names a user
// gives: button labels in strings, attribute values, class names. The rule:
//
// - Script strings (the text inside string literals and the text parts of
//   template literals) come out as written, except
//   - a string that holds markup ("<段落>你好</段落>"): its tags are
//     translated as markup;
//   - a string that is exactly one vocabulary name where a script API
//     expects a name (LiteralUse below: event names for adding and removing
//     listeners, element names for creating and finding elements, attribute
//     names for the attribute methods, CSS property names and values given
//     to the style object): the English name;
//   - a CSS selector given to a finder: translated as a selector.
// - Names in script code: a name the script declares (after var, let,
//   const, function or class) wherever it stands but after "." or "new"; a
//   run of Chinese that is not one word of the vocabulary ("计数值" as well
//   as "计数器"); a keyword directly followed
//   by Chinese that does not begin another keyword, a literal or a built-in
//   object ("返回值", "删除按钮", "如果值"), is one name and comes out as
//   written. Backwards, only a keyword joins the word after it.
// - Attribute values come out as written, except the value of a style
//   attribute (CSS), of an event-handler attribute (script), and a whole
//   value that is one keyword of an attribute that takes keywords
//   (类型="密码" or 类型='密码' as type="password").
// - In style sheets the class and id names of selectors and quoted strings
//   come out as written; everything else is CSS.
//
// The translators plug in how they translate the rest, so that the shipped
// translators and the straightforward ones of the tests keep the same rule.
#pragma once

#include "langdata/language_data.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lorvex {

using TextRewrite = std::function<Text(TextView)>;
using NameLookup = std::function<std::optional<Text>(TextView)>;

// What a string literal is, by the English code just before it.
enum class LiteralUse {
    UserText,       // the user's text
    EventName,      // addEventListener("点击", ...)
    ElementName,    // createElement("段落")
    AttributeName,  // setAttribute("类名", ...)
    StyleProperty,  // style.setProperty("颜色", ...)
    StyleValue,     // style.color = "红色", style.setProperty("颜色", "红色")
    Selector,       // querySelector("区块.列表:悬停")
};

// The use of a literal whose opening quote follows `before` (English code).
LiteralUse literalUseAfter(TextView before);

// Whether a string holds markup: a "<" or "</" directly followed by a name,
// and a ">" after it.
bool holdsMarkup(TextView literal);

// The script vocabulary's words as the name rule reads them, from the three
// command tables.
class ScriptWords {
public:
    ScriptWords(const CommandTable& a, const CommandTable& b, const CommandTable& c);

    // Whether a run of name characters (Chinese, ASCII letters, digits, "_"
    // and "$") is one name of the user's.
    bool isUserName(TextView run) const;
    // The length of the keyword that declares a name (var, let, const,
    // function, class) at the start of text, or 0.
    std::size_t declarerAt(TextView text) const { return longestAt(declarers_, text); }
    // Whether text ends with the keyword "new" (spaces after it allowed).
    bool endsWithNew(TextView text) const;
    // The English of a script word that is a plain name ("点击" -> "click").
    std::optional<Text> englishName(TextView word) const;
    // The longest operator word at the start of text (0 without one):
    // operator words ("大于", "属于") end a name.
    std::size_t operatorWordAt(TextView text) const;
    // The longest word of the vocabulary at the start of text (0 without one).
    std::size_t wordAt(TextView text) const { return longestAt(words_, text); }
    // Whether one space must stay between two translated words, so that
    // they do not read as one name: only a keyword joins the keyword,
    // literal or built-in object after it ("返回新建日期", but "返回 值").
    bool keepsApart(TextView word, TextView next) const;

private:
    // Words looked up by views at each place of a text; the first
    // characters and the lengths of the words filter places before a hash.
    class WordSet {
    public:
        void insert(Text word);
        bool contains(TextView word) const { return words_.contains(word); }
        bool empty() const { return words_.empty(); }
        auto begin() const { return words_.begin(); }
        auto end() const { return words_.end(); }
        bool startsAt(TextView text) const { return starts_.test(firstCharacter(text)); }
        // The length of the longest word at the start of text, or 0.
        std::size_t longestAt(TextView text) const;

    private:
        // The first character's bytes as one number: a set's words start
        // with few of them, so most places of a text are passed without
        // hashing.
        static std::size_t firstCharacter(TextView text) {
            const auto lead = static_cast<unsigned char>(text[0]);
            return isLeadByte(lead) && text.size() > 1 ? lead << 8 | static_cast<unsigned char>(text[1]) : lead;
        }
        std::unordered_set<Text, TextHash, std::equal_to<>> words_;
        std::bitset<0x10000> starts_;
        // The words as a tree of characters, for the longest word at a place:
        // one look-up of a number per character instead of a hash of every
        // head. A node's children are filed under node << 16 | character + 1
        // in an open-addressed table (0 marks a free slot), kept at most half
        // full.
        std::uint32_t childOf(std::uint32_t node, std::uint32_t character) const;
        std::uint32_t addChild(std::uint32_t node, std::uint32_t character);
        std::size_t slotOf(std::uint64_t key) const;
        std::vector<std::pair<std::uint64_t, std::uint32_t>> children_ = std::vector<std::pair<std::uint64_t, std::uint32_t>>(64);
        std::size_t childCount_ = 0;
        std::vector<bool> endsWord_{false};  // by node; node 0 is the root
    };
    // The longest word of set at the start of text. Most places start
    // none, and the names of a script ask at every character: that answer
    // comes without a call.
    std::size_t longestAt(const WordSet& set, TextView text) const {
        return text.empty() || !set.startsAt(text) ? 0 : set.longestAt(text);
    }

    WordSet words_;       // every run of name characters in the tables' Chinese
    WordSet keywords_;    // words that bring a space back: 返回, 如果
    WordSet splitters_;   // a keyword followed by one of these is two words
    WordSet operators_;   // 大于, 属于
    WordSet declarers_;   // 变量, 常量, 函数 ...
    WordSet newWords_;    // 新建
    WordSet commandHeads_;  // first fragments of multi-fragment commands
    WordSet commandParts_;  // name runs of every fragment
    std::unordered_map<Text, Text, TextHash, std::equal_to<>> names_;   // single words with a plain English name
};

// How the rest of a script is translated around the user's text.
struct ScriptTranslators {
    const ScriptWords& words;
    TextRewrite code;         // the Chinese-to-English core
    NameLookup elementName;   // an element or attribute word: its English name
    NameLookup styleName;     // a CSS property word: its English name
    TextRewrite styleText;    // CSS values and declarations
    TextRewrite selector;     // a selector
    TextRewrite markup;       // markup inside a string
};

// Script code: literals and user names held out, the rest through
// translators.code, then each literal put back as the rule says.
Text translateScriptKeepingUserText(TextView code, const ScriptTranslators& translators);

// The same rule backwards (English to Chinese, F2), on script code whose
// letter runs are wrapped in "★": strings stay as written but for the same
// exceptions, and a keyword keeps its space before a word it would join into
// a name.
struct ScriptToChineseTranslators {
    const ScriptWords& words;
    TextRewrite code;        // the script dictionary
    TextRewrite scriptName;  // the script dictionary over a literal
    TextRewrite markupName;  // the HTML dictionary over a literal
    TextRewrite styleText;   // the CSS dictionary over a value
    TextRewrite selector;    // a selector
    TextRewrite markup;      // the tag pass over markup inside a string
};
Text translateScriptToChinese(TextView wrappedCode, const ScriptToChineseTranslators& translators);

// How the names of a tag are translated around its values.
struct TagTranslators {
    NameLookup keywordPair;   // "类型=\"密码\"" -> "type=\"password\"", or none
    TextRewrite names;        // the content with its values held out
    TextRewrite cleanUp;      // the rebuilt tag "<" ... ">"
    TextRewrite styleText;    // a style attribute's value
    TextRewrite script;       // an event-handler attribute's value
};

// One tag "<" content ">" in English: names translated, values as the rule
// says, cleaned up.
Text translateTagKeepingValues(TextView content, const TagTranslators& translators);

// The closing quote of the CSS string opened at t[i] (a backslash escapes
// the next character), or npos when the line or the text ends first.
std::size_t cssStringClose(TextView t, std::size_t i);
// One past the end of the CSS comment that starts at t[i] (the text's end
// when it is not closed).
std::size_t cssCommentEnd(TextView t, std::size_t i);

// CSS text (a style sheet, a style block, a style value): quoted strings and
// the class and id names of selectors held out, the rest through css. With
// wholeSelector the text is one selector (as given to a finder).
Text translateCssKeepingNames(TextView text, const TextRewrite& css, bool wholeSelector = false);

}  // namespace lorvex
