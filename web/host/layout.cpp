// Writes the page's generated parts from the window's description (ui/):
//
//   ventorel_web_layout layout          the script the page builds itself from
//                                       (layout.js): every control with its kind,
//                                       parent, place, size, start text and font,
//                                       the accessible names, the small tables that
//                                       tie controls together (digits, output
//                                       buttons, result fields) and the look's
//                                       metrics and colours;
//   ventorel_web_layout css             the look as CSS custom properties (look.css),
//                                       which style.css uses for every colour and
//                                       every size of the window's;
//   ventorel_web_layout page TEMPLATE   the page (index.html): TEMPLATE with its
//                                       marker lines replaced: the output markers'
//                                       drawings (SVG symbols), the page's heading
//                                       (the window's caption) and its theme colour;
//   ventorel_web_layout manifest        the web app manifest (manifest.webmanifest):
//                                       the window's caption, its icons, the look's
//                                       colours.
//
// The page and its tests read this output; no place, size, colour or marker
// shape of the window's is written anywhere else in the site.
#include <ui/accessibility.h>
#include <ui/commands.h>
#include <ui/parts_texts.h>
#include <ui/controls.h>
#include <ui/look.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "json.hpp"

namespace {

using web_host::quoted;

std::string_view kind_name(ui::Kind kind) {
    switch (kind) {
        case ui::Kind::PageControl:
            return "PageControl";
        case ui::Kind::Page:
            return "Page";
        case ui::Kind::Panel:
            return "Panel";
        case ui::Kind::Label:
            return "Label";
        case ui::Kind::StaticText:
            return "StaticText";
        case ui::Kind::ComboBox:
            return "ComboBox";
        case ui::Kind::UpDown:
            return "UpDown";
        case ui::Kind::BitButton:
            return "BitButton";
        case ui::Kind::Picture:
            return "Picture";
    }
    return "";
}

std::string_view list_name(ui::List list) {
    switch (list) {
        case ui::List::Page1Capacitors:
            return "page1Capacitors";
        case ui::List::Page2Capacitors:
            return "page2Capacitors";
        case ui::List::Page2Resistors:
            return "page2Resistors";
        case ui::List::None:
            break;
    }
    return "";
}

// The site serves each resource under its own file name: ":/schema.svg" is
// "schema.svg" beside the page.
std::string_view site_file(ui::Picture picture) {
    std::string_view path = ui::resource(picture).path;
    if (path.substr(0, 2) == ":/") path.remove_prefix(2);
    return path;
}

const ui::AccessibleRow* accessible(std::string_view control) {
    for (const ui::AccessibleRow& row : ui::kAccessible) {
        if (row.control == control) return &row;
    }
    return nullptr;
}

void print_control(const ui::ControlRow& row, bool last) {
    std::printf("    {\"name\": %s, \"kind\": %s, \"parent\": %s, ", quoted(row.name).c_str(),
                quoted(kind_name(row.kind)).c_str(), quoted(row.parent).c_str());
    std::printf("\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, ", row.x, row.y, row.w, row.h);
    std::printf("\"text\": %s, \"fontPx\": %d, \"bold\": %s, \"ink\": %s", quoted(row.text).c_str(),
                row.font_px, row.bold ? "true" : "false",
                row.ink == ui::Ink::White ? "\"white\"" : "\"black\"");
    if (row.kind == ui::Kind::ComboBox) {
        std::printf(", \"list\": %s", quoted(list_name(row.list)).c_str());
    }
    if (row.kind == ui::Kind::UpDown) std::printf(", \"start\": %d", row.start);
    if (row.kind == ui::Kind::Picture) {
        std::printf(", \"picture\": %s", quoted(site_file(row.picture)).c_str());
    }
    if (const ui::AccessibleRow* a = accessible(row.name)) {
        std::printf(", \"a11y\": {\"name\": %s, \"description\": %s, \"up\": %s, \"down\": %s}",
                    quoted(a->name).c_str(), quoted(a->description).c_str(), quoted(a->up).c_str(),
                    quoted(a->down).c_str());
    }
    std::printf("}%s\n", last ? "" : ",");
}

template <typename Range>
void print_names(const char* key, const Range& names) {
    std::printf("  \"%s\": [", key);
    bool first = true;
    for (const std::string_view name : names) {
        std::printf("%s%s", first ? "" : ", ", quoted(name).c_str());
        first = false;
    }
    std::printf("],\n");
}

// -- the look ------------------------------------------------------------------

using ui::look::Colour;

struct NamedColour {
    std::string_view property;  // the CSS custom property, without its "--"
    Colour colour;
};

// Each channel times 100 / percent: QColor::darker for a grey, which is what
// the window darkens (its style's button face).
constexpr Colour darker(Colour c, int percent) {
    return {static_cast<std::uint8_t>(c.r * 100 / percent),
            static_cast<std::uint8_t>(c.g * 100 / percent),
            static_cast<std::uint8_t>(c.b * 100 / percent)};
}

// The window's own colours.
constexpr NamedColour kWindowColours[] = {
    {"workspace", ui::look::kWorkspace},
    {"panel", ui::look::kPanel},
    {"field", ui::look::kField},
    {"ink", ui::look::kInkBlack},
    {"ink-white", ui::look::kInkWhite},
    {"panel-line", ui::look::kPanelLine},
    {"bevel-dark", ui::look::kBevelDark},
    {"bevel-light", ui::look::kBevelLight},
    {"marker-chosen", ui::look::kChosenGreen},
    {"marker-not-chosen", ui::look::kNotChosenRed},
};

// What the window leaves to Qt's style (the faces and edges of buttons and
// arrows, the open list, the focus mark), which the page draws itself in
// these colours; and the page's own message line below the window's area.
constexpr Colour kButtonFace{0xE4, 0xE4, 0xE4};
constexpr NamedColour kPageColours[] = {
    {"button-face", kButtonFace},
    {"button-held", darker(kButtonFace, ui::look::kHeldTabDarker)},
    {"button-light", {0xFF, 0xFF, 0xFF}},
    {"button-shadow", {0x70, 0x70, 0x70}},
    {"arrow", {0x00, 0x00, 0x00}},
    {"focus-line", {0x00, 0x00, 0x00}},
    {"list-ground", {0xFF, 0xFF, 0xFF}},
    {"list-line", {0x00, 0x00, 0x00}},
    {"list-chosen", {0x00, 0x00, 0x80}},
    {"list-chosen-ink", {0xFF, 0xFF, 0xFF}},
    {"message-ink", {0x80, 0x00, 0x00}},
    {"message-ground", {0xFF, 0xF3, 0xC8}},
};

constexpr std::span<const NamedColour> kColourTables[] = {kWindowColours, kPageColours};

std::string hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The page is drawn and tested in the stand-in, named first whatever the
// visitor has installed; then the faces of the same widths, then any sans
// serif. No font is ever downloaded.
std::string font_families() {
    std::string out = quoted(ui::look::kFontStandIn);
    for (const std::string_view twin : ui::look::kFontTwins) {
        out += ", ";
        out += twin;
    }
    return out + ", sans-serif";
}

void print_css() {
    std::printf("/* Generated from the window's look table at build time. Do not edit. */\n");
    std::printf(":root {\n");
    for (const std::span<const NamedColour> table : kColourTables) {
        for (const NamedColour& c : table) {
            std::printf("  --%s: %s;\n", std::string(c.property).c_str(), hex(c.colour).c_str());
        }
    }
    std::printf("  --font-family: %s;\n", font_families().c_str());
    std::printf("  --normal: %d;\n  --bold: %d;\n", ui::look::kNormalWeight, ui::look::kBoldWeight);
    std::printf("  --form-width: %dpx;\n", ui::kClientWidth);
    std::printf("  --tab-height: %dpx;\n", ui::look::kTabButtonHeight);
    std::printf("  --tab-gap: %dpx;\n", ui::look::kTabGap);
    std::printf("  --tab-padding: %dpx;\n", ui::look::kTabPadding);
    std::printf("  --field-indent: %dpx;\n", ui::look::kFieldIndent);
    std::printf("  --marker-size: %dpx;\n", ui::look::kMarkerSize);
    std::printf("}\n");
}

// What the page's script needs of the look: the metrics it sets on elements
// itself, and the colours by property name (for the tests).
void print_look() {
    std::printf(
        "  \"look\": {\"tabRowHeight\": %d, \"listRows\": %d, \"itemPx\": %d, "
        "\"normalWeight\": %d, \"boldWeight\": %d, \"markerSize\": %d,\n",
        ui::look::kTabRowHeight, ui::look::kListVisibleRows, ui::look::kListItemHeight,
        ui::look::kNormalWeight, ui::look::kBoldWeight, ui::look::kMarkerSize);
    std::printf("    \"colours\": {");
    bool first = true;
    for (const std::span<const NamedColour> table : kColourTables) {
        for (const NamedColour& c : table) {
            std::printf("%s%s: \"%s\"", first ? "" : ", ", quoted(c.property).c_str(),
                        hex(c.colour).c_str());
            first = false;
        }
    }
    std::printf("}},\n");
}

// -- the markers ------------------------------------------------------------------

// A coordinate to a thousandth of a pixel, with no trailing zeros.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out == "-0" ? "0" : out;
}

std::string stroke_attributes(const ui::look::Stroke& s) {
    return " fill=\"none\" stroke=\"" + hex(s.colour) + "\" stroke-width=\"" + number(s.width) +
           "\" stroke-linecap=\"" + (s.cap == ui::look::Cap::Round ? "round" : "butt") +
           "\" stroke-linejoin=\"" + (s.join == ui::look::Join::Round ? "round" : "bevel") + "\"/>";
}

std::string symbol(std::string_view id, std::span<const ui::look::Stroke> strokes) {
    const std::string side = std::to_string(ui::look::kMarkerSize);
    std::string out =
        "  <symbol id=\"" + std::string(id) + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    for (const ui::look::Stroke& s : strokes) {
        if (s.radius > 0) {
            out += "    <circle cx=\"" + number(s.centre.x) + "\" cy=\"" + number(s.centre.y) +
                   "\" r=\"" + number(s.radius) + "\"" + stroke_attributes(s) + "\n";
        }
        if (s.points.empty()) continue;
        std::string path;
        for (const ui::look::Point p : s.points) {
            path += path.empty() ? "M" : " L";
            path += number(p.x) + " " + number(p.y);
        }
        out += "    <path d=\"" + path + "\"" + stroke_attributes(s) + "\n";
    }
    return out + "  </symbol>\n";
}

// -- the page ------------------------------------------------------------------------

// Text as HTML element content or attribute value.
std::string html_text(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// The colour an installed page's title bar and the browser's frame take: the
// window's ground.
constexpr Colour kThemeColour = ui::look::kWorkspace;

void print_markers() {
    const std::string side = std::to_string(ui::look::kMarkerSize);
    std::printf("<svg class=\"symbols\" aria-hidden=\"true\" focusable=\"false\">\n");
    std::printf(
        "  <!-- The output buttons' markers, drawn as the window draws them, in a %s "
        "× %s box. -->\n",
        side.c_str(), side.c_str());
    std::printf("%s", symbol("marker-chosen", ui::look::kChosenMarker).c_str());
    std::printf("%s", symbol("marker-not-chosen", ui::look::kNotChosenMarker).c_str());
    std::printf("</svg>\n");
}

// The page's one heading: the window's caption, read by screen readers and
// not shown (the tabs head the window).
void print_heading() {
    std::printf("<h1 class=\"visually-hidden\">%s</h1>\n", html_text(ui::kCaption).c_str());
}

void print_theme() {
    std::printf("<meta name=\"theme-color\" content=\"%s\">\n", hex(kThemeColour).c_str());
}

// Each of the template's lines holding one of these comments is replaced by
// what it names; every one must be there, once.
struct MarkerLine {
    std::string_view comment;
    void (*print)();
};
constexpr MarkerLine kMarkerLines[] = {
    {"<!-- markers -->", print_markers},
    {"<!-- heading -->", print_heading},
    {"<!-- theme colour -->", print_theme},
};

int print_page(const char* template_path) {
    std::ifstream in(template_path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", template_path);
        return 1;
    }
    int replaced[std::size(kMarkerLines)] = {};
    for (std::string line; std::getline(in, line);) {
        bool printed = false;
        for (std::size_t i = 0; i < std::size(kMarkerLines); ++i) {
            if (line.find(kMarkerLines[i].comment) == std::string::npos) continue;
            kMarkerLines[i].print();
            ++replaced[i];
            printed = true;
            break;
        }
        if (!printed) std::printf("%s\n", line.c_str());
    }
    for (std::size_t i = 0; i < std::size(kMarkerLines); ++i) {
        if (replaced[i] != 1) {
            std::fprintf(stderr, "%s has %d lines with %s, not one\n", template_path, replaced[i],
                         std::string(kMarkerLines[i].comment).c_str());
            return 1;
        }
    }
    return 0;
}

// -- the manifest ------------------------------------------------------------------

// The name under the installed icon, where the caption is too long.
constexpr std::string_view kShortName = "Ventorel";
// The icon's PNG sizes, drawn from icon.svg at build time (icon-192.png, …).
constexpr int kIconSizes[] = {192, 512};

void print_manifest() {
    std::printf("{\n");
    std::printf("  \"name\": %s,\n", quoted(ui::kCaption).c_str());
    std::printf("  \"short_name\": %s,\n", quoted(kShortName).c_str());
    std::printf("  \"lang\": \"fr\",\n  \"dir\": \"ltr\",\n");
    std::printf("  \"start_url\": \"./\",\n  \"scope\": \"./\",\n");
    std::printf("  \"display\": \"standalone\",\n");
    std::printf("  \"theme_color\": \"%s\",\n", hex(kThemeColour).c_str());
    std::printf("  \"background_color\": \"%s\",\n", hex(ui::look::kWorkspace).c_str());
    std::printf("  \"icons\": [\n");
    for (const int size : kIconSizes) {
        std::printf(
            "    {\"src\": \"icon-%d.png\", \"sizes\": \"%dx%d\", \"type\": \"image/png\"},\n",
            size, size, size);
    }
    std::printf("    {\"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"}\n");
    std::printf("  ]\n}\n");
}

// -- the layout --------------------------------------------------------------------

void print_layout() {
    std::printf("// Generated from the window's description (ui/) at build time. Do not edit.\n");
    std::printf("const VENTOREL_LAYOUT = {\n");
    std::printf(
        "  \"form\": {\"name\": %s, \"caption\": %s, \"width\": %d, \"height\": %d, "
        "\"fontPx\": %d},\n",
        quoted(ui::kFormName).c_str(), quoted(ui::kCaption).c_str(), ui::kClientWidth,
        ui::kClientHeight, ui::kDefaultFontPx);
    std::printf("  \"chosenOutput\": %s,\n", quoted(ui::kChosenOutput).c_str());
    std::printf("  \"notChosenOutput\": %s,\n", quoted(ui::kNotChosenOutput).c_str());
    std::printf("  \"commands\": {");
    for (std::size_t i = 0; i < std::size(ui::kCommands); ++i) {
        const ui::CommandRow& c = ui::kCommands[i];
        std::string keys(c.keys);
        if (keys.starts_with("Ctrl+")) keys = "Control+" + keys.substr(5);
        std::printf("%s%s: {\"text\": %s, \"keys\": %s}", i ? ", " : "", quoted(c.id).c_str(),
                    quoted(c.text).c_str(), quoted(keys).c_str());
    }
    std::printf("},\n");
    // The real-parts panel's texts, without the window's Alt-key marks.
    std::printf("  \"partsText\": {");
    for (std::size_t i = 0; i < std::size(ui::parts::kTexts); ++i) {
        std::string text(ui::parts::kTexts[i].text);
        std::erase(text, '&');
        std::printf("%s%s: %s", i ? ", " : "", quoted(ui::parts::kTexts[i].id).c_str(),
                    quoted(text).c_str());
    }
    std::printf("},\n");
    print_look();

    std::printf("  \"digits\": [");
    for (std::size_t i = 0; i < ui::kDigits.size(); ++i) {
        std::printf("%s{\"updown\": %s, \"label\": %s}", i ? ", " : "",
                    quoted(ui::kDigits[i].updown).c_str(), quoted(ui::kDigits[i].label).c_str());
    }
    std::printf("],\n");
    std::printf("  \"outputButtons\": [");
    for (std::size_t i = 0; i < ui::kOutputButtons.size(); ++i) {
        std::printf("%s{\"button\": %s, \"output\": %d}", i ? ", " : "",
                    quoted(ui::kOutputButtons[i].button).c_str(), ui::kOutputButtons[i].output);
    }
    std::printf("],\n");
    print_names("page1OutputFields", ui::kPage1OutputFields);
    print_names("page2OutputFields", ui::kPage2OutputFields);

    std::printf("  \"controls\": [\n");
    constexpr std::size_t count = std::size(ui::kControls);
    for (std::size_t i = 0; i < count; ++i) print_control(ui::kControls[i], i + 1 == count);
    std::printf("  ]\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view what = argc > 1 ? argv[1] : "";
    int status = 0;
    if (what == "layout" && argc == 2) {
        print_layout();
    } else if (what == "css" && argc == 2) {
        print_css();
    } else if (what == "manifest" && argc == 2) {
        print_manifest();
    } else if (what == "page" && argc == 3) {
        status = print_page(argv[2]);
    } else {
        std::fprintf(stderr, "usage: %s layout | css | manifest | page TEMPLATE\n", argv[0]);
        return 2;
    }
    return status != 0 || std::ferror(stdout) ? 1 : 0;
}
