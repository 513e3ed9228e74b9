// The window's text engine: one-line texts set from glyphs their font has
// already shown, drawn glyph by glyph, for the result fields, the labels and
// the tab captions.
//
// What it does. Each font, at each screen scale, gets a glyph table learnt
// from the texts Qt lays out with it: each character's glyph and advance,
// and the kerning of each pair of characters met side by side. A text whose
// characters and pairs are all known is then set with no shaping at all (its
// glyphs are its characters' own, each advanced by its width and its pair's
// kerning), and a line knows where each glyph's ink may reach, so that a
// widget can repaint only the glyphs that changed and draw only those that
// reach a repaint.
//
// Why it exists: speed of the clicks (bench/event_to_screen_bench.cpp; the
// figures are in docs/benchmarks.md, section "Events"), measured by this one
// command:
//   build/default/bench/event_to_screen_bench --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true
//       --benchmark_report_aggregates_only=true
// A click on a digit arrow rewrites thirteen result fields. Laid out and
// drawn by QLabel, it took 410 µs against 30.1 µs for the same click on a
// bare pair of tool buttons (13.6 times as long); with the text engine,
// partial repaints and the arrows' copied looks, 108 to 160 µs against 18.5
// to 26.8 µs (4.7 to 7.3 times, median of five runs 5.8). What remains is
// Qt's cost of the repaints themselves.
//
// How it falls back to Qt's drawing. Whatever the table cannot set exactly
// as Qt would (a character outside Latin-1, a mark, a control, a script of
// its own, a character or pair Qt ever set otherwise: a ligature, a
// contextual form) is laid out by QTextLayout as QPainter::drawText lays it
// out, and drawn by QTextLine::draw: the pixels of a QLabel, at Qt's cost.
// A widget that cannot be drawn this way at all (rich text, another
// alignment, word wrap, disabled) is left to QLabel's own painting. The
// tests in tests/window/drawing_test.cpp and screens_test.cpp compare every
// widget drawn here with the Qt widget it stands in for, pixel for pixel.
//
// Screens: a table belongs to one font at one screen scale (logical dots
// per inch and device pixel ratio), so a window that moves to a screen of
// another scale learns that screen's table anew from Qt's own layouts.
#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QTextLayout;
class QWidget;

namespace window {

class GlyphTable;

// The screen scale a text is set for: what a font's pixel size and the
// glyphs' rasterisation depend on beyond the font itself.
struct TextScale {
    int dotsPerInch = 96;  // logical, as the widget's font resolves point sizes
    qreal ratio = 1;       // device pixels per logical pixel

    bool operator==(const TextScale&) const = default;
};

// The scale of the screen `widget` is on now.
TextScale textScaleOf(const QWidget& widget);

// Whether QPainter::drawText shows the text as it stands, with no character
// it turns into another (tabs, line ends) or that chooses among variants.
bool drawnAsItStands(const QString& text);

// One line of text as drawn: its glyphs and their pen positions, or Qt's own
// layout of it when the font's table cannot set it. Set anew for each text,
// reusing its storage.
class FieldLine {
  public:
    FieldLine();
    ~FieldLine();
    FieldLine(const FieldLine&) = delete;
    FieldLine& operator=(const FieldLine&) = delete;

    void set(const QString& text, const QFont& font, TextScale scale);

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    TextScale scale() const { return scale_; }
    // Whether the line holds `text` in `font` at `scale`.
    bool holds(const QString& text, const QFont& font, TextScale scale) const {
        return scale_ == scale && font_ == font && text_ == text;
    }
    int lineCount() const;
    // Set from the font's table, with the reach of each glyph's ink known.
    bool composed() const { return !layout_; }
    // Where glyph `index` of a composed line may draw: from, to, in whole
    // pixels from the line's start.
    std::pair<int, int> ink(qsizetype index) const { return inks_[std::size_t(index)]; }
    // The pen position before character `index` of a one-line text.
    qreal xAt(qsizetype index) const;
    qreal width() const;
    // The first line's ascent and descent, as QPainter::drawText counts a
    // text's height to align it.
    qreal extent() const { return extent_; }
    // The width in whole pixels, rounded as QFontMetrics::horizontalAdvance
    // rounds it; nothing when the layout's width is not in its steps.
    std::optional<int> advance() const;
    QRectF boundingRect() const;
    // How far, in pixels, a glyph of the font may draw beyond its pen
    // positions.
    int reach() const;
    // Draws the glyphs that may reach into `area` (the painter's
    // coordinates), the line starting at `origin`.
    void draw(QPainter* painter, QPointF origin, const QRect& area);

  private:
    QString text_;
    QFont font_;
    TextScale scale_;
    std::shared_ptr<GlyphTable> table_;
    std::unique_ptr<QTextLayout> layout_;  // only for a text the table could not set
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
    std::vector<qint32> x_;  // pen positions, 1/64 pixels, one more than the characters
    std::vector<std::pair<int, int>> inks_;  // where each glyph may draw, pixels
    QList<quint32> shownGlyphs_;             // those a paint draws
    QList<QPointF> shownPositions_;
    qreal height_ = 0;
    qreal extent_ = 0;
};

// `line`, made if there is none, holding `text` laid out in `font` at
// `scale`; laid out anew only when one of them changed.
FieldLine& laidOut(std::unique_ptr<FieldLine>& line, const QString& text, const QFont& font,
                   TextScale scale);

// Draws a one-line text where QPainter::drawText(r, Qt::AlignLeft |
// vertical, text) puts it: at the left, placed on the rectangle's height by
// the vertical alignment, clipped to the rectangle when it does not fit.
void drawInRect(QPainter& painter, FieldLine& line, const QRectF& r, Qt::Alignment vertical,
                const QRect& area);

}  // namespace window
