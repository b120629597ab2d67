// English-to-Chinese translation: English keywords of a web page, style sheet
// or script are replaced by their Chinese forms from the three dictionaries.
//
// Letter runs are wrapped in "★" so that a plain substring replacement only
// matches whole words; translated words carry "△" so that later entries
// cannot match inside them. To apply a dictionary to part of the text only,
// the delimited segments are held out into a separate text, transformed
// there, and put back in order.
#pragma once

#include "translate/prepared_vocabulary.h"

namespace lorvex {

Text translateToChinese(TextView input, const PreparedVocabulary& vocabulary);

struct ChineseTranslation {
    Text chinese;
    Pos caret = -2;  // 0-based position of the caret in chinese, -2 when the translation lost it
};

// The same with the caret (a 0-based byte offset into input) carried
// through, as F2 needs it; a "‖︴" the user typed is text like any other.
ChineseTranslation translateToChinese(TextView input, const PreparedVocabulary& vocabulary, Pos caret);

// Cuts every open ... close segment out of text into held (each followed by
// separator) and leaves one separator in its place. The opening delimiter
// nearest to each closing one is taken; earlier unmatched openings stay.
// Unmatched openings are hidden behind the hold marker while it works, and
// a hold marker the text held before comes out as `open`; the caller that
// knows its text holds none (an escaped text) spares the search for one.
enum class HoldMarkers { MayStand, NoneStand };
void holdOut(Text& text, Text& held, TextView open, TextView close, TextView separator,
             HoldMarkers markers = HoldMarkers::MayStand);

// Puts the pieces of held back, in order, into the separators (not empty)
// of text.
void restoreHeld(Text& text, TextView held, TextView separator);

// restoreHeld for each held text and its separator, one after another.
void restoreInTurn(Text& text, std::initializer_list<std::pair<TextView, TextView>> turns);

}  // namespace lorvex
