#include "focus_ring.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTabBar>

#include <ui/look.h>

namespace window {

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window) {
    hide();
}

void FocusRing::watch(QWidget* control) {
    control->installEventFilter(this);
    // A click into a list's text lands on its edit field.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
        box->lineEdit()->installEventFilter(this);
    }
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        connect(tabs, &QTabBar::currentChanged, this, [this, tabs] {
            if (ringed_ == tabs) place();
        });
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    QWidget* control = qobject_cast<QWidget*>(watched);
    if (auto* edit = qobject_cast<QLineEdit*>(watched);
        edit && edit->parentWidget() && qobject_cast<QComboBox*>(edit->parentWidget())) {
        control = edit->parentWidget();
    }
    switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason) {
                keyboard_ = true;
            } else if (reason == Qt::MouseFocusReason) {
                keyboard_ = false;
            }
            ring(keyboard_ ? control : nullptr);
            break;
        }
        case QEvent::FocusOut:
            if (ringed_ == control) ring(nullptr);
            break;
        case QEvent::KeyPress:
            if (control && control->hasFocus()) {
                keyboard_ = true;
                if (ringed_ != control) ring(control);
            }
            break;
        case QEvent::MouseButtonPress:
            keyboard_ = false;
            ring(nullptr);
            break;
        default:
            break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::ring(QWidget* control) {
    if (control == ringed_ && (control != nullptr) == isVisible()) return;
    ringed_ = control;
    if (!control) {
        hide();
        return;
    }
    if (parentWidget() != control) setParent(control);
    place();
    raise();
    show();
}

void FocusRing::place() {
    QRect area = ringed_->rect();
    if (const auto* tabs = qobject_cast<const QTabBar*>(ringed_.data())) {
        // The shown page's tab button, as the tab bar paints it.
        area = tabs->tabRect(tabs->currentIndex())
                   .adjusted(0, 0, -ui::look::kTabGap,
                             -(ui::look::kTabRowHeight - ui::look::kTabButtonHeight));
    }
    setGeometry(area);
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = window()->palette().color(QPalette::Active, QPalette::Highlight);
    const int w = ui::look::kFocusRingWidth;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    painter.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), colour);
}

}  // namespace window
