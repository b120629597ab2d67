/*
 * Shows the manual tree and the command search on Qt widgets: trees, result lines, captions, hints
 * and search text arrive as GBK and are converted to Qt strings. Each widget item stores its item
 * number under kNumberRole, and items_ maps numbers back to widget items. showTree has to build
 * that map before expandItem can use it, and selectedItemNumber reads the stored number back. That
 * number is needed because an item nested too deep is shown at a shallower level, so its place in
 * the widget does not give its number.
 */
#include "platform/manual_widgets.h"

#include "platform/desktop_services.h"
#include "text/encoding.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace lorvex {

namespace {

// The item's number is stored here because its place in the widget tree can differ from the file's
// nesting.
constexpr int kNumberRole = Qt::UserRole;

// Qt lays out and draws nested items recursively, a stack frame per level,
// while a tree file may nest as deep as it likes: items below this level are
// shown at it, in their order.
constexpr std::size_t kDeepestShownLevel = 100;

QString toQString(TextView gbk) { return QString::fromStdString(gbkToUtf8(gbk)); }

// Picture 0 for categories, 1 for commands, as the shipped trees use them.
std::vector<QIcon> treeImages() {
    // Only image indexes 0 and 1 have a picture; itemIcon gives every other index an empty icon.
    const QStyle* style = QApplication::style();
    return {style->standardIcon(QStyle::SP_DirIcon), style->standardIcon(QStyle::SP_FileIcon)};
}

}  // namespace

ManualWidgets::ManualWidgets(const ManualControls& controls) : c_(controls), images_(treeImages()) {
    // A one-letter search lists thousands of lines.
    c_.resultList->setUniformItemSizes(true);
    c_.tree->setUniformRowHeights(true);
}

QIcon ManualWidgets::itemIcon(const TreeItem& item) const {
    const auto image = [this](std::int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < images_.size() ? images_[static_cast<std::size_t>(index)]
                                                                              : QIcon();
    };
    QIcon icon = image(item.image);
    // A different selected image is added to the icon in Qt's Selected mode, so a selected item
    // shows that picture.
    if (item.selectedImage != item.image) {
        const QIcon selected = image(item.selectedImage);
        for (const QSize& size : selected.availableSizes()) icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    }
    return icon;
}

QTreeWidgetItem* ManualWidgets::newWidgetItem(const TreeItem& item, std::size_t number, QTreeWidgetItem* parent) const {
    // A top-level item is created unattached; showTree adds all of them in one call.
    auto* widgetItem = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    widgetItem->setText(0, toQString(item.caption));
    widgetItem->setData(0, kNumberRole, QVariant::fromValue<qulonglong>(number));
    widgetItem->setIcon(0, itemIcon(item));
    if (item.bold()) {
        QFont font = c_.tree->font();
        font.setBold(true);
        widgetItem->setFont(0, font);
    }
    return widgetItem;
}

void ManualWidgets::showTree(const std::vector<TreeItem>& items) {
    const QSignalBlocker blocker(c_.tree);  // emptying and filling choose nothing
    c_.tree->clear();
    items_.clear();
    items_.reserve(items.size());
    // level[n] is item n's displayed depth; the entry for a parent already exists because
    // readTreeFile only names earlier items as parents.
    std::vector<std::size_t> level;  // by number, from 1 at the top
    level.reserve(items.size());
    QList<QTreeWidgetItem*> topLevel;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const TreeItem& item = items[n];
        QTreeWidgetItem* parent = item.parent == kNotFound ? nullptr : items_[static_cast<std::size_t>(item.parent)];
        level.push_back(parent ? level[static_cast<std::size_t>(item.parent)] + 1 : 1);
        // Example: a child of an item shown at level 100 would be at 101, so it hangs under that
        // item's parent and shows as its sibling. A level of 101 means the parent sits at 100, so
        // parent->parent() is never null here.
        if (level.back() > kDeepestShownLevel) {
            parent = parent->parent();
            level.back() = kDeepestShownLevel;
        }
        QTreeWidgetItem* widgetItem = newWidgetItem(item, n, parent);
        if (!parent) topLevel.append(widgetItem);
        items_.push_back(widgetItem);
    }
    c_.tree->addTopLevelItems(topLevel);
}

void ManualWidgets::expandItem(std::size_t number) {
    // Numbers past the last shown item are ignored.
    if (number < items_.size()) items_[number]->setExpanded(true);
}

void ManualWidgets::setSearchCaption(TextView caption) { c_.searchGroup->setTitle(toQString(caption)); }

void ManualWidgets::setHint(TextView hint) { c_.hintPane->setPlainText(toQString(hint)); }

void ManualWidgets::setClipboardText(TextView text) { lorvex::setClipboardText(text); }

void ManualWidgets::showResults(const TextList& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const Text& line : lines) texts.append(toQString(line));
    // Clearing would otherwise report a selection change for rows that no longer exist.
    const QSignalBlocker blocker(c_.resultList);  // the old rows are gone: nothing is chosen
    c_.resultList->clear();
    c_.resultList->addItems(texts);
}

void ManualWidgets::setSearchText(TextView text) { c_.searchBox->setText(toQString(text)); }

std::optional<std::size_t> selectedItemNumber(const QTreeWidget& tree) {
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (selected.isEmpty()) return std::nullopt;
    // The number comes from the item's kNumberRole data, not from its position in the widget.
    return static_cast<std::size_t>(selected.front()->data(0, kNumberRole).toULongLong());
}

std::optional<std::size_t> selectedRow(const QListWidget& list) {
    const QModelIndexList selected = list.selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(selected.front().row());
}

Text searchBoxText(const QLineEdit& box) { return utf8ToGbk(box.text().toStdString()); }

}  // namespace lorvex
