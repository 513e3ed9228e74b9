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

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    // An arrow press (or one auto-repeat step while held) moved the position.
    // A press that would leave the range moves nothing and raises nothing.
    void clicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void step(int delta);

    QToolButton* up_;
    QToolButton* down_;
    int position_ = kMin;
};

}  // namespace window
