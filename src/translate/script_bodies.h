// Script bodies of a web page: the code inside script elements is cut out,
// joined into one text for the Chinese-to-English core, and put back between
// the parts of the page outside the bodies.
#pragma once

#include "text/gbk_text.h"

#include <vector>

namespace lorvex {

// One piece of the page up to a closing script tag (the last piece: up to the
// end of the page).
struct ScriptPiece {
    Text outside;         // the text before the piece's first "<script"
    bool opened = false;  // whether a "<script" starts the piece's body
};

struct ScriptCut {
    bool scriptsFound = false;  // the page holds a "</script>"
    std::vector<ScriptPiece> pieces;
    Text unclosedScript;  // the last piece from its "<script" on, as written
    Text bodies;          // every body ended by "</scoooript>"; the page itself when no scripts
};

// Every piece except the last gets exactly one body: the rest of its opening
// tag and its code, everything after its first "<script"; a piece without
// one gets an empty body. The last piece's script, still unclosed, is not
// translated but kept as written.
ScriptCut extractScripts(TextView page);

// The page rebuilt from the pieces and the translated bodies; bodies itself
// when the page had no scripts. "☆" in page text outside the bodies goes.
Text reinsertScripts(const ScriptCut& cut, TextView bodies);

}  // namespace lorvex
