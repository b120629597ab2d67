// The highlighting rules written out plainly, one search per step over the
// whole text, as a yardstick for the one-pass highlighter. Slow on purpose.
#pragma once

#include "langdata/language_data.h"
#include "text/gbk_text.h"

#include <string>
#include <vector>

namespace lorvex::testing {

struct ReferenceHighlight {
    std::string styles;                // one per text byte
    std::vector<Pos> matchPositions;   // 1-based
    Pos matchCount = 0;
    Pos currentMatch = 0;
};

// A full restyling of text, then the brackets around the caret, then, when
// searchWord is not empty, its occurrences. currentMatch starts at the given
// value and changes only when an occurrence starts at selectionStart.
ReferenceHighlight referenceHighlight(TextView text, int language, const std::vector<KeywordEntry>& keywords,
                                      Pos caret, TextView searchWord, Pos selectionStart, Pos currentMatch);

}  // namespace lorvex::testing
