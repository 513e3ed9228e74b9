#include "widgets.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <ui/look.h>

namespace window {

namespace {

using ui::look::kTabGap;      // between two tab buttons
using ui::look::kTabPadding;  // each side of the caption inside its button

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

// Whether QPainter::drawText shows the text as it stands, with no character
// it turns into another (tabs, line ends) or that chooses among variants.
bool drawnAsItStands(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0x9c) ||
               c == QChar::LineSeparator;
    });
}

}  // namespace

// What one font's texts are made of, learnt from the texts Qt lays out with
// it: each character's glyph and advance, and the kerning of each pair of
// characters met side by side. A text whose characters and pairs are all
// known is then set without shaping: its glyphs are its characters' own,
// each advanced by its own width and its pair's kerning. A character or
// pair that ever turns out otherwise (a ligature, a form that depends on
// more than its neighbour) is never used again. Characters of Latin-1 only:
// the program's texts are French.
class GlyphTable {
  public:
    explicit GlyphTable(const QFont& font) : font_(font) {}

    const QFont& font() const { return font_; }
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

// One table per font, for the program's life: the fields use one or two.
GlyphTable& glyphTableFor(const QFont& font) {
    static std::vector<std::unique_ptr<GlyphTable>> tables;
    for (const auto& table : tables) {
        if (table->font() == font) return *table;
    }
    tables.push_back(std::make_unique<GlyphTable>(font));
    return *tables.back();
}

}  // namespace

// One line of a field's text as drawn: its glyphs and their pen positions,
// or Qt's own layout of it when the font's table cannot set it. Set anew
// for each text, reusing its storage.
class FieldLine {
  public:
    void set(const QString& text, const QFont& font) {
        text_ = text;
        if (!table_ || table_->font() != font) table_ = &glyphTableFor(font);
        font_ = table_->font();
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

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    const GlyphTable& table() const { return *table_; }
    int lineCount() const { return layout_ ? layout_->lineCount() : 1; }
    // Set from the font's table, with the reach of each glyph's ink known.
    bool composed() const { return !layout_; }
    // Where glyph `index` of a composed line may draw: from, to, in whole
    // pixels from the line's start.
    std::pair<int, int> ink(qsizetype index) const { return inks_[std::size_t(index)]; }
    // The pen position before character `index` of a one-line text.
    qreal xAt(qsizetype index) const {
        if (layout_) return layout_->lineAt(0).cursorToX(static_cast<int>(index));
        return x_[static_cast<std::size_t>(index)] / 64.0;
    }
    qreal width() const {
        return layout_ ? layout_->lineAt(0).naturalTextWidth() : x_.back() / 64.0;
    }
    // The first line's ascent and descent, as QPainter::drawText counts a
    // text's height to align it.
    qreal extent() const { return extent_; }
    // The width in whole pixels, rounded as QFontMetrics::horizontalAdvance
    // rounds it; nothing when the layout's width is not in its steps.
    std::optional<int> advance() const {
        const auto steps = composed() ? std::optional<qint32>(x_.back()) : inSteps(width());
        if (!steps) return std::nullopt;
        return (*steps + 32) >> 6;
    }
    QRectF boundingRect() const {
        return layout_ ? layout_->boundingRect() : QRectF(0, 0, width(), std::ceil(height_));
    }
    // Draws the glyphs that may reach into `area` (the painter's
    // coordinates), the line starting at `origin`.
    void draw(QPainter* painter, QPointF origin, const QRect& area) {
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

  private:
    QString text_;
    QFont font_;
    GlyphTable* table_ = nullptr;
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

namespace {

// `line`, made if there is none, holding `text` laid out in `font`; laid out
// anew only when either changed.
FieldLine& laidOut(std::unique_ptr<FieldLine>& line, const QString& text, const QFont& font) {
    if (!line) line = std::make_unique<FieldLine>();
    if (line->font() != font || line->text() != text) line->set(text, font);
    return *line;
}

// Draws a one-line text where QPainter::drawText(r, Qt::AlignLeft |
// vertical, text) puts it: at the left, placed on the rectangle's height by
// the vertical alignment, clipped to the rectangle when it does not fit.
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
            line.set(text, font());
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
            drawInRect(p, laidOut(captions_[std::size_t(i)], caption, p.font()), text,
                       Qt::AlignVCenter, event->rect());
        }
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

ResultField::ResultField(QWidget* parent) : QLabel(parent) {
    // Well inside its window, it has no part in a screen's safe area; asking
    // for that at each look at its contents would be wasted.
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
}

ResultField::~ResultField() = default;

void ResultField::setText(const QString& text) {
    if (text == QLabel::text()) return;
    std::unique_ptr<FieldLine> next;
    QRect changed = contentsRect();
    if (drawsItself(text)) {
        next = spare_ ? std::move(spare_) : std::make_unique<FieldLine>();
        next->set(text, font());
        changed = changedPart(*next);
    }
    // QLabel repaints all of its contents for a new text; only what changed
    // is repainted here. Its own bookkeeping (the text a reader gets, sizes)
    // stays as it is.
    const bool blocked = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, blocked);
    spare_ = std::move(laidOut_);
    laidOut_ = std::move(next);
    if (!changed.isEmpty()) update(changed);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, text);
        QAccessible::updateAccessibility(&event);
    }
}

bool ResultField::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && describe_) {
        const QString tip = describe_();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this, rect());
        }
        return true;
    }
    return QLabel::event(event);
}

bool ResultField::drawsItself(const QString& text) const {
    return textFormat() == Qt::PlainText && alignment() == (Qt::AlignLeft | Qt::AlignTop) &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && indent() >= 0 &&
           pixmap().isNull() && drawnAsItStands(text);
}

QRect ResultField::room() const {
    // QLabel takes the indent from each aligned edge: here the left and the top.
    return contentsRect()
        .adjusted(margin(), margin(), -margin(), -margin())
        .adjusted(indent(), indent(), 0, 0);
}

bool ResultField::clippedToRoom(const FieldLine& line) const {
    const QRect text = room();
    return !QRectF(text).contains(line.boundingRect().translated(text.topLeft()));
}

QRect ResultField::changedPart(const FieldLine& next) const {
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
    const FieldLine& was = *laidOut_;
    const FieldLine& is = next;
    const qreal wasEnd = was.xAt(before.size() - suffix);
    const qreal isEnd = is.xAt(after.size() - suffix);
    // The common end stays put only where both texts bring it to the same place.
    const bool endStays = wasEnd == isEnd;
    const QRect text = room();
    if (was.composed() && is.composed()) {
        // Where the glyphs that are not the same in the same place may draw,
        // before and after.
        int from = std::numeric_limits<int>::max();
        int to = std::numeric_limits<int>::min();
        const auto take = [&](const FieldLine& line, qsizetype end) {
            for (qsizetype i = prefix; i < end; ++i) {
                from = std::min(from, line.ink(i).first);
                to = std::max(to, line.ink(i).second);
            }
        };
        take(was, endStays ? before.size() - suffix : before.size());
        take(is, endStays ? after.size() - suffix : after.size());
        if (from > to) return {};
        QRect part =
            QRect(QPoint(text.left() + from, all.top()), QPoint(text.left() + to, all.bottom()))
                .intersected(all);
        // Texts clipped to their room change nothing outside it.
        if (clippedToRoom(was) && clippedToRoom(is)) part &= text;
        return part;
    }
    const qreal from = std::min(was.xAt(prefix), is.xAt(prefix));
    const qreal to = endStays ? wasEnd : std::max(was.width(), is.width());
    // Glyphs may reach past their advance: widen by that much on both sides.
    const int reach = next.table().reach();
    const int left = text.left() + static_cast<int>(std::floor(from)) - reach;
    const int right = text.left() + static_cast<int>(std::ceil(to)) + reach;
    return QRect(QPoint(left, all.top()), QPoint(right, all.bottom())).intersected(all);
}

void ResultField::changeEvent(QEvent* event) {
    // A new font or style lays the text out anew (and QLabel repaints it all).
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        laidOut_.reset();
    }
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::EnabledChange) {
        takeGround();
    }
    QLabel::changeEvent(event);
}

void ResultField::showEvent(QShowEvent* event) {
    takeGround();
    QLabel::showEvent(event);
}

void ResultField::takeGround() {
    const QBrush ground = palette().brush(backgroundRole());
    const bool fills = autoFillBackground() && ground.style() == Qt::SolidPattern &&
                       ground.color().alpha() == 255 && drawsItself(text());
    if (fills == fillsGround_) return;
    fillsGround_ = fills;
    setAttribute(Qt::WA_OpaquePaintEvent, fills);
}

void ResultField::paintEvent(QPaintEvent* event) {
    if (!drawsItself(text())) {
        if (fillsGround_) {
            QPainter(this).fillRect(event->rect(), palette().brush(backgroundRole()));
            takeGround();
        }
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // What Qt fills for a field with a ground of its own, before its paint event.
    if (fillsGround_) painter.fillRect(event->rect(), palette().brush(backgroundRole()));
    // A new text repaints (part of) the contents; the sunken frame around them
    // stays, unless the screen's pixels straddle the edge between the two (at
    // a fractional scale), where repainting the contents touches the frame.
    const qreal dpr = devicePixelRatioF();
    if (!contentsRect().contains(event->rect()) || dpr != std::floor(dpr)) drawFrame(&painter);
    if (text().isEmpty()) return;
    FieldLine& line = laidOut(laidOut_, text(), painter.font());
    // A text larger than its room is clipped to it, as QLabel's is (a clip
    // that a repaint inside the room has already).
    const QRect text = room();
    if (clippedToRoom(line) && !text.contains(event->rect())) {
        painter.setClipRect(text, Qt::IntersectClip);
    }
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    line.draw(&painter, text.topLeft(), event->rect());
}

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);  // as a result field
}

PlainLabel::~PlainLabel() = default;

bool PlainLabel::drawsItself() const {
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    return textFormat() == Qt::PlainText &&
           (alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
           (vertical == Qt::AlignTop || vertical == Qt::AlignVCenter ||
            vertical == Qt::AlignBottom) &&
           !wordWrap() && isEnabled() && layoutDirection() == Qt::LeftToRight && margin() == 0 &&
           indent() <= 0 && frameShape() == QFrame::NoFrame && !buddy() && pixmap().isNull() &&
           drawnAsItStands(text());
}

QBrush PlainLabel::ground() const {
    const auto plain = [](const QBrush& b) {
        return b.style() == Qt::SolidPattern && b.color().alpha() == 255 ? b : QBrush();
    };
    if (autoFillBackground()) return plain(palette().brush(backgroundRole()));
    const auto* panel = qobject_cast<const window::Panel*>(parentWidget());
    // Inside the panel's border and bevel, the panel paints nothing but its colour.
    if (panel && panel->rect().adjusted(2, 2, -2, -2).contains(geometry())) {
        return plain(QBrush(panel->palette().color(QPalette::Window)));
    }
    return {};
}

void PlainLabel::takeGround() {
    const bool fills = ground().style() != Qt::NoBrush;
    if (fills == fillsGround_) return;
    fillsGround_ = fills;
    setAttribute(Qt::WA_OpaquePaintEvent, fills);
}

void PlainLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            laidOut_.reset();
            takeGround();
            break;
        case QEvent::PaletteChange:
        case QEvent::ParentChange:
            takeGround();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}

void PlainLabel::showEvent(QShowEvent* event) {
    takeGround();
    QLabel::showEvent(event);
}

void PlainLabel::moveEvent(QMoveEvent* event) {
    takeGround();
    QLabel::moveEvent(event);
}

void PlainLabel::resizeEvent(QResizeEvent* event) {
    takeGround();
    QLabel::resizeEvent(event);
}

void PlainLabel::paintEvent(QPaintEvent* event) {
    const bool drawn = drawsItself();
    if (fillsGround_) {
        // What Qt, or the panel beneath, would have painted first.
        const QBrush beneath = ground();
        takeGround();
        if (beneath.style() != Qt::NoBrush && (!drawn || text().isEmpty())) {
            QPainter(this).fillRect(event->rect(), beneath);
        } else if (beneath.style() != Qt::NoBrush) {
            QPainter painter(this);
            painter.fillRect(event->rect(), beneath);
            drawText(painter, event->rect());
            return;
        }
    }
    if (!drawn) {
        QLabel::paintEvent(event);
        return;
    }
    if (text().isEmpty()) return;
    QPainter painter(this);
    drawText(painter, event->rect());
}

void PlainLabel::drawText(QPainter& painter, const QRect& area) {
    FieldLine& line = laidOut(laidOut_, text(), painter.font());
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    drawInRect(painter, line, contentsRect(), alignment() & Qt::AlignVertical_Mask, area);
}

QSize PlainLabel::sizeHint() const {
    // As QLabel measures a one-line text: its width and height rounded up.
    const QString& shown = text();
    if (!drawsItself() || shown.isEmpty() || shown.endsWith(u' ')) return QLabel::sizeHint();
    const FieldLine& line = laidOut(laidOut_, shown, font());
    const QMargins m = contentsMargins();
    const QSize text(static_cast<int>(std::ceil(line.width())),
                     static_cast<int>(std::ceil(line.extent())));
    return (text + QSize(m.left() + m.right(), m.top() + m.bottom())).expandedTo(minimumSize());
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
