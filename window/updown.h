// Up-down control: two stacked arrow buttons that step a position between
// 0 and 9, without wrap-around, never attached to an edit field.
#pragma once

#include <QWidget>

class QToolButton;

namespace window {

class UpDown : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 9;

    explicit UpDown(QWidget* parent = nullptr);

    int position() const { return position_; }
    // Clamped to kMin..kMax; raises no click, as a program change is not a press.
    void setPosition(int position);

    // One press of the up (direction > 0) or down arrow, whatever brought it
    // (mouse, wheel, keyboard, assistive technology): moves the position by
    // one and raises clicked(), or does nothing at the end of the range.
    void press(int direction);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    // An arrow press (or one auto-repeat step while held) moved the position.
    // A press that would leave the range moves nothing and raises nothing.
    void clicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Each wheel notch over the control, its arrows included, is one press;
    // finer (high-resolution) wheels add up to a notch first.
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
    int position_ = kMin;
    int wheelRemainder_ = 0;  // eighths of a degree not yet turned into a press
};

}  // namespace window
