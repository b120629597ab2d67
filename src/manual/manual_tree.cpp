#include "manual/manual_tree.h"

#include "text/gbk_literals.h"

namespace lorvex {

namespace {

// Hint entries before the first item of each tab's tree.
constexpr std::size_t kHintOffset[kManualTabCount] = {0, 978, 881, 0};

constexpr TextView kSearchCaption[kManualTabCount] = {
    gbk::kSearchAllCommands, gbk::kSearchHtmlCommands, gbk::kSearchCssCommands, gbk::kSearchJsCommands};

bool isTab(int tab) { return tab >= 1 && tab <= kManualTabCount; }

}  // namespace

std::size_t hintEntryNumber(int tab, std::size_t number) {
    return number + 1 + kHintOffset[static_cast<std::size_t>(tab - 1)];
}

ManualTree::ManualTree(const LanguageData& data, ManualScreen& screen) : data_(data), screen_(screen) {}

std::size_t ManualTree::load(TextView treeItemData) {
    const std::vector<TreeItem> items = readTreeFile(treeItemData);
    screen_.showTree(items);
    // Expanded once every item is in, as a parent may be flagged before its
    // children arrive.
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n].expanded()) screen_.expandItem(n);
    return items.size();
}

void ManualTree::showTree(TextView treeItemData) { load(treeItemData); }

void ManualTree::showTab(int tab) {
    if (!isTab(tab)) return;
    tab_ = tab;
    const std::size_t k = static_cast<std::size_t>(tab - 1);
    const std::size_t count = load(data_.treeItemData[k]);
    // The html and css trees open their first item.
    if ((tab == 2 || tab == 3) && count > 0) screen_.expandItem(0);
    screen_.setSearchCaption(kSearchCaption[k]);
}

void ManualTree::onItemChosen(std::optional<std::size_t> number) {
    if (!number) return;
    const std::size_t entry = hintEntryNumber(tab_, *number);
    if (entry > data_.hintEntries.size()) return;
    const TextList fields = split(data_.hintEntries[entry - 1], data_.markerSymbols[1]);  // "■"
    if (fields.size() < 4) return;
    screen_.setHint(fields[3]);
    screen_.setClipboardText(fields[2]);
}

}  // namespace lorvex
