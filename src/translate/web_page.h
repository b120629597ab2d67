// Web pages and style sheets: script bodies through the Chinese-to-English
// core, tags and style blocks through the HTML and CSS term tables, and a
// fixed clean-up of the markup that the term replacement leaves behind.
#pragma once

#include "translate/prepared_vocabulary.h"
#include "translate/translation_memory.h"

namespace lorvex {

Text translateWebPage(TextView page, const PreparedVocabulary& vocabulary);
// The same, remembering in memory what each stage made, and taking what it
// made before.
Text translateWebPage(TextView page, TranslationMemory& memory);

// Script code through the Chinese-to-English core, the user's strings and
// names kept as user_text.h says.
Text translateScript(TextView code, const PreparedVocabulary& vocabulary);

// A style sheet: the CSS terms, the user's strings and selector names kept.
Text translateStyleSheet(TextView text, const PreparedVocabulary& vocabulary);

// Every CSS term replaced by its English form, in table order; nothing else.
Text translateCssTerms(TextView text, const PreparedVocabulary& vocabulary);

// The clean-up list applied to one rebuilt tag "<" ... ">": empty values,
// the spaces and "=" that the HTML terms put in, doubled quotes and spaces.
Text cleanUpTag(TextView tag);

}  // namespace lorvex
