#include "platform/splitter_bar.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace lorvex {
namespace {

// A drag reports where the bar was and where it was let go, in the parent's
// coordinates, whichever point of the bar the pointer took hold of. Pointer
// positions are given in the parent, since the bar moves under the pointer.
TEST(SplitterBar, ReportsOldAndNewPositionWhenReleased) {
    struct Case { Qt::Orientation orientation; QRect geometry; QPoint grab; QPoint release; int from; int to; };
    const Case cases[] = {
        {Qt::Vertical, {482, 40, 5, 392}, {484, 140}, {474, 160}, 482, 472},
        {Qt::Horizontal, {10, 448, 692, 5}, {310, 449}, {320, 479}, 448, 478},
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(800, 600);
        SplitterBar bar(c.orientation, &parent);
        bar.setGeometry(c.geometry);
        parent.show();
        QSignalSpy moved(&bar, &SplitterBar::moved);
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, bar.mapFromParent(c.grab));
        QTest::mouseMove(&bar, bar.mapFromParent(c.release));
        EXPECT_EQ(moved.count(), 0) << "nothing is reported while dragging";
        EXPECT_EQ(bar.geometry().topLeft(), c.orientation == Qt::Vertical ? QPoint(c.to, c.geometry.y())
                                                                          : QPoint(c.geometry.x(), c.to));
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, bar.mapFromParent(c.release));
        ASSERT_EQ(moved.count(), 1);
        EXPECT_EQ(moved[0][0].toInt(), c.from);
        EXPECT_EQ(moved[0][1].toInt(), c.to);
    }
}

TEST(SplitterBar, StopsAtItsBounds) {
    QWidget parent;
    parent.resize(800, 600);
    SplitterBar bar(Qt::Vertical, &parent);
    bar.setGeometry(482, 40, 5, 392);
    bar.setBounds(100, 600);
    parent.show();
    QSignalSpy moved(&bar, &SplitterBar::moved);
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, bar.mapFromParent(QPoint(484, 100)));
    QTest::mouseMove(&bar, bar.mapFromParent(QPoint(900, 100)));
    EXPECT_EQ(bar.x(), 600);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, bar.mapFromParent(QPoint(-50, 100)));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][1].toInt(), 100);
}

}  // namespace
}  // namespace lorvex
