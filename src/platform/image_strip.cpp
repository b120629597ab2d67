#include "platform/image_strip.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource initialiser is declared at global scope.
static void initImageStripResources() { Q_INIT_RESOURCE(toolbar_images); }

namespace lorvex {

namespace {

// Rendered here rather than through an image format plugin, so the pictures
// show wherever Qt's SVG library is installed.
QIcon renderIcon(const QString& resource) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (int size : {11, 16, 24, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

std::vector<QIcon> loadImageStrip() {
    initImageStripResources();
    std::vector<QIcon> icons;
    for (int i = 0; i < kImageStripSize; ++i) {
        icons.push_back(renderIcon(QStringLiteral(":/toolbar/%1.svg").arg(i)));
    }
    return icons;
}

}  // namespace lorvex
