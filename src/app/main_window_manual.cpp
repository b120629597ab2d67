// The command manual and the command search wired to their controls.
#include "app/main_window.h"

#include "platform/manual_widgets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace lorvex {

// Builds the widgets first, then the manual tree over them, then the command search, which needs
// both. The connections come last because their lambdas use manual_ and commandSearch_.
void MainWindow::connectManual() {
    manualWidgets_ = std::make_unique<ManualWidgets>(
        ManualControls{c_.manualTree, c_.commandSearchGroup, c_.hintPane, c_.searchBox, c_.resultList});
    manual_ = std::make_unique<ManualTree>(app_.languageData, *manualWidgets_);
    commandSearch_ = std::make_unique<CommandSearch>(app_.languageData, *manual_, *manualWidgets_);
    // Qt's tab index is 0-based, and the manual's tabs are numbered from 1, so tab 0 shows tab 1.
    connect(c_.manualTabs, &QTabWidget::currentChanged, this, [this](int index) { manual_->showTab(index + 1); });
    connect(c_.manualTree, &QTreeWidget::itemSelectionChanged, this,
            [this] { manual_->onItemChosen(selectedItemNumber(*c_.manualTree)); });
    connect(c_.searchBox, &QLineEdit::textChanged, this,
            [this] { commandSearch_->searchCommands(searchBoxText(*c_.searchBox)); });
    connect(c_.resultList, &QListWidget::itemSelectionChanged, this,
            [this] { commandSearch_->onResultChosen(selectedRow(*c_.resultList)); });
}

// Uses manual_ without a check, so connectManual must have run first.
void MainWindow::showManualTree(TextView treeItemData) { manual_->showTree(treeItemData); }

}  // namespace lorvex
