#include "palette.h"

#include <QColor>

#include <ui/look.h>

namespace window {

namespace {

QColor qc(ui::look::Colour colour, int alpha = 255) {
    return QColor(colour.r, colour.g, colour.b, alpha);
}

void setGroup(QPalette& palette, QPalette::ColorGroup group, const ui::look::StyleColours& c) {
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::WindowText, qc(c.window_text)},
        {QPalette::Button, qc(c.button)},
        {QPalette::Light, qc(c.light)},
        {QPalette::Midlight, qc(c.midlight)},
        {QPalette::Dark, qc(c.dark)},
        {QPalette::Mid, qc(c.mid)},
        {QPalette::Text, qc(c.text)},
        {QPalette::BrightText, qc(c.bright_text)},
        {QPalette::ButtonText, qc(c.button_text)},
        {QPalette::Base, qc(c.base)},
        {QPalette::Window, qc(c.window)},
        {QPalette::Shadow, qc(c.shadow)},
        {QPalette::Highlight, qc(c.highlight)},
        {QPalette::HighlightedText, qc(c.highlighted_text)},
        {QPalette::Link, qc(c.link)},
        {QPalette::LinkVisited, qc(c.link_visited)},
        {QPalette::AlternateBase, qc(c.alternate_base)},
        {QPalette::NoRole, QColor(Qt::black)},
        {QPalette::ToolTipBase, qc(c.tooltip_base)},
        {QPalette::ToolTipText, qc(c.tooltip_text)},
        {QPalette::PlaceholderText, qc(c.placeholder_text, ui::look::kPlaceholderAlpha)},
    };
    static_assert(std::size(roles) == QPalette::NColorRoles);
    for (const auto& r : roles) palette.setColor(group, r.role, r.colour);
}

}  // namespace

QPalette designedPalette() {
    QPalette palette;
    setGroup(palette, QPalette::Active, ui::look::kStyleEnabled);
    setGroup(palette, QPalette::Inactive, ui::look::kStyleEnabled);
    setGroup(palette, QPalette::Disabled, ui::look::kStyleDisabled);
    return palette;
}

}  // namespace window
