// The manual and the command search in the real main window, offscreen:
// choosing a tree item or a search result, reading the hint pane and the
// clipboard.
#include "app/main_window.h"

#include "manual/tree_fixture.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;
using testing::treeRecord;

// Hint entry i is "name■label■code i■hint i"; the css tree's items start
// at entry 882 and the html tree's at 979.
Text hintFile() {
    Text text;
    for (int i = 1; i <= 1000; ++i) {
        const std::string n = std::to_string(i);
        text += g("name■label■code " + n + "■hint " + n + "◆\r\n");
    }
    return text;
}

class ManualPanelTest : public ::testing::Test {
protected:
    ManualPanelTest() {
        dir.write(gbk::kAllTreeFile, treeRecord(g("脚本"), 1, 3) + treeRecord(g("如果 if"), 2) +
                                         treeRecord(g("函数 function"), 2));
        dir.write(gbk::kHtmlTreeFile, treeRecord(g("元素"), 1, 1) + treeRecord(g("段落 p"), 2));
        dir.write(gbk::kCssTreeFile, treeRecord(g("文字"), 1, 1) + treeRecord(g("宽度 width"), 2));
        dir.write(gbk::kJsTreeFile, treeRecord(g("脚本"), 1, 1) + treeRecord(g("如果 if"), 2));
        dir.write(gbk::kHintFile, hintFile());
        dir.writeTable("/JS模板b.txt", {"如果｜if｜条件", "函数｜function"});
        dir.writeTable("/czz.txt", {"宽度｜width", "最小宽度｜min-width"});
        dir.writeTable("/htzz.txt", {"段落｜p"});
        app.dataDir = dir.path();
        onMainWindowCreated(app, window);
        // The hand-over is ticked by hand, so nothing else changes the search box.
        for (QTimer* timer : {t.highlight, t.caret, t.change, t.gutter, t.search, t.documentSync}) timer->stop();
        QGuiApplication::clipboard()->setText("before");
        window.show();
    }

    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

    void click(QTreeWidgetItem* item) {
        QTreeWidget* tree = c.manualTree;
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    void clickRow(int row) {
        QListWidget* list = c.resultList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    void searchTimerTick() { QMetaObject::invokeMethod(t.search, "timeout"); }

    testing::ScratchDir dir;
    AppState app;
    MainWindow window{app};
    const MainWindow::Controls& c = window.controls();
    const MainWindow::Timers& t = window.timers();
};

TEST_F(ManualPanelTest, ChoosingAnItemShowsItsHintAndCopiesItsCodeOnEveryTab) {
    ASSERT_EQ(c.manualTree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = c.manualTree->topLevelItem(0);
    EXPECT_EQ(top->text(0), "脚本");
    EXPECT_TRUE(top->isExpanded());
    EXPECT_TRUE(top->font(0).bold());
    EXPECT_FALSE(top->child(0)->font(0).bold());
    click(top->child(1));
    EXPECT_EQ(c.hintPane->toPlainText(), "hint 3");
    EXPECT_EQ(clipboard(), "code 3");

    const struct {
        int tab;
        const char* caption;
        const char* top;
        const char* entry;
    } cases[] = {
        {2, "寻找html命令", "元素", "980"},
        {3, "寻找CSS命令", "文字", "883"},
        {4, "寻找javascript命令", "脚本", "2"},
        {1, "寻找中文命令", "脚本", "2"},
    };
    for (const auto& k : cases) {
        const QString hintBefore = c.hintPane->toPlainText(), clipboardBefore = clipboard();
        c.manualTabs->setCurrentIndex(k.tab - 1);
        EXPECT_EQ(c.commandSearchGroup->title(), k.caption);
        ASSERT_EQ(c.manualTree->topLevelItemCount(), 1);
        top = c.manualTree->topLevelItem(0);
        EXPECT_EQ(top->text(0), k.top);
        EXPECT_EQ(top->isExpanded(), k.tab != 4) << "tab " << k.tab;  // only the html and css tabs open it
        // A freshly loaded tree chooses nothing: the last choice stays.
        EXPECT_EQ(c.hintPane->toPlainText(), hintBefore);
        EXPECT_EQ(clipboard(), clipboardBefore);
        top->setExpanded(true);
        click(top->child(0));
        EXPECT_EQ(c.hintPane->toPlainText(), QString("hint ") + k.entry) << "tab " << k.tab;
        EXPECT_EQ(clipboard(), QString("code ") + k.entry) << "tab " << k.tab;
    }
}

// A tree file may nest as deep as it likes, every item flagged open: the
// tree shows it, and choosing an item still finds the hint of its number.
TEST_F(ManualPanelTest, ATreeNestedAHundredThousandLevelsDeepShowsWithItsNumbers) {
    Text file;
    for (std::int32_t depth = 1; depth <= 100000; ++depth) file += treeRecord(toDecimalText(depth - 1), depth, 2);
    app.languageData.treeItemData[3] = file;
    c.manualTabs->setCurrentIndex(3);
    const QList<QTreeWidgetItem*> found =
        c.manualTree->findItems("500", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    c.manualTree->setCurrentItem(found.front());  // far to the right of the view, out of a click's reach
    EXPECT_EQ(c.hintPane->toPlainText(), "hint 501");
    c.manualTree->scrollToBottom();
    window.repaint();
}

// Moving the focus into the tree makes an item current without selecting
// it; that chooses nothing.
TEST_F(ManualPanelTest, FocusOnTheTreeChoosesNothing) {
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(c.manualTree, &focusIn);
    ASSERT_NE(c.manualTree->currentItem(), nullptr);
    EXPECT_EQ(clipboard(), "before");
    EXPECT_EQ(c.hintPane->toPlainText(), "");
}

TEST_F(ManualPanelTest, TypingListsCommandsAndChoosingOneCopiesIt) {
    QTest::keyClicks(c.searchBox, "IF");
    ASSERT_EQ(c.resultList->count(), 1);
    EXPECT_EQ(c.resultList->item(0)->text(), "如果（  JS  ）if｜条件");
    QTest::keyClicks(c.searchBox, "Q");
    EXPECT_EQ(c.resultList->count(), 0);
    QTest::keyClick(c.searchBox, Qt::Key_Backspace);
    EXPECT_EQ(c.resultList->count(), 1);
    c.searchBox->clear();
    EXPECT_EQ(c.resultList->count(), 1) << "an empty search box keeps the last results";

    QTest::keyClicks(c.searchBox, "width");
    ASSERT_EQ(c.resultList->count(), 2);
    EXPECT_EQ(c.resultList->item(1)->text(), "最小宽度（ CSS  ）min-width");
    clickRow(1);
    EXPECT_EQ(clipboard(), "最小宽度");
    EXPECT_EQ(c.searchBox->text(), "width");
    // Rebuilding the list drops the chosen row without choosing another.
    QGuiApplication::clipboard()->setText("mine");
    QTest::keyClick(c.searchBox, Qt::Key_Backspace);
    EXPECT_EQ(c.resultList->count(), 2);
    EXPECT_EQ(clipboard(), "mine");
}

TEST_F(ManualPanelTest, ShortCopiedTextsAreSearchedForButNotTheCopiedCommand) {
    searchTimerTick();
    EXPECT_EQ(c.searchBox->text(), "before");
    QGuiApplication::clipboard()->setText("min");
    searchTimerTick();
    EXPECT_EQ(c.searchBox->text(), "min");
    ASSERT_EQ(c.resultList->count(), 1);
    clickRow(0);
    searchTimerTick();
    EXPECT_EQ(c.searchBox->text(), "min") << "the copied command is not fed back";
    QGuiApplication::clipboard()->setText(QString(120, QChar('x')));
    searchTimerTick();
    EXPECT_EQ(c.searchBox->text(), "min");
    // What the manual tree copies is searched for.
    click(c.manualTree->topLevelItem(0)->child(0));
    searchTimerTick();
    EXPECT_EQ(c.searchBox->text(), "code 2");
}

}  // namespace
}  // namespace lorvex
