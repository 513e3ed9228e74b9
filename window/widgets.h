// Qt stand-ins for the looks of the original platform's controls that Qt has
// no direct equivalent for: the small ones. The result field, the label and
// the tab bar, drawn by the text engine, have files of their own.
#pragma once

#include <QFrame>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabWidget>

namespace window {

// Panel: a single-line border, inside it a lowered bevel, on a flat colour.
class Panel : public QFrame {
    Q_OBJECT

  public:
    explicit Panel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class PageControl : public QTabWidget {
    Q_OBJECT

  public:
    explicit PageControl(QWidget* parent = nullptr);
};

// Item model of the drop-down lists. It answers no search, so the combo box
// cannot turn typed text into a selection (Qt otherwise selects the item
// equal to the text on Return or focus loss): an item is selected only when
// the user picks it from the list.
class PickOnlyModel : public QStandardItemModel {
    Q_OBJECT

  public:
    using QStandardItemModel::QStandardItemModel;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
};

// Fixed item height of the drop-down lists.
class FixedHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    FixedHeightDelegate(int height, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    int height_;
};

}  // namespace window
