// The manual's controls as the manual and the command search see them: the
// tree, the command search group's caption, the hint pane, the search box,
// the result list and the clipboard.
#pragma once

#include "manual/command_search.h"
#include "manual/manual_tree.h"

#include <QIcon>

#include <optional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace lorvex {

struct ManualControls {
    QTreeWidget* tree = nullptr;
    QGroupBox* searchGroup = nullptr;
    QPlainTextEdit* hintPane = nullptr;
    QLineEdit* searchBox = nullptr;
    QListWidget* resultList = nullptr;
};

class ManualWidgets : public ManualScreen, public CommandSearchScreen {
public:
    explicit ManualWidgets(const ManualControls& controls);

    void showTree(const std::vector<TreeItem>& items) override;
    void expandItem(std::size_t number) override;
    void setSearchCaption(TextView caption) override;
    void setHint(TextView hint) override;
    void setClipboardText(TextView text) override;
    void showResults(const TextList& lines) override;
    void setSearchText(TextView text) override;

private:
    QIcon itemIcon(const TreeItem& item) const;
    QTreeWidgetItem* newWidgetItem(const TreeItem& item, std::size_t number, QTreeWidgetItem* parent) const;

    ManualControls c_;
    std::vector<QIcon> images_;             // the tree's image strip
    std::vector<QTreeWidgetItem*> items_;   // the tree's items by number
};

// The number of the tree's selected item; nothing while no item is selected
// (a focus change may make an item current without selecting it).
std::optional<std::size_t> selectedItemNumber(const QTreeWidget& tree);

// The selected row of the list, from 0; nothing while no row is selected.
std::optional<std::size_t> selectedRow(const QListWidget& list);

// The search box's text as GBK.
Text searchBoxText(const QLineEdit& box);

}  // namespace lorvex
