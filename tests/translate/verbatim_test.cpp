#include "translate/script_bodies.h"
#include "translate/verbatim.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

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
        Text text = g(c.text);
        const TextList spans = holdVerbatim(text);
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
