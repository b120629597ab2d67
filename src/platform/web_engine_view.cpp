#include "platform/web_engine_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <csignal>
#include <unistd.h>

namespace lorvex {

namespace {

// A page that answers nothing for this long is taken for hung.
constexpr qint64 kHangMs = 5000;
constexpr int kPingPeriodMs = 1000;

// Marks the console lines by which the dialog stand-ins below report.
const QString kDialogMark = QStringLiteral(u"\u2063lorvex-dialog\t");

// alert, confirm and prompt stand-ins that never open a dialog: each tells
// the console what the page said and where it said it, and confirm and
// prompt answer as a dismissed dialog does.
const QString kDialogScript = QStringLiteral(uR"js((function () {
  var log = console.log.bind(console);
  function place() {
    // Error, place, tell, the stand-in, then the page's own caller.
    var frame = String(new Error().stack || '').split('\n')[4] || '';
    var m = /([^\/\s(]*):(\d+):\d+\)?\s*$/.exec(frame);
    return m ? decodeURIComponent(m[1]) + '\t' + m[2] : '\t0';
  }
  function tell(kind, message) {
    log('%1' + kind + '\t' + place() + '\t' + (message === undefined ? '' : String(message)));
  }
  window.alert = function (message) { tell('alert', message); };
  window.confirm = function (message) { tell('confirm', message); return false; };
  window.prompt = function (message) { tell('prompt', message); return null; };
})();)js").arg(kDialogMark);

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString located(const QString& file, int line, const QString& what, const QString& text) {
    return oneLine(QStringLiteral("%1 第 %2 行 %3：%4").arg(file).arg(line).arg(what, text));
}

// A page whose dialogs and console lines become lines for the strip.
class QuietPage final : public QWebEnginePage {
public:
    QuietPage(std::function<void(const QString&)> report, QObject* parent)
        : QWebEnginePage(parent), report_(std::move(report)) {}

protected:
    void javaScriptAlert(const QUrl&, const QString& message) override { report_(oneLine("alert：" + message)); }
    bool javaScriptConfirm(const QUrl&, const QString& message) override {
        report_(oneLine("confirm：" + message));
        return false;
    }
    bool javaScriptPrompt(const QUrl&, const QString& message, const QString&, QString*) override {
        report_(oneLine("prompt：" + message));
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override {
        if (message.startsWith(kDialogMark)) {
            const QStringList f = message.mid(kDialogMark.size()).split(QLatin1Char('\t'));
            if (f.size() >= 4) {
                report_(located(f[1], f[2].toInt(), f[0], f.mid(3).join(QLatin1Char('\t'))));
                return;
            }
        }
        static const QString levels[] = {QStringLiteral("信息"), QStringLiteral("警告"), QStringLiteral("错误")};
        report_(located(QFileInfo(QUrl(source).path()).fileName(), line, levels[level], message));
    }

private:
    std::function<void(const QString&)> report_;
};

class WebEngineView final : public QObject, public WebView {
public:
    explicit WebEngineView(QWidget* parent);
    ~WebEngineView() override { delete view_; }
    QWidget* widget() override { return view_; }
    void show(const QUrl& url) override;

private:
    void ping();
    void restartPing() {
        ++pingId_;
        pingOutstanding_ = false;
    }

    QPointer<QWebEngineView> view_;  // in its parent until this object goes
    QWebEnginePage* page_;
    QUrl shown_;
    QTimer pingTimer_;
    QElapsedTimer pingSent_;
    quint64 pingId_ = 0;
    bool pingOutstanding_ = false;
    bool stopped_ = false;  // hung and ended, or ended by itself
};

WebEngineView::WebEngineView(QWidget* parent)
    : view_(new QWebEngineView(parent)),
      page_(new QuietPage([this](const QString& line) { report(line); }, view_)) {
    QWebEngineScript dialogs;
    dialogs.setSourceCode(kDialogScript);
    dialogs.setInjectionPoint(QWebEngineScript::DocumentCreation);
    dialogs.setWorldId(QWebEngineScript::MainWorld);
    dialogs.setRunsOnSubFrames(true);
    page_->scripts().insert(dialogs);
    // Pages that declare no encoding are the program's own GBK.
    page_->settings()->setDefaultTextEncoding(QStringLiteral("GBK"));
    view_->setPage(page_);

    connect(page_, &QWebEnginePage::loadStarted, this, [this] { restartPing(); });
    connect(page_, &QWebEnginePage::loadProgress, this, [this] { restartPing(); });
    connect(page_, &QWebEnginePage::loadFinished, this, [this] { restartPing(); });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this] {
        if (!stopped_) report(QStringLiteral("页面进程意外结束，下次刷新时重新打开"));
        stopped_ = true;
    });
    connect(&pingTimer_, &QTimer::timeout, this, [this] { ping(); });
    pingTimer_.start(kPingPeriodMs);
}

// The page shown already is reloaded: the browser puts the reader back where
// they were. A page that ended starts afresh, at the top.
void WebEngineView::show(const QUrl& url) {
    const bool reload = url == shown_ && !stopped_;
    shown_ = url;
    stopped_ = false;
    restartPing();
    if (reload) {
        page_->triggerAction(QWebEnginePage::Reload);
    } else {
        page_->load(url);
    }
}

// The page answers a trivial script within kHangMs, or it is hung: its
// process is ended, so it stops using the processor, and the next show
// starts a new one.
void WebEngineView::ping() {
    if (stopped_) return;
    if (!pingOutstanding_) {
        pingOutstanding_ = true;
        pingSent_.start();
        QPointer<WebEngineView> self(this);
        page_->runJavaScript(QStringLiteral("0"), [self, id = ++pingId_](const QVariant&) {
            if (self && id == self->pingId_) self->pingOutstanding_ = false;
        });
        return;
    }
    if (pingSent_.elapsed() < kHangMs) return;
    stopped_ = true;
    report(QStringLiteral("页面 5 秒没有响应，已停止；下次刷新时重新打开"));
    const qint64 pid = page_->renderProcessPid();
    if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

std::unique_ptr<WebView> createWebEngineView(QWidget* parent) { return std::make_unique<WebEngineView>(parent); }

}  // namespace lorvex
