#include "platform/desktop_services.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace lorvex {

namespace {

QString toQString(TextView gbk) { return QString::fromStdString(gbkToUtf8(gbk)); }
Text fromQString(const QString& s) { return utf8ToGbk(s.toStdString()); }

}  // namespace

Text clipboardText() { return fromQString(QGuiApplication::clipboard()->text()); }

void setClipboardText(TextView text) { QGuiApplication::clipboard()->setText(toQString(text)); }

Text droppedPathsText(const QList<QUrl>& urls) {
    Text paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        paths += fromQString(url.toLocalFile());
        paths += gbk::kLineBreak;
    }
    return paths;
}

Text chooseFileToOpen(QWidget* parent) { return fromQString(QFileDialog::getOpenFileName(parent)); }

void showMessage(QWidget* parent, TextView message) {
    QMessageBox::information(parent, QString(), toQString(message));
}

}  // namespace lorvex
