// A window beside the main window: it refreshes on a timer only while the
// user works elsewhere, so that selecting and copying in it are undisturbed;
// it can stay on top; it closes with its owner and is deleted when closed.
#pragma once

#include <QMainWindow>
#include <QTimer>

namespace lorvex {

class SecondaryWindow : public QMainWindow {
    Q_OBJECT
public:
    SecondaryWindow(QWidget* owner, int refreshPeriodMs);

    // Brings the window up, in front, for the user to work in.
    void present();

    const QTimer& refreshTimer() const { return refreshTimer_; }
    void setOnTop(bool onTop);

protected:
    virtual void refresh() = 0;

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer refreshTimer_;
};

}  // namespace lorvex
