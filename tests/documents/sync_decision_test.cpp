/*
 * Checks decideSync, which compares the file's bytes and the editor's text with the base text they
 * last shared, and names the side that changed. The outcomes are neither side, the editor, the
 * file, both sides to the same text, or both sides differently. The table covers each case, empty
 * texts included. A second test checks that bytes after an embedded NUL and high bytes are
 * compared too.
 */
#include "documents/sync_decision.h"

#include <gtest/gtest.h>

namespace lorvex {
namespace {

struct SyncRow {
    const char* file;
    const char* base;
    const char* editor;
    SyncCase expected;
};

TEST(SyncDecision, EachCombinationOfChangesHasItsCase) {
    const SyncRow rows[] = {
        {"a", "a", "a", SyncCase::Unchanged},
        {"", "", "", SyncCase::Unchanged},
        {"a", "a", "ab", SyncCase::EditorChanged},
        {"a", "a", "", SyncCase::EditorChanged},     // the user deleted everything
        {"ab", "a", "a", SyncCase::FileChanged},
        {"", "a", "a", SyncCase::FileChanged},       // another program emptied the file
        {"ab", "a", "ab", SyncCase::BothAgree},
        {"ab", "a", "ac", SyncCase::BothChanged},
        {"", "a", "b", SyncCase::BothChanged},
        {"b", "", "c", SyncCase::BothChanged},
    };
    for (const SyncRow& r : rows) {
        EXPECT_EQ(decideSync(r.file, r.base, r.editor), r.expected)
            << "file '" << r.file << "' base '" << r.base << "' editor '" << r.editor << "'";
    }
}

TEST(SyncDecision, ComparesEveryByte) {
    // Texts that differ only after an embedded NUL or in a high byte.
    const std::string base("x\0a", 3), file("x\0b", 3);
    EXPECT_EQ(decideSync(file, base, base), SyncCase::FileChanged);
    EXPECT_EQ(decideSync("\xD6\xD0", "\xD6\xD1", "\xD6\xD1"), SyncCase::FileChanged);
}

}  // namespace
}  // namespace lorvex
