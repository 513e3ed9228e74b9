#include "markers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QResource>

#include <cmath>
#include <utility>

#include "pictures.h"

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

namespace {

// A picture the build made, or a null image when it has none of that name.
QImage prerendered(const QString& name) {
    const QResource resource(QStringLiteral(":/prerendered/") + name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return viewPixels(reinterpret_cast<const char*>(resource.data()),
                      static_cast<qsizetype>(resource.size()));
}

}  // namespace

QPixmap renderPicture(const QString& resource, QSize size, bool transparentKey,
                      qreal devicePixelRatio) {
    // Made by the build for this scale: the same pixels, with nothing to parse or lay out.
    const QString file = resource.section(u'/', -1);
    const QString stem = file.section(u'.', 0, 0);
    for (const qreal scale : kPrerenderedScales) {
        if (!qFuzzyCompare(scale, devicePixelRatio)) continue;
        QImage image = prerendered(prerenderedName(stem.toStdString(), scale));
        if (!image.isNull() && image.size() == size * devicePixelRatio) {
            return QPixmap::fromImage(std::move(image));
        }
    }
    const QImage image = renderSvg(resource, size, transparentKey, devicePixelRatio);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon applicationIcon() {
    QIcon icon;
    for (const int side : kIconSides) {
        QImage image = prerendered(prerenderedIconName(side));
        if (image.isNull() || image.size() != QSize(side, side)) {
            image = renderIcon(QStringLiteral(":/icon.svg"), side);
        }
        if (image.isNull()) return QIcon();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

}  // namespace window
