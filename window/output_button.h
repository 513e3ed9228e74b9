// An output button of page 1: a push button that shows the chosen or the
// not-chosen marker (set by the window). Assistive technologies meet it as a
// radio button, checked while it is the chosen one; its look stays the push
// button's.
#pragma once

#include <QPushButton>

namespace window {

class OutputButton : public QPushButton {
    Q_OBJECT

  public:
    explicit OutputButton(QWidget* parent = nullptr);

    bool isChosen() const { return chosen_; }
    // Tells assistive technologies when the checked state changes.
    void setChosen(bool chosen);

  private:
    bool chosen_ = false;
};

}  // namespace window
