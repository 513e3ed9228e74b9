#include "markers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace window {

namespace {

// Draws into a pixmap sized for the screen so the markers stay sharp on
// high-density displays; painting is in logical units.
template <typename Draw>
QPixmap markerPixmap(qreal dpr, Draw draw) {
    const int side = static_cast<int>(std::ceil(kMarkerSize * dpr));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

}  // namespace

QIcon chosenMarker(qreal devicePixelRatio) {
    return QIcon(markerPixmap(devicePixelRatio, [](QPainter& p) {
        QPen pen(QColor(0, 150, 0), 3.0);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.0, 12.5);
        tick.lineTo(13.5, 3.5);
        p.drawPath(tick);
    }));
}

QIcon notChosenMarker(qreal devicePixelRatio) {
    return QIcon(markerPixmap(devicePixelRatio, [](QPainter& p) {
        const QColor red(215, 0, 0);
        QPen pen(red, 2.2);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        const QPointF centre(8.0, 8.0);
        const qreal radius = 6.2;
        p.drawEllipse(centre, radius, radius);
        // The bar runs from upper left to lower right, inside the ring.
        const qreal reach = radius / std::sqrt(2.0);
        p.drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
    }));
}

QPixmap renderPicture(const QString& resource, QSize size, bool transparentKey,
                      qreal devicePixelRatio) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || size.isEmpty()) return {};
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    if (transparentKey && !image.isNull()) {
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key) line[x] = 0;
            }
        }
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

QIcon applicationIcon() {
    QIcon icon;
    QSvgRenderer renderer(QStringLiteral(":/icon.svg"));
    if (!renderer.isValid()) return icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace window
