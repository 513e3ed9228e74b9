// The window's controls as data: one row per control, parents before their
// children. TForm1 builds every widget from this table in one loop, and the
// window tests check the live widgets against the same rows.
#pragma once

#include <array>
#include <string_view>

namespace ui {

enum class Kind {
    PageControl,  // the tab widget holding both pages
    Page,         // one page of the page control; its text is the tab caption
    Panel,        // framed, lowered area with its own colour; holds other controls
    Label,        // plain text sized to itself, drawn on the parent's colour
    StaticText,   // result field: fixed size, sunken border, grey ground
    ComboBox,     // editable drop-down list; its text is the initial edit text
    UpDown,       // pair of arrows 0..9; its text is the initial position
    BitButton,    // output button showing the selection marker
    Picture,      // drawing from the resources; its text is the resource path
};

enum class Ink { Black, White };  // text colour

enum class List { None, Page1Capacitors, Page2Capacitors, Page2Resistors };

// The drawings of the resources and how each is shown.
enum class Picture { None, Schematic, DownArrow };

struct PictureResource {
    std::string_view path;  // in the program's resources
    bool transparent;       // the colour of the bottom-left pixel is drawn transparent
};

inline constexpr PictureResource resource(Picture p) {
    switch (p) {
        case Picture::Schematic:
            return {":/schema.svg", false};
        case Picture::DownArrow:
            return {":/fleche.svg", true};
        case Picture::None:
            break;
    }
    return {"", false};
}

inline constexpr int kDefaultFontPx = 11;

// Each column means one thing for every kind; a column a kind has no use for
// keeps its default.
struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // "Form1" is the window itself
    int x, y, w, h;           // pixels in the parent's client area; labels take their text's size
    std::string_view text = {};  // UTF-8: caption, label, field or edit text shown at start
    int font_px = kDefaultFontPx;
    bool bold = false;
    Ink ink = Ink::Black;
    List list = List::None;           // combo boxes: their items
    int start = 0;                    // up-downs: the position at start
    Picture picture = Picture::None;  // pictures: what they show
};

// Short notice at the foot of both pages; must fit 136 px at 11 px bold.
inline constexpr std::string_view kCredit = "Version 1.0";

inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kCaption = "Ventorel: Le CD4060";
inline constexpr int kClientWidth = 791;
inline constexpr int kClientHeight = 565;

// clang-format off
inline constexpr ControlRow kControls[] = {
    {.name = "Feuillet", .kind = Kind::PageControl, .parent = "Form1", .x = 4, .y = 4, .w = 783, .h = 557, .font_px = 13, .bold = true},
    {.name = "P1page1", .kind = Kind::Page, .parent = "Feuillet", .x = 0, .y = 0, .w = 0, .h = 0, .text = "CALCUL des Résistances R1 et R2                                  ", .font_px = 13},
    {.name = "P2page2", .kind = Kind::Page, .parent = "Feuillet", .x = 0, .y = 0, .w = 0, .h = 0, .text = "CALCUL des Fréquences                                                ", .font_px = 13, .bold = true},
    {.name = "Schema", .kind = Kind::Picture, .parent = "P1page1", .x = 16, .y = 98, .w = 393, .h = 413, .picture = Picture::Schematic},
    {.name = "P1fleche1", .kind = Kind::Picture, .parent = "P1page1", .x = 416, .y = 120, .w = 24, .h = 24, .picture = Picture::DownArrow},
    {.name = "P1fleche2", .kind = Kind::Picture, .parent = "P1page1", .x = 416, .y = 448, .w = 24, .h = 24, .picture = Picture::DownArrow},
    {.name = "Label2", .kind = Kind::Label, .parent = "P1page1", .x = 414, .y = 510, .w = 168, .h = 13, .text = "QUENTARO", .bold = true, .ink = Ink::White},
    {.name = "Label4", .kind = Kind::Label, .parent = "P1page1", .x = 622, .y = 510, .w = 136, .h = 13, .text = kCredit, .bold = true, .ink = Ink::White},
    {.name = "P1plan3", .kind = Kind::Panel, .parent = "P1page1", .x = 40, .y = 2, .w = 333, .h = 93, .font_px = 13},
    {.name = "P1texte4", .kind = Kind::Label, .parent = "P1plan3", .x = 32, .y = 9, .w = 264, .h = 16, .text = "RESULTATS D'APRES LES CALCULS", .font_px = 13, .bold = true},
    {.name = "P1texte5", .kind = Kind::Label, .parent = "P1plan3", .x = 10, .y = 32, .w = 39, .h = 20, .text = "R1 =", .font_px = 16, .bold = true},
    {.name = "P1RESR1", .kind = Kind::StaticText, .parent = "P1plan3", .x = 56, .y = 32, .w = 261, .h = 20, .text = "13269 Ohms", .font_px = 16, .bold = true},
    {.name = "P1texte6", .kind = Kind::Label, .parent = "P1plan3", .x = 10, .y = 60, .w = 39, .h = 20, .text = "R2 =", .font_px = 16, .bold = true},
    {.name = "P1RESR2", .kind = Kind::StaticText, .parent = "P1plan3", .x = 56, .y = 60, .w = 261, .h = 20, .text = "26537  à  106148 Ohms", .font_px = 16, .bold = true},
    {.name = "P1plan2", .kind = Kind::Panel, .parent = "P1page1", .x = 416, .y = 44, .w = 341, .h = 73, .font_px = 13},
    {.name = "P1texte2", .kind = Kind::Label, .parent = "P1plan2", .x = 23, .y = 13, .w = 108, .h = 20, .text = "Fréquence ->", .font_px = 16, .bold = true},
    {.name = "P1FR1", .kind = Kind::Label, .parent = "P1plan2", .x = 138, .y = 13, .w = 11, .h = 20, .text = "0", .font_px = 16, .bold = true},
    {.name = "P1FR2", .kind = Kind::Label, .parent = "P1plan2", .x = 154, .y = 13, .w = 11, .h = 20, .text = "0", .font_px = 16, .bold = true},
    {.name = "P1FR3", .kind = Kind::Label, .parent = "P1plan2", .x = 170, .y = 13, .w = 11, .h = 20, .text = "3", .font_px = 16, .bold = true},
    {.name = "P1FR4", .kind = Kind::Label, .parent = "P1plan2", .x = 186, .y = 13, .w = 11, .h = 20, .text = "2", .font_px = 16, .bold = true},
    {.name = "P1FR5", .kind = Kind::Label, .parent = "P1plan2", .x = 202, .y = 13, .w = 11, .h = 20, .text = "7", .font_px = 16, .bold = true},
    {.name = "P1FR6", .kind = Kind::Label, .parent = "P1plan2", .x = 218, .y = 13, .w = 11, .h = 20, .text = "6", .font_px = 16, .bold = true},
    {.name = "P1FR7", .kind = Kind::Label, .parent = "P1plan2", .x = 234, .y = 13, .w = 11, .h = 20, .text = "8", .font_px = 16, .bold = true},
    {.name = "P1FRA", .kind = Kind::Label, .parent = "P1plan2", .x = 258, .y = 13, .w = 11, .h = 20, .text = "0", .font_px = 16, .bold = true},
    {.name = "P1FRB", .kind = Kind::Label, .parent = "P1plan2", .x = 274, .y = 13, .w = 11, .h = 20, .text = "0", .font_px = 16, .bold = true},
    {.name = "P1virgule", .kind = Kind::Label, .parent = "P1plan2", .x = 250, .y = 9, .w = 7, .h = 24, .text = ",", .font_px = 19, .bold = true},
    {.name = "P1texte3", .kind = Kind::Label, .parent = "P1plan2", .x = 292, .y = 13, .w = 37, .h = 16, .text = "Hertz", .font_px = 13, .bold = true},
    {.name = "P1FF1", .kind = Kind::UpDown, .parent = "P1plan2", .x = 137, .y = 32, .w = 16, .h = 29, .font_px = 13},
    {.name = "P1FF2", .kind = Kind::UpDown, .parent = "P1plan2", .x = 153, .y = 32, .w = 16, .h = 29, .font_px = 13},
    {.name = "P1FF3", .kind = Kind::UpDown, .parent = "P1plan2", .x = 169, .y = 32, .w = 16, .h = 29, .font_px = 13, .start = 3},
    {.name = "P1FF4", .kind = Kind::UpDown, .parent = "P1plan2", .x = 185, .y = 32, .w = 16, .h = 29, .font_px = 13, .start = 2},
    {.name = "P1FF5", .kind = Kind::UpDown, .parent = "P1plan2", .x = 201, .y = 32, .w = 16, .h = 29, .font_px = 13, .start = 7},
    {.name = "P1FF6", .kind = Kind::UpDown, .parent = "P1plan2", .x = 217, .y = 32, .w = 16, .h = 29, .font_px = 13, .start = 6},
    {.name = "P1FF7", .kind = Kind::UpDown, .parent = "P1plan2", .x = 233, .y = 32, .w = 16, .h = 29, .font_px = 13, .start = 8},
    {.name = "P1FFA", .kind = Kind::UpDown, .parent = "P1plan2", .x = 257, .y = 32, .w = 16, .h = 29, .font_px = 13},
    {.name = "P1FFB", .kind = Kind::UpDown, .parent = "P1plan2", .x = 273, .y = 32, .w = 16, .h = 29, .font_px = 13},
    {.name = "P1plan1", .kind = Kind::Panel, .parent = "P1page1", .x = 452, .y = 2, .w = 281, .h = 37, .font_px = 13},
    {.name = "P1texte1", .kind = Kind::Label, .parent = "P1plan1", .x = 6, .y = 5, .w = 168, .h = 20, .text = "Condensateur C1 -->", .font_px = 16, .bold = true},
    {.name = "P1CHC1", .kind = Kind::ComboBox, .parent = "P1plan1", .x = 189, .y = 5, .w = 80, .h = 24, .text = " 1nF", .font_px = 13, .bold = true, .list = List::Page1Capacitors},
    {.name = "P1Q04", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 146, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q04T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 146, .w = 305, .h = 24, .text = "2048,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q05", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 176, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q05T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 176, .w = 305, .h = 24, .text = "1024,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q06", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 206, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q06T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 206, .w = 305, .h = 24, .text = "512,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q07", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 237, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q07T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 237, .w = 305, .h = 24, .text = "256,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q08", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 267, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q08T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 267, .w = 305, .h = 24, .text = "128,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q09", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 297, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q09T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 297, .w = 305, .h = 24, .text = "64,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q10", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 327, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q10T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 327, .w = 305, .h = 24, .text = "32,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q12", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 358, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q12T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 358, .w = 305, .h = 24, .text = "8,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q13", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 388, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q13T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 388, .w = 305, .h = 24, .text = "4,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1Q14", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 418, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1Q14T", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 418, .w = 305, .h = 24, .text = "2,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "P1QFB", .kind = Kind::BitButton, .parent = "P1page1", .x = 412, .y = 476, .w = 29, .h = 25, .font_px = 13},
    {.name = "P1QFBT", .kind = Kind::StaticText, .parent = "P1page1", .x = 452, .y = 476, .w = 305, .h = 24, .text = "32768,0000 Hertz", .font_px = 16, .bold = true},
    {.name = "Image1", .kind = Kind::Picture, .parent = "P2page2", .x = 16, .y = 94, .w = 393, .h = 413, .picture = Picture::Schematic},
    {.name = "Label1", .kind = Kind::Label, .parent = "P2page2", .x = 18, .y = 510, .w = 168, .h = 13, .text = "QUENTARO", .bold = true, .ink = Ink::White},
    {.name = "Label3", .kind = Kind::Label, .parent = "P2page2", .x = 616, .y = 510, .w = 136, .h = 13, .text = kCredit, .bold = true, .ink = Ink::White},
    {.name = "P2plan3", .kind = Kind::Panel, .parent = "P2page2", .x = 18, .y = 6, .w = 389, .h = 81, .font_px = 13, .bold = true},
    {.name = "P2texte1", .kind = Kind::Label, .parent = "P2plan3", .x = 40, .y = 17, .w = 75, .h = 20, .text = "R1 ------>", .font_px = 16, .bold = true},
    {.name = "P2CHR1", .kind = Kind::ComboBox, .parent = "P2plan3", .x = 124, .y = 16, .w = 77, .h = 24, .text = " 13k", .font_px = 13, .bold = true, .list = List::Page2Resistors},
    {.name = "P2texte5", .kind = Kind::Label, .parent = "P2plan3", .x = 40, .y = 49, .w = 39, .h = 20, .text = "R2 =", .font_px = 16, .bold = true},
    {.name = "P2RESR2", .kind = Kind::StaticText, .parent = "P2plan3", .x = 100, .y = 49, .w = 261, .h = 20, .text = "26000  à  104000 Ohms", .font_px = 16, .bold = true},
    {.name = "P2plan1", .kind = Kind::Panel, .parent = "P2page2", .x = 442, .y = 24, .w = 287, .h = 39, .font_px = 13, .bold = true},
    {.name = "P2texte2", .kind = Kind::Label, .parent = "P2plan1", .x = 16, .y = 8, .w = 168, .h = 20, .text = "Condensateur C1 -->", .font_px = 16, .bold = true},
    {.name = "P2CHC1", .kind = Kind::ComboBox, .parent = "P2plan1", .x = 193, .y = 6, .w = 76, .h = 24, .text = " 1nF", .font_px = 13, .bold = true, .list = List::Page2Capacitors},
    {.name = "P2plan2", .kind = Kind::Panel, .parent = "P2page2", .x = 418, .y = 448, .w = 333, .h = 57, .font_px = 13, .bold = true},
    {.name = "P2texte3", .kind = Kind::Label, .parent = "P2plan2", .x = 32, .y = 5, .w = 264, .h = 16, .text = "RESULTATS D'APRES LES CALCULS", .font_px = 13, .bold = true},
    {.name = "P2RESF", .kind = Kind::StaticText, .parent = "P2plan2", .x = 32, .y = 24, .w = 261, .h = 20, .text = "33444,82 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q04T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 144, .w = 333, .h = 24, .text = "2090,30 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q05T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 174, .w = 333, .h = 24, .text = "1045,15 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q06T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 204, .w = 333, .h = 24, .text = "522,58 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q07T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 234, .w = 333, .h = 24, .text = "261,29 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q08T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 264, .w = 333, .h = 24, .text = "130,64 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q09T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 294, .w = 333, .h = 24, .text = "65,32 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q10T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 324, .w = 333, .h = 24, .text = "32,66 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q12T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 354, .w = 333, .h = 24, .text = "8,17 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q13T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 384, .w = 333, .h = 24, .text = "4,08 Hertz", .font_px = 16, .bold = true},
    {.name = "P2Q14T", .kind = Kind::StaticText, .parent = "P2page2", .x = 418, .y = 414, .w = 333, .h = 24, .text = "2,04 Hertz", .font_px = 16, .bold = true},
};
// clang-format on

// Whether a control lies inside page 2 (the page itself is a tab of the page
// control, built with it).
inline constexpr bool onSecondPage(const ControlRow& row) {
    std::string_view parent = row.parent;
    if (row.name == "P2page2") return false;
    while (parent != kFormName) {
        if (parent == "P2page2") return true;
        bool found = false;
        for (const ControlRow& r : kControls) {
            if (r.name == parent) {
                parent = r.parent;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return false;
}
static_assert(onSecondPage(kControls[std::size(kControls) - 1]));
static_assert(!onSecondPage(kControls[0]));

// Frequency entry of page 1, most significant digit first: the up-down whose
// position is the digit, and the label that shows it.
struct DigitRow {
    std::string_view updown;
    std::string_view label;
};
inline constexpr std::array<DigitRow, 9> kDigits{{
    {"P1FF1", "P1FR1"},
    {"P1FF2", "P1FR2"},
    {"P1FF3", "P1FR3"},
    {"P1FF4", "P1FR4"},
    {"P1FF5", "P1FR5"},
    {"P1FF6", "P1FR6"},
    {"P1FF7", "P1FR7"},
    {"P1FFA", "P1FRA"},
    {"P1FFB", "P1FRB"},
}};

// Output buttons of page 1 in marker order, with the output number each one
// selects (0 is the base frequency).
struct OutputButtonRow {
    std::string_view button;
    int output;
};
inline constexpr std::array<OutputButtonRow, 11> kOutputButtons{{
    {"P1Q04", 4},
    {"P1Q05", 5},
    {"P1Q06", 6},
    {"P1Q07", 7},
    {"P1Q08", 8},
    {"P1Q09", 9},
    {"P1Q10", 10},
    {"P1Q12", 12},
    {"P1Q13", 13},
    {"P1Q14", 14},
    {"P1QFB", 0},
}};

// Result fields, in the order of the core's output arrays (Q4 … Q14).
inline constexpr std::array<std::string_view, 10> kPage1OutputFields{
    "P1Q04T", "P1Q05T", "P1Q06T", "P1Q07T", "P1Q08T",
    "P1Q09T", "P1Q10T", "P1Q12T", "P1Q13T", "P1Q14T"};
inline constexpr std::array<std::string_view, 10> kPage2OutputFields{
    "P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T", "P2Q08T",
    "P2Q09T", "P2Q10T", "P2Q12T", "P2Q13T", "P2Q14T"};

}  // namespace ui
