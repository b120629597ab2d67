// The two-way sync of a source file with the editor: which side changed since
// the last sync, decided from three texts compared byte for byte.
#pragma once

#include "text/gbk_text.h"

namespace lorvex {

enum class SyncCase {
    Unchanged,      // file = base = editor: nothing to do
    EditorChanged,  // file = base != editor: write the editor text to the file
    FileChanged,    // file != base = editor: load the file into the editor
    BothAgree,      // file != base, file = editor: only the base moves on
    BothChanged,    // all three differ: the file wins, the editor takes it
};

// fileText is the file as read now, baseText what the file and the editor
// held after the last sync, editorText the editor as it is now.
SyncCase decideSync(TextView fileText, TextView baseText, TextView editorText);

}  // namespace lorvex
