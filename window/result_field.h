// Result field: a sunken, fixed-size text that the recompute rewrites.
#pragma once

#include <QLabel>

#include <functional>
#include <memory>

#include "text_engine.h"

namespace window {

// Assistive technologies read its text as its value and hear of each
// change. It draws exactly as a QLabel would, but lays each text out once
// (not at every paint) with the text engine, leaves its frame alone, and
// repaints only the stretch of text that changed: a recompute that changes
// one digit repaints that digit.
//
// The text is drawn by a child that covers the field's contents (as a
// scroll area's viewport covers its own): QLabel keeps the text for whoever
// reads it and asks for its whole contents to be repainted, and the child,
// opaque until it has drawn the new text, hides that request from Qt and
// repaints only the part that changed. Set the look (format, alignment,
// indent, margin, frame) before the texts; any text or look set through
// QLabel's own functions is drawn in full, as QLabel draws it.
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
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Face;

    // Left and top aligned plain text, enabled, without wrap: what this
    // field draws itself. Anything else is left to QLabel.
    bool drawsItself(const QString& text) const;
    // With an opaque, plain ground of its own, the field fills it itself in
    // its paint event, so that Qt need not start a painter just for that.
    void takeGround(bool drawsItself);
    // Where QLabel puts the text: the contents less margin and indent.
    QRect room() const;
    // Whether the line is larger than the room, and so clipped to it.
    bool clippedToRoom(const FieldLine& line) const;
    // The part of the contents where `next` draws differently from the text
    // laid out now; all of them when that cannot be told.
    QRect changedPart(const FieldLine& next) const;
    // What the face shows of `area` (the field's coordinates).
    void paintFace(QPainter& painter, const QRect& area);

    std::unique_ptr<FieldLine> laidOut_;  // the shown text, or null until laid out
    std::unique_ptr<FieldLine> spare_;    // the one before, kept for its storage
    bool fillsGround_ = false;            // paints its ground itself (and is marked opaque)
    Face* face_;                          // draws the text, over the contents
    std::function<QString()> describe_;
};

}  // namespace window
