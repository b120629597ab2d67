#include "app/code_window.h"

#include "platform/scintilla_editor.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

class CodeWindowTest : public ::testing::Test {
protected:
    // The window may already be gone when the owner closes it; the QPointer is null then, and
    // deleting null does nothing.
    ~CodeWindowTest() override { delete window; }

    CodeWindow* open() {
        // The lambda reads the fixture's published field at each call, so a later publish() is
        // what the next refresh sees.
        window = new CodeWindow([this] { return published; }, &owner);
        return window;
    }
    void publish(TextView english, std::uint64_t sequence) {
        // A new sequence number is what makes the window take the text; the same number with other
        // text would be skipped.
        published = {sequence, std::make_shared<const Text>(english)};
    }

    QMainWindow owner;
    GeneratedCode published;
    QPointer<CodeWindow> window;
};

TEST_F(CodeWindowTest, CaptionCheckBoxAndLayout) {
    open()->show();
    EXPECT_EQ(window->windowTitle(), "生成码窗口");
    EXPECT_EQ(window->onTopBox()->text(), "本窗口在最顶层");
    window->resize(400, 300);
    QCoreApplication::processEvents();
    // The box fills the client area below a 16-pixel strip for the check box: 300 - 16 = 284 high.
    EXPECT_EQ(window->codeBox()->geometry(), QRect(0, 16, 400, 284));

    window->onTopBox()->click();
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    window->onTopBox()->click();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(CodeWindowTest, ShowsEachNewResultOnceAndKeepsTheFirstVisibleLine) {
    open()->show();
    window->refreshGeneratedCode();
    EXPECT_EQ(window->codeBox()->getText(), "") << "nothing published yet";

    Text lines;
    // Five hundred CRLF lines give enough text to scroll 100 lines down and check that the top
    // line survives a refresh.
    for (int i = 0; i < 500; ++i) lines += "line " + std::to_string(i) + "\r\n";
    publish(lines + g("中文"), 1);
    window->refreshGeneratedCode();
    EXPECT_EQ(window->codeBox()->getText(), lines + g("中文"));

    // The same result is not set again: what the user did to the text stays.
    window->codeBox()->setText("scribbled");
    window->refreshGeneratedCode();
    EXPECT_EQ(window->codeBox()->getText(), "scribbled");

    publish(lines, 2);
    window->refreshGeneratedCode();
    window->codeBox()->lineScroll(0, 100);
    ASSERT_EQ(window->codeBox()->firstVisibleLine(), 100);
    publish("changed\r\n" + lines, 3);
    window->refreshGeneratedCode();
    EXPECT_EQ(window->codeBox()->getText(), "changed\r\n" + lines);
    EXPECT_EQ(window->codeBox()->firstVisibleLine(), 100);
    EXPECT_FALSE(window->codeBox()->canUndo()) << "refreshes are no edits to undo";
}

TEST_F(CodeWindowTest, RefreshesOnlyWhileTheUserWorksElsewhere) {
    publish("<p>hello</p>", 7);
    owner.show();
    open()->present();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // While the code window itself is active no timer runs, and opening does not fetch the
    // published result.
    EXPECT_FALSE(window->refreshTimer().isActive());
    EXPECT_EQ(window->codeBox()->getText(), "") << "opening shows nothing yet";

    owner.activateWindow();
    // Activating the owner starts the periodic refresh, and its first tick brings in the published
    // page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->refreshTimer().isActive(); }, 1000));
    EXPECT_EQ(window->refreshTimer().interval(), kCodeRefreshPeriodMs);
    EXPECT_EQ(window->codeBox()->getText(), "<p>hello</p>");

    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->refreshTimer().isActive(); }, 1000));
}

TEST_F(CodeWindowTest, ClosesWithItsOwnerAndReopensEmpty) {
    publish("<p>hello</p>", 1);
    owner.show();
    open()->present();
    window->refreshGeneratedCode();
    owner.close();
    // The window is deleted later rather than at once when its owner closes, so the deferred
    // deletes are run before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(open()->codeBox()->getText(), "");
}

}  // namespace
}  // namespace lorvex
