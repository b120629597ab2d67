/*
 * Compiles the loaded language data once into the replacers, command tables and whole-word lookups
 * the translators read. Dictionary and term tables become ordered key/value lists for
 * SequentialReplacer, which applies its entries in list order, so the order built here decides
 * which replacement acts first. prepareVocabulary builds the whole set behind a shared_ptr to
 * const.
 */
#include "translate/prepared_vocabulary.h"

#include "langdata/dictionaries.h"
#include "text/gbk_literals.h"

namespace lorvex {
namespace {

using namespace gbk;

// Which dictionary entries to keep, by whether the key holds a double quote; the HTML dictionary
// is read twice, once for each side.
enum class QuoteFilter { Any, Quoted, Unquoted };
// Names are matched whole: the keys are joined as the text is, with the
// name characters of their language.
std::vector<Replacement> dictionaryEntries(const std::vector<DictionaryEntry>& dictionary, QuoteFilter filter,
                                           std::string_view nameCharacters) {
    std::vector<Replacement> entries;
    for (const DictionaryEntry& entry : dictionary) {
        const bool quoted = entry.key.find('"') != Text::npos;
        if ((filter == QuoteFilter::Quoted && !quoted) || (filter == QuoteFilter::Unquoted && quoted)) continue;
        entries.emplace_back(joinNames(entry.key, nameCharacters), entry.value);
    }
    return entries;
}

// Every key of a term table replaced by before + value + after, in table order.
std::vector<Replacement> termEntries(const TextList& keys, const TextList& values, TextView before, TextView after) {
    std::vector<Replacement> entries;
    // Keys and values pair by index; the extra items of the longer list are dropped.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i)
        entries.emplace_back(keys[i], concat(before, values[i], after));
    return entries;
}

// Entities written as "《" name "》", literal brackets "《《》" and "《》》"
// guarded through the run, and the written forms of "</", "/>", "<", ">":
// the brackets go after the entities, one replacement after another.
std::vector<Replacement> bracketEntries(const LanguageData& data) {
    std::vector<Replacement> entries;
    // Entities come first, while their marks are still in the text; the literal marks are then
    // turned into guards before the bare marks become "<" and ">".
    for (std::size_t i = 0; i < data.entityNames.size() && i < data.entityValues.size(); ++i)
        entries.emplace_back(concat(kOpenTitleMark, data.entityNames[i], kCloseTitleMark), data.entityValues[i]);
    for (const auto& [written, meant] : {std::pair<TextView, TextView>{kLiteralOpenTitleMark, kOpenTitleGuard},
                                         {kLiteralCloseTitleMark, kCloseTitleGuard},
                                         {kEndTagOpening, "</"},
                                         {kEmptyTagClosing, "/>"},
                                         {kOpenTitleMark, "<"},
                                         {kCloseTitleMark, ">"}})
        entries.emplace_back(written, meant);
    return entries;
}

std::vector<Replacement> singleEntries(const CommandTable& table) {
    return termEntries(table.singleChinese, table.singleEnglish, "", "");
}

std::vector<Replacement> firstFragmentEntries(const CommandTable& table) {
    std::vector<Replacement> entries;
    for (Pos entry = 0; entry < table.multiCount; ++entry) entries.emplace_back(commandFragment(table, entry, 0), "");
    return entries;
}

}  // namespace

WholeWords::WholeWords(const TextList& keys, const TextList& values) {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        // emplace keeps an existing key, so the first entry of a repeated word wins; its ending is
        // marked for the quick rejection in find.
        words_.emplace(keys[i], values[i]);
        endings_.set(endingOf(keys[i]));
    }
}

const Text* WholeWords::find(TextView word) const {
    // Every key's ending was marked, so a clear bit proves the word absent without hashing it.
    if (!endings_.test(endingOf(word))) return nullptr;
    const auto found = words_.find(word);
    return found == words_.end() ? nullptr : &found->second;
}

std::size_t WholeWords::endingOf(TextView word) {
    std::size_t ending = 0;
    // Packs the last two bytes big-endian: "div" gives 0x6976, below 1 << 16; a one-byte word
    // gives its byte, an empty one 0.
    for (const char c : word.substr(word.size() - std::min<std::size_t>(word.size(), 2)))
        ending = ending << 8 | static_cast<unsigned char>(c);
    return ending;
}

// Members initialize in declaration order, table first, so index and both replacers read the
// stored table, not the moved-from commands.
PreparedCommandTable::PreparedCommandTable(CommandTable commands)
    : table(std::move(commands)),
      index(table),
      firstFragments(firstFragmentEntries(table)),
      singles(singleEntries(table)) {}

// scriptWords reads commandTableA to C, which are declared and so built before it.
PreparedVocabulary::PreparedVocabulary(const LanguageData& data)
    : jsToChinese(dictionaryEntries(data.jsToChinese, QuoteFilter::Any, kScriptNameCharacters)),
      cssToChinese(dictionaryEntries(data.cssToChinese, QuoteFilter::Any, kMarkupNameCharacters)),
      htmlQuotedToChinese(dictionaryEntries(data.htmlToChinese, QuoteFilter::Quoted, kMarkupNameCharacters)),
      htmlUnquotedToChinese(dictionaryEntries(data.htmlToChinese, QuoteFilter::Unquoted, kMarkupNameCharacters)),
      brackets(bracketEntries(data)),
      cssTerms(termEntries(data.cssTermKeys, data.cssTermValues, "", "")),
      htmlTerms(termEntries(data.htmlTermKeys, data.htmlTermValues, " ", "=")),
      commandTableA(data.commandTableA),
      commandTableB(data.commandTableB),
      commandTableC(data.commandTableC),
      scriptWords(commandTableA.table, commandTableB.table, commandTableC.table),
      htmlTermNames(data.htmlTermKeys, data.htmlTermValues),
      cssTermNames(data.cssTermKeys, data.cssTermValues) {}

std::shared_ptr<const PreparedVocabulary> prepareVocabulary(const LanguageData& data) {
    return std::make_shared<const PreparedVocabulary>(data);
}

}  // namespace lorvex
