// The command manual: four trees behind four tabs, and for the chosen item
// its hint in the hint pane and its code text on the clipboard.
#pragma once

#include "langdata/language_data.h"
#include "manual/tree_file.h"

#include <optional>

namespace lorvex {

// What the manual shows through: the manual tree, the command search
// group's caption, the hint pane and the clipboard.
class ManualScreen {
public:
    virtual ~ManualScreen() = default;
    // Replaces every item of the tree, all collapsed; choosing nothing.
    virtual void showTree(const std::vector<TreeItem>& items) = 0;
    virtual void expandItem(std::size_t number) = 0;
    virtual void setSearchCaption(TextView caption) = 0;
    virtual void setHint(TextView hint) = 0;
    virtual void setClipboardText(TextView text) = 0;
};

// Tabs are numbered from 1: "全部手册", "html手册", "css手册", "javascript手册".
inline constexpr int kManualTabCount = 4;

// The hint entry (1-based) of item `number` of the tree on `tab`: the tabs
// share one hint file, JavaScript items first, then CSS, then HTML.
std::size_t hintEntryNumber(int tab, std::size_t number);

class ManualTree {
public:
    ManualTree(const LanguageData& data, ManualScreen& screen);

    // The tree of the first tab at start-up: items only, the caption stays.
    void showTree(TextView treeItemData);
    // The user chose tab `tab`: its tree, freshly loaded, and its caption.
    void showTab(int tab);
    // The tree's selection changed; nothing is chosen while no item is
    // selected. The hint pane and the clipboard stay as they are when the
    // item has no hint entry of four fields.
    void onItemChosen(std::optional<std::size_t> number);

    int tab() const { return tab_; }

private:
    std::size_t load(TextView treeItemData);

    const LanguageData& data_;
    ManualScreen& screen_;
    int tab_ = 1;
};

}  // namespace lorvex
