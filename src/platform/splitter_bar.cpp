/*
 * Drags a bar along one axis with the left button. A press records where the bar was and where the
 * pointer grabbed it, each move places the bar within its bounds, and the release ends the drag
 * and emits moved.
 */
#include "platform/splitter_bar.h"

#include <QMouseEvent>

#include <algorithm>

namespace lorvex {

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    // A vertical bar moves sideways, so it takes the horizontal-split cursor.
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitterBar::position() const { return orientation_ == Qt::Vertical ? x() : y(); }

void SplitterBar::setBounds(int low, int high) {
    low_ = low;
    // A high below low is raised to low, so the clamp always gets an ordered range.
    high_ = std::max(low, high);
}

// Where the bar goes for the pointer, kept within its bounds.
int SplitterBar::barPositionFor(QMouseEvent* event) const {
    const QPoint p = mapToParent(event->position().toPoint());
    // Bar at x 100, grabbed at parent x 103, gives offset 3; a pointer at 150 puts the bar at 147,
    // then clamped.
    return std::clamp((orientation_ == Qt::Vertical ? p.x() : p.y()) - grabOffset_, low_, high_);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragStart_ = position();
    const QPoint p = mapToParent(event->position().toPoint());
    grabOffset_ = (orientation_ == Qt::Vertical ? p.x() : p.y()) - dragStart_;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    // A dragStart_ of -1 means no left-button press began a drag.
    if (dragStart_ < 0) return;
    const int at = barPositionFor(event);
    if (orientation_ == Qt::Vertical) move(at, y()); else move(x(), at);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (dragStart_ < 0 || event->button() != Qt::LeftButton) return;
    const int from = dragStart_;
    // Cleared before the signal, so moves after the release are ignored.
    dragStart_ = -1;
    emit moved(from, barPositionFor(event));
}

}  // namespace lorvex
