// The preview's real browser, offscreen. These tests fail, never skip, when
// the browser cannot start.
#include "platform/web_engine_view.h"

#include "platform/page_probe.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>

namespace lorvex {
namespace {

using testing::g;

// Upper bound in milliseconds on each wait for the browser; qWaitFor gives false once it passes,
// so the ASSERT fails the test instead of letting it hang.
constexpr int kLoadTimeoutMs = 60000;

class WebEngineViewTest : public ::testing::Test {
protected:
    // host is declared before view, so it already exists when the view is created on it. Every
    // line the view reports is appended to messages, which said() searches.
    WebEngineViewTest() : view(createWebEngineView(&host)) {
        view->setMessageHandler([this](const QString& line) { messages << line; });
        host.resize(400, 300);
        view->widget()->resize(400, 300);
        host.show();
    }

    // Reaches the page through the view's widget, which these tests expect to be a QWebEngineView.
    QWebEnginePage* page() { return qobject_cast<QWebEngineView*>(view->widget())->page(); }

    // Truncates and rewrites the whole file, so a later showFile reads only the newest bytes.
    void write(std::string_view bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

    // Shows the file and waits until it has loaded (a load that failed, such
    // as one of a page whose process ended, is not the one awaited).
    void showFile() {
        // The spy is attached before show so that a loadFinished emitted at once is still
        // recorded. succeeded looks for any recorded emission whose argument is true, so a failed
        // load earlier in the list does not end the wait.
        QSignalSpy loaded(page(), &QWebEnginePage::loadFinished);
        view->show(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        const auto succeeded = [&] {
            return std::any_of(loaded.begin(), loaded.end(), [](const QList<QVariant>& a) { return a.value(0).toBool(); });
        };
        ASSERT_TRUE(QTest::qWaitFor(succeeded, kLoadTimeoutMs)) << "the browser did not load the page";
    }

    QVariant evaluate(const QString& script) { return testing::evaluate(page(), script); }

    bool said(const QString& part) const {
        return std::any_of(messages.begin(), messages.end(), [&](const QString& m) { return m.contains(part); });
    }

    // Declaration order matters: file is built from dir, and view is destroyed before host because
    // members are destroyed in reverse order.
    testing::ScratchDir dir;
    std::filesystem::path file = dir.path() / "page.html";
    QWidget host;
    std::unique_ptr<WebView> view;
    QStringList messages;
};

// The file holds GBK bytes and declares no charset, so the expected text comes back only if the
// page was decoded as GBK.
TEST_F(WebEngineViewTest, PagesWithoutACharsetReadAsGbk) {
    write(g("<p>你好，世界</p>"));
    showFile();
    EXPECT_EQ(evaluate("document.body.innerText").toString(), "你好，世界");
}

TEST_F(WebEngineViewTest, ShowingThePageAgainKeepsTheScrollPosition) {
    const std::string tall = "<body style='height:5000px'><p>first</p></body>";
    write(tall);
    showFile();
    evaluate("window.scrollTo(0, 1234)");
    // Waits until the scroll has landed, so the position that should be kept is really 1234 before
    // the page is rewritten.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(page()->scrollPosition().y() - 1234) < 1; }, kLoadTimeoutMs));

    write("<body style='height:5000px'><p>second</p></body>");
    showFile();
    // Restoring the scroll can happen after the load finishes, so this waits for it before
    // comparing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate("window.scrollY").toDouble() > 0; }, 5000));
    EXPECT_NEAR(evaluate("window.scrollY").toDouble(), 1234, 1);
    EXPECT_EQ(evaluate("document.body.innerText").toString(), "second");
}

TEST_F(WebEngineViewTest, DialogsAndErrorsGoToMessagesWithTheirLines) {
    write("<script>\n"
          "alert('hello');\n"
          "var answer = confirm('sure?');\n"
          "console.log('answer ' + answer + ' ' + prompt('name?'));\n"
          "missing();\n"
          "</script>");
    showFile();
    EXPECT_TRUE(QTest::qWaitFor([&] { return said("missing"); }, 5000)) << messages.join('\n').toStdString();
    EXPECT_TRUE(said("page.html 第 2 行 alert：hello")) << messages.join('\n').toStdString();
    EXPECT_TRUE(said("page.html 第 3 行 confirm：sure?"));
    EXPECT_TRUE(said("page.html 第 4 行 prompt：name?"));
    EXPECT_TRUE(said("page.html 第 4 行 信息：answer false null"));
    EXPECT_TRUE(said("page.html 第 5 行 错误：Uncaught ReferenceError: missing is not defined"));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog*>(w)) << "a dialog is shown";
    }
}

TEST_F(WebEngineViewTest, APageThatStopsAnsweringIsEndedAndTheNextShowStartsAfresh) {
    write("<p>before</p><script>for (;;) {}</script>");
    // Calls show directly rather than showFile, since the endless loop may keep the load from
    // finishing successfully; the test waits for the stop-answering message instead.
    view->show(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return said("没有响应"); }, kLoadTimeoutMs)) << messages.join('\n').toStdString();

    write("<p>after</p>");
    // A successful load of the new file shows that the ended page does not block the next show.
    showFile();
    EXPECT_EQ(evaluate("document.body.innerText").toString(), "after");
}

// Records and blocks every request to the network.
class RequestRecorder : public QWebEngineUrlRequestInterceptor {
public:
    // Local files load normally; every other request is recorded and blocked, so nothing reaches
    // the network.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.requestUrl().isLocalFile()) return;
        urls << info.requestUrl();
        info.block(true);
    }
    QList<QUrl> urls;
};

TEST_F(WebEngineViewTest, SearchAddressesLeaveAsTheyWereGiven) {
    RequestRecorder recorder;
    page()->profile()->setUrlRequestInterceptor(&recorder);
    // The query holds percent-escapes for '#', '%' and UTF-8 bytes, and the recorded URL must keep
    // them unchanged.
    const QUrl search("https://search.test/s?wd=a%23b%25%E4%BD%A0");
    view->show(search);
    const bool requested = QTest::qWaitFor([&] { return !recorder.urls.isEmpty(); }, kLoadTimeoutMs);
    // The interceptor is removed before asserting, so an early return never leaves the profile
    // pointing at the stack-local recorder.
    page()->profile()->setUrlRequestInterceptor(nullptr);
    ASSERT_TRUE(requested);
    EXPECT_EQ(recorder.urls.first(), search);
}

}  // namespace
}  // namespace lorvex
