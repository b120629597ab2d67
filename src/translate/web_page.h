// Web pages and style sheets: script bodies through the Chinese-to-English
// core, tags and style blocks through the HTML and CSS term tables, and a
// fixed clean-up of the markup that the term replacement leaves behind.
#pragma once

#include "langdata/language_data.h"

namespace lorvex {

Text translateWebPage(TextView page, const LanguageData& data);

// Every CSS term replaced by its English form, in table order; nothing else.
Text translateCssTerms(TextView text, const LanguageData& data);

// The content of one tag (between "<" and ">"): the style attribute's value
// through the CSS terms, then the HTML terms, each key becoming
// " " + value + "=".
Text translateTagContent(TextView content, const LanguageData& data);

// The clean-up list applied to one rebuilt tag "<" ... ">": empty values,
// the spaces and "=" that the HTML terms put in, doubled quotes and spaces.
Text cleanUpTag(TextView tag);

}  // namespace lorvex
