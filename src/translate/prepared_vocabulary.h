// The vocabulary as the translators use it: the loaded tables compiled once
// into replacers and indexes, then only read. One object serves every
// translation on every thread; share it as std::shared_ptr<const
// PreparedVocabulary> and pass it by const reference.
#pragma once

#include "langdata/language_data.h"
#include "translate/command_match.h"
#include "translate/sequential_replace.h"
#include "translate/user_text.h"

#include <bitset>
#include <memory>

namespace lorvex {

// One command table with what its sweeps look up and its single entries
// as one replacer.
struct PreparedCommandTable {
    explicit PreparedCommandTable(CommandTable commands);

    CommandTable table;
    CommandIndex index;
    SequentialReplacer firstFragments;  // each multi-fragment entry's first fragment, as its key
    SequentialReplacer singles;  // singleChinese -> singleEnglish, in table order
};

// Words looked up whole, by views; the first entry of a word wins. Most
// texts looked up are no word (the tails of an attribute tried for a
// keyword pair, say), and the last two bytes of the words tell most of
// those without a hash.
class WholeWords {
public:
    WholeWords(const TextList& keys, const TextList& values);
    // The value of word, or null.
    const Text* find(TextView word) const;

private:
    static std::size_t endingOf(TextView word);
    std::unordered_map<Text, Text, TextHash, std::equal_to<>> words_;
    std::bitset<1 << 16> endings_;
};

struct PreparedVocabulary {
    explicit PreparedVocabulary(const LanguageData& data);
    PreparedVocabulary(const PreparedVocabulary&) = delete;
    PreparedVocabulary& operator=(const PreparedVocabulary&) = delete;

    // English to Chinese: the dictionaries, the HTML one split into the
    // entries whose key holds a double quote and those whose key holds none.
    // The keys have their names joined as the translator joins the text.
    SequentialReplacer jsToChinese, cssToChinese;
    SequentialReplacer htmlQuotedToChinese, htmlUnquotedToChinese;

    // Chinese to English.
    SequentialReplacer brackets;   // entities "《" name "》", then the written forms of the brackets
    SequentialReplacer cssTerms;   // key -> value
    SequentialReplacer htmlTerms;  // key -> " " + value + "="
    PreparedCommandTable commandTableA, commandTableB, commandTableC;

    // What keeps the user's own text (user_text.h): the script words, and
    // the words of the term tables looked up whole (the first entry wins).
    ScriptWords scriptWords;
    WholeWords htmlTermNames, cssTermNames;
};

std::shared_ptr<const PreparedVocabulary> prepareVocabulary(const LanguageData& data);

}  // namespace lorvex
