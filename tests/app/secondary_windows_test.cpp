// The main window with its real secondary windows and the real browser,
// offscreen. Fails, never skips, when the browser cannot start.
#include "app/code_window.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "documents/preview_page.h"
#include "platform/page_probe.h"
#include "platform/scintilla_editor.h"
#include "support/test_support.h"

#include <QMenuBar>
#include <QPushButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>

namespace lorvex {
namespace {

// Upper bound for each wait on the browser; a wait that runs out fails its assertion, so a browser
// that never starts fails the test.
constexpr int kShowTimeoutMs = 60000;

// Searches each top-level menu of the menu bar for an item whose text matches exactly and returns
// the first one; top-level actions without a submenu are skipped, and no match gives nullptr.
QAction* menuItem(QMainWindow& window, const QString& text) {
    for (QAction* top : window.menuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* item : top->menu()->actions()) {
            if (item->text() == text) return item;
        }
    }
    return nullptr;
}

class SecondaryWindowsTest : public ::testing::Test {
protected:
    // Members are built in declaration order (dir, app, then window), and the data directory is
    // set before onMainWindowCreated, so start-up reads its files from the scratch directory.
    SecondaryWindowsTest() {
        app.dataDir = dir.path();
        onMainWindowCreated(app, window);
        window.show();
    }

    // Truncates and rewrites the preview page file; the 5000px body gives the page room to scroll
    // to y=1234 in the first test.
    void writePage(std::string_view body) {
        std::ofstream(previewPagePath(dir.path()), std::ios::binary | std::ios::trunc)
            << "<body style='height:5000px'>" << body << "</body>";
    }

    testing::ScratchDir dir;
    AppState app;
    MainWindow window{app};
};

TEST_F(SecondaryWindowsTest, PreviewShowsThePageAndKeepsTheReadersPlaceWhenItChanges) {
    writePage("<p>one</p>");
    QAction* open = menuItem(window, QStringLiteral("调出效果浏览窗口"));
    ASSERT_NE(open, nullptr);
    // Triggered twice: the second trigger must bring back the open preview window rather than add
    // another.
    open->trigger();
    open->trigger();
    ASSERT_EQ(window.findChildren<PreviewWindow*>().size(), 1) << "opening again brings up the same window";
    PreviewWindow* preview = window.findChild<PreviewWindow*>();
    QWebEnginePage* page = preview->findChild<QWebEngineView*>()->page();

    window.activateWindow();  // the user goes back to the editor
    ASSERT_TRUE(testing::waitForValue(page, "document.body.innerText", "one", kShowTimeoutMs));
    testing::evaluate(page, "window.scrollTo(0, 1234)");
    // The page reports its scroll position asynchronously, so the test waits until it is within a
    // pixel of 1234.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(page->scrollPosition().y() - 1234) < 1; }, kShowTimeoutMs));

    writePage("<p>two</p>");
    ASSERT_TRUE(testing::waitForValue(page, "document.body.innerText", "two", kShowTimeoutMs));
    // After the reload the old offset may come back only after the new text shows, so the test
    // waits for any offset before checking it is 1234 again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return testing::evaluate(page, "window.scrollY").toDouble() > 0; }, 5000));
    EXPECT_NEAR(testing::evaluate(page, "window.scrollY").toDouble(), 1234, 1);

    window.close();
    // Runs pending deferred deletions, so windows closed with the main window are gone from its
    // children before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<PreviewWindow*>().isEmpty()) << "the preview closes with the main window";
}

TEST_F(SecondaryWindowsTest, ATypedPageShowsInBothWindowsOnceTheUserIsBackInTheEditor) {
    window.controls().mainEditor->setText(testing::g("《p》你好《。p》"));
    window.controls().generatedCodeButton->click();
    menuItem(window, QStringLiteral("调出效果浏览窗口"))->trigger();
    window.activateWindow();

    const CodeWindow* code = window.findChild<CodeWindow*>();
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return code->codeBox()->getText() == testing::g("<p>你好</p>"); }, kShowTimeoutMs))
        << code->codeBox()->getText();
    QWebEnginePage* page = window.findChild<PreviewWindow*>()->findChild<QWebEngineView*>()->page();
    EXPECT_TRUE(testing::waitForValue(page, "document.body.innerText", "你好", kShowTimeoutMs));
}

}  // namespace
}  // namespace lorvex
