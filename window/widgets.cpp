#include "widgets.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace window {

namespace {

constexpr int kTabGap = 3;      // between two tab buttons
constexpr int kTabPadding = 6;  // each side of the caption inside its button

}  // namespace

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers every pixel: what lies beneath need not be drawn
    // first when something on the panel changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
        // The trailing blanks widen the button (tabSizeHint) but draw nothing:
        // left out here, they cost no shaping at every paint.
        QString caption = tabText(i);
        while (caption.endsWith(u' ')) caption.chop(1);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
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

namespace {

// A text laid out as QPainter::drawText lays out a left, top aligned text
// that does not wrap: no width limit, each line on a whole pixel, the first
// at 0. Drawn by QTextLine::draw, it gives the pixels a QLabel gives.
std::unique_ptr<QTextLayout> layOut(const QString& text, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    // The width is unlimited, so no line ever breaks: no need to look for
    // where one could.
    option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(0x01000000);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

}  // namespace

ResultField::ResultField(QWidget* parent) : QLabel(parent) {}

ResultField::~ResultField() = default;

void ResultField::setText(const QString& text) {
    if (text == QLabel::text()) return;
    std::unique_ptr<QTextLayout> next;
    QRect changed = contentsRect();
    if (drawsItself()) {
        next = layOut(text, font());
        changed = changedPart(*next);
    }
    // QLabel repaints all of its contents for a new text; only what changed
    // is repainted here. Its own bookkeeping (the text a reader gets, sizes)
    // stays as it is.
    const bool blocked = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, blocked);
    laidOut_ = std::move(next);
    if (!changed.isEmpty()) update(changed);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, text);
        QAccessible::updateAccessibility(&event);
    }
}

bool ResultField::drawsItself() const {
    return textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignTop) &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && indent() >= 0 &&
           pixmap().isNull();
}

QRect ResultField::room() const {
    // QLabel takes the indent from each aligned edge: here the left and the top.
    return contentsRect()
        .adjusted(margin(), margin(), -margin(), -margin())
        .adjusted(indent(), indent(), 0, 0);
}

QRect ResultField::changedPart(const QTextLayout& next) const {
    const QRect all = contentsRect();
    if (!laidOut_ || laidOut_->font() != next.font() || laidOut_->lineCount() != 1 ||
        next.lineCount() != 1) {
        return all;
    }
    const QString& before = laidOut_->text();
    const QString& after = next.text();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const QTextLine was = laidOut_->lineAt(0);
    const QTextLine is = next.lineAt(0);
    qreal from =
        std::min(was.cursorToX(static_cast<int>(prefix)), is.cursorToX(static_cast<int>(prefix)));
    const qreal wasEnd = was.cursorToX(static_cast<int>(before.size() - suffix));
    const qreal isEnd = is.cursorToX(static_cast<int>(after.size() - suffix));
    // The common end stays put only where both texts bring it to the same place.
    qreal to = wasEnd == isEnd ? wasEnd : std::max(was.naturalTextWidth(), is.naturalTextWidth());
    // Glyphs may reach past their advance (bearings) and antialiasing one
    // pixel further: widen by that much on both sides.
    const QFontMetrics fm(next.font());
    const int reach = std::max({0, -fm.minLeftBearing(), -fm.minRightBearing()}) + 2;
    const QRect text = room();
    const int left = text.left() + static_cast<int>(std::floor(from)) - reach;
    const int right = text.left() + static_cast<int>(std::ceil(to)) + reach;
    return QRect(QPoint(left, all.top()), QPoint(right, all.bottom())).intersected(all);
}

void ResultField::changeEvent(QEvent* event) {
    // A new font or style lays the text out anew (and QLabel repaints it all).
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        laidOut_.reset();
    }
    QLabel::changeEvent(event);
}

void ResultField::paintEvent(QPaintEvent* event) {
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A new text repaints (part of) the contents; the sunken frame around them
    // stays, unless the screen's pixels straddle the edge between the two (at
    // a fractional scale), where repainting the contents touches the frame.
    const qreal dpr = devicePixelRatioF();
    if (!contentsRect().contains(event->rect()) || dpr != std::floor(dpr)) drawFrame(&painter);
    if (text().isEmpty()) return;
    if (!laidOut_ || laidOut_->font() != painter.font() || laidOut_->text() != text()) {
        laidOut_ = layOut(text(), painter.font());
    }
    // A text larger than its room is clipped to it, as QLabel's is.
    const QRect text = room();
    if (!QRectF(text).contains(laidOut_->boundingRect().translated(text.topLeft()))) {
        painter.setClipRect(text, Qt::IntersectClip);
    }
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    laidOut_->draw(&painter, text.topLeft());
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
