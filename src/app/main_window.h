// The main window: its controls at their design rectangles, the menu bar and
// its hot keys, the tool bar, the status bar, the six timers, the layout and
// the three splitters, the activation shield and the window-on-top box.
#pragma once

#include "app/layout.h"
#include "editor/caret_line.h"
#include "editor/gutter.h"
#include "app/skins.h"
#include "app/startup.h"
#include "editor/change_tick.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace lorvex {

class CommandSearch;
class FindBox;
class FindReplace;
class Highlighter;
class ManualTree;
class ManualWidgets;
class CodeWindow;
class PreviewWindow;
class ScintillaEditor;
class SplitterBar;

// Menu hot keys are numbered: 1-26 Ctrl+A..Ctrl+Z, 27-38 F1..F12, 39-50
// Ctrl+F1..Ctrl+F12, 51-62 Shift+F1..Shift+F12, 63-74 Ctrl+Shift+F1..F12.
QKeySequence acceleratorKey(int index);

class MainWindow : public QMainWindow, public StartupServices {
    Q_OBJECT
public:
    explicit MainWindow(AppState& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // StartupServices.
    void fillSkinNameTable() override;
    void configureGutterEditor() override;
    void registerDropTarget() override;
    void applyMainEditorStyles() override;
    void applySkin(int skinNumber) override;
    void showManualTree(TextView treeItemData) override;
    void setGutterMarginTypes() override;

    // Notifications.
    void onMainWindowSized();
    void onLeftRightSplitterMoved(int oldPosition, int newPosition);
    void onTopBottomSplitterMoved(int oldPosition, int newPosition);
    void onRightPaneSplitterMoved(int oldPosition, int newPosition);
    void onMainWindowActivated();
    void onMainWindowDeactivated();
    void onWindowOnTopClicked();

    const PaneLayout& panes() const { return panes_; }

    // Links each path in turn as if chosen in the open dialog; a refused one
    // is explained in a message box.
    void openDocuments(const TextList& paths);

    // The controls, by role.
    struct Controls {
        QToolBar* toolBar = nullptr;
        QLabel* topRowBackdrop = nullptr;
        QPushButton* generatedCodeButton = nullptr;
        QCheckBox* windowOnTopBox = nullptr;
        QLabel* activationShield = nullptr;
        QLabel* busyIndicator = nullptr;
        QProgressBar* progressBar = nullptr;
        ScintillaEditor* gutterEditor = nullptr;
        ScintillaEditor* mainEditor = nullptr;
        SplitterBar* leftRightSplitter = nullptr;
        QGroupBox* commandSearchGroup = nullptr;
        QLineEdit* searchBox = nullptr;
        QListWidget* resultList = nullptr;
        QListWidget* spareList = nullptr;
        SplitterBar* rightPaneSplitter = nullptr;
        QGroupBox* manualGroup = nullptr;
        QTabWidget* manualTabs = nullptr;
        QTreeWidget* manualTree = nullptr;
        FindBox* findBox = nullptr;
        SplitterBar* topBottomSplitter = nullptr;
        QPlainTextEdit* hintPane = nullptr;
        std::array<QLabel*, 4> statusParts{};
        std::array<QAction*, 7> toolButtons{};
        std::array<QAction*, 3> highlightItems{};
        std::vector<QAction*> hotKeyItems;  // "隐藏选项单", in menu order
        QAction* skinItem = nullptr;
    };
    const Controls& controls() const { return c_; }

    struct Timers {
        QTimer* highlight = nullptr;
        QTimer* caret = nullptr;
        QTimer* change = nullptr;
        QTimer* gutter = nullptr;
        QTimer* search = nullptr;
        QTimer* documentSync = nullptr;
    };
    const Timers& timers() const { return timers_; }

    // The background engine, started at the first tick.
    Engine& engine();
    // The effect file was linked, relinked or unlinked: runs begun before
    // write nowhere.
    void relinkEngine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls(QWidget* client);
    void createRightPane(QWidget* client);
    void createMenus();
    void createToolBar(QWidget* client);
    void createStatusBar();
    void createTimers();
    void applyPaneLayout();
    void connectManual();
    void chooseHighlightLanguage(int language);
    void openSkinSelector();

    // Work that belongs to the other subsystems; see main_window_actions.cpp.
    void highlightTimerTick();
    void caretTimerTick();
    void changeTimerTick();
    void gutterTimerTick();
    void searchTimerTick();
    void documentSyncTick();
    void openDocument();
    void openGeneratedCodeWindow();
    void openPreviewWindow();
    void translateToChinese();
    void translateToEnglish();
    void undoEdit();
    void redoEdit();
    void unloadDocuments();
    void toggleFindBox();
    void toggleCodePage();
    void insertBookTitleMarks();
    void insertSingleBookTitleMark();
    void insertQuotes();
    void insertDot();
    void onFilesDropped(TextView paths);
    void showDocumentStatus();
    // The editor behaviours; the highlighter is made once the keyword lists
    // are loaded.
    Highlighter& highlighter();
    FindReplace& findReplace();
    void connectFindBox();

    // The background engine's side of the window.
    ChangeTick& changeTick();
    ChangeTick::Target engineTarget() const;
    void onEngineIdle();
    void advanceBusyAnimation();
    void refreshUndoButtons();
    void showEngineBusyMessage();

    AppState& app_;
    // The secondary windows while they are open.
    QPointer<CodeWindow> codeWindow_;
    QPointer<PreviewWindow> previewWindow_;
    Controls c_;
    Timers timers_;
    PaneLayout panes_;
    LayoutState layoutState_;
    bool panesPlaced_ = false;
    std::vector<Skin> skins_;
    std::unique_ptr<Highlighter> highlighter_;
    std::unique_ptr<FindReplace> findReplace_;
    Gutter gutter_;
    CaretLine caretLine_;
    std::unique_ptr<ManualWidgets> manualWidgets_;
    std::unique_ptr<ManualTree> manual_;
    std::unique_ptr<CommandSearch> commandSearch_;
    std::filesystem::path previewPage_;
    std::unique_ptr<ChangeTick> changeTick_;
    std::unique_ptr<Engine> engine_;  // last: stopped and joined before the rest goes
};

}  // namespace lorvex
