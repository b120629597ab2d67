// The preview window: the page the document produces, in a browser, or a web
// search for the keyword before the caret; reloaded every two seconds while
// the user works elsewhere, and only when the page changed.
#pragma once

#include "app/app_state.h"
#include "app/preview_target.h"
#include "app/secondary_window.h"
#include "platform/web_view.h"

#include <functional>

class QAction;
class QLabel;

namespace lorvex {

inline constexpr int kPreviewPeriodMs = 2000;

class PreviewWindow final : public SecondaryWindow {
    Q_OBJECT
public:
    // previewPage: the engine's page when no effect file is linked.
    // caretLinePrefix: the main editor's line up to the caret.
    PreviewWindow(AppState& app, std::filesystem::path previewPage, std::function<Text()> caretLinePrefix,
                  const WebViewFactory& makeView, QWidget* owner);

    struct Controls {
        QAction* searchItem = nullptr;
        QAction* previewItem = nullptr;
        QAction* onTopItem = nullptr;
        QLabel* strip = nullptr;  // what the page said last
    };
    const Controls& controls() const { return c_; }
    WebView& view() { return *view_; }

    // The preview timer's tick.
    void previewTick() { refresh(); }

protected:
    void refresh() override;

private:
    PreviewMode mode() const;

    AppState& app_;
    std::filesystem::path previewPage_;
    std::function<Text()> caretLinePrefix_;
    QString searchAddress_;
    std::unique_ptr<WebView> view_;
    Controls c_;
    QUrl shownUrl_;
    FileStamp shownStamp_;
};

// The search address from the user's settings ("preview/searchAddress" in
// lorvex/lorvex.ini under the configuration directory), or the default one.
QString searchAddressSetting();

}  // namespace lorvex
