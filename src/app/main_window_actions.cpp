// The main window's commands and timer ticks whose work belongs to other
// subsystems. Each is reached from its menu item, tool bar button, hot key
// or timer already; the subsystem that owns it fills in the body.
#include "app/main_window.h"

#include "app/preview_window.h"
#include "documents/preview_page.h"
#include "platform/scintilla_editor.h"
#include "platform/web_engine_view.h"

namespace lorvex {

namespace {

// The caret's line from its first byte up to the caret.
Text caretLinePrefix(const EditorFacade& editor) {
    const Pos caret = editor.caretPosition();
    return editor.getTextRange(editor.positionFromLine(editor.lineFromPosition(caret)), caret);
}

}  // namespace

// Keyword highlighting of the main editor.
void MainWindow::highlightTimerTick() {}
// Caret and selection kept on character boundaries.
void MainWindow::caretTimerTick() {}
// Snapshot of the editor text for the background engine.
void MainWindow::changeTimerTick() {}
// Gutter copy of the text and line-number margin width.
void MainWindow::gutterTimerTick() {}
// Find box caption and layout, clipboard hand-over to the command search,
// busy animation.
void MainWindow::searchTimerTick() {}
// Two-way sync of the linked source file.
void MainWindow::documentSyncTick() {}

// Linking a document through the file-open dialog.
void MainWindow::openDocument() {}
// The generated-code window.
void MainWindow::openGeneratedCodeWindow() {}
// The preview window: one at a time, brought to the front when open.
void MainWindow::openPreviewWindow() {
    if (!previewWindow_) {
        previewWindow_ = new PreviewWindow(app_, previewPagePath(app_.dataDir),
                                           [this] { return caretLinePrefix(*c_.mainEditor); }, createWebEngineView, this);
    }
    previewWindow_->present();
}
// English-to-Chinese translation of the editor text (F2).
void MainWindow::translateToChinese() {}
// Chinese-to-English translation of the editor text (F3).
void MainWindow::translateToEnglish() {}
// Undo and redo of the main editor.
void MainWindow::undoEdit() {}
void MainWindow::redoEdit() {}
// Unlinking the source and effect files.
void MainWindow::unloadDocuments() {}
// Showing or hiding the find box.
void MainWindow::toggleFindBox() {}
// The main editor's code-page flag.
void MainWindow::toggleCodePage() {}
// Mark insertion at the caret.
void MainWindow::insertBookTitleMarks() {}
void MainWindow::insertSingleBookTitleMark() {}
void MainWindow::insertQuotes() {}
void MainWindow::insertDot() {}
// Linking dropped files.
void MainWindow::onFilesDropped(TextView) {}
// The manual tree built from the tree file's items.
void MainWindow::showManualTree(TextView) {}

}  // namespace lorvex
