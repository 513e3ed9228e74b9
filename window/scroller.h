// Scrolling for a window smaller than its design (a screen too small for it,
// a large scale factor): scroll bars along the right and bottom edges move
// the contents, the mouse wheel scrolls, and a control that takes the focus
// or the digit cursor is brought into view, so that every control can be
// reached. It exists only once the window is smaller than its design; at a
// size that holds the design, it hides its bars and puts the contents back in
// their designed place, so that the window looks as it does without it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace window {

class Scroller : public QObject {
    Q_OBJECT

  public:
    // `contents`, a child of `window`, sits at `origin` in a window of the
    // `designed` size.
    Scroller(QWidget* window, QWidget* contents, QPoint origin, QSize designed);

    // After the window's size changed: shows, hides and sizes the bars.
    void fit();
    // Scrolls as little as needed for `control` (inside the contents) to be
    // in view; its top left corner first, when it is larger than the view.
    void reveal(const QWidget* control);
    // Scrolls by a turn of the wheel; false when there is nothing to scroll.
    bool wheel(QWheelEvent* event);

    QScrollBar* across() const { return across_; }
    QScrollBar* down() const { return down_; }
    // The part of the window the contents show through, window coordinates.
    QSize view() const;

  private:
    void scrolled();

    QWidget* window_;
    QWidget* contents_;
    QPoint origin_;
    QSize designed_;
    QScrollBar* across_;
    QScrollBar* down_;
    QWidget* corner_;
    int wheelRemainder_ = 0;  // eighths of a degree not yet scrolled
};

}  // namespace window
