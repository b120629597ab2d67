// Chinese-to-English translation: a rewriting engine driven by the three
// command tables. Single entries replace a Chinese word by its English form;
// multi-fragment entries match a sequence of Chinese fragments with free text
// (the gaps) between them and put the gaps into an English template.
#pragma once

#include "translate/prepared_vocabulary.h"

namespace lorvex {

// The text in full-width form, its Chinese comments removed, rewritten with
// tables A, B and C in turn, and back in half-width form.
Text translateToEnglish(TextView input, const PreparedVocabulary& vocabulary);

// Removes every "注释：" ... "。。。" comment, markers included.
void stripChineseComments(Text& w);

// Bounds of the rewriting. A table whose template re-creates a
// match of its own would otherwise sweep forever or grow the text without
// end. When a bound is reached the multi-fragment sweeps stop where they are
// and the single entries still apply, within the length bound.
inline constexpr int kMaxSweeps = 256;                  // nesting deeper than this stays partly Chinese
inline constexpr Pos kGrowthFactor = 16;                // the text may grow to 16 times the input ...
inline constexpr Pos kGrowthAllowance = 1 << 16;        // ... plus 64 KiB
inline constexpr Pos kSubstitutionAllowance = 1024;     // substitutions: the text's length plus this

// The longest the working text may grow from a text of the given length.
inline Pos rewriteLengthBound(Pos length) { return length * kGrowthFactor + kGrowthAllowance; }

// Multi-fragment sweeps until a sweep substitutes nothing (innermost matches
// first), then the single entries, each over the whole text. The text never
// grows beyond maxLength.
void rewriteWithTable(Text& w, const PreparedCommandTable& table, Pos maxLength);

}  // namespace lorvex
