// Qt stand-ins for the looks of the original platform's controls that Qt has
// no direct equivalent for.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QStandardItemModel>

#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <vector>

namespace window {

class FieldLine;

// Panel: a single-line border, inside it a lowered bevel, on a flat colour.
class Panel : public QFrame {
    Q_OBJECT

  public:
    explicit Panel(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// Tabs drawn as push buttons, the chosen page's button pressed in. Captions
// keep their trailing blanks, which widen the buttons.
class ButtonTabBar : public QTabBar {
    Q_OBJECT

  public:
    explicit ButtonTabBar(QWidget* parent = nullptr);

    ~ButtonTabBar() override;

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // The tab bar asks for each tab's size many times while it lays out;
    // measuring a long caption each time would dominate. Kept by caption.
    mutable QList<std::pair<QString, QSize>> sizes_;
    std::vector<std::unique_ptr<FieldLine>> captions_;  // as painted, by tab
};

class PageControl : public QTabWidget {
    Q_OBJECT

  public:
    explicit PageControl(QWidget* parent = nullptr);
};

// Result field: a sunken, fixed-size text that the recompute rewrites.
// Assistive technologies read its text as its value and hear of each change.
// It draws exactly as a QLabel would, but lays each text out once (not at
// every paint), leaves its frame alone, and repaints only the stretch of
// text that changed: a recompute that changes one digit repaints that digit.
// A text is set from glyphs its font has already shaped (each character's
// glyph and advance, each pair's kerning); only a text with a character or
// pair not met before goes through Qt's full text layout.
class ResultField : public QLabel {
    Q_OBJECT

  public:
    explicit ResultField(QWidget* parent = nullptr);
    ~ResultField() override;

    // Replaces the shown text; an unchanged text costs nothing.
    void setText(const QString& text);

    // What more there is to say of the shown text (a period, parts that
    // come near), computed only when asked for: it is the field's tooltip
    // and what assistive technologies read as its description. Empty: none.
    void setDescriber(std::function<QString()> describe) { describe_ = std::move(describe); }
    QString description() const { return describe_ ? describe_() : QString(); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Left and top aligned plain text, enabled, without wrap: what this
    // field draws itself. Anything else is left to QLabel.
    bool drawsItself(const QString& text) const;
    // With an opaque, plain ground of its own, the field fills it itself in
    // its paint event, so that Qt need not start a painter just for that.
    void takeGround();
    // Where QLabel puts the text: the contents less margin and indent.
    QRect room() const;
    // Whether the line is larger than the room, and so clipped to it.
    bool clippedToRoom(const FieldLine& line) const;
    // The part of the contents where `next` draws differently from the text
    // laid out now; all of them when that cannot be told.
    QRect changedPart(const FieldLine& next) const;

    std::unique_ptr<FieldLine> laidOut_;  // the shown text, or null until laid out
    std::unique_ptr<FieldLine> spare_;    // the one before, kept for its storage
    bool fillsGround_ = false;            // paints its ground itself (and is marked opaque)
    std::function<QString()> describe_;
};

// Label of plain text. It draws exactly as a QLabel would, its text set
// from the font's glyph table as a result field's is. Lying on a panel's
// plain ground, it paints that ground beneath itself, so that a new text
// repaints the label alone and not the panel under it.
class PlainLabel : public QLabel {
    Q_OBJECT

  public:
    explicit PlainLabel(QWidget* parent = nullptr);
    ~PlainLabel() override;

    // What QLabel gives, from the label's own line: one layout serves both
    // the size and the first paint.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Plain text, left aligned, enabled, without wrap, frame, margin,
    // indent or buddy: what this label draws itself.
    bool drawsItself() const;
    // What lies beneath: its own fill, or the plain ground of the panel it
    // lies inside; nothing when neither is a plain, opaque colour.
    QBrush ground() const;
    void takeGround();
    void drawText(QPainter& painter, const QRect& area);

    mutable std::unique_ptr<FieldLine> laidOut_;
    bool fillsGround_ = false;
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
