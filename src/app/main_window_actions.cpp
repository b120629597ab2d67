// The main window's commands and timer ticks whose work belongs to other
// subsystems. Each is reached from its menu item, tool bar button, hot key
// or timer already; the subsystem that owns it fills in the body.
#include "app/main_window.h"

#include "app/code_window.h"
#include "app/find_box.h"
#include "app/preview_window.h"
#include "documents/preview_page.h"
#include "editor/find_replace.h"
#include "editor/highlighter.h"
#include "editor/mark_commands.h"
#include "manual/command_search.h"
#include "platform/desktop_services.h"
#include "platform/scintilla_editor.h"
#include "platform/web_engine_view.h"

namespace lorvex {

// Keyword highlighting of the main editor.
void MainWindow::highlightTimerTick() {
    highlighter().setLanguage(app_.highlightLanguage);
    highlighter().tick(*c_.mainEditor, app_.findBoxShown, c_.findBox->findText());
}
// Caret and selection kept on character boundaries.
void MainWindow::caretTimerTick() { caretLine_.tick(*c_.mainEditor, app_.caretLineColour); }
// Gutter copy of the text and line-number margin width.
void MainWindow::gutterTimerTick() { gutter_.tick(*c_.mainEditor, *c_.gutterEditor); }
// Find box caption and layout, clipboard hand-over to the command search,
// busy animation.
void MainWindow::searchTimerTick() {
    c_.findBox->refresh(findReplace().caption(), c_.commandSearchGroup->geometry());
    commandSearch_->onClipboardText(clipboardText());
    advanceBusyAnimation();
}

// The generated-code window: one at a time, brought to the front when open.
void MainWindow::openGeneratedCodeWindow() {
    if (!codeWindow_) {
        codeWindow_ = new CodeWindow(
            [this] {
                const std::shared_ptr<const EnglishResult> result = engine().published();
                return GeneratedCode{result->sequence, std::shared_ptr<const Text>(result, &result->english)};
            },
            this);
    }
    codeWindow_->present();
}
// The preview window: one at a time, brought to the front when open.
void MainWindow::openPreviewWindow() {
    if (!previewWindow_) {
        previewWindow_ = new PreviewWindow(app_, previewPagePath(app_.dataDir),
                                           [this] { return c_.mainEditor->caretLinePrefix(); }, createWebEngineView, this);
    }
    previewWindow_->present();
}
// Showing or hiding the find box.
void MainWindow::toggleFindBox() {
    app_.findBoxShown = !app_.findBoxShown;
    c_.findBox->setGeometry(c_.commandSearchGroup->geometry());
    c_.findBox->setVisible(app_.findBoxShown);
    c_.findBox->raise();
}
// Mark insertion at the caret.
void MainWindow::insertBookTitleMarks() { insertMark(*c_.mainEditor, Mark::BookTitlePairs); }
void MainWindow::insertSingleBookTitleMark() { insertMark(*c_.mainEditor, Mark::BookTitle); }
void MainWindow::insertQuotes() { insertMark(*c_.mainEditor, Mark::Quotes); }
void MainWindow::insertDot() { insertMark(*c_.mainEditor, Mark::Dot); }

// The editor behaviours, made at the first tick: the start-up sequence has
// loaded the keyword lists by then.
Highlighter& MainWindow::highlighter() {
    if (!highlighter_) {
        const LanguageData& d = app_.languageData;
        highlighter_ = std::make_unique<Highlighter>(d.htmlKeywords, d.cssKeywords, d.jsKeywords);
        findReplace_ = std::make_unique<FindReplace>(*highlighter_);
    }
    return *highlighter_;
}

FindReplace& MainWindow::findReplace() {
    highlighter();
    return *findReplace_;
}

void MainWindow::connectFindBox() {
    FindBox* box = c_.findBox;
    ScintillaEditor& editor = *c_.mainEditor;
    connect(box, &FindBox::nextClicked, this, [this, box, &editor] { findReplace().next(editor, box->findText()); });
    connect(box, &FindBox::previousClicked, this,
            [this, box, &editor] { findReplace().previous(editor, box->findText()); });
    connect(box, &FindBox::replaceAllClicked, this,
            [this, box, &editor] { findReplace().replaceAll(editor, box->findText(), box->replaceText()); });
    connect(box, &FindBox::replaceUpClicked, this, [this, box, &editor] {
        findReplace().replaceAndMove(editor, box->findText(), box->replaceText(), true);
    });
    connect(box, &FindBox::replaceDownClicked, this, [this, box, &editor] {
        findReplace().replaceAndMove(editor, box->findText(), box->replaceText(), false);
    });
}

}  // namespace lorvex
