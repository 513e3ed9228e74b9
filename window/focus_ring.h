// The ring round the control that has the keyboard focus, once the keyboard
// is in use (as a browser's :focus-visible): a focus that comes from the
// mouse, or that the program gives at start, shows as the style shows it; a
// Tab, or a key on the focused control, brings the ring, and a click takes
// it away. It is drawn over the control's own edge, in the highlight colour,
// so that nothing moves and no neighbour is touched; on the page tabs it
// rings the shown page's tab. Assistive technologies do not see it: it is a
// QFocusFrame, which Qt leaves out of the accessibility tree.
#pragma once

#include <QFocusFrame>
#include <QPointer>

namespace window {

class FocusRing : public QFocusFrame {
    Q_OBJECT

  public:
    explicit FocusRing(QWidget* window);

    // Rings `control` while it has the focus and the keyboard is in use.
    void watch(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Onto `control`, or hidden for null.
    void ring(QWidget* control);
    void place();

    QPointer<QWidget> ringed_;
    bool keyboard_ = false;  // the focus last moved, or was used, by the keyboard
};

}  // namespace window
