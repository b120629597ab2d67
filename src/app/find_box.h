// The find box: a group box with the find and replace fields, their labels
// and five buttons, laid out for the box's size on every search-timer tick.
#pragma once

#include "editor/find_replace.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lorvex {

class FindBox : public QGroupBox {
    Q_OBJECT
public:
    explicit FindBox(QWidget* parent);

    Text findText() const;
    Text replaceText() const;
    QLineEdit* findField() const { return findField_; }
    QLineEdit* replaceField() const { return replaceField_; }

    // The caption, and the box over the given rectangle with its controls
    // laid out for that size.
    void refresh(TextView caption, const QRect& place);

signals:
    void nextClicked();
    void previousClicked();
    void replaceAllClicked();
    void replaceUpClicked();
    void replaceDownClicked();

private:
    QLabel* findLabel_;
    QLineEdit* findField_;
    QLabel* replaceLabel_;
    QLineEdit* replaceField_;
    QPushButton* previous_;
    QPushButton* replaceAll_;
    QPushButton* next_;
    QPushButton* replaceUp_;
    QPushButton* replaceDown_;
};

}  // namespace lorvex
