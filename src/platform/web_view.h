// The preview's browser, as the preview window uses it: show an address,
// and tell in one line what the page says (its dialogs, console messages
// and errors) or that it stopped answering.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace lorvex {

class WebView {
public:
    using MessageHandler = std::function<void(const QString& line)>;

    virtual ~WebView() = default;

    virtual QWidget* widget() = 0;

    // Loads url. Showing the address shown already loads it again and keeps
    // the reader's scroll position.
    virtual void show(const QUrl& url) = 0;

    void setMessageHandler(MessageHandler handler) { onMessage_ = std::move(handler); }

protected:
    void report(const QString& line) const {
        if (onMessage_) onMessage_(line);
    }

private:
    MessageHandler onMessage_;
};

// Makes a browser for the preview window.
using WebViewFactory = std::function<std::unique_ptr<WebView>(QWidget* parent)>;

}  // namespace lorvex
