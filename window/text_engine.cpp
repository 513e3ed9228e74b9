#include "text_engine.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace window {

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

// Characters whose glyph a left-to-right line takes as it is: no mark that
// attaches to another glyph, no control, nothing that reorders the line or
// needs a script's own shaping.
bool isPlain(QChar c) {
    if (c.isSurrogate()) return false;
    switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
    }
    switch (c.direction()) {
        case QChar::DirL:
        case QChar::DirEN:
        case QChar::DirES:
        case QChar::DirET:
        case QChar::DirCS:
        case QChar::DirWS:
        case QChar::DirON:
            break;
        default:
            return false;
    }
    return c.script() == QChar::Script_Latin || c.script() == QChar::Script_Common;
}

int floorDiv(qint32 a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A length in the 1/64 pixel steps text layout works in, when it is one.
std::optional<qint32> inSteps(qreal length) {
    const qreal steps = length * 64;
    if (steps != std::round(steps) || std::abs(steps) > 0x3fffffff) return std::nullopt;
    return static_cast<qint32>(steps);
}

}  // namespace

bool drawnAsItStands(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x9c) ||
               c == QChar::LineSeparator;
    });
}

TextScale textScaleOf(const QWidget& widget) {
    return {widget.logicalDpiY(), widget.devicePixelRatioF()};
}

// What one font's texts are made of at one screen scale, learnt from the
// texts Qt lays out with it: each character's glyph and advance, and the
// kerning of each pair of characters met side by side. A text whose
// characters and pairs are all known is then set without shaping: its
// glyphs are its characters' own, each advanced by its own width and its
// pair's kerning. A character or
// pair that ever turns out otherwise (a ligature, a form that depends on
// more than its neighbour) is never used again. Characters of Latin-1 only:
// the program's texts are French.
class GlyphTable {
  public:
    GlyphTable(const QFont& font, TextScale scale) : font_(font), scale_(scale) {}

    const QFont& font() const { return font_; }
    TextScale scale() const { return scale_; }
    const QRawFont& rawFont() const { return raw_; }
    qreal ascent() const { return ascent_; }
    qreal descent() const { return descent_; }
    qreal lineHeight() const { return lineHeight_; }
    // How far, in pixels, a glyph may draw beyond its pen positions: the
    // font's widest bearings, and antialiasing one pixel further. Measured
    // when first asked for: it loads a dozen glyphs.
    int reach() const {
        if (reach_ < 0) {
            const QFontMetrics fm(font_);
            reach_ = std::max({0, -fm.minLeftBearing(), -fm.minRightBearing()}) + 2;
        }
        return reach_;
    }

    // The glyphs of `text` and the pen position before each character and
    // after the last, in 1/64 pixels; false when some character or pair is
    // not known.
    // The ink of each glyph lies within its `inks` entry: from, to, in
    // whole pixels from the line's start.
    bool compose(const QString& text, QList<quint32>& glyphs, std::vector<qint32>& x,
                 std::vector<std::pair<int, int>>& inks) const {
        if (!raw_.isValid()) return false;
        const qsizetype n = text.size();
        glyphs.resize(n);
        x.resize(static_cast<std::size_t>(n) + 1);
        inks.resize(static_cast<std::size_t>(n));
        x[0] = 0;
        const QChar* c = text.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t code = c[i].unicode();
            if (code >= kChars || slot_[code] >= kSlots) return false;
            const Glyph& glyph = glyphs_[slot_[code]];
            glyphs[i] = glyph.index;
            const int pen = floorDiv(x[static_cast<std::size_t>(i)], 64);
            inks[static_cast<std::size_t>(i)] = {pen + inks_[slot_[code]].first,
                                                 pen + 1 + inks_[slot_[code]].second};
            qint32 advance = glyph.advance;
            if (i + 1 < n) {
                const char16_t next = c[i + 1].unicode();
                if (next >= kChars || slot_[next] >= kSlots) return false;
                const qint32 kerning = kerning_[pairIndex(slot_[code], slot_[next])];
                if (kerning == kUnknown) return false;
                advance += kerning;
            }
            x[static_cast<std::size_t>(i) + 1] = x[static_cast<std::size_t>(i)] + advance;
        }
        return true;
    }

    // Takes in what Qt's layout of `text` (one line, from layOut) shows.
    void learn(const QString& text, const QTextLayout& layout) {
        const qsizetype n = text.size();
        if (n == 0 || layout.lineCount() != 1) return;
        if (!std::all_of(text.cbegin(), text.cend(), isPlain)) return;
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1) return;  // more than one face
        const QGlyphRun& run = runs.front();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.size() != n || positions.size() != n) return;
        const QRawFont raw = run.rawFont();
        if (raw_.isValid() && raw != raw_) return;
        // One glyph per character, its own: no ligature, no contextual form.
        QList<quint32> own(n);
        int count = static_cast<int>(n);
        if (!raw.glyphIndexesForChars(text.constData(), count, own.data(), &count) || count != n ||
            own != glyphs) {
            return;
        }
        QList<QPointF> advances(n);
        if (!raw.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count)) return;
        const qreal baseline = positions.front().y();
        const QTextLine line = layout.lineAt(0);
        if (baseline != line.ascent()) return;
        if (raw_.isValid() &&
            (baseline != ascent_ || line.descent() != descent_ || line.height() != lineHeight_)) {
            return;
        }
        std::vector<qint32> x(n + 1), advance(n);
        for (qsizetype i = 0; i < n; ++i) {
            const auto at = inSteps(positions[i].x());
            const auto own = inSteps(advances[i].x());
            if (!at || !own || positions[i].y() != baseline || advances[i].y() != 0) return;
            x[i] = *at;
            advance[i] = *own;
        }
        // The last glyph is followed by nothing: its advance must be its own.
        const auto width = inSteps(line.naturalTextWidth());
        if (x[0] != 0 || !width || *width != x[n - 1] + advance[n - 1]) return;
        if (!raw_.isValid()) {
            raw_ = raw;
            ascent_ = baseline;
            descent_ = line.descent();
            lineHeight_ = line.height();
        }
        for (qsizetype i = 0; i < n; ++i) {
            rememberGlyph(text[i].unicode(), Glyph{glyphs[i], advance[i]});
        }
        for (qsizetype i = 0; i + 1 < n; ++i) {
            rememberPair(text[i].unicode(), text[i + 1].unicode(), x[i + 1] - x[i] - advance[i]);
        }
    }

  private:
    static constexpr char16_t kChars = 256;
    static constexpr quint8 kNone = 0xff;      // no glyph slot
    static constexpr quint8 kUnsteady = 0xfe;  // a character never to be used
    static constexpr qint32 kUnknown = std::numeric_limits<qint32>::min();
    static constexpr int kSlots = 64;  // characters known at most

    struct Glyph {
        quint32 index;
        qint32 advance;  // 1/64 pixels
        bool operator==(const Glyph&) const = default;
    };

    static std::size_t pairIndex(quint8 first, quint8 second) {
        return std::size_t(first) * kSlots + second;
    }

    void rememberGlyph(char16_t c, Glyph glyph) {
        if (c >= kChars || slot_[c] == kUnsteady) return;
        if (slot_[c] == kNone) {
            if (glyphs_.size() >= kSlots) return;
            slot_[c] = static_cast<quint8>(glyphs_.size());
            glyphs_.push_back(glyph);
            // The outline's bounds, widened for antialiasing and hinting, at
            // any screen scale.
            const QRectF bounds = raw_.boundingRect(glyph.index);
            inks_.emplace_back(static_cast<int>(std::floor(bounds.left())) - 2,
                               static_cast<int>(std::ceil(bounds.right())) + 2);
        } else if (glyphs_[slot_[c]] != glyph) {
            // Another glyph or width for the same character: never again.
            forget(slot_[c]);
            slot_[c] = kUnsteady;
        }
    }
    void rememberPair(char16_t first, char16_t second, qint32 kerning) {
        if (first >= kChars || second >= kChars) return;
        const quint8 a = slot_[first], b = slot_[second];
        if (a >= kSlots || b >= kSlots) return;
        qint32& known = kerning_[pairIndex(a, b)];
        if (known == kUnknown && !unsteadyPairs_.contains(pairIndex(a, b))) {
            known = kerning;
        } else if (known != kerning) {
            known = kUnknown;
            unsteadyPairs_.insert(pairIndex(a, b));
        }
    }
    // A slot's character is dropped: no pair with it is composed again.
    void forget(quint8 slot) {
        for (int other = 0; other < kSlots; ++other) {
            kerning_[pairIndex(slot, static_cast<quint8>(other))] = kUnknown;
            kerning_[pairIndex(static_cast<quint8>(other), slot)] = kUnknown;
            unsteadyPairs_.insert(pairIndex(slot, static_cast<quint8>(other)));
            unsteadyPairs_.insert(pairIndex(static_cast<quint8>(other), slot));
        }
    }

    QFont font_;
    TextScale scale_;
    QRawFont raw_;  // the face every known glyph comes from
    qreal ascent_ = 0;
    qreal descent_ = 0;
    qreal lineHeight_ = 0;  // as QTextLine::height gives it: whole pixels
    mutable int reach_ = -1;
    std::array<quint8, kChars> slot_ = [] {
        std::array<quint8, kChars> none{};
        none.fill(kNone);
        return none;
    }();
    std::vector<Glyph> glyphs_;
    std::vector<std::pair<int, int>> inks_;  // by slot: ink's reach from the pen, pixels
    // 1/64 pixels added to the first one's advance, by slots.
    std::vector<qint32> kerning_ = std::vector<qint32>(kSlots * kSlots, kUnknown);
    QSet<std::size_t> unsteadyPairs_;
};

namespace {

// One table per font and screen scale, for the program's life: the fields
// use one or two, and a screen of another scale as many again (a font in
// points has another pixel size there, and QFont's equality does not tell).
// Each line holds its table.
std::shared_ptr<GlyphTable> glyphTableFor(const QFont& font, TextScale scale) {
    static std::vector<std::shared_ptr<GlyphTable>> tables;
    for (const auto& table : tables) {
        if (table->scale() == scale && table->font() == font) return table;
    }
    tables.push_back(std::make_shared<GlyphTable>(font, scale));
    return tables.back();
}

}  // namespace

FieldLine::FieldLine() = default;
FieldLine::~FieldLine() = default;

void FieldLine::set(const QString& text, const QFont& font, TextScale scale) {
    text_ = text;
    if (!table_ || table_->scale() != scale || table_->font() != font) {
        table_ = glyphTableFor(font, scale);
    }
    font_ = table_->font();
    scale_ = scale;
    if (table_->compose(text, glyphs_, x_, inks_)) {
        layout_.reset();
        positions_.resize(glyphs_.size());
        for (qsizetype i = 0; i < glyphs_.size(); ++i) {
            positions_[i] = QPointF(x_[static_cast<std::size_t>(i)] / 64.0, table_->ascent());
        }
        height_ = table_->lineHeight();
        extent_ = table_->ascent() + table_->descent();
        return;
    }
    layout_ = layOut(text, font);
    table_->learn(text, *layout_);
    if (layout_->lineCount() > 0) {
        const QTextLine line = layout_->lineAt(0);
        extent_ = line.ascent() + line.descent();
    }
}

int FieldLine::lineCount() const {
    return layout_ ? layout_->lineCount() : 1;
}

qreal FieldLine::xAt(qsizetype index) const {
    if (layout_) return layout_->lineAt(0).cursorToX(static_cast<int>(index));
    return x_[static_cast<std::size_t>(index)] / 64.0;
}

qreal FieldLine::width() const {
    return layout_ ? layout_->lineAt(0).naturalTextWidth() : x_.back() / 64.0;
}

std::optional<int> FieldLine::advance() const {
    const auto steps = composed() ? std::optional<qint32>(x_.back()) : inSteps(width());
    if (!steps) return std::nullopt;
    return (*steps + 32) >> 6;
}

QRectF FieldLine::boundingRect() const {
    return layout_ ? layout_->boundingRect() : QRectF(0, 0, width(), std::ceil(height_));
}

int FieldLine::reach() const {
    return table_->reach();
}

void FieldLine::draw(QPainter* painter, QPointF origin, const QRect& area) {
    if (layout_) {
        layout_->draw(painter, origin);
        return;
    }
    shownGlyphs_.clear();
    shownPositions_.clear();
    for (qsizetype i = 0; i < glyphs_.size(); ++i) {
        const auto [from, to] = inks_[static_cast<std::size_t>(i)];
        if (origin.x() + to < area.left() || origin.x() + from > area.right() + 1.0) continue;
        shownGlyphs_.append(glyphs_[i]);
        shownPositions_.append(positions_[i]);
    }
    if (shownGlyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(table_->rawFont());
    run.setGlyphIndexes(shownGlyphs_);
    run.setPositions(shownPositions_);
    painter->drawGlyphRun(origin, run);
}

FieldLine& laidOut(std::unique_ptr<FieldLine>& line, const QString& text, const QFont& font,
                   TextScale scale) {
    if (!line) line = std::make_unique<FieldLine>();
    if (!line->holds(text, font, scale)) line->set(text, font, scale);
    return *line;
}

void drawInRect(QPainter& painter, FieldLine& line, const QRectF& r, Qt::Alignment vertical,
                const QRect& area) {
    const qreal height = line.extent();
    qreal y = 0;
    if (vertical & Qt::AlignBottom) {
        y = r.height() - height;
    } else if (vertical & Qt::AlignVCenter) {
        y = (r.height() - height) / 2;
    }
    const bool clipped = !r.contains(QRectF(r.x(), r.y() + y, line.width(), height));
    if (clipped) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(r.x(), r.y() + y), area);
    if (clipped) painter.restore();
}

}  // namespace window
