/*
 * Builds the main window: controls placed back to front at their design rectangles, then the tool
 * bar, menus, status bar and six repeating timers. Window events are routed to the layout
 * functions. A resize of the central widget reaches onMainWindowSized through the event filter.
 * That handler and the three splitter handlers change panes_ and then call applyPaneLayout, which
 * copies each rectangle onto its control and recomputes the splitter bounds. The filter is
 * installed last, because applyPaneLayout dereferences the control pointers in c_. Activation
 * changes show or hide a shield over the code area, and dropped URLs become a path text.
 */
#include "app/main_window.h"

#include "app/find_box.h"
#include "editor/editor_config.h"
#include "platform/desktop_services.h"
#include "platform/image_strip.h"
#include "platform/manual_widgets.h"
#include "platform/scintilla_editor.h"
#include "platform/splitter_bar.h"
#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace lorvex {

namespace {

// The window frame's starting position and size, passed to setGeometry once in the constructor;
// later sizes come from resizing.
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
constexpr int kWindowWidth = 720;
constexpr int kWindowHeight = 586;
// How long the status bar tells that the skin number could not be saved.
constexpr int kSkinMessageMs = 15000;

// Copies a Rect's left, top, width and height into setGeometry, so the layout's plain rectangles
// can be applied to any widget type.
template <typename Widget>
void place(Widget* widget, const Rect& r) {
    widget->setGeometry(r.left, r.top, r.width, r.height);
}

// Turns the GBK-encoded family literal into UTF-8 and resolves it to an installed family at 9
// points; the search box and result list use it.
QFont songTypeface() {
    QFont font(resolveFontFamily(QString::fromStdString(gbkToUtf8(gbk::kSongTypeface))));
    font.setPointSize(9);
    return font;
}

}  // namespace

// Finds the range holding index and offsets from that range's first key, relying on A to Z and F1
// to F12 being consecutive key codes. For example, 28 is in 27 to 38, giving F1 + 1 = F2 with no
// modifier, and 25 gives Ctrl + (A + 24) = Ctrl+Y. Indexes outside 1 to 74 return an empty
// sequence, which sets no shortcut.
QKeySequence acceleratorKey(int index) {
    struct Range { int first; int last; int firstKey; Qt::KeyboardModifiers modifiers; };
    static const Range ranges[] = {
        {1, 26, Qt::Key_A, Qt::ControlModifier},
        {27, 38, Qt::Key_F1, Qt::NoModifier},
        {39, 50, Qt::Key_F1, Qt::ControlModifier},
        {51, 62, Qt::Key_F1, Qt::ShiftModifier},
        {63, 74, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Range& r : ranges) {
        if (index >= r.first && index <= r.last) {
            return QKeySequence(QKeyCombination(r.modifiers, static_cast<Qt::Key>(r.firstKey + index - r.first)));
        }
    }
    return {};
}

MainWindow::MainWindow(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app) {
    setWindowTitle(QStringLiteral("Vezivor3.01"));
    setGeometry(kWindowLeft, kWindowTop, kWindowWidth, kWindowHeight);
    auto* client = new QWidget(this);
    setCentralWidget(client);
    createControls(client);
    connectManual();
    createMenus();
    createStatusBar();
    createTimers();
    // Installed after every control exists, so a resize delivered from here on finds non-null
    // pointers when applyPaneLayout runs.
    client->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls(QWidget* client) {
    // Created back to front: later controls lie over earlier ones.
    c_.topRowBackdrop = new QLabel(client);
    place(c_.topRowBackdrop, {0, 0, 3776, 24});
    createToolBar(client);
    c_.generatedCodeButton = new QPushButton(QStringLiteral("看生成码"), client);
    place(c_.generatedCodeButton, {80, 0, 56, 24});
    connect(c_.generatedCodeButton, &QPushButton::clicked, this, &MainWindow::openGeneratedCodeWindow);
    c_.windowOnTopBox = new QCheckBox(QStringLiteral("窗口顶层"), client);
    place(c_.windowOnTopBox, {144, 0, 72, 22});
    connect(c_.windowOnTopBox, &QCheckBox::clicked, this, &MainWindow::onWindowOnTopClicked);
    c_.busyIndicator = new QLabel(client);
    c_.busyIndicator->setAutoFillBackground(true);
    place(c_.busyIndicator, {216, 16, 10, 8});
    c_.progressBar = new QProgressBar(client);
    c_.progressBar->setRange(0, 100);
    c_.progressBar->setValue(0);
    c_.progressBar->setTextVisible(false);
    place(c_.progressBar, {232, 16, 240, 8});

    c_.gutterEditor = new ScintillaEditor(kGutterEditorDesign, client);
    // Only its margins show; the text belongs to the main editor.
    c_.gutterEditor->setFocusPolicy(Qt::NoFocus);
    c_.gutterEditor->setAttribute(Qt::WA_TransparentForMouseEvents);
    c_.mainEditor = new ScintillaEditor(kMainEditorDesign, client);
    // Qt calls slots in connection order, so the save point is set before the undo buttons are
    // refreshed for the same update.
    connect(c_.mainEditor, &QsciScintillaBase::SCN_UPDATEUI, c_.mainEditor, [e = c_.mainEditor] { e->setSavePoint(); });
    // Only content changes refresh the buttons; selection and scroll updates are skipped.
    connect(c_.mainEditor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_CONTENT) refreshUndoButtons();
    });
    c_.leftRightSplitter = new SplitterBar(Qt::Vertical, client);
    connect(c_.leftRightSplitter, &SplitterBar::moved, this, &MainWindow::onLeftRightSplitterMoved);
    createRightPane(client);
    c_.topBottomSplitter = new SplitterBar(Qt::Horizontal, client);
    connect(c_.topBottomSplitter, &SplitterBar::moved, this, &MainWindow::onTopBottomSplitterMoved);
    c_.hintPane = new QPlainTextEdit(client);
    passFileDropsOn(c_.hintPane);

    // Created hidden, and connected only after it exists.
    c_.findBox = new FindBox(client);
    c_.findBox->hide();
    connectFindBox();

    // A transparent label with no text: it takes the first click on the code
    // area of an inactive window, so activating does not move the caret.
    c_.activationShield = new QLabel(client);
    place(c_.activationShield, {120, 0, 504, 16});
    c_.activationShield->hide();
    // The first placement uses the PaneLayout design rectangles; splitter bounds come from the
    // central widget's current size.
    applyPaneLayout();
}

// The search controls are children of the group, so their rectangles are relative to the group.
// The manual tabs and tree are children of the client, so theirs are in client coordinates. The
// style sheet set on the client reaches both group boxes.
void MainWindow::createRightPane(QWidget* client) {
    c_.commandSearchGroup = new QGroupBox(QStringLiteral("寻找中文命令"), client);
    // The children start 11 pixels down, so the caption sits on the frame's
    // top edge as on a classic group box.
    client->setStyleSheet(QStringLiteral(
        "QGroupBox{font-size:10px;margin-top:5px;padding:0}"
        "QGroupBox::title{subcontrol-origin:margin;subcontrol-position:top left;left:6px;top:-1px;padding:0 2px}"));
    c_.searchBox = new QLineEdit(c_.commandSearchGroup);
    passFileDropsOn(c_.searchBox);
    c_.searchBox->setFont(songTypeface());
    c_.resultList = new QListWidget(c_.commandSearchGroup);
    c_.resultList->setFont(songTypeface());
    // Laid out with the search controls but never filled or shown.
    c_.spareList = new QListWidget(c_.commandSearchGroup);
    c_.spareList->hide();
    c_.rightPaneSplitter = new SplitterBar(Qt::Horizontal, client);
    connect(c_.rightPaneSplitter, &SplitterBar::moved, this, &MainWindow::onRightPaneSplitterMoved);
    c_.manualGroup = new QGroupBox(QStringLiteral("命令手册"), client);
    c_.manualTabs = new QTabWidget(client);
    // Each tab gets an empty page widget; only the captions are set here.
    for (const char* tab : {"全部手册", "html手册", "css手册", "javascript手册"}) {
        c_.manualTabs->addTab(new QWidget, QString::fromUtf8(tab));
    }
    c_.manualTree = new QTreeWidget(client);
    c_.manualTree->setHeaderHidden(true);
}

// Seven actions are made, one per toolButtons slot and one per buttons entry. images.at throws if
// the strip has fewer images than an index asks for.
void MainWindow::createToolBar(QWidget* client) {
    c_.toolBar = new QToolBar(client);
    place(c_.toolBar, {0, 0, 216, 23});
    c_.toolBar->setIconSize(QSize(11, 11));
    c_.toolBar->setMovable(false);
    // Narrow buttons, so the six visible ones end before the generated-code
    // button at x = 80.
    c_.toolBar->setStyleSheet(QStringLiteral(
        "QToolBar{border:0;padding:0;spacing:0}"
        "QToolButton{padding:0;margin:0;min-width:11px;max-width:11px}"));
    const std::vector<QIcon> images = loadImageStrip();
    struct Button { int image; const char* tip; void (MainWindow::*action)(); };
    const Button buttons[] = {
        {7, "快捷方式（F2）将下面框中代码最大限度翻译为汉语代码。", &MainWindow::translateToChinese},
        {8, "快捷方式（F3）将下面框中代码最大限度转为英文代码。", &MainWindow::translateToEnglish},
        {3, "撤销", &MainWindow::undoEdit},
        {4, "重复", &MainWindow::redoEdit},
        {5, "卸载正在编辑的文件", &MainWindow::unloadDocuments},
        {0, "", &MainWindow::toggleFindBox},
        {1, "", &MainWindow::toggleCodePage},
    };
    // The loop bound is toolButtons.size(), so the buttons table must hold at least that many
    // entries.
    for (std::size_t i = 0; i < c_.toolButtons.size(); ++i) {
        const Button& b = buttons[i];
        QAction* action = c_.toolBar->addAction(images.at(static_cast<std::size_t>(b.image)), QString());
        action->setToolTip(QString::fromUtf8(b.tip));
        connect(action, &QAction::triggered, this, b.action);
        c_.toolButtons[i] = action;
    }
    // The code-page action stays in the tool bar but is not shown.
    c_.toolButtons[6]->setVisible(false);
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    connect(bar->addMenu(QStringLiteral("文件"))->addAction(QStringLiteral("打开文件")), &QAction::triggered, this,
            &MainWindow::openDocument);
    // This item has no connection here.
    bar->addMenu(QStringLiteral("编辑"))->addAction(QStringLiteral("查找"));

    QMenu* highlight = bar->addMenu(QStringLiteral("高亮语法选择"));
    const char* languages[] = {"html", "css", "javascript"};
    // The lambda captures i, so each item passes its own index, 0 for html, 1 for css and 2 for
    // javascript.
    for (int i = 0; i < 3; ++i) {
        QAction* item = highlight->addAction(QString::fromUtf8(languages[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { chooseHighlightLanguage(i); });
        c_.highlightItems[static_cast<std::size_t>(i)] = item;
    }

    QMenu* windows = bar->addMenu(QStringLiteral("调出窗口"));
    connect(windows->addAction(QStringLiteral("调出英文代码窗口")), &QAction::triggered, this,
            &MainWindow::openGeneratedCodeWindow);
    connect(windows->addAction(QStringLiteral("调出效果浏览窗口")), &QAction::triggered, this,
            &MainWindow::openPreviewWindow);

    c_.skinItem = bar->addMenu(QStringLiteral("软件设置"))->addAction(QStringLiteral("软件皮肤选择"));
    connect(c_.skinItem, &QAction::triggered, this, &MainWindow::openSkinSelector);

    // The hot-key menu stays out of the menu bar; its items also belong to
    // the window, so their hot keys work while it is hidden.
    QMenu* hidden = bar->addMenu(QStringLiteral("隐藏选项单"));
    hidden->menuAction()->setVisible(false);
    struct HotKeyItem { const char* caption; int accelerator; void (MainWindow::*action)(); };
    const HotKeyItem items[] = {
        {"中", 28, &MainWindow::translateToChinese},
        {"英", 29, &MainWindow::translateToEnglish},
        {"加入前后书名号", 25, &MainWindow::insertBookTitleMarks},
        {"加入单书名号", 21, &MainWindow::insertSingleBookTitleMark},
        {"加入\"\"", 9, &MainWindow::insertQuotes},
        {"加入.", 15, &MainWindow::insertDot},
    };
    for (const HotKeyItem& h : items) {
        QAction* item = hidden->addAction(QString::fromUtf8(h.caption));
        item->setShortcut(acceleratorKey(h.accelerator));
        connect(item, &QAction::triggered, this, h.action);
        // Adding the action to the window as well keeps its shortcut active while its menu is
        // invisible.
        addAction(item);
        c_.hotKeyItems.push_back(item);
    }
}

void MainWindow::createStatusBar() {
    struct Part { int width; const char* text; const char* tip; };
    // Four parts with fixed widths of 50, 50, 200 and 200 pixels, one per statusParts slot.
    const Part parts[] = {{50, "", ""}, {50, "源文件", "就是源文件"}, {200, "", ""}, {200, "", ""}};
    for (std::size_t i = 0; i < c_.statusParts.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(parts[i].text));
        label->setFixedWidth(parts[i].width);
        label->setToolTip(QString::fromUtf8(parts[i].tip));
        statusBar()->addWidget(label);
        c_.statusParts[i] = label;
    }
}

void MainWindow::createTimers() {
    // Each entry holds the address of a timers_ field, so one loop can create, store, connect and
    // start every timer.
    struct TimerSpec { QTimer** timer; int periodMs; void (MainWindow::*tick)(); };
    const TimerSpec specs[] = {
        {&timers_.highlight, 200, &MainWindow::highlightTimerTick},
        {&timers_.caret, 50, &MainWindow::caretTimerTick},
        {&timers_.change, 200, &MainWindow::changeTimerTick},
        {&timers_.gutter, 200, &MainWindow::gutterTimerTick},
        {&timers_.search, 500, &MainWindow::searchTimerTick},
        {&timers_.documentSync, 500, &MainWindow::documentSyncTick},
    };
    // They start with the window; the first tick comes from the message
    // loop, after the start-up sequence.
    for (const TimerSpec& s : specs) {
        *s.timer = new QTimer(this);
        connect(*s.timer, &QTimer::timeout, this, s.tick);
        (*s.timer)->start(s.periodMs);
    }
}

// Editors take their rectangles through setControlRect; every other control goes through place.
void MainWindow::applyPaneLayout() {
    c_.gutterEditor->setControlRect(panes_.gutterEditor);
    c_.mainEditor->setControlRect(panes_.mainEditor);
    place(c_.leftRightSplitter, panes_.leftRightSplitter);
    place(c_.commandSearchGroup, panes_.commandSearchGroup);
    place(c_.searchBox, panes_.searchBox);
    place(c_.resultList, panes_.resultList);
    place(c_.spareList, panes_.spareList);
    place(c_.rightPaneSplitter, panes_.rightPaneSplitter);
    place(c_.manualGroup, panes_.manualGroup);
    place(c_.manualTabs, panes_.manualTabs);
    place(c_.manualTree, panes_.manualTree);
    place(c_.topBottomSplitter, panes_.topBottomSplitter);
    place(c_.hintPane, panes_.hintPane);
    // Runs after both editors have their new rectangles.
    Gutter::place(*c_.mainEditor, *c_.gutterEditor);
    const QSize client = centralWidget()->size();
    // Bounds are recomputed on every layout from the current panes and client size, so a drag is
    // limited by the latest layout.
    for (const auto& [bar, bounds] : {std::pair{c_.leftRightSplitter, leftRightSplitterBounds(panes_, client.width())},
                                      std::pair{c_.topBottomSplitter, topBottomSplitterBounds(panes_, client.height())},
                                      std::pair{c_.rightPaneSplitter, rightPaneSplitterBounds(panes_)}}) {
        bar->setBounds(bounds.low, bounds.high);
    }
}

// StartupServices.

void MainWindow::fillSkinNameTable() { skins_ = buildSkinTable(); }
void MainWindow::configureGutterEditor() { lorvex::configureGutterEditor(*c_.gutterEditor); }
void MainWindow::registerDropTarget() { setAcceptDrops(true); }
void MainWindow::applyMainEditorStyles() { lorvex::applyMainEditorStyles(*c_.mainEditor); }
void MainWindow::applySkin(int skinNumber) {
    // The skin's caret-line colour is kept in the application state for later use.
    app_.caretLineColour = applySkinLook(skins_, skinNumber, *c_.mainEditor, *c_.gutterEditor).caretLine;
}
void MainWindow::setGutterMarginTypes() { lorvex::setGutterMarginTypes(*c_.gutterEditor); }

// Notifications.

void MainWindow::onMainWindowSized() {
    const QSize client = centralWidget()->size();
    // When applyClientSize declines a size after the panes are placed, panes_ stays as it was, but
    // applyPaneLayout below still refreshes the bounds.
    if (applyClientSize(layoutState_, panes_, client.width(), client.height())) {
        panesPlaced_ = true;
    } else if (!panesPlaced_ && client.width() > 1 && client.height() > 1) {
        // The design rectangles of the right pane overlap; the first real
        // size puts every control at its working place, at scale 1.
        layOutPanes(panes_, client.width(), client.height(), 1.0f, 1.0f);
        // Makes the main editor's rectangle equal the gutter editor's, as applyClientSize's path
        // does.
        syncMainEditorRect(panes_);
        panesPlaced_ = true;
    }
    applyPaneLayout();
}

void MainWindow::onLeftRightSplitterMoved(int oldPosition, int newPosition) {
    // panes_ changes first, then applyPaneLayout moves the controls; each splitter handler keeps
    // that order.
    moveLeftRightSplitter(panes_, oldPosition, newPosition);
    applyPaneLayout();
}

void MainWindow::onTopBottomSplitterMoved(int oldPosition, int newPosition) {
    moveTopBottomSplitter(panes_, oldPosition, newPosition);
    applyPaneLayout();  // an ignored move puts the dragged bar back
}

// Only the new position matters for this splitter, so the old one is ignored.
void MainWindow::onRightPaneSplitterMoved(int, int newPosition) {
    moveRightPaneSplitter(panes_, newPosition);
    applyPaneLayout();
}

void MainWindow::onMainWindowActivated() { c_.activationShield->hide(); }

void MainWindow::onMainWindowDeactivated() {
    // Covers the gutter editor's rectangle, then raises the shield above the editors so it gets
    // the activating click.
    place(c_.activationShield, c_.gutterEditor->controlRect());
    c_.activationShield->show();
    c_.activationShield->raise();
}

void MainWindow::onWindowOnTopClicked() {
    const bool visible = isVisible();
    // The flag follows the box's checked state after the click.
    setWindowFlag(Qt::WindowStaysOnTopHint, c_.windowOnTopBox->isChecked());
    if (visible) show();  // changing the flag hides a shown window
}

void MainWindow::chooseHighlightLanguage(int language) {
    app_.highlightLanguage = language;
    for (std::size_t i = 0; i < c_.highlightItems.size(); ++i) {
        // Checks only the matching item. Clicking an already checked item unchecks it before
        // triggered fires, so this puts the check back.
        c_.highlightItems[i]->setChecked(static_cast<int>(i) == language);
    }
}

void MainWindow::openSkinSelector() {
    // The callback applies each chosen number at once. If saving fails, the skin stays applied and
    // the status bar reports the failure for kSkinMessageMs.
    SkinSelector selector(skins_, app_.skinNumber, [this](int number) {
        app_.skinNumber = number;
        applySkin(number);
        const WriteResult saved = saveSkinNumber(app_.dataDir, number);
        if (!saved.ok) statusBar()->showMessage(skinNotSavedMessage(number, saved), kSkinMessageMs);
    }, this);
    // Modal: returns only after the selector closes.
    selector.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the central widget are handled, and the event still goes on to the base
    // class.
    if (watched == centralWidget() && event->type() == QEvent::Resize) onMainWindowSized();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // One activation change leads to exactly one of the two handlers, chosen by the window's
        // state after the change.
        if (isActiveWindow()) onMainWindowActivated(); else onMainWindowDeactivated();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Drags without URLs are not accepted, so no drop follows.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const Text paths = droppedPathsText(event->mimeData()->urls());
    // An empty path text leaves the drop unaccepted and opens nothing.
    if (paths.empty()) return;
    event->acceptProposedAction();
    onFilesDropped(paths);
}

}  // namespace lorvex
