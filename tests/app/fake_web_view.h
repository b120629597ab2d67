// A browser that records what it is asked to show, for the preview window's
// tests.
#pragma once

#include "platform/web_view.h"

#include <QWidget>

#include <vector>

namespace lorvex::testing {

class FakeWebView final : public WebView {
public:
    explicit FakeWebView(QWidget* parent) : widget_(new QWidget(parent)) {}
    QWidget* widget() override { return widget_; }
    void show(const QUrl& url) override { shown.push_back(url); }
    void say(const QString& line) const { report(line); }

    std::vector<QUrl> shown;

private:
    QWidget* widget_;
};

// A factory that makes fake browsers and remembers the last one.
struct FakeWebViews {
    FakeWebView* last = nullptr;
    WebViewFactory factory() {
        return [this](QWidget* parent) {
            auto view = std::make_unique<FakeWebView>(parent);
            last = view.get();
            return view;
        };
    }
};

}  // namespace lorvex::testing
