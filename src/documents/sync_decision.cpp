/*
 * Classifies a sync tick from at most three byte-for-byte comparisons.
 */
#include "documents/sync_decision.h"

namespace lorvex {

SyncCase decideSync(TextView fileText, TextView baseText, TextView editorText) {
    if (fileText == baseText) {
        return baseText == editorText ? SyncCase::Unchanged : SyncCase::EditorChanged;
    }
    if (baseText == editorText) return SyncCase::FileChanged;
    // File "b", base "a", editor "b" gives BothAgree; with editor "c" it gives BothChanged.
    return fileText == editorText ? SyncCase::BothAgree : SyncCase::BothChanged;
}

}  // namespace lorvex
