#include "translate/script_bodies.h"
#include "translate/verbatim.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace lorvex {
namespace {

using testing::g;

TEST(Verbatim, HoldsSpansBetweenMarkers) {
    struct Case { const char* text; const char* held; TextList spans; };
    const Case cases[] = {
        {"a@@b@@c", "a□c□", {"b"}},
        {"abc", "abc□", {}},
        {"a@@@@b", "a□b□", {""}},
        {"a@@b", "a□", {"b"}},
        {"a□b□c", "a□c□", {"b"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        auto [text, spans] = holdVerbatim(g(c.text));
        EXPECT_EQ(text, g(c.held)) << c.text;
        EXPECT_EQ(spans, c.spans) << c.text;
        restoreVerbatim(text, spans);
        EXPECT_EQ(text, replace(replace(g(c.text), "@@"), g("□"))) << c.text;
    }
}

// When the translation removed or added slots, every span and every piece
// of text still comes back.
TEST(Verbatim, NothingIsLostWhenSlotsChange) {
    Text fewer = g("x");
    restoreVerbatim(fewer, {"b", "d"});
    EXPECT_EQ(fewer, "xbd");
    Text more = g("a□c1□c2□");
    restoreVerbatim(more, {"b"});
    EXPECT_EQ(more, g("abc1□c2"));
}

// Holding and restoring as written first: "@@" made a slot, then the text
// split at the slots; on texts full of markers, lone "@" and trailing-byte
// traps ("\xA1@" is one character) the one-pass versions give the same.
TEST(Verbatim, AgreesWithSplittingAtSlotsOnRandomTexts) {
    const Text alphabet[] = {"@", "@@", g("□"), "a", "\xA1", "\xA1@", g("中"), "\xF5"};
    std::mt19937 random(1213);
    for (int i = 0; i < 5000; ++i) {
        Text text;
        for (std::size_t n = random() % 12; n > 0; --n) text += alphabet[random() % std::size(alphabet)];
        const TextList pieces = split(replace(text, "@@", g("□")), g("□"));
        Text kept;
        TextList spans;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (k % 2 == 0) kept += pieces[k] + g("□");
            else spans.push_back(pieces[k]);
        }
        const HeldVerbatim hold = holdVerbatim(text);
        ASSERT_EQ(hold.spans, spans) << i;
        ASSERT_EQ(hold.text, kept) << i;
        const Text& held = hold.text;

        // Restoring into a text with a different number of slots.
        const Text translated = held + (i % 3 == 0 ? g("□x□") : "");
        TextList restoredSpans = spans;
        if (i % 5 == 0) restoredSpans.push_back("s");
        const TextList slots = split(translated, g("□"));
        Text expected;
        for (std::size_t k = 0; k < std::max(slots.size(), restoredSpans.size()); ++k) {
            if (k < slots.size()) expected += (k > restoredSpans.size() ? g("□") : Text()) + slots[k];
            if (k < restoredSpans.size()) expected += restoredSpans[k];
        }
        Text restored = translated;
        restoreVerbatim(restored, restoredSpans);
        ASSERT_EQ(restored, expected) << i;
    }
}

TEST(ScriptBodies, WorkedExample) {
    const ScriptCut cut = extractScripts("A<script>x</script>B");
    EXPECT_TRUE(cut.scriptsFound);
    EXPECT_EQ(cut.bodies, ">x</scoooript></scoooript>");
    EXPECT_EQ(reinsertScripts(cut, ">y</scoooript></scoooript>"), "A<script>y</script>B");
}

TEST(ScriptBodies, PageWithoutClosingTagIsNotCut) {
    const ScriptCut cut = extractScripts("A<script>x");
    EXPECT_FALSE(cut.scriptsFound);
    EXPECT_EQ(cut.bodies, "A<script>x");
    EXPECT_EQ(reinsertScripts(cut, "translated"), "translated");
}

// With the bodies unchanged the page comes back as it was, whatever the
// arrangement of script tags; stars outside the bodies go.
TEST(ScriptBodies, PagesComeBackWhole) {
    struct Case { const char* page; const char* bodies; const char* rebuilt; };
    const Case cases[] = {
        {"A<script>x</script>", ">x</scoooript>", "A<script>x</script>"},
        {"<script>a</script></script><script>b</script>c",
         ">a</scoooript></scoooript>>b</scoooript></scoooript>", "<script>a</script></script><script>b</script>c"},
        {"</script>a<script>b</script>", "</scoooript>>b</scoooript>", "</script>a<script>b</script>"},
        {"<script>a<script>b</script>c", ">a<script>b</scoooript></scoooript>", "<script>a<script>b</script>c"},
        {"x<script>y</script>z<script>w", ">y</scoooript></scoooript>", "x<script>y</script>z<script>w"},
        {"a☆<script>☆</script>b☆", ">☆</scoooript></scoooript>", "a<script>☆</script>b"},
    };
    for (const Case& c : cases) {
        const ScriptCut cut = extractScripts(g(c.page));
        EXPECT_EQ(cut.bodies, g(c.bodies)) << c.page;
        EXPECT_EQ(reinsertScripts(cut, cut.bodies), g(c.rebuilt)) << c.page;
    }
}

}  // namespace
}  // namespace lorvex
