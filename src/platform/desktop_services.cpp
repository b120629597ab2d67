#include "platform/desktop_services.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace lorvex {

namespace {

// Paths and messages: a stray byte may change on the way.
QString toQString(TextView gbk) { return QString::fromStdString(gbkToUtf8(gbk)); }
Text fromQString(const QString& s) { return utf8ToGbk(s.toStdString()); }

}  // namespace

// The clipboard carries the user's text, which comes back byte for byte.
Text clipboardText() { return utf8ToGbkExact(QGuiApplication::clipboard()->text().toStdString()); }

void setClipboardText(TextView text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(gbkToUtf8Exact(text)));
}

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
