/*
 * Checks the clipboard and file-drop helpers against Qt's application clipboard: GBK text goes out
 * as Unicode and comes back as GBK. An empty clipboard reads as empty text. The tests share one
 * clipboard and set it before each read.
 */
#include "platform/desktop_services.h"

#include "support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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

// Text offered by another program is fetched from it once per change of the
// clipboard, not at every look.
TEST(DesktopServices, ClipboardIsReadOncePerChange) {
    // Counts each request for plain text, so the test can see repeated reads reuse the text until
    // the clipboard changes.
    struct CountingText : QMimeData {
        mutable int reads = 0;
        QVariant retrieveData(const QString& type, QMetaType as) const override {
            if (type == "text/plain") ++reads;
            return QMimeData::retrieveData(type, as);
        }
    };
    auto* offered = new CountingText;
    offered->setText("abc");
    // QClipboard takes ownership of the mime data, so the test never deletes it.
    QGuiApplication::clipboard()->setMimeData(offered);
    EXPECT_EQ(clipboardText(), "abc");
    const int reads = offered->reads;
    EXPECT_GE(reads, 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(clipboardText(), "abc");
    EXPECT_EQ(offered->reads, reads);
    QGuiApplication::clipboard()->setText("xyz");
    EXPECT_EQ(clipboardText(), "xyz");
}

TEST(DesktopServices, DroppedFilesBecomeCrLfTerminatedPaths) {
    const QList<QUrl> urls{QUrl::fromLocalFile("/home/用户/网页.txt"), QUrl("https://example.org/a.html"),
                           QUrl::fromLocalFile("/tmp/out.css")};
    // Only local files give paths, and the web address is left out; each path ends in CR LF.
    EXPECT_EQ(droppedPathsText(urls), g("/home/用户/网页.txt\r\n/tmp/out.css\r\n"));
    EXPECT_EQ(droppedPathsText({}), "");
}

}  // namespace
}  // namespace lorvex
