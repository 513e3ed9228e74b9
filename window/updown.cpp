#include "updown.h"

#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

#include "accessible.h"

namespace window {

namespace {

// One notch of a standard mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// One look of an arrow as the style draws it over the control's ground, on
// a screen of one scale: a style sizes what it draws by the logical dots per
// inch, and the pixels are the device's.
struct ArrowLook {
    const QStyle* style;
    QStyle::State state;
    QStyle::SubControls active;
    QStyleOptionToolButton::ToolButtonFeatures features;
    Qt::ArrowType arrow;
    QSize size;
    qreal devicePixelRatio;
    qreal dotsPerInch;
    QImage::Format format;
    QPalette palette;
    QRgb ground;
    QImage pixels;

    bool sameLook(const ArrowLook& o) const {
        return style == o.style && state == o.state && active == o.active &&
               features == o.features && arrow == o.arrow && size == o.size &&
               devicePixelRatio == o.devicePixelRatio && dotsPerInch == o.dotsPerInch &&
               format == o.format && ground == o.ground && palette == o.palette;
    }
};

// The looks drawn so far, for every arrow. A style may have many looks for
// many sizes; a handful is all the arrows take.
std::vector<ArrowLook>& knownLooks() {
    static std::vector<ArrowLook> looks;
    return looks;
}

// An arrow of the control. It draws exactly as a tool button does over the
// control's ground, and paints that ground itself, so that a press or a
// hover repaints the arrow alone and not the control beneath it. Each look
// (up or down, pressed, hovered, …) is drawn by the style once, then copied.
class ArrowButton : public QToolButton {
  public:
    explicit ArrowButton(QWidget* parent) : QToolButton(parent) {}

  protected:
    bool event(QEvent* event) override {
        const bool handled = QToolButton::event(event);
        // A style's polish may declare a button see-through (Fusion does);
        // this one paints every pixel of itself.
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
            setAttribute(Qt::WA_OpaquePaintEvent);
        }
        // Another style may come to live where a deleted one was: the looks
        // are known by the style's address, so they go with it.
        if (event->type() == QEvent::StyleChange) knownLooks().clear();
        return handled;
    }

    void paintEvent(QPaintEvent* event) override {
        const QWidget* control = parentWidget();
        const QBrush ground = control->palette().brush(control->backgroundRole());
        if (!control->autoFillBackground() || ground.style() != Qt::SolidPattern ||
            ground.color().alpha() != 255) {
            // The ground is not a plain fill: leave it to what lies beneath.
            setAttribute(Qt::WA_OpaquePaintEvent, false);
            QToolButton::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QPaintDevice* device = painter.paintEngine()->paintDevice();
        const qreal dpr = devicePixelRatioF();
        if (!device || device->devType() != QInternal::Image || dpr != std::floor(dpr)) {
            painter.fillRect(rect(), ground);
            painter.end();
            QToolButton::paintEvent(event);
            return;
        }
        QStyleOptionToolButton option;
        initStyleOption(&option);
        ArrowLook look{style(),
                       option.state,
                       option.activeSubControls,
                       option.features,
                       option.arrowType,
                       size(),
                       dpr,
                       option.fontMetrics.fontDpi(),
                       static_cast<const QImage*>(device)->format(),
                       option.palette,
                       ground.color().rgba(),
                       {}};
        std::vector<ArrowLook>& looks = knownLooks();
        auto known = std::find_if(looks.begin(), looks.end(),
                                  [&](const ArrowLook& l) { return l.sameLook(look); });
        if (known == looks.end()) {
            if (looks.size() >= 64) looks.clear();
            look.pixels = QImage((QSizeF(size()) * dpr).toSize(), look.format);
            look.pixels.setDevicePixelRatio(dpr);
            look.pixels.fill(ground.color());
            QPainter drawn(&look.pixels);
            drawn.setRenderHint(QPainter::SmoothPixmapTransform);  // as QStylePainter does
            // The state QWidget gives a painter it starts on itself.
            drawn.setPen(QPen(palette().brush(foregroundRole()), 1));
            drawn.setBackground(palette().brush(backgroundRole()));
            drawn.setFont(font());
            style()->drawComplexControl(QStyle::CC_ToolButton, &option, &drawn, this);
            drawn.end();
            looks.push_back(std::move(look));
            known = looks.end() - 1;
        }
        painter.drawImage(QPoint(0, 0), known->pixels);
    }
};

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new ArrowButton(parent);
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
    const int before = position_;
    position_ = next;
    digitStepped(this, before);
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
