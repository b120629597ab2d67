#include "platform/desktop_services.h"

#include "text/encoding.h"
#include "text/gbk_literals.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>

namespace lorvex {

namespace {

// Paths and messages: a stray byte may change on the way.
QString toQString(TextView gbk) { return QString::fromStdString(gbkToUtf8(gbk)); }
Text fromQString(const QString& s) { return utf8ToGbk(s.toStdString()); }

}  // namespace

// Reading the clipboard asks its owner for the text: under X11 a round trip
// to another program, which can hang for seconds while that program is
// busy. So it is read only after the clipboard reports a change. It carries
// the user's text, which comes back byte for byte.
Text clipboardText() {
    struct Cache {
        Text text;
        bool stale = true;
    };
    static Cache* cache = [] {
        auto* c = new Cache;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [c] { c->stale = true; });
        return c;
    }();
    if (cache->stale) {
        cache->text = utf8ToGbkExact(QGuiApplication::clipboard()->text().toStdString());
        cache->stale = false;
    }
    return cache->text;
}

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

namespace {

class FileDropPass : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls()) return false;
        drop->ignore();  // not taken here: the application offers it to the parent
        return true;
    }
};

}  // namespace

void passFileDropsOn(QWidget* widget) {
    auto* pass = new FileDropPass(widget);
    widget->installEventFilter(pass);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(pass);
}

Text chooseFileToOpen(QWidget* parent) { return fromQString(QFileDialog::getOpenFileName(parent)); }

void showMessage(QWidget* parent, TextView message) {
    QMessageBox::information(parent, QString(), toQString(message));
}

}  // namespace lorvex
