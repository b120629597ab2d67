#include "app/secondary_window.h"

#include <QEvent>

namespace lorvex {

namespace {
constexpr int kWindowLeft = 50;
constexpr int kWindowTop = 50;
}  // namespace

SecondaryWindow::SecondaryWindow(QWidget* owner, int refreshPeriodMs) : QMainWindow(owner, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    move(kWindowLeft, kWindowTop);
    refreshTimer_.setInterval(refreshPeriodMs);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    if (owner) owner->installEventFilter(this);
}

void SecondaryWindow::present() {
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::setOnTop(bool onTop) {
    // Changing window flags hides the window; it comes back where it was.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
}

// Leaving the window refreshes it at once and then on every period; coming
// back stops the refreshes.
void SecondaryWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        refreshTimer_.stop();
    } else if (isVisible()) {
        refresh();
        refreshTimer_.start();
    }
}

// A window shown without becoming active (no window manager, or one that
// keeps the focus where it was) is inactive from the start.
void SecondaryWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!isActiveWindow()) refreshTimer_.start();
}

bool SecondaryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Close) close();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lorvex
