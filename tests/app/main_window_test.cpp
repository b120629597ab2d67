/*
 * Builds a real MainWindow over an AppState whose data directory is a fresh scratch directory,
 * then checks what the window shows and does: captions, tool buttons, timers, accelerator keys,
 * hot keys, highlight items, the activation shield, the pane layout, staying on top and skins.
 * Each test gets its own fixture, so window and app state never carry over between tests.
 * onMainWindowCreated has to run before any check, and only after dataDir points at the scratch
 * directory. The skin tests drive the modal skin selector through a zero-delay timer, because
 * opening it from the menu blocks until it closes.
 */
#include "app/main_window.h"

#include "app/find_box.h"
#include "app/startup.h"
#include "platform/scintilla_editor.h"
#include "support/test_support.h"
#include "text/gbk_literals.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QDragEnterEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

// Members are built in declaration order before the constructor body runs, so the window already
// exists when dataDir is set, and onMainWindowCreated runs afterwards with the scratch directory
// in place.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        app.dataDir = dir.path();
        onMainWindowCreated(app, window);
    }

    // dir comes first so it is destroyed last, after the window and the state that use its files.
    testing::ScratchDir dir;
    AppState app;
    MainWindow window{app};
};

// Rect and QRect take left, top, width and height in the same order. For example {0, 24, 300, 200}
// becomes a QRect at (0, 24), 300 wide and 200 high.
QRect toQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

TEST_F(MainWindowTest, StartsFromAnEmptyDataDirectoryWithoutAMessage) {
    window.show();
    // Every top-level widget is checked, so a message box anywhere makes the test fail, not only
    // one parented to the window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && qobject_cast<QMessageBox*>(w)) << "a message box is shown";
    }
    EXPECT_EQ(window.controls().manualTree->topLevelItemCount(), 0);
    EXPECT_TRUE(app.engineIdle);
    EXPECT_EQ(app.documentKind, gbk::kDocumentKindNone);
    EXPECT_TRUE(window.acceptDrops());
}

// The editors cover most of the window; files dropped on them, on the hint
// pane or on the search box reach the window's drop target, while dragged
// text stays the control's.
TEST_F(MainWindowTest, FilesDraggedOverTheControlsReachTheWindow) {
    // Each target is checked twice with the same file drag, once with the window accepting drops
    // and once refusing, to show that the window decides. A text-only drag must still be taken by
    // the control itself.
    window.show();
    const auto& c = window.controls();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.txt")});
    // The file drag also carries text, so a control that took any text would accept it; the
    // refused case below catches that.
    files.setText("/tmp/a.txt");  // as file managers offer it
    QMimeData text;
    text.setText("abc");
    // The search box is cast so that the initializer list has a single element type, QWidget*.
    for (QWidget* target : {c.mainEditor->viewport(), c.hintPane->viewport(), static_cast<QWidget*>(c.searchBox)}) {
        window.setAcceptDrops(true);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());

        window.setAcceptDrops(false);
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &refused);
        EXPECT_FALSE(refused.isAccepted()) << target->metaObject()->className() << " took the files as text";
        QDragEnterEvent dragged(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dragged);
        EXPECT_TRUE(dragged.isAccepted()) << target->metaObject()->className();
    }
}

TEST_F(MainWindowTest, ControlsCarryTheirCaptions) {
    const auto& c = window.controls();
    EXPECT_EQ(window.windowTitle(), "Vezivor3.01");
    EXPECT_EQ(c.generatedCodeButton->text(), "看生成码");
    EXPECT_EQ(c.windowOnTopBox->text(), "窗口顶层");
    EXPECT_EQ(c.commandSearchGroup->title(), "寻找中文命令");
    EXPECT_EQ(c.manualGroup->title(), "命令手册");
    EXPECT_EQ(c.findBox->title(), "寻找替换文本操作框");
    // isVisibleTo asks whether the box would show once the window is shown, so it works here even
    // though the window is never shown.
    EXPECT_FALSE(c.findBox->isVisibleTo(&window));
    ASSERT_EQ(c.manualTabs->count(), 4);
    EXPECT_EQ(c.manualTabs->tabText(3), "javascript手册");
    EXPECT_EQ(c.statusParts[1]->text(), "源文件");
    EXPECT_EQ(c.statusParts[1]->toolTip(), "就是源文件");
    // Status bar parts 0 to 3 have fixed pixel widths.
    const int widths[] = {50, 50, 200, 200};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(c.statusParts[i]->width(), widths[i]);
    EXPECT_EQ(c.generatedCodeButton->geometry(), QRect(80, 0, 56, 24));
}

TEST_F(MainWindowTest, ToolBarButtonsShowTheirTipsAndStates) {
    const auto& buttons = window.controls().toolButtons;
    EXPECT_EQ(buttons[0]->toolTip(), "快捷方式（F2）将下面框中代码最大限度翻译为汉语代码。");
    EXPECT_EQ(buttons[2]->toolTip(), "撤销");
    EXPECT_EQ(buttons[4]->toolTip(), "卸载正在编辑的文件");
    // Buttons 0 to 5 must each be visible, enabled and have an icon; button 6 is checked only for
    // being hidden.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(buttons[i]->isVisible() && buttons[i]->isEnabled()) << i;
        EXPECT_FALSE(buttons[i]->icon().isNull()) << i;
    }
    EXPECT_FALSE(buttons[6]->isVisible());
}

TEST_F(MainWindowTest, TimersRunWithTheirPeriods) {
    const auto& t = window.timers();
    // Periods are QTimer intervals in milliseconds. All six timers run straight after
    // onMainWindowCreated, without the window being shown.
    const std::pair<QTimer*, int> timers[] = {{t.highlight, 200}, {t.caret, 50},  {t.change, 200},
                                              {t.gutter, 200},    {t.search, 500}, {t.documentSync, 500}};
    for (const auto& [timer, period] : timers) {
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), period);
    }
}

TEST(Accelerators, IndexesNameTheirKeys) {
    struct Case { int index; QKeySequence key; };
    // The cases fix the ends of each key block: 1 to 26 give Ctrl+A to Ctrl+Z, 27 to 38 give F1 to
    // F12, 39 starts Ctrl+F1, 62 ends at Shift+F12, and 63 to 74 give Ctrl+Shift+F1 to
    // Ctrl+Shift+F12. Index 0 and index 75, one past either end, give an empty sequence.
    const Case cases[] = {
        {1, QKeySequence("Ctrl+A")},   {9, QKeySequence("Ctrl+I")},      {25, QKeySequence("Ctrl+Y")},
        {26, QKeySequence("Ctrl+Z")},  {27, QKeySequence("F1")},         {28, QKeySequence("F2")},
        {38, QKeySequence("F12")},     {39, QKeySequence("Ctrl+F1")},    {62, QKeySequence("Shift+F12")},
        {63, QKeySequence("Ctrl+Shift+F1")}, {74, QKeySequence("Ctrl+Shift+F12")}, {0, QKeySequence()},
        {75, QKeySequence()},
    };
    for (const Case& c : cases) EXPECT_EQ(acceleratorKey(c.index), c.key) << c.index;
}

TEST_F(MainWindowTest, HotKeysReachTheirItemsFromTheEditor) {
    window.show();
    // Shortcuts are only delivered to an active window, so the test waits for activation and puts
    // the focus in the main editor before any key is sent.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.controls().mainEditor->setFocus();
    const auto& items = window.controls().hotKeyItems;
    ASSERT_EQ(items.size(), 6u);
    const std::pair<QString, QKeySequence> expected[] = {
        {"中", QKeySequence("F2")},           {"英", QKeySequence("F3")},
        {"加入前后书名号", QKeySequence("Ctrl+Y")}, {"加入单书名号", QKeySequence("Ctrl+U")},
        {"加入\"\"", QKeySequence("Ctrl+I")},  {"加入.", QKeySequence("Ctrl+O")},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text(), expected[i].first);
        EXPECT_EQ(items[i]->shortcut(), expected[i].second);
        // The spy counts trigger signals per item, so a count of exactly 1 shows the key fired its
        // own item once, not zero times and not twice.
        QSignalSpy triggered(items[i], &QAction::triggered);
        QTest::keySequence(window.controls().mainEditor, expected[i].second);
        EXPECT_EQ(triggered.count(), 1) << expected[i].first.toStdString();
    }
    // The marks of Ctrl+Y, Ctrl+U, Ctrl+I and Ctrl+O, each inserted inside
    // the one before; no key reached the editor as text.
    EXPECT_EQ(window.controls().mainEditor->getText(), g("《《\".\"》》《》"));
}

TEST_F(MainWindowTest, HighlightLanguageItemsCheckOnlyTheChosenOne) {
    const auto& items = window.controls().highlightItems;
    // At start no item is checked and app.highlightLanguage is 0. Triggering item i stores i, and
    // the items behave exclusively, so only the last chosen item stays checked.
    for (QAction* item : items) EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(app.highlightLanguage, 0);
    items[2]->trigger();
    EXPECT_EQ(app.highlightLanguage, 2);
    items[1]->trigger();
    items[1]->trigger();  // a checked item stays checked
    EXPECT_EQ(app.highlightLanguage, 1);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[2]->isChecked());
}

TEST_F(MainWindowTest, ShieldCoversExactlyTheGutterEditorWhileInactive) {
    window.show();
    const auto& c = window.controls();
    // The shield must copy this rect exactly when the window is deactivated and be hidden again
    // when it is activated.
    c.gutterEditor->setControlRect({0, 24, 300, 200});
    window.onMainWindowDeactivated();
    EXPECT_TRUE(c.activationShield->isVisible());
    EXPECT_EQ(c.activationShield->geometry(), QRect(0, 24, 300, 200));
    EXPECT_EQ(c.activationShield->text(), "");
    window.onMainWindowActivated();
    EXPECT_FALSE(c.activationShield->isVisible());
}

TEST_F(MainWindowTest, WidgetsFollowTheLayout) {
    window.show();
    window.resize(800, 600);
    // processEvents lets the resize be handled before any geometry is read.
    QApplication::processEvents();
    const auto& c = window.controls();
    const PaneLayout& p = window.panes();
    EXPECT_EQ(p.hintPane.width, window.centralWidget()->width());
    EXPECT_EQ(c.gutterEditor->geometry(), toQRect(p.gutterEditor));
    // The main editor starts right of the gutter's two margins: one digit
    // of line numbers (10 pixels) and the fold margin (13).
    EXPECT_EQ(c.mainEditor->geometry(), toQRect(p.gutterEditor).adjusted(23, 0, 0, 0));
    EXPECT_EQ(c.manualTree->geometry(), toQRect(p.manualTree));
    EXPECT_EQ(c.searchBox->geometry(), toQRect(p.searchBox));

    // The left/right splitter moves 20 pixels left. The main editor must still sit 23 pixels right
    // of the gutter editor, and the command search group must follow its pane.
    window.onLeftRightSplitterMoved(p.leftRightSplitter.left, p.leftRightSplitter.left - 20);
    EXPECT_EQ(c.mainEditor->geometry(), toQRect(p.gutterEditor).adjusted(23, 0, 0, 0));
    EXPECT_EQ(c.commandSearchGroup->geometry(), toQRect(p.commandSearchGroup));
}

TEST_F(MainWindowTest, WindowOnTopFollowsTheBox) {
    // Each click on the box flips Qt::WindowStaysOnTopHint, so two clicks return to the starting
    // flags.
    window.controls().windowOnTopBox->click();
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    window.controls().windowOnTopBox->click();
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace lorvex

namespace lorvex {
namespace {

// The caret alignment keeps the caret line in the current skin's colour.
TEST_F(MainWindowTest, SkinsSetTheCaretLineColour) {
    // Skin 0 gives the default 0xC0C0C0. Skin numbers count from 1 into buildSkinTable, so skin 49
    // takes entry 48.
    EXPECT_EQ(app.caretLineColour, 0xC0C0C0u);
    window.applySkin(49);
    EXPECT_EQ(app.caretLineColour, buildSkinTable()[48].editor.caretLine);
    window.applySkin(0);
    EXPECT_EQ(app.caretLineColour, 0xC0C0C0u);
}

// Moves the skin selector's slider to `number` and closes it, as a user
// would, once the menu item has opened it.
void chooseSkinFromTheMenu(MainWindow& window, int number) {
    // The zero-delay timer is queued before the menu item opens the selector modally, so it fires
    // inside the dialog's event loop. There it sets the slider and accepts the dialog.
    QTimer::singleShot(0, [number] {
        auto* selector = qobject_cast<SkinSelector*>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        selector->slider()->setValue(number);
        selector->accept();
    });
    // This call returns only after the selector has been closed by the timer above.
    window.controls().skinItem->trigger();
}

// A chosen skin is kept in app.skinNumber and also written to the data directory, where
// readSkinNumber reads it back. On success the status bar stays empty.
TEST_F(MainWindowTest, AChosenSkinIsSavedForTheNextStart) {
    window.show();
    chooseSkinFromTheMenu(window, 40);
    EXPECT_EQ(app.skinNumber, 40);
    EXPECT_EQ(readSkinNumber(dir.path()), 40);
    EXPECT_EQ(window.statusBar()->currentMessage(), "");
}

TEST_F(MainWindowTest, ASkinNumberThatCannotBeSavedIsToldInTheStatusBar) {
    // A directory where the file should be: the write fails even for root.
    std::filesystem::create_directory(dataFilePath(dir.path(), gbk::kSkinNumberFile));
    window.show();
    // The save fails because a directory stands where the file should be written. The skin is
    // still applied, and the status bar message names the skin number and the file.
    chooseSkinFromTheMenu(window, 40);
    EXPECT_EQ(app.skinNumber, 40);  // the skin is used all the same
    const QString message = window.statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("皮肤40未能保存"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("皮肤位置.txt"))) << message.toStdString();
}

}  // namespace
}  // namespace lorvex
