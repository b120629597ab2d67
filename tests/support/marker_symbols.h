// The symbols of the translators' marker lists as users write them in
// everyday Chinese text, for the tests that insert them into documents.
#pragma once

#include "text/encoding.h"
#include "text/gbk_literals.h"
#include "text/gbk_text.h"

namespace lorvex::testing {

// The 22 marker symbols of the data files, the caret marker, the hold
// marker and the working texts of the templates.
inline TextList userSymbols() {
    TextList symbols = split(gbk::kMarkerSymbolList, gbk::kFullWidthComma);
    for (const char* utf8 : {"‖︴", "【【", "『』", "．．．", "五角形", "牙但操是尖"}) symbols.push_back(utf8ToGbk(utf8));
    return symbols;
}

// A character that no table and no translator gives a meaning: written
// where a symbol goes, it shows what the symbol must come out as.
inline constexpr TextView kInertCharacter = "\xA1\xFA";  // 〓

}  // namespace lorvex::testing
