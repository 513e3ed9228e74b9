#include "result_field.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

#include "accessible.h"

namespace window {

// The field's text, drawn over its contents. It is marked opaque from a new
// text set through ResultField::setText until it has drawn it: Qt then
// leaves the field beneath alone, whose contents QLabel asked to repaint
// for that text. Any other repaint of the field (its look, a text set
// through QLabel, an exposure) finds it see-through and repaints it whole,
// field first.
class ResultField::Face : public QWidget {
  public:
    explicit Face(ResultField* field) : QWidget(field), field_(field) {
        // Mouse, wheel and tooltips are the field's own.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Hides from Qt the repaint of what lies beneath until the next paint.
    void cover() { setAttribute(Qt::WA_OpaquePaintEvent, true); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        if (!field_->drawsItself(field_->text())) return;  // QLabel's, beneath
        QPainter painter(this);
        // In the field's coordinates, as the field would have painted it.
        painter.translate(-pos());
        field_->paintFace(painter, event->rect().translated(pos()));
    }

  private:
    ResultField* field_;
};

ResultField::ResultField(QWidget* parent) : QLabel(parent), face_(new Face(this)) {
    // Well inside its window, it has no part in a screen's safe area; asking
    // for that at each look at its contents would be wasted.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    face_->setGeometry(contentsRect());
}

ResultField::~ResultField() = default;

void ResultField::setText(const QString& text) {
    if (text == QLabel::text()) return;
    std::unique_ptr<FieldLine> next;
    QRect changed = contentsRect();
    const bool drawn = drawsItself(text);
    if (drawn) {
        next = spare_ ? std::move(spare_) : std::make_unique<FieldLine>();
        next->set(text, font(), textScaleOf(*this));
        changed = changedPart(*next);
    }
    takeGround(drawn);
    // QLabel repaints all of its contents for a new text; only what changed
    // is repainted here, by the face over them. Its own bookkeeping (the
    // text a reader gets, sizes) stays as it is.
    if (fillsGround_ && !changed.isEmpty()) face_->cover();
    // A reader hears the change once, as the old text replaced by the new.
    const QString before = QAccessible::isActive() ? QLabel::text() : QString();
    QLabel::setText(text);
    spare_ = std::move(laidOut_);
    laidOut_ = std::move(next);
    if (!changed.isEmpty()) face_->update(changed.translated(-face_->pos()));
    if (QAccessible::isActive()) resultTextChanged(this, before, text);
}

bool ResultField::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && describe_) {
        const QString tip = describe_();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this, rect());
        }
        return true;
    }
    if (event->type() == QEvent::ContentsRectChange) face_->setGeometry(contentsRect());
    return QLabel::event(event);
}

void ResultField::resizeEvent(QResizeEvent* event) {
    face_->setGeometry(contentsRect());
    QLabel::resizeEvent(event);
}

bool ResultField::drawsItself(const QString& text) const {
    return textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignTop) &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && indent() >= 0 &&
           pixmap().isNull() && drawnAsItStands(text);
}

QRect ResultField::room() const {
    // QLabel takes the indent from each aligned edge: here the left and the top.
    return contentsRect()
        .adjusted(margin(), margin(), -margin(), -margin())
        .adjusted(indent(), indent(), 0, 0);
}

bool ResultField::clippedToRoom(const FieldLine& line) const {
    const QRect text = room();
    return !QRectF(text).contains(line.boundingRect().translated(text.topLeft()));
}

QRect ResultField::changedPart(const FieldLine& next) const {
    const QRect all = contentsRect();
    if (!laidOut_ || laidOut_->font() != next.font() || laidOut_->scale() != next.scale() ||
        laidOut_->lineCount() != 1 || next.lineCount() != 1) {
        return all;
    }
    const QString& before = laidOut_->text();
    const QString& after = next.text();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const FieldLine& was = *laidOut_;
    const FieldLine& is = next;
    const qreal wasEnd = was.xAt(before.size() - suffix);
    const qreal isEnd = is.xAt(after.size() - suffix);
    // The common end stays put only where both texts bring it to the same place.
    const bool endStays = wasEnd == isEnd;
    const QRect text = room();
    if (was.composed() && is.composed()) {
        // Where the glyphs that are not the same in the same place may draw,
        // before and after.
        int from = std::numeric_limits<int>::max();
        int to = std::numeric_limits<int>::min();
        const auto take = [&](const FieldLine& line, qsizetype end) {
            for (qsizetype i = prefix; i < end; ++i) {
                from = std::min(from, line.ink(i).first);
                to = std::max(to, line.ink(i).second);
            }
        };
        take(was, endStays ? before.size() - suffix : before.size());
        take(is, endStays ? after.size() - suffix : after.size());
        if (from > to) return {};
        QRect part =
            QRect(QPoint(text.left() + from, all.top()), QPoint(text.left() + to, all.bottom()))
                .intersected(all);
        // Texts clipped to their room change nothing outside it.
        if (clippedToRoom(was) && clippedToRoom(is)) part &= text;
        return part;
    }
    const qreal from = std::min(was.xAt(prefix), is.xAt(prefix));
    const qreal to = endStays ? wasEnd : std::max(was.width(), is.width());
    // Glyphs may reach past their advance: widen by that much on both sides.
    const int reach = next.reach();
    const int left = text.left() + static_cast<int>(std::floor(from)) - reach;
    const int right = text.left() + static_cast<int>(std::ceil(to)) + reach;
    return QRect(QPoint(left, all.top()), QPoint(right, all.bottom())).intersected(all);
}

void ResultField::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            // A new font or style lays the text out anew (and QLabel repaints it all).
            laidOut_.reset();
            takeGround(drawsItself(text()));
            break;
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
            takeGround(drawsItself(text()));
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

void ResultField::showEvent(QShowEvent* event) {
    takeGround(drawsItself(text()));
    QLabel::showEvent(event);
}

void ResultField::takeGround(bool drawsItself) {
    const QBrush ground = palette().brush(backgroundRole());
    const bool fills = autoFillBackground() && ground.style() == Qt::SolidPattern &&
                       ground.color().alpha() == 255 && drawsItself;
    if (fills == fillsGround_) return;
    fillsGround_ = fills;
    setAttribute(Qt::WA_OpaquePaintEvent, fills);
}

void ResultField::paintEvent(QPaintEvent* event) {
    if (!drawsItself(text())) {
        if (fillsGround_) {
            QPainter(this).fillRect(event->rect(), palette().brush(backgroundRole()));
            takeGround(false);
        }
        QLabel::paintEvent(event);
        return;
    }
    // The ground and the frame; the face draws the text over the contents.
    QPainter painter(this);
    // What Qt fills for a field with a ground of its own, before its paint event.
    if (fillsGround_) painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    drawFrame(&painter);
}

void ResultField::paintFace(QPainter& painter, const QRect& area) {
    // The face covers the field's ground: it paints it again when the field
    // has one, the same colour over the same colour (and all of it when
    // nothing was painted beneath).
    if (fillsGround_) painter.fillRect(area, palette().brush(backgroundRole()));
    // The sunken frame around the contents stays, unless the screen's pixels
    // straddle the edge between the two (at a fractional scale), where the
    // face's pixels take in some of the frame's.
    const qreal dpr = devicePixelRatioF();
    if (dpr != std::floor(dpr)) drawFrame(&painter);
    if (text().isEmpty()) return;
    FieldLine& line = laidOut(laidOut_, text(), font(), textScaleOf(*this));
    // A text larger than its room is clipped to it, as QLabel's is (a clip
    // that a repaint inside the room has already).
    const QRect text = room();
    if (clippedToRoom(line) && !text.contains(area)) {
        painter.setClipRect(text, Qt::IntersectClip);
    }
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    line.draw(&painter, text.topLeft(), area);
}

}  // namespace window
