/*
 * Builds the menu, the browser view and a message strip, then at each refresh asks
 * choosePreviewTarget what to show. The mode comes from which of the two grouped menu items is
 * checked, and page mode is checked at start. Messages from the page go to the strip, which is
 * cleared whenever an address is loaded.
 */
#include "app/preview_window.h"

#include "text/encoding.h"

#include <QActionGroup>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QVBoxLayout>

namespace lorvex {

namespace {
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
}  // namespace

// Reads the user's INI settings on each call. With no value set, the default search address is
// returned.
QString searchAddressSetting() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lorvex"), QStringLiteral("lorvex"));
    return settings.value(QStringLiteral("preview/searchAddress"), defaultSearchAddress()).toString();
}

PreviewWindow::PreviewWindow(AppState& app, std::filesystem::path previewPage, std::function<Text()> caretLinePrefix,
                             const WebViewFactory& makeView, QWidget* owner)
    : SecondaryWindow(owner, kPreviewPeriodMs),
      app_(app),
      previewPage_(std::move(previewPage)),
      caretLinePrefix_(std::move(caretLinePrefix)),
      searchAddress_(searchAddressSetting()) {
    setWindowTitle(QStringLiteral("在此窗口中，可以初步的查看浏览器效果"));
    resize(kWindowWidth, kWindowHeight);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("浏览情况选择以及百度寻找函数选择"));
    auto* modes = new QActionGroup(this);
    c_.searchItem = menu->addAction(QStringLiteral("百度搜索函数"));
    c_.previewItem = menu->addAction(QStringLiteral("预览代码效果"));
    // Both items join one action group, which is exclusive by default, so checking one unchecks
    // the other.
    for (QAction* item : {c_.searchItem, c_.previewItem}) {
        item->setCheckable(true);
        modes->addAction(item);
    }
    c_.previewItem->setChecked(true);
    c_.onTopItem = menu->addAction(QStringLiteral("当前窗口总在最前面"));
    c_.onTopItem->setCheckable(true);
    connect(c_.onTopItem, &QAction::toggled, this, &PreviewWindow::setOnTop);

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The view is made with the client widget as its parent. Its widget takes all spare height
    // (stretch 1) above the strip.
    view_ = makeView(client);
    column->addWidget(view_->widget(), 1);
    c_.strip = new QLabel(client);
    c_.strip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c_.strip->setContentsMargins(4, 1, 4, 1);
    column->addWidget(c_.strip);
    setCentralWidget(client);
    view_->setMessageHandler([this](const QString& line) {
        c_.strip->setText(line);
        c_.strip->setToolTip(line);
    });
}

PreviewMode PreviewWindow::mode() const {
    return c_.searchItem->isChecked() ? PreviewMode::Search : PreviewMode::Page;
}

// The page is loaded again only when the file changed, so the reader keeps
// the place and a page's scripts do not start over every two seconds.
void PreviewWindow::refresh() {
    // Without a caret-line source, the prefix is empty, which search mode treats as nothing new to
    // show.
    const Text prefix = caretLinePrefix_ ? caretLinePrefix_() : Text();
    const std::filesystem::path effectFile =
        app_.effectFilePath.empty() ? std::filesystem::path() : std::filesystem::path(gbkToUtf8(app_.effectFilePath));
    PreviewTarget target = choosePreviewTarget(
        {mode(), effectFile, previewPage_, prefix, app_.lastSearchedPrefix, searchAddress_}, app_.languageData);
    // The prefix is stored before the early return, so a tick that loads nothing still records it.
    app_.lastSearchedPrefix = std::move(target.lastSearchedPrefix);
    if (target.url.isEmpty()) return;
    if (mode() == PreviewMode::Page) {
        // The newest stamp is kept even when the page stays: it is the one
        // that can vouch for the file at the next look.
        FileStamp stamp = fileStamp(QFile::encodeName(target.url.toLocalFile()).toStdString(), shownStamp_);
        // Both the address and the stamp must match. Switching between the effect file and the
        // preview page reloads even when neither file changed.
        const bool unchanged = target.url == shownUrl_ && stamp == shownStamp_;
        shownStamp_ = std::move(stamp);
        if (unchanged) return;
    }
    shownUrl_ = target.url;
    c_.strip->clear();
    view_->show(target.url);
}

}  // namespace lorvex
