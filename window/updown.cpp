#include "updown.h"

#include <QAccessible>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace window {

namespace {

// One notch of a standard mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // A held arrow repeats single steps, as on the original platform.
    button->setAutoRepeat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow)), down_(makeArrow(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Filled with its parent's colour, which shows round the arrows anyway:
    // a pressed arrow then repaints the control alone, not everything under it.
    setAutoFillBackground(true);
    // pressed() comes on the press itself and again on each auto-repeat step;
    // clicked() would only come on release.
    connect(up_, &QToolButton::pressed, this, [this] { press(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { press(-1); });
    // The arrows have no use for the wheel: turned over them, it steps the digit.
    up_->installEventFilter(this);
    down_->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == up_ || watched == down_)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return event->isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, kMin, kMax);
}

void UpDown::press(int direction) {
    const int next = std::clamp(position_ + (direction > 0 ? 1 : -1), kMin, kMax);
    if (next == position_) return;
    position_ = next;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, position_);
        QAccessible::updateAccessibility(&event);
    }
    emit clicked();
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

void UpDown::wheelEvent(QWheelEvent* event) {
    // Vertical turns only; a horizontal scroll is not a step of a digit.
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Turning back drops what was gathered the other way.
    if ((wheelRemainder_ > 0) != (delta > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= kWheelNotch) {
        wheelRemainder_ -= kWheelNotch;
        press(+1);
    }
    while (wheelRemainder_ <= -kWheelNotch) {
        wheelRemainder_ += kWheelNotch;
        press(-1);
    }
    event->accept();
}

}  // namespace window
