// Label of plain text, drawn by the text engine.
#pragma once

#include <QLabel>

#include <memory>

#include "text_engine.h"

namespace window {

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

}  // namespace window
