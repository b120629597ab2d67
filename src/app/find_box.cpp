/*
 * Lays out a group box holding two labelled text fields and five buttons, all placed at absolute
 * positions from `findBoxLayout` for the box's current width and height. Each button's click is
 * forwarded as a signal of its own. The fields' contents are read back as GBK text through an
 * exact UTF-8 conversion, the same one the editor's text goes through. `refresh` resets the
 * caption and geometry and repeats the layout, so the box can be moved or resized at any time.
 */
#include "app/find_box.h"

#include "text/encoding.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace lorvex {

namespace {

// `Rect` keeps left/top/width/height; Qt's `setGeometry` takes them in that order.
void place(QWidget* widget, const Rect& r) { widget->setGeometry(r.left, r.top, r.width, r.height); }

// The fields hold the user's text: converted exactly, as the editor's is.
Text fieldText(const QLineEdit* field) {
    // The conversion asks for this wide-character vector; it is not read afterwards.
    std::vector<WideCharacter> wide;
    return utf8ToGbkExact(field->text().toStdString(), wide);
}

}  // namespace

FindBox::FindBox(QWidget* parent)
    : QGroupBox(QStringLiteral("寻找替换文本操作框"), parent),
      findLabel_(new QLabel(QStringLiteral("将文本："), this)),
      findField_(new QLineEdit(this)),
      replaceLabel_(new QLabel(QStringLiteral("替换为："), this)),
      replaceField_(new QLineEdit(this)),
      previous_(new QPushButton(QStringLiteral("上一个"), this)),
      replaceAll_(new QPushButton(QStringLiteral("全换"), this)),
      next_(new QPushButton(QStringLiteral("下一个"), this)),
      replaceUp_(new QPushButton(QStringLiteral("替换并上"), this)),
      replaceDown_(new QPushButton(QStringLiteral("替换并下"), this)) {
    connect(previous_, &QPushButton::clicked, this, &FindBox::previousClicked);
    connect(replaceAll_, &QPushButton::clicked, this, &FindBox::replaceAllClicked);
    connect(next_, &QPushButton::clicked, this, &FindBox::nextClicked);
    connect(replaceUp_, &QPushButton::clicked, this, &FindBox::replaceUpClicked);
    connect(replaceDown_, &QPushButton::clicked, this, &FindBox::replaceDownClicked);
    // Places the box at its design rectangle (144 by 152 at 528, 88), so the controls are laid out
    // before any later refresh arrives.
    refresh(utf8ToGbk("寻找替换文本操作框"), QRect(528, 88, 144, 152));  // the design place
}

Text FindBox::findText() const { return fieldText(findField_); }
Text FindBox::replaceText() const { return fieldText(replaceField_); }

void FindBox::refresh(TextView caption, const QRect& box) {
    // The caption arrives as GBK; `QString` needs UTF-8.
    setTitle(QString::fromStdString(gbkToUtf8(caption)));
    setGeometry(box);
    // The layout depends only on the box's size; the children's rectangles are relative to the
    // box, so moving it needs no new layout.
    const FindBoxLayout l = findBoxLayout(box.width(), box.height());
    place(findLabel_, l.findLabel);
    place(findField_, l.findField);
    place(replaceLabel_, l.replaceLabel);
    place(replaceField_, l.replaceField);
    place(previous_, l.previous);
    place(replaceAll_, l.replaceAll);
    place(next_, l.next);
    place(replaceUp_, l.replaceUp);
    place(replaceDown_, l.replaceDown);
}

}  // namespace lorvex
