// The main window's side of the background engine: the change tick, the two
// translation commands, undo and redo, and the indicators the engine drives.
#include "app/busy_animation.h"
#include "app/main_window.h"

#include "documents/preview_page.h"
#include "editor/change_tick.h"
#include "editor/translation_commands.h"
#include "engine/editor_snapshot.h"
#include "files/atomic_write.h"
#include "platform/scintilla_editor.h"
#include "text/encoding.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

namespace lorvex {

namespace {

constexpr int kChangeTickMs = 200;

void paint(QLabel* indicator, QColor colour) {
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Window, colour);
    indicator->setPalette(palette);
}

}  // namespace

Engine& MainWindow::engine() {
    if (engine_) return *engine_;
    previewPage_ = previewPagePath(app_.dataDir);
    if (!app_.vocabulary) app_.vocabulary = prepareVocabulary(app_.languageData);
    engine_ = std::make_unique<Engine>(
        // The memory lives as long as the vocabulary it was made for.
        [vocabulary = app_.vocabulary, memory = std::make_shared<TranslationMemory>(*app_.vocabulary)](
            const Snapshot& s) { return translateEditorSnapshot(s, *memory); },
        // A linked effect file is backed up before its first overwrite. A
        // failed write leaves the old file and is not reported.
        [this, previewPage = previewPage_](const Snapshot& s, const Translation& t) {
            if (s.output == previewPage) writeFileAtomically(s.output, t.english);
            else app_.effectWriter.write(s.output, t.english);
        },
        [this] { QMetaObject::invokeMethod(this, [this] { onEngineIdle(); }, Qt::QueuedConnection); });
    changeTick_ = std::make_unique<ChangeTick>(*c_.mainEditor, *engine_);
    paint(c_.busyIndicator, Qt::green);
    return *engine_;
}

ChangeTick& MainWindow::changeTick() {
    engine();
    return *changeTick_;
}

void MainWindow::relinkEngine() {
    if (engine_) engine_->relink();
}

ChangeTick::Target MainWindow::engineTarget() const {
    const DocumentKind kind = documentKindFromText(app_.documentKind).value_or(DocumentKind::WebPage);
    if (app_.effectFilePath.empty()) return {kind, previewPage_};
    return {kind, std::filesystem::path(gbkToUtf8(app_.effectFilePath))};
}

void MainWindow::changeTimerTick() {
    timers_.change->stop();
    const ChangeTick::Outcome outcome = changeTick().tick(engineTarget());
    if (outcome.handedOver) {
        c_.progressBar->setValue(kBusyStartPosition);
        if (outcome.startedRun) paint(c_.busyIndicator, Qt::red);
    }
    timers_.change->start(kChangeTickMs);
}

// Queued from the worker: by the time it arrives a newer run may be pending,
// and then the indicator stays red.
void MainWindow::onEngineIdle() {
    if (!engine_ || !engine_->idle()) return;
    paint(c_.busyIndicator, Qt::green);
    c_.statusParts[0]->setText(QString::number(engine_->published()->elapsedMs));
}

void MainWindow::advanceBusyAnimation() {
    c_.progressBar->setValue(nextBusyPosition(c_.progressBar->value(), !engine_ || engine_->idle()));
}

void MainWindow::translateToChinese() {
    engine();
    translateEditorToChinese(*c_.mainEditor, *app_.vocabulary);
}

void MainWindow::translateToEnglish() {
    if (showEnglishRendering(*c_.mainEditor, engine(), changeTick(), engineTarget()) == RenderingOutcome::Replaced) {
        highlightTimerTick();
    } else {
        showEngineBusyMessage();
    }
}

void MainWindow::showEngineBusyMessage() {
    QMessageBox::information(this, QStringLiteral("信息："), QStringLiteral("转换引擎正在正向转换，请稍后点击"));
}

void MainWindow::undoEdit() {
    c_.toolButtons[3]->setEnabled(true);
    if (c_.mainEditor->canUndo()) c_.mainEditor->undo(); else c_.toolButtons[2]->setEnabled(false);
}

void MainWindow::redoEdit() {
    c_.toolButtons[2]->setEnabled(true);
    if (c_.mainEditor->canRedo()) c_.mainEditor->redo(); else c_.toolButtons[3]->setEnabled(false);
}

// After every change of the text, whoever made it.
void MainWindow::refreshUndoButtons() {
    c_.toolButtons[2]->setEnabled(c_.mainEditor->canUndo());
    c_.toolButtons[3]->setEnabled(c_.mainEditor->canRedo());
}

void MainWindow::toggleCodePage() { c_.mainEditor->setUtf8Flag(!c_.mainEditor->utf8Flag()); }

}  // namespace lorvex
