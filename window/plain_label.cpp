#include "plain_label.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "widgets.h"

namespace window {

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);  // as a result field
}

PlainLabel::~PlainLabel() = default;

bool PlainLabel::drawsItself() const {
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    return textFormat() == Qt::PlainText &&
           (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
           (vertical == Qt::AlignTop || vertical == Qt::AlignVCenter ||
            vertical == Qt::AlignBottom) &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && margin() == 0 &&
           indent() <= 0 && frameShape() == QFrame::NoFrame && !buddy() && pixmap().isNull() &&
           drawnAsItStands(text());
}

QBrush PlainLabel::ground() const {
    const auto plain = [](const QBrush& b) {
        return b.style() == Qt::SolidPattern && b.color().alpha() == 255 ? b : QBrush();
    };
    if (autoFillBackground()) return plain(palette().brush(backgroundRole()));
    const auto* panel = qobject_cast<const window::Panel*>(parentWidget());
    // Inside the panel's border and bevel, the panel paints nothing but its colour.
    if (panel && panel->rect().adjusted(2, 2, -2, -2).contains(geometry())) {
        return plain(QBrush(panel->palette().color(QPalette::Window)));
    }
    return {};
}

void PlainLabel::takeGround() {
    const bool fills = ground().style() != Qt::NoBrush;
    if (fills == fillsGround_) return;
    fillsGround_ = fills;
    setAttribute(Qt::WA_OpaquePaintEvent, fills);
}

void PlainLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            laidOut_.reset();
            takeGround();
            break;
        case QEvent::PaletteChange:
        case QEvent::ParentChange:
            takeGround();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

void PlainLabel::showEvent(QShowEvent* event) {
    takeGround();
    QLabel::showEvent(event);
}

void PlainLabel::moveEvent(QMoveEvent* event) {
    takeGround();
    QLabel::moveEvent(event);
}

void PlainLabel::resizeEvent(QResizeEvent* event) {
    takeGround();
    QLabel::resizeEvent(event);
}

void PlainLabel::paintEvent(QPaintEvent* event) {
    const bool drawn = drawsItself();
    if (fillsGround_) {
        // What Qt, or the panel beneath, would have painted first.
        const QBrush beneath = ground();
        takeGround();
        if (beneath.style() != Qt::NoBrush && (!drawn || text().isEmpty())) {
            QPainter(this).fillRect(event->rect(), beneath);
        } else if (beneath.style() != Qt::NoBrush) {
            QPainter painter(this);
            painter.fillRect(event->rect(), beneath);
            drawText(painter, event->rect());
            return;
        }
    }
    if (!drawn) {
        QLabel::paintEvent(event);
        return;
    }
    if (text().isEmpty()) return;
    QPainter painter(this);
    drawText(painter, event->rect());
}

void PlainLabel::drawText(QPainter& painter, const QRect& area) {
    FieldLine& line = laidOut(laidOut_, text(), painter.font(), textScaleOf(*this));
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    drawInRect(painter, line, contentsRect(), alignment() & Qt::AlignVertical_Mask, area);
}

QSize PlainLabel::sizeHint() const {
    // As QLabel measures a one-line text: its width and height rounded up.
    const QString& shown = text();
    if (!drawsItself() || shown.isEmpty() || shown.endsWith(u' ')) return QLabel::sizeHint();
    const FieldLine& line = laidOut(laidOut_, shown, font(), textScaleOf(*this));
    const QMargins m = contentsMargins();
    const QSize text(static_cast<int>(std::ceil(line.width())),
                     static_cast<int>(std::ceil(line.extent())));
    return (text + QSize(m.left() + m.right(), m.top() + m.bottom())).expandedTo(minimumSize());
}

}  // namespace window
