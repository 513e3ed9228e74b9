// What a widget leaves on screen, for tests that compare the window's own
// controls with the Qt controls they stand in for: the pixels of the window's
// backing store where the widget lies (the offscreen platform's store is an
// image), and the small set-ups such comparisons share.
#pragma once

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPalette>
#include <QTest>
#include <QWidget>

inline void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

// The whole backing store of `w`'s window, or a null image when it is not an
// image (another platform than the offscreen one).
inline QImage backingStore(const QWidget& w) {
    QPaintDevice* store = w.window()->backingStore()->paintDevice();
    if (!store || store->devType() != QInternal::Image) return {};
    return *static_cast<QImage*>(store);
}

// What the window holds for the screen where `w` lies, in device pixels.
inline QImage onScreen(const QWidget& w) {
    const QImage image = backingStore(w);
    if (image.isNull()) return {};
    const qreal dpr = image.devicePixelRatio();
    const QPoint at = w.mapTo(w.window(), QPoint(0, 0));
    return image.copy(QRect((QPointF(at) * dpr).toPoint(), (QSizeF(w.size()) * dpr).toSize()));
}

// Shows `window` and waits until it is exposed and its first paint is done.
inline bool shown(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QCoreApplication::processEvents();
    return true;
}
