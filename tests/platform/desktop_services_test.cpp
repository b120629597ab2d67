#include "platform/desktop_services.h"

#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

using testing::g;

TEST(DesktopServices, ClipboardCarriesGbkTextAsUnicode) {
    setClipboardText(g("如果（甲＞1）"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("如果（甲＞1）"));
    QGuiApplication::clipboard()->setText("弹出(\"好\")");
    EXPECT_EQ(clipboardText(), g("弹出(\"好\")"));
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(clipboardText(), "");
}

TEST(DesktopServices, DroppedFilesBecomeCrLfTerminatedPaths) {
    const QList<QUrl> urls{QUrl::fromLocalFile("/home/用户/网页.txt"), QUrl("https://example.org/a.html"),
                           QUrl::fromLocalFile("/tmp/out.css")};
    EXPECT_EQ(droppedPathsText(urls), g("/home/用户/网页.txt\r\n/tmp/out.css\r\n"));
    EXPECT_EQ(droppedPathsText({}), "");
}

}  // namespace
}  // namespace lorvex
