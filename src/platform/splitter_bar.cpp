#include "platform/splitter_bar.h"

#include <QMouseEvent>

namespace lorvex {

SplitterBar::SplitterBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

int SplitterBar::position() const { return orientation_ == Qt::Vertical ? x() : y(); }

int SplitterBar::pointerPosition(QMouseEvent* event) const {
    const QPoint p = mapToParent(event->position().toPoint());
    return orientation_ == Qt::Vertical ? p.x() : p.y();
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragStart_ = position();
    grabOffset_ = pointerPosition(event) - dragStart_;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragStart_ < 0) return;
    const int at = pointerPosition(event) - grabOffset_;
    if (orientation_ == Qt::Vertical) move(at, y()); else move(x(), at);
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (dragStart_ < 0 || event->button() != Qt::LeftButton) return;
    const int from = dragStart_;
    dragStart_ = -1;
    emit moved(from, pointerPosition(event) - grabOffset_);
}

}  // namespace lorvex
