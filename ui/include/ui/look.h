// The window's look as data: its colours, fonts, the tab row and list
// metrics, and the output buttons' markers as path data. The Qt window
// paints with these values; the web edition's generator writes them into
// the page's style sheet and marker drawings. Places and sizes of single
// controls are in the control table (controls.h), not here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ui::look {

// An opaque colour, 8 bits per channel (sRGB, as both Qt and CSS take it).
struct Colour {
    std::uint8_t r, g, b;
};

// -- Colours ------------------------------------------------------------------

inline constexpr Colour kWorkspace{0xAB, 0xAB, 0xAB};  // the window's ground, round the pages
inline constexpr Colour kPanel{0xBF, 0xCD, 0xDB};      // ground of the framed panels
inline constexpr Colour kField{0xC8, 0xC8, 0xC8};      // result fields and the lists' edit fields
inline constexpr Colour kInkBlack{0x00, 0x00, 0x00};   // texts (Ink::Black) and list text
inline constexpr Colour kInkWhite{0xFF, 0xFF, 0xFF};   // Ink::White: the notices at the foot

// A panel's frame: a single line, then a lowered bevel just inside it (dark
// along the top and left, light along the bottom and right).
inline constexpr Colour kPanelLine{0x64, 0x64, 0x64};
inline constexpr Colour kBevelDark{0x80, 0x80, 0x80};
inline constexpr Colour kBevelLight{0xFF, 0xFF, 0xFF};

// -- What the style draws with -------------------------------------------------

// The parts the widget style draws (button faces, the page tabs, the lists'
// arrows and frames, the up-down arrows, selections and the focus ring) take
// their colours from these, whatever palette or colour scheme the desktop
// sets: the window is given all of them, so that a dark desktop does not
// leave it half dark. They are the light scheme the window was designed
// with (Qt's Fusion colours). Menus and tooltips follow the desktop.
struct StyleColours {
    Colour window_text, button, light, midlight, dark, mid, text, bright_text, button_text, base,
        window, shadow, highlight, highlighted_text, link, link_visited, alternate_base,
        tooltip_base, tooltip_text, placeholder_text;
};
// For enabled controls, in an active window or not.
inline constexpr StyleColours kStyleEnabled{.window_text = {0x00, 0x00, 0x00},
                                            .button = {0xEF, 0xEF, 0xEF},
                                            .light = {0xFF, 0xFF, 0xFF},
                                            .midlight = {0xCA, 0xCA, 0xCA},
                                            .dark = {0x9F, 0x9F, 0x9F},
                                            .mid = {0xB8, 0xB8, 0xB8},
                                            .text = {0x00, 0x00, 0x00},
                                            .bright_text = {0xFF, 0xFF, 0xFF},
                                            .button_text = {0x00, 0x00, 0x00},
                                            .base = {0xFF, 0xFF, 0xFF},
                                            .window = {0xEF, 0xEF, 0xEF},
                                            .shadow = {0x76, 0x76, 0x76},
                                            .highlight = {0x30, 0x8C, 0xC6},
                                            .highlighted_text = {0xFF, 0xFF, 0xFF},
                                            .link = {0x00, 0x00, 0xFF},
                                            .link_visited = {0xFF, 0x00, 0xFF},
                                            .alternate_base = {0xF7, 0xF7, 0xF7},
                                            .tooltip_base = {0xFF, 0xFF, 0xDC},
                                            .tooltip_text = {0x00, 0x00, 0x00},
                                            .placeholder_text = {0x00, 0x00, 0x00}};
// For disabled controls.
inline constexpr StyleColours kStyleDisabled{.window_text = {0xBE, 0xBE, 0xBE},
                                             .button = {0xEF, 0xEF, 0xEF},
                                             .light = {0xFF, 0xFF, 0xFF},
                                             .midlight = {0xCA, 0xCA, 0xCA},
                                             .dark = {0xBE, 0xBE, 0xBE},
                                             .mid = {0xB8, 0xB8, 0xB8},
                                             .text = {0xBE, 0xBE, 0xBE},
                                             .bright_text = {0xFF, 0xFF, 0xFF},
                                             .button_text = {0xBE, 0xBE, 0xBE},
                                             .base = {0xEF, 0xEF, 0xEF},
                                             .window = {0xEF, 0xEF, 0xEF},
                                             .shadow = {0xB1, 0xB1, 0xB1},
                                             .highlight = {0x91, 0x91, 0x91},
                                             .highlighted_text = {0xFF, 0xFF, 0xFF},
                                             .link = {0x00, 0x00, 0xFF},
                                             .link_visited = {0xFF, 0x00, 0xFF},
                                             .alternate_base = {0xF7, 0xF7, 0xF7},
                                             .tooltip_base = {0xFF, 0xFF, 0xDC},
                                             .tooltip_text = {0x00, 0x00, 0x00},
                                             .placeholder_text = {0x00, 0x00, 0x00}};
// Placeholder text is its colour at this opacity (0 to 255).
inline constexpr int kPlaceholderAlpha = 0x80;

// The ring round the control that has the keyboard focus, once the keyboard
// is in use: this wide, in logical pixels, in the highlight colour, drawn
// over the control's own edge so that nothing moves.
inline constexpr int kFocusRingWidth = 2;

// -- Fonts --------------------------------------------------------------------

// The designed face, used where it is installed; elsewhere its stand-in,
// whose widths are close. A missing family must never be named alone: the
// font system would substitute a much wider face.
inline constexpr std::string_view kFontFamily = "MS Sans Serif";
inline constexpr std::string_view kFontStandIn = "Liberation Sans";
// Faces with the stand-in's widths, for where neither is installed.
inline constexpr std::array<std::string_view, 2> kFontTwins{"Arial", "Helvetica"};

// Sizes are per control, in the control table (kDefaultFontPx where a row
// gives none). Weights on the CSS and OpenType scale, which Qt's QFont::Weight follows.
inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;

// -- Page control -------------------------------------------------------------

// The tabs are buttons in a row above the pages: each as wide as its caption
// (trailing blanks included) plus the padding on both sides, with a gap
// after it; the pages start below the row.
inline constexpr int kTabRowHeight = 25;
inline constexpr int kTabButtonHeight = kTabRowHeight - 2;  // the row keeps 2 px below the buttons
inline constexpr int kTabGap = 3;
inline constexpr int kTabPadding = 6;
// The chosen page's button is held down and drawn darker: its face colour
// divided by this percentage (QColor::darker).
inline constexpr int kHeldTabDarker = 125;

// -- Lists and result fields ---------------------------------------------------

inline constexpr int kListVisibleRows = 8;  // a list shows this many items, then scrolls
inline constexpr int kListItemHeight = 16;  // pixels per item
inline constexpr int kFieldIndent = 1;      // pixels between a field's frame and its text

// -- Output markers -------------------------------------------------------------

inline constexpr int kMarkerSize = 16;  // logical pixels, square; path coordinates are in it

struct Point {
    double x, y;
};

enum class Cap { Flat, Round };
enum class Join { Bevel, Round };

// One stroke of a marker: a polyline through `points`, or, with a radius, a
// circle round `centre`. No fill.
struct Stroke {
    std::span<const Point> points = {};
    Point centre = {};
    double radius = 0;
    Colour colour;
    double width;  // pixels, centred on the path
    Cap cap = Cap::Flat;
    Join join = Join::Bevel;
};

inline constexpr Colour kChosenGreen{0x00, 0x96, 0x00};
inline constexpr Colour kNotChosenRed{0xD7, 0x00, 0x00};

// Green check mark: the output that is chosen.
inline constexpr Point kTick[] = {{2.5, 8.5}, {6.0, 12.5}, {13.5, 3.5}};
inline constexpr Stroke kChosenMarker[] = {
    {.points = kTick, .colour = kChosenGreen, .width = 3.0, .cap = Cap::Round, .join = Join::Round},
};

// Red no-entry sign: a ring crossed from upper left to lower right by a bar
// that ends on the ring's centre line, 8 ∓ 6.2 / √2. Every other output.
inline constexpr double kRingRadius = 6.2;
inline constexpr Point kBar[] = {{3.615937956643405, 3.615937956643405},
                                 {12.384062043356595, 12.384062043356595}};
inline constexpr Stroke kNotChosenMarker[] = {
    {.centre = {8.0, 8.0}, .radius = kRingRadius, .colour = kNotChosenRed, .width = 2.2},
    {.points = kBar, .colour = kNotChosenRed, .width = 2.2},
};

// The bar's ends lie on the ring (to rounding) and on its diagonal.
static_assert([] {
    for (const Point p : kBar) {
        const double dx = p.x - 8.0, dy = p.y - 8.0;
        const double off = dx * dx + dy * dy - kRingRadius * kRingRadius;
        if (dx != dy || off > 1e-12 || off < -1e-12) return false;
    }
    return true;
}());

}  // namespace ui::look
