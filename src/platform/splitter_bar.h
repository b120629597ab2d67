// A free-standing splitter bar: the user drags it, and when the button is
// released it reports its old and new position in its parent (x for a
// vertical bar, y for a horizontal one). Moving the panes is left to the
// receiver.
#pragma once

#include <QWidget>

#include <climits>

namespace lorvex {

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    SplitterBar(Qt::Orientation orientation, QWidget* parent);

    int position() const;
    // Where the bar may be dragged to; anywhere until set.
    void setBounds(int low, int high);

signals:
    void moved(int oldPosition, int newPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int barPositionFor(QMouseEvent* event) const;

    Qt::Orientation orientation_;
    int dragStart_ = -1;  // position of the bar when the drag began
    int grabOffset_ = 0;  // where in the bar the pointer took hold
    int low_ = INT_MIN;
    int high_ = INT_MAX;
};

}  // namespace lorvex
