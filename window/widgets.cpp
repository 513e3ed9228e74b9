#include "widgets.h"

#include <QPainter>

#include <ui/look.h>

#include "button_tab_bar.h"

namespace window {

namespace {

QColor qc(ui::look::Colour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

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
    p.setPen(qc(ui::look::kPanelLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    // Lowered outer bevel just inside it: dark on top and left, light below and right.
    const QRect bevel = r.adjusted(1, 1, -2, -2);
    p.setPen(qc(ui::look::kBevelDark));
    p.drawLine(bevel.topLeft(), bevel.topRight());
    p.drawLine(bevel.topLeft(), bevel.bottomLeft());
    p.setPen(qc(ui::look::kBevelLight));
    p.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    p.drawLine(bevel.topRight(), bevel.bottomRight());
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new ButtonTabBar(this));
    // No frame around the pages: with button tabs the page lies flat on the window.
    setDocumentMode(true);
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