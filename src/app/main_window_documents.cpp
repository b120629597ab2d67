// The main window's document commands: the open dialog, drops, unloading and
// the sync tick. The work is the document link's.
#include "app/main_editor_document.h"
#include "app/main_window.h"
#include "platform/desktop_services.h"
#include "platform/scintilla_editor.h"
#include "text/encoding.h"

#include <QAction>
#include <QLabel>

namespace lorvex {

namespace {

// The GBK text is converted to UTF-8 for Qt, and the same string goes into the tooltip so a long
// path cut off in the narrow status part can still be read in full.
void showStatus(QLabel* part, TextView text) {
    const QString shown = QString::fromStdString(gbkToUtf8(text));
    part->setText(shown);
    part->setToolTip(shown);  // the part is narrower than most paths
}

}  // namespace

void MainWindow::openDocument() {
    const Text path = chooseFileToOpen(this);
    if (!path.empty()) openDocuments({path});
}

void MainWindow::onFilesDropped(TextView paths) { openDocuments(splitDroppedPaths(paths)); }

// Opens each path in turn through the document link, with a MainEditorDocument wrapped around the
// main editor. A refusal is shown, and the loop goes on to the next path. Each success enables the
// fifth tool button. The engine is relinked only when the effect file path differs from its value
// before the loop.
void MainWindow::openDocuments(const TextList& paths) {
    const Text effectBefore = app_.effectFilePath;
    MainEditorDocument editor(*c_.mainEditor);
    for (const Text& path : paths) {
        const Text refusal = app_.documents.open(path, editor);
        if (refusal.empty()) {
            c_.toolButtons[4]->setEnabled(true);
        } else {
            showMessage(this, refusal);
        }
    }
    if (app_.effectFilePath != effectBefore) relinkEngine();
    showDocumentStatus();
}

void MainWindow::unloadDocuments() {
    app_.documents.unload();
    relinkEngine();
    c_.toolButtons[4]->setEnabled(false);
    showDocumentStatus();
}

// Every tick refreshes both status parts, whether or not the sync changed anything.
void MainWindow::documentSyncTick() {
    MainEditorDocument editor(*c_.mainEditor);
    app_.documents.syncTick(editor);
    showDocumentStatus();
}

void MainWindow::showDocumentStatus() {
    showStatus(c_.statusParts[2], app_.documents.sourceStatus());
    showStatus(c_.statusParts[3], app_.documents.effectStatus());
}

}  // namespace lorvex
