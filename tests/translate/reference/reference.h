// The straightforward translators, kept as they were first written: one full
// replacement pass per dictionary entry or table entry, a full sweep after
// every substitution, every entry scanned for nesting at every candidate.
// Of the program they use only the GBK text operations, the tables, the
// translators' bounds and the rule of what stays the user's text
// (translate/user_text.h, which they drive with their own replacements); everything between (gaps and templates, held spans,
// script bodies, tags and style blocks, the clean-up of tags, the width
// conversions) is written here again, plainly, so a fault there shows.
// The shipped translators must give the same bytes; the differential tests
// and the benchmarks compare against these.
#pragma once

#include "langdata/language_data.h"
#include "translate/command_match.h"
#include "translate/document_pipeline.h"
#include "translate/user_text.h"

#include <optional>

namespace lorvex::reference {

// The marker symbols a user wrote swapped for codes at a translator's entry
// (the caret marker put in at the caret, a lone lead byte at the end held
// back), and back at its exit: the text and the caret's position in it, -2
// without one.
Text escapeMarkers(TextView input, std::optional<Pos> caret);
std::pair<Text, Pos> unescapeMarkers(TextView translated, TextView input);

Text translateToChinese(TextView input, const LanguageData& data);
std::pair<Text, Pos> translateToChinese(TextView input, const LanguageData& data, Pos caret);
Text wrapLetterRuns(TextView text);
Text joinNames(TextView wrapped, std::string_view nameCharacters);
void holdOut(Text& text, Text& held, TextView open, TextView close, TextView separator);
void restoreHeld(Text& text, TextView held, TextView separator);
void applyDictionary(Text& text, const std::vector<DictionaryEntry>& dictionary);
void applyQuotedEntries(Text& text, const std::vector<DictionaryEntry>& dictionary);
void applyUnquotedEntries(Text& text, const std::vector<DictionaryEntry>& dictionary);

Text translateToEnglish(TextView input, const LanguageData& data);
void stripChineseComments(Text& w);
void rewriteWithTable(Text& w, const CommandTable& table, Pos maxLength);
void rewriteWithTable(Text& w, const CommandTable& table);
TextView commandFragment(const CommandTable& table, Pos entry, Pos k);
bool isMatchable(const CommandTable& table, Pos entry);
std::optional<CommandMatch> completeMatch(TextView w, const CommandTable& table, Pos entry, Pos firstAt,
                                          Pos limit);
bool holdsInnerMatch(TextView w, const CommandTable& table, const CommandMatch& outer);

Text translateWebPage(TextView page, const LanguageData& data);
Text translateCssTerms(TextView text, const LanguageData& data);
// A tag's names with its values held out: the style word, then the HTML terms.
Text translateTagContent(TextView names, const LanguageData& data);
Text translateScript(TextView code, const LanguageData& data);
Text translateStyleSheet(TextView text, const LanguageData& data);
Text cleanUpTag(TextView tag);

DocumentTranslation translateDocument(TextView input, DocumentKind kind, const LanguageData& data,
                                      std::optional<Pos> caret = std::nullopt);

}  // namespace lorvex::reference
