/*
 * Tests PreviewWindow with a fake web view factory that records each URL the window shows, under a
 * QMainWindow owner, with the current prefix read through a lambda on every call. previewTick is
 * the step the tests drive by hand. In page mode it reloads the preview page or a linked effect
 * file only when the file has changed. In search mode it searches each new prefix once, and
 * app.lastSearchedPrefix keeps that prefix from one window to the next. Further tests check that
 * the refresh timer runs only while another window is active, that the strip shows the page's
 * messages, and that the window closes with its owner.
 */
#include "app/preview_window.h"

#include "app/fake_web_view.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace lorvex {
namespace {

using testing::g;

// Binary mode with truncation writes exactly the given bytes, so a rewrite of the same length
// keeps the file size.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class PreviewWindowTest : public ::testing::Test {
protected:
    PreviewWindowTest() {
        app.dataDir = dir.path();
        owner.resize(300, 200);
    }
    // window is a QPointer, so it reads as null if the owner has already deleted the window, and
    // deleting null does nothing.
    ~PreviewWindowTest() override { delete window; }

    PreviewWindow* open() {
        // The lambda reads prefix each time it is called, so a test can change prefix after the
        // window is opened.
        window = new PreviewWindow(app, page, [this] { return prefix; }, views.factory(), &owner);
        return window;
    }
    std::vector<QUrl>& shown() { return views.last->shown; }

    testing::ScratchDir dir;
    AppState app;
    QMainWindow owner;
    testing::FakeWebViews views;
    QPointer<PreviewWindow> window;
    // Declared after dir, so dir.path() is already usable when this member is initialised.
    std::filesystem::path page = dir.path() / "lorvex-preview.html";
    Text prefix;
};

TEST_F(PreviewWindowTest, MenuOffersTwoModesAndStayingOnTop) {
    open();
    const auto& c = window->controls();
    EXPECT_EQ(window->windowTitle(), "在此窗口中，可以初步的查看浏览器效果");
    EXPECT_EQ(window->menuBar()->actions().value(0)->text(), "浏览情况选择以及百度寻找函数选择");
    EXPECT_EQ(c.searchItem->text(), "百度搜索函数");
    EXPECT_EQ(c.previewItem->text(), "预览代码效果");
    EXPECT_EQ(c.onTopItem->text(), "当前窗口总在最前面");
    // The window opens in preview mode; the two mode items exclude each other.
    EXPECT_TRUE(c.previewItem->isChecked());
    EXPECT_FALSE(c.searchItem->isChecked());

    c.searchItem->trigger();
    EXPECT_TRUE(c.searchItem->isChecked());
    EXPECT_FALSE(c.previewItem->isChecked());
    c.previewItem->trigger();
    EXPECT_FALSE(c.searchItem->isChecked());

    window->show();
    c.onTopItem->trigger();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // In Qt, changing window flags hides a window, so this check shows the window is shown again
    // after the on-top flag is turned on.
    EXPECT_TRUE(window->isVisible());
    c.onTopItem->trigger();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(PreviewWindowTest, PageIsLoadedAgainOnlyWhenItsFileChanged) {
    open();
    const QUrl pageUrl = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    window->previewTick();  // no page yet: the browser shows its error page
    // A missing page is still loaded once. Later ticks reload only if the file's stamp changes.
    ASSERT_EQ(shown(), std::vector<QUrl>{pageUrl});
    window->previewTick();
    EXPECT_EQ(shown().size(), 1u);

    writeFile(page, "<p>one</p>");
    window->previewTick();
    EXPECT_EQ(shown().size(), 2u) << "the page appeared";
    window->previewTick();
    EXPECT_EQ(shown().size(), 2u) << "nothing changed";

    // Same size, same modification time: only the content tells.
    const auto modified = std::filesystem::last_write_time(page);
    writeFile(page, "<p>two</p>");
    // Putting the old modification time back leaves the content as the only difference between the
    // two writes.
    std::filesystem::last_write_time(page, modified);
    window->previewTick();
    EXPECT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown().back(), pageUrl);

    // A linked effect file takes the place of the preview page.
    const std::filesystem::path effect = dir.path() / "效果 #1.html";
    writeFile(effect, "<p>effect</p>");
    // Once app.effectFilePath is set, the effect file is shown instead of the page, and it is not
    // reloaded while it stays unchanged.
    app.effectFilePath = g(effect.string());
    window->previewTick();
    ASSERT_EQ(shown().size(), 4u);
    EXPECT_EQ(shown().back().toLocalFile().toStdString(), effect.string());
    window->previewTick();
    EXPECT_EQ(shown().size(), 4u);
}

TEST_F(PreviewWindowTest, SearchModeSearchesEachNewPrefixOnce) {
    writeFile(page, "<p>page</p>");
    open()->controls().searchItem->trigger();
    prefix = g("x = document.getElement");
    window->previewTick();
    ASSERT_EQ(shown().size(), 1u);
    // In search mode the query is the run of letters that ends the prefix, here "getElement", sent
    // to the configured search address.
    EXPECT_EQ(shown().back(), searchUrl(searchAddressSetting(), g("getElement")));
    EXPECT_EQ(app.lastSearchedPrefix, prefix);
    window->previewTick();
    EXPECT_EQ(shown().size(), 1u) << "the same prefix again";
    prefix.clear();
    window->previewTick();
    EXPECT_EQ(shown().size(), 1u) << "an empty prefix";

    // The last search outlives the window.
    prefix = g("x = document.getElement");
    // The new window comes with a new fake view, so shown() starts empty. It stays empty because
    // app.lastSearchedPrefix still holds the same prefix.
    delete window;
    open()->controls().searchItem->trigger();
    window->previewTick();
    EXPECT_TRUE(shown().empty());
    prefix = g("x = document.getElementById");
    window->previewTick();
    EXPECT_EQ(shown().size(), 1u);

    // Back to the page, unchanged as it is: the browser shows a search.
    window->controls().previewItem->trigger();
    // The page file has not changed, but the view was last showing a search, so the page is loaded
    // again.
    window->previewTick();
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_TRUE(shown().back().isLocalFile());
}

TEST_F(PreviewWindowTest, RefreshesOnlyWhileTheUserWorksElsewhere) {
    writeFile(page, "<p>page</p>");
    owner.show();
    // present opens and activates the window. While it is active nothing is shown and the refresh
    // timer is stopped; it starts only when the user moves to another window.
    open()->present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_FALSE(window->refreshTimer().isActive());
    EXPECT_TRUE(shown().empty()) << "opening shows nothing yet";

    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isActiveWindow(); }, 1000));
    EXPECT_EQ(shown().size(), 1u) << "leaving the window refreshes it";
    EXPECT_TRUE(window->refreshTimer().isActive());
    // Leaving the window shows the page once straight away and starts periodic refreshes every
    // kPreviewPeriodMs.
    EXPECT_EQ(window->refreshTimer().interval(), kPreviewPeriodMs);

    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->refreshTimer().isActive(); }, 1000))
        << "coming back stops the refreshes";
}

TEST_F(PreviewWindowTest, StripShowsWhatThePageSaidUntilTheNextLoad) {
    open();
    // say makes the fake view deliver a message from the page. The strip keeps showing it until
    // the next load clears it.
    views.last->say("index.html 第 3 行 alert：hello");
    EXPECT_EQ(window->controls().strip->text(), "index.html 第 3 行 alert：hello");
    window->previewTick();
    EXPECT_TRUE(window->controls().strip->text().isEmpty());
}

TEST_F(PreviewWindowTest, ClosesWithItsOwner) {
    owner.show();
    open()->present();
    owner.close();
    // Closing the owner schedules the child for deferred deletion, and sending the posted
    // DeferredDelete events runs it now, so the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace lorvex
