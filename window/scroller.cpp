#include "scroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace window {

namespace {

constexpr int kWheelNotch = 120;  // eighths of a degree
constexpr int kLinesPerNotch = 3;
constexpr int kLine = 20;  // pixels per arrow click or line

QScrollBar* makeBar(Qt::Orientation orientation, QWidget* window) {
    auto* bar = new QScrollBar(orientation, window);
    bar->setSingleStep(kLine);
    bar->setFocusPolicy(Qt::NoFocus);  // the Tab order stays the controls'
    bar->hide();
    return bar;
}

}  // namespace

Scroller::Scroller(QWidget* window, QWidget* contents, QPoint origin, QSize designed)
    : QObject(window),
      window_(window),
      contents_(contents),
      origin_(origin),
      designed_(designed),
      across_(makeBar(Qt::Horizontal, window)),
      down_(makeBar(Qt::Vertical, window)),
      corner_(new QWidget(window)) {
    // The square between the two bars, in the window's ground.
    corner_->setAutoFillBackground(true);
    corner_->hide();
    connect(across_, &QScrollBar::valueChanged, this, &Scroller::scrolled);
    connect(down_, &QScrollBar::valueChanged, this, &Scroller::scrolled);
    // A control reached with the keyboard comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && contents_->isAncestorOf(now)) reveal(now);
    });
}

QSize Scroller::view() const {
    return window_->size() - QSize(down_->isVisible() ? down_->width() : 0,
                                   across_->isVisible() ? across_->height() : 0);
}

void Scroller::fit() {
    const QSize size = window_->size();
    const int extent = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, down_);
    bool wide = size.width() < designed_.width();
    bool tall = size.height() < designed_.height();
    // Each bar takes room from the other way.
    if (wide && !tall) tall = size.height() - extent < designed_.height();
    if (tall && !wide) wide = size.width() - extent < designed_.width();
    const QSize view = size - QSize(tall ? extent : 0, wide ? extent : 0);
    across_->setRange(0, wide ? std::max(0, designed_.width() - view.width()) : 0);
    across_->setPageStep(std::max(1, view.width()));
    down_->setRange(0, tall ? std::max(0, designed_.height() - view.height()) : 0);
    down_->setPageStep(std::max(1, view.height()));
    across_->setGeometry(0, view.height(), view.width(), extent);
    down_->setGeometry(view.width(), 0, extent, view.height());
    corner_->setGeometry(view.width(), view.height(), extent, extent);
    across_->setVisible(wide);
    down_->setVisible(tall);
    corner_->setVisible(wide && tall);
    for (QWidget* w : {static_cast<QWidget*>(across_), static_cast<QWidget*>(down_), corner_}) {
        w->raise();
    }
    scrolled();
}

void Scroller::scrolled() {
    const QPoint place = origin_ - QPoint(across_->isVisible() ? across_->value() : 0,
                                          down_->isVisible() ? down_->value() : 0);
    if (contents_->pos() != place) contents_->move(place);
}

void Scroller::reveal(const QWidget* control) {
    if (!across_->isVisible() && !down_->isVisible()) return;
    const QRect at(control->mapTo(window_, QPoint(0, 0)), control->size());
    const QSize shown = view();
    const auto by = [](int from, int to, int length) {
        // How far to scroll for [from, to) to lie in [0, length): its start first.
        if (to > length) return std::min(from, to - length);
        return std::min(from, 0);
    };
    across_->setValue(across_->value() + by(at.left(), at.right() + 1, shown.width()));
    down_->setValue(down_->value() + by(at.top(), at.bottom() + 1, shown.height()));
}

bool Scroller::wheel(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A vertical turn with Shift, or a sideways one, scrolls across.
    const bool sideways = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar* bar = sideways ? across_ : down_;
    if (!bar->isVisible()) return false;
    const int turn = delta.x() != 0 ? delta.x() : delta.y();
    if ((wheelRemainder_ > 0) != (turn > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += turn;
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    bar->setValue(bar->value() - notches * kLinesPerNotch * kLine);
    return true;
}

}  // namespace window
