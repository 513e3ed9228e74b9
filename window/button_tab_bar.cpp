#include "button_tab_bar.h"

#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <optional>

#include <ui/look.h>

namespace window {

namespace {

using ui::look::kTabGap;      // between two tab buttons
using ui::look::kTabPadding;  // each side of the caption inside its button

}  // namespace

ButtonTabBar::ButtonTabBar(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
}

ButtonTabBar::~ButtonTabBar() = default;

QSize ButtonTabBar::tabSizeHint(int index) const {
    const QString text = tabText(index);
    if (index < 0) return {};
    if (sizes_.size() <= index) sizes_.resize(index + 1);
    auto& [measured, size] = sizes_[index];
    if (size.isEmpty() || measured != text) {
        const QFontMetrics fm = fontMetrics();
        // As QFontMetrics::horizontalAdvance measures it, trailing blanks
        // counted (QTabBar's own measure drops them); laid out by the font's
        // table, which then knows what the painted caption is made of.
        std::optional<int> advance;
        if (drawnAsItStands(text)) {
            FieldLine line;
            line.set(text, font(), textScaleOf(*this));
            advance = line.advance();
        }
        const int width = advance ? *advance : fm.horizontalAdvance(text);
        size = QSize(width + 2 * kTabPadding + kTabGap, ui::look::kTabRowHeight);
        measured = text;
    }
    return size;
}

void ButtonTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizes_.clear();
        captions_.clear();
    }
    QTabBar::changeEvent(event);
}

void ButtonTabBar::paintEvent(QPaintEvent* event) {
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect =
            tab.rect.adjusted(0, 0, -kTabGap, ui::look::kTabButtonHeight - ui::look::kTabRowHeight);
        button.state = QStyle::State_Enabled;
        const bool current = i == currentIndex();
        button.state |= current ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
        // The chosen page's button is held down: darker, so it reads at a glance.
        if (current) {
            button.palette.setColor(
                QPalette::Button,
                button.palette.color(QPalette::Button).darker(ui::look::kHeldTabDarker));
        }
        p.drawControl(QStyle::CE_PushButtonBevel, button);
        QRect text = button.rect.adjusted(kTabPadding, 0, -kTabPadding, 0);
        if (current) text.translate(1, 1);  // pressed-in look
        p.setPen(palette().color(QPalette::ButtonText));
        // The trailing blanks widen the button (tabSizeHint) but draw nothing:
        // left out here, they cost no shaping at every paint.
        QString caption = tabText(i);
        while (caption.endsWith(u' ')) caption.chop(1);
        if (!drawnAsItStands(caption)) {
            p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
        } else if (!caption.isEmpty()) {
            if (captions_.size() <= std::size_t(i)) captions_.resize(std::size_t(i) + 1);
            drawInRect(p, laidOut(captions_[std::size_t(i)], caption, p.font(), textScaleOf(*this)),
                       text, Qt::AlignVCenter, event->rect());
        }
        if (current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = button.rect.adjusted(3, 3, -3, -3);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

}  // namespace window
