#include "markers.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QResource>

#include <cmath>
#include <span>
#include <utility>

#include <ui/look.h>

#include "pictures.h"

namespace window {

namespace {

QColor qc(ui::look::Colour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// Draws the strokes into a pixmap sized for the screen so the markers stay
// sharp on high-density displays; painting is in logical units.
QPixmap markerPixmap(qreal dpr, std::span<const ui::look::Stroke> strokes) {
    const int side = static_cast<int>(std::ceil(ui::look::kMarkerSize * dpr));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ui::look::Stroke& stroke : strokes) {
        QPen pen(qc(stroke.colour), stroke.width);
        pen.setCapStyle(stroke.cap == ui::look::Cap::Round ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(stroke.join == ui::look::Join::Round ? Qt::RoundJoin : Qt::BevelJoin);
        painter.setPen(pen);
        if (stroke.radius > 0) {
            painter.drawEllipse(QPointF(stroke.centre.x, stroke.centre.y), stroke.radius,
                                stroke.radius);
        }
        if (stroke.points.empty()) continue;
        QPainterPath path;
        path.moveTo(stroke.points.front().x, stroke.points.front().y);
        for (const ui::look::Point point : stroke.points.subspan(1)) path.lineTo(point.x, point.y);
        painter.drawPath(path);
    }
    return pixmap;
}

}  // namespace

QIcon chosenMarker(qreal devicePixelRatio) {
    return QIcon(markerPixmap(devicePixelRatio, ui::look::kChosenMarker));
}

QIcon notChosenMarker(qreal devicePixelRatio) {
    return QIcon(markerPixmap(devicePixelRatio, ui::look::kNotChosenMarker));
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
