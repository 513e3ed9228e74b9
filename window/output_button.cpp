#include "output_button.h"

#include <QAccessible>

namespace window {

OutputButton::OutputButton(QWidget* parent) : QPushButton(parent) {}

void OutputButton::setChosen(bool chosen) {
    if (chosen == chosen_) return;
    chosen_ = chosen;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace window
