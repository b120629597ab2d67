// Coverage of the shipped vocabulary against reference name lists taken from
// the current standards (tests/vocab/reference). Each test prints its figure.
#include "vocab/vocab_support.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>

namespace lorvex::testing {
namespace {

// Tally for one reference list: names found in the vocabulary are only counted, while names not
// found are kept so that the report can list them.
struct Coverage {
    std::size_t covered = 0;
    std::vector<std::string> missing;
    std::size_t total() const { return covered + missing.size(); }
    // The share of distinct reference names that were found, or 0 when the list yields no names;
    // for example, 19 covered and 1 missing gives 95.0.
    double percent() const { return total() == 0 ? 0.0 : 100.0 * static_cast<double>(covered) / static_cast<double>(total()); }
};

// Walks the named reference list in order and checks each name against the English names of one
// vocabulary table.
Coverage measure(const std::string& list, const std::set<std::string>& known) {
    Coverage c;
    std::set<std::string> seen;
    for (const std::string& name : referenceNames(list)) {
        // A name repeated in the list is counted once, so a duplicate neither raises the total nor
        // appears twice among the missing.
        if (!seen.insert(name).second) continue;
        if (known.contains(name)) ++c.covered;
        else c.missing.push_back(name);
    }
    return c;
}

// Prints the figure, records covered/total as a test property, then fails when the list is empty
// or coverage is below required; missing names go into both the printout and the failure message.
void report(const std::string& what, const Coverage& c, double required) {
    std::string missing;
    for (const std::string& name : c.missing) missing += name + " ";
    std::cout << "coverage " << what << ": " << c.covered << "/" << c.total() << " (" << std::fixed
              << std::setprecision(1) << c.percent() << "%)" << (missing.empty() ? "" : ", missing: ") << missing
              << "\n";
    ::testing::Test::RecordProperty(what, std::to_string(c.covered) + "/" + std::to_string(c.total()));
    // An empty list gives a failure of its own, apart from the percentage check, so the cause is
    // plain in the output.
    EXPECT_GT(c.total(), 0u) << what;
    EXPECT_GE(c.percent(), required) << what << " missing: " << missing;
}

// Only values shaped like "&name;" with at least one character inside are taken, and they are
// stored without the & and the ;. For example, "&amp;" yields "amp", while "&;" (size 2) is
// skipped.
std::set<std::string> entityReferences() {
    std::set<std::string> names;
    for (const Text& value : shippedData().entityValues)
        if (value.size() > 2 && value.front() == '&' && value.back() == ';') names.insert(value.substr(1, value.size() - 2));
    return names;
}

TEST(Coverage, HtmlElementsAndAttributes) {
    const std::set<std::string> html = englishNames(shippedData().htmlToChinese);
    report("HTML elements", measure("html-elements.txt", html), 100.0);
    report("HTML global attributes", measure("html-global-attributes.txt", html), 100.0);
    report("HTML event handler attributes", measure("html-event-attributes.txt", html), 100.0);
    report("HTML element-specific attributes", measure("html-element-attributes.txt", html), 100.0);
}

TEST(Coverage, CssPropertiesSelectorsAndAtRules) {
    const std::set<std::string> css = englishNames(shippedData().cssToChinese);
    // Thresholds below 100 let a few CSS and JavaScript names be absent without failing; HTML
    // lists, reserved words and entities must be complete.
    report("CSS properties", measure("css-properties.txt", css), 95.0);
    report("CSS pseudo-classes and pseudo-elements", measure("css-selectors.txt", css), 90.0);
    report("CSS at-rules", measure("css-at-rules.txt", css), 90.0);
}

TEST(Coverage, JavaScriptNames) {
    const std::set<std::string> js = englishNames(shippedData().jsToChinese);
    report("JavaScript reserved words and literals", measure("js-reserved.txt", js), 100.0);
    report("JavaScript built-in objects and their methods", measure("js-builtins.txt", js), 95.0);
    report("JavaScript everyday browser API", measure("js-browser.txt", js), 95.0);
}

TEST(Coverage, NamedCharacterReferences) {
    const std::set<std::string> entities = entityReferences();
    report("HTML 4 entities", measure("entities-html4.txt", entities), 100.0);
    report("common HTML 5 entities", measure("entities-html5-common.txt", entities), 100.0);
}

}  // namespace
}  // namespace lorvex::testing
