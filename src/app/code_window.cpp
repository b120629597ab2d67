/*
 * Builds a column with an always-on-top check box above a Scintilla code box and fills the box
 * from the `Published` callback. The constructor hands the base window the one-second refresh
 * period, and `refresh` pulls the latest `GeneratedCode` on each call. The box's text is replaced
 * only when that result's sequence number differs from the one last shown.
 */
#include "app/code_window.h"

#include "platform/scintilla_editor.h"
#include "text/gbk_literals.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace lorvex {

namespace {
constexpr int kWindowWidth = 371;
constexpr int kWindowHeight = 504;
constexpr int kOnTopBoxWidth = 112;
constexpr int kOnTopBoxHeight = 16;
constexpr int kDefaultStyle = 0;
constexpr int kFontPoints = 9;
// The whole text is replaced on every refresh.
constexpr EditorDesign kCodeBoxDesign{.caretLineVisible = false, .undoHistory = false};
}  // namespace

CodeWindow::CodeWindow(Published published, QWidget* owner)
    : SecondaryWindow(owner, kCodeRefreshPeriodMs), published_(std::move(published)) {
    setWindowTitle(QStringLiteral("生成码窗口"));
    resize(kWindowWidth, kWindowHeight);
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    onTopBox_ = new QCheckBox(QStringLiteral("本窗口在最顶层"), client);
    onTopBox_->setFixedSize(kOnTopBoxWidth, kOnTopBoxHeight);
    connect(onTopBox_, &QCheckBox::clicked, this, &CodeWindow::setOnTop);
    column->addWidget(onTopBox_);
    codeBox_ = new ScintillaEditor(kCodeBoxDesign, client);
    codeBox_->styleSetFont(kDefaultStyle, gbk::kSongTypeface);
    codeBox_->styleSetSize(kDefaultStyle, kFontPoints);
    column->addWidget(codeBox_, 1);
    setCentralWidget(client);
}

// A newer result replaces the text; the reader stays on the same first line.
void CodeWindow::refresh() {
    const GeneratedCode code = published_();
    // Nothing is shown before the engine's first run (null English). `shownSequence_` starts
    // empty, so the first non-null result always passes this test.
    if (!code.english || code.sequence == shownSequence_) return;
    shownSequence_ = code.sequence;
    const Pos firstLine = codeBox_->firstVisibleLine();
    codeBox_->setText(*code.english);
    codeBox_->lineScroll(0, firstLine - codeBox_->firstVisibleLine());
}

}  // namespace lorvex
