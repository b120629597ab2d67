// The command search: the JavaScript commands, CSS terms and HTML terms
// whose description contains the search text, nearest match first; the
// chosen result's code text goes to the clipboard, and short texts copied
// anywhere come back into the search box.
#pragma once

#include "langdata/language_data.h"
#include "manual/manual_tree.h"

#include <optional>

namespace lorvex {

enum class CommandKind { Script, StyleSheet, WebPage };

struct CommandCandidate {
    Text code;         // what choosing it copies
    Text description;  // what the search looks in and the result line shows
    Text foldedDescription;  // ASCII letters lower-cased, double-byte characters untouched
    CommandKind kind;
};

// Every candidate in gathering order: the lines of the second JavaScript
// template (code: field 1; description: field 2 of a two-field line, else
// all after the first "｜"; blank lines skipped), then the CSS terms, then
// the HTML terms (code: the Chinese term; description: its English).
std::vector<CommandCandidate> gatherCommandCandidates(const LanguageData& data);

// JavaScript on the tabs 1 and 4, CSS on 1 and 3, HTML on 1 and 2.
bool isSearchedOnTab(CommandKind kind, int tab);

// The candidates searched on `tab` whose description contains `text`, ASCII
// letters in any case, a match never starting inside a double-byte
// character: indexes into `candidates`, the match nearest the start first,
// then the shorter description, then gathering order.
std::vector<std::size_t> rankCommands(const std::vector<CommandCandidate>& candidates, TextView text, int tab);

// Code text, the ten-byte kind label, description.
Text resultLine(const CommandCandidate& candidate);

// What the search shows through: the result list, the search box and the
// clipboard.
class CommandSearchScreen {
public:
    virtual ~CommandSearchScreen() = default;
    // Replaces every line of the result list at once; choosing nothing.
    virtual void showResults(const TextList& lines) = 0;
    // Sets the search box, which searches for its new text.
    virtual void setSearchText(TextView text) = 0;
    virtual void setClipboardText(TextView text) = 0;
};

class CommandSearch {
public:
    // The candidates are gathered at the first search, from tables that are
    // loaded and read-only by then; the manual tree's tab picks among them.
    CommandSearch(const LanguageData& data, const ManualTree& manual, CommandSearchScreen& screen);

    // The search box's text changed. An empty text keeps the last results.
    void searchCommands(TextView text);
    // The result list's selection changed (row from 0); nothing while no row
    // is selected.
    void onResultChosen(std::optional<std::size_t> row);
    // The clipboard's text on a search timer tick: a new text shorter than
    // 100 bytes goes into the search box.
    void onClipboardText(TextView clipboardText);

    // The last clipboard text handed to the search box or copied from a
    // result: the hand-over never feeds it back.
    const Text& lastClipboardText() const { return lastClipboardText_; }

private:
    const LanguageData& data_;
    const ManualTree& manual_;
    CommandSearchScreen& screen_;
    std::optional<std::vector<CommandCandidate>> candidates_;
    std::vector<std::size_t> results_;  // indexes into candidates_, as listed
    Text lastClipboardText_;
};

}  // namespace lorvex
