#include "widgets.h"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace window {

namespace {

constexpr int kTabGap = 3;      // between two tab buttons
constexpr int kTabPadding = 6;  // each side of the caption inside its button

}  // namespace

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Window));
    // Single-line window border.
    p.setPen(QColor(100, 100, 100));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Lowered outer bevel just inside it: dark on top and left, light below and right.
    const QRect bevel = r.adjusted(1, 1, -2, -2);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(bevel.topLeft(), bevel.topRight());
    p.drawLine(bevel.topLeft(), bevel.bottomLeft());
    p.setPen(Qt::white);
    p.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    p.drawLine(bevel.topRight(), bevel.bottomRight());
}

ButtonTabBar::ButtonTabBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
}

QSize ButtonTabBar::tabSizeHint(int index) const {
    const QString text = tabText(index);
    if (index < 0) return {};
    if (sizes_.size() <= index) sizes_.resize(index + 1);
    auto& [measured, size] = sizes_[index];
    if (size.isEmpty() || measured != text) {
        const QFontMetrics fm = fontMetrics();
        // horizontalAdvance counts trailing blanks; QTabBar's own measure drops them.
        size = QSize(fm.horizontalAdvance(text) + 2 * kTabPadding + kTabGap, fm.height() + 10);
        measured = text;
    }
    return size;
}

void ButtonTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizes_.clear();
    }
    QTabBar::changeEvent(event);
}

void ButtonTabBar::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = tab.rect.adjusted(0, 0, -kTabGap, -2);
        button.state = QStyle::State_Enabled;
        const bool current = i == currentIndex();
        button.state |= current ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
        // The chosen page's button is held down: darker, so it reads at a glance.
        if (current) {
            button.palette.setColor(QPalette::Button,
                                    button.palette.color(QPalette::Button).darker(125));
        }
        p.drawControl(QStyle::CE_PushButtonBevel, button);
        QRect text = button.rect.adjusted(kTabPadding, 0, -kTabPadding, 0);
        if (current) text.translate(1, 1);  // pressed-in look
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextIncludeTrailingSpaces,
                   tabText(i));
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = button.rect.adjusted(3, 3, -3, -3);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new ButtonTabBar(this));
    // No frame around the pages: with button tabs the page lies flat on the window.
    setDocumentMode(true);
}

ResultField::ResultField(QWidget* parent) : QLabel(parent) {}

void ResultField::setText(const QString& text) {
    if (text == QLabel::text()) return;
    QLabel::setText(text);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, text);
        QAccessible::updateAccessibility(&event);
    }
}

QModelIndexList PickOnlyModel::match(const QModelIndex&, int, const QVariant&, int,
                                     Qt::MatchFlags) const {
    return {};
}

FixedHeightDelegate::FixedHeightDelegate(int height, QObject* parent)
    : QStyledItemDelegate(parent), height_(height) {}

QSize FixedHeightDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
}

}  // namespace window
