// The command tables of the Chinese-to-English engine, built from the three
// template texts.
#pragma once

#include "langdata/language_data.h"

namespace lorvex {

// Lines ordered by the byte position of their first "｜", largest first, ties
// in their current order; lines without "｜" are dropped.
TextList orderByFirstFieldLength(const TextList& lines);

// The table of one template text; `orderLines` is true for the second
// template, whose longer commands must come before shorter ones.
CommandTable buildCommandTable(TextView templateText, bool orderLines);

void buildCommandTables(LanguageData& data);

// jsTemplateBLines: the second template's lines exactly as split.
void buildTemplateBLines(LanguageData& data);

}  // namespace lorvex
