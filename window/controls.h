// The window's controls as data: one row per control, parents before their
// children. TForm1 builds every widget from this table in one loop, and the
// window tests check the live widgets against the same rows.
#pragma once

#include <array>
#include <string_view>

namespace window {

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

struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // "Form1" is the window itself
    int x, y, w, h;           // pixels in the parent's client area; labels take their text's size
    std::string_view text;    // UTF-8
    int font_px;
    bool bold;
    Ink ink;
    List list;
};

// Short notice at the foot of both pages; must fit 136 px at 11 px bold.
inline constexpr std::string_view kCredit = "Version 1.0";

inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kCaption = "Ventorel: Le CD4060";
inline constexpr int kClientWidth = 791;
inline constexpr int kClientHeight = 565;
inline constexpr int kDefaultFontPx = 11;

inline constexpr ControlRow kControls[] = {
    {"Feuillet", Kind::PageControl, "Form1", 4, 4, 783, 557, "", 13, true, Ink::Black, List::None},
    {"P1page1", Kind::Page, "Feuillet", 0, 0, 0, 0,
     "CALCUL des Résistances R1 et R2                                  ", 13, false, Ink::Black,
     List::None},
    {"P2page2", Kind::Page, "Feuillet", 0, 0, 0, 0,
     "CALCUL des Fréquences                                                ", 13, true, Ink::Black,
     List::None},
    {"Schema", Kind::Picture, "P1page1", 16, 98, 393, 413, ":/schema.svg", 11, false, Ink::Black,
     List::None},
    {"P1fleche1", Kind::Picture, "P1page1", 416, 120, 24, 24, ":/fleche.svg", 11, false, Ink::Black,
     List::None},
    {"P1fleche2", Kind::Picture, "P1page1", 416, 448, 24, 24, ":/fleche.svg", 11, false, Ink::Black,
     List::None},
    {"Label2", Kind::Label, "P1page1", 414, 510, 168, 13, "QUENTARO", 11, true, Ink::White,
     List::None},
    {"Label4", Kind::Label, "P1page1", 622, 510, 136, 13, kCredit, 11, true, Ink::White,
     List::None},
    {"P1plan3", Kind::Panel, "P1page1", 40, 2, 333, 93, "", 13, false, Ink::Black, List::None},
    {"P1texte4", Kind::Label, "P1plan3", 32, 9, 264, 16, "RESULTATS D'APRES LES CALCULS", 13, true,
     Ink::Black, List::None},
    {"P1texte5", Kind::Label, "P1plan3", 10, 32, 39, 20, "R1 =", 16, true, Ink::Black, List::None},
    {"P1RESR1", Kind::StaticText, "P1plan3", 56, 32, 261, 20, "13269 Ohms", 16, true, Ink::Black,
     List::None},
    {"P1texte6", Kind::Label, "P1plan3", 10, 60, 39, 20, "R2 =", 16, true, Ink::Black, List::None},
    {"P1RESR2", Kind::StaticText, "P1plan3", 56, 60, 261, 20, "26537  à  106148 Ohms", 16, true,
     Ink::Black, List::None},
    {"P1plan2", Kind::Panel, "P1page1", 416, 44, 341, 73, "", 13, false, Ink::Black, List::None},
    {"P1texte2", Kind::Label, "P1plan2", 23, 13, 108, 20, "Fréquence ->", 16, true, Ink::Black,
     List::None},
    {"P1FR1", Kind::Label, "P1plan2", 138, 13, 11, 20, "0", 16, true, Ink::Black, List::None},
    {"P1FR2", Kind::Label, "P1plan2", 154, 13, 11, 20, "0", 16, true, Ink::Black, List::None},
    {"P1FR3", Kind::Label, "P1plan2", 170, 13, 11, 20, "3", 16, true, Ink::Black, List::None},
    {"P1FR4", Kind::Label, "P1plan2", 186, 13, 11, 20, "2", 16, true, Ink::Black, List::None},
    {"P1FR5", Kind::Label, "P1plan2", 202, 13, 11, 20, "7", 16, true, Ink::Black, List::None},
    {"P1FR6", Kind::Label, "P1plan2", 218, 13, 11, 20, "6", 16, true, Ink::Black, List::None},
    {"P1FR7", Kind::Label, "P1plan2", 234, 13, 11, 20, "8", 16, true, Ink::Black, List::None},
    {"P1FRA", Kind::Label, "P1plan2", 258, 13, 11, 20, "0", 16, true, Ink::Black, List::None},
    {"P1FRB", Kind::Label, "P1plan2", 274, 13, 11, 20, "0", 16, true, Ink::Black, List::None},
    {"P1virgule", Kind::Label, "P1plan2", 250, 9, 7, 24, ",", 19, true, Ink::Black, List::None},
    {"P1texte3", Kind::Label, "P1plan2", 292, 13, 37, 16, "Hertz", 13, true, Ink::Black,
     List::None},
    {"P1FF1", Kind::UpDown, "P1plan2", 137, 32, 16, 29, "0", 13, false, Ink::Black, List::None},
    {"P1FF2", Kind::UpDown, "P1plan2", 153, 32, 16, 29, "0", 13, false, Ink::Black, List::None},
    {"P1FF3", Kind::UpDown, "P1plan2", 169, 32, 16, 29, "3", 13, false, Ink::Black, List::None},
    {"P1FF4", Kind::UpDown, "P1plan2", 185, 32, 16, 29, "2", 13, false, Ink::Black, List::None},
    {"P1FF5", Kind::UpDown, "P1plan2", 201, 32, 16, 29, "7", 13, false, Ink::Black, List::None},
    {"P1FF6", Kind::UpDown, "P1plan2", 217, 32, 16, 29, "6", 13, false, Ink::Black, List::None},
    {"P1FF7", Kind::UpDown, "P1plan2", 233, 32, 16, 29, "8", 13, false, Ink::Black, List::None},
    {"P1FFA", Kind::UpDown, "P1plan2", 257, 32, 16, 29, "0", 13, false, Ink::Black, List::None},
    {"P1FFB", Kind::UpDown, "P1plan2", 273, 32, 16, 29, "0", 13, false, Ink::Black, List::None},
    {"P1plan1", Kind::Panel, "P1page1", 452, 2, 281, 37, "", 13, false, Ink::Black, List::None},
    {"P1texte1", Kind::Label, "P1plan1", 6, 5, 168, 20, "Condensateur C1 -->", 16, true, Ink::Black,
     List::None},
    {"P1CHC1", Kind::ComboBox, "P1plan1", 189, 5, 80, 24, " 1nF", 13, true, Ink::Black,
     List::Page1Capacitors},
    {"P1Q04", Kind::BitButton, "P1page1", 412, 146, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q04T", Kind::StaticText, "P1page1", 452, 146, 305, 24, "2048,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q05", Kind::BitButton, "P1page1", 412, 176, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q05T", Kind::StaticText, "P1page1", 452, 176, 305, 24, "1024,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q06", Kind::BitButton, "P1page1", 412, 206, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q06T", Kind::StaticText, "P1page1", 452, 206, 305, 24, "512,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q07", Kind::BitButton, "P1page1", 412, 237, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q07T", Kind::StaticText, "P1page1", 452, 237, 305, 24, "256,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q08", Kind::BitButton, "P1page1", 412, 267, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q08T", Kind::StaticText, "P1page1", 452, 267, 305, 24, "128,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q09", Kind::BitButton, "P1page1", 412, 297, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q09T", Kind::StaticText, "P1page1", 452, 297, 305, 24, "64,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q10", Kind::BitButton, "P1page1", 412, 327, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q10T", Kind::StaticText, "P1page1", 452, 327, 305, 24, "32,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"P1Q12", Kind::BitButton, "P1page1", 412, 358, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q12T", Kind::StaticText, "P1page1", 452, 358, 305, 24, "8,0000 Hertz", 16, true, Ink::Black,
     List::None},
    {"P1Q13", Kind::BitButton, "P1page1", 412, 388, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q13T", Kind::StaticText, "P1page1", 452, 388, 305, 24, "4,0000 Hertz", 16, true, Ink::Black,
     List::None},
    {"P1Q14", Kind::BitButton, "P1page1", 412, 418, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1Q14T", Kind::StaticText, "P1page1", 452, 418, 305, 24, "2,0000 Hertz", 16, true, Ink::Black,
     List::None},
    {"P1QFB", Kind::BitButton, "P1page1", 412, 476, 29, 25, "", 13, false, Ink::Black, List::None},
    {"P1QFBT", Kind::StaticText, "P1page1", 452, 476, 305, 24, "32768,0000 Hertz", 16, true,
     Ink::Black, List::None},
    {"Image1", Kind::Picture, "P2page2", 16, 94, 393, 413, ":/schema.svg", 11, false, Ink::Black,
     List::None},
    {"Label1", Kind::Label, "P2page2", 18, 510, 168, 13, "QUENTARO", 11, true, Ink::White,
     List::None},
    {"Label3", Kind::Label, "P2page2", 616, 510, 136, 13, kCredit, 11, true, Ink::White,
     List::None},
    {"P2plan3", Kind::Panel, "P2page2", 18, 6, 389, 81, "", 13, true, Ink::Black, List::None},
    {"P2texte1", Kind::Label, "P2plan3", 40, 17, 75, 20, "R1 ------>", 16, true, Ink::Black,
     List::None},
    {"P2CHR1", Kind::ComboBox, "P2plan3", 124, 16, 77, 24, " 13k", 13, true, Ink::Black,
     List::Page2Resistors},
    {"P2texte5", Kind::Label, "P2plan3", 40, 49, 39, 20, "R2 =", 16, true, Ink::Black, List::None},
    {"P2RESR2", Kind::StaticText, "P2plan3", 100, 49, 261, 20, "26000  à  104000 Ohms", 16, true,
     Ink::Black, List::None},
    {"P2plan1", Kind::Panel, "P2page2", 442, 24, 287, 39, "", 13, true, Ink::Black, List::None},
    {"P2texte2", Kind::Label, "P2plan1", 16, 8, 168, 20, "Condensateur C1 -->", 16, true,
     Ink::Black, List::None},
    {"P2CHC1", Kind::ComboBox, "P2plan1", 193, 6, 76, 24, " 1nF", 13, true, Ink::Black,
     List::Page2Capacitors},
    {"P2plan2", Kind::Panel, "P2page2", 418, 448, 333, 57, "", 13, true, Ink::Black, List::None},
    {"P2texte3", Kind::Label, "P2plan2", 32, 5, 264, 16, "RESULTATS D'APRES LES CALCULS", 13, true,
     Ink::Black, List::None},
    {"P2RESF", Kind::StaticText, "P2plan2", 32, 24, 261, 20, "33444,82 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q04T", Kind::StaticText, "P2page2", 418, 144, 333, 24, "2090,30 Hertz", 16, true,
     Ink::Black, List::None},
    {"P2Q05T", Kind::StaticText, "P2page2", 418, 174, 333, 24, "1045,15 Hertz", 16, true,
     Ink::Black, List::None},
    {"P2Q06T", Kind::StaticText, "P2page2", 418, 204, 333, 24, "522,58 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q07T", Kind::StaticText, "P2page2", 418, 234, 333, 24, "261,29 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q08T", Kind::StaticText, "P2page2", 418, 264, 333, 24, "130,64 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q09T", Kind::StaticText, "P2page2", 418, 294, 333, 24, "65,32 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q10T", Kind::StaticText, "P2page2", 418, 324, 333, 24, "32,66 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q12T", Kind::StaticText, "P2page2", 418, 354, 333, 24, "8,17 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q13T", Kind::StaticText, "P2page2", 418, 384, 333, 24, "4,08 Hertz", 16, true, Ink::Black,
     List::None},
    {"P2Q14T", Kind::StaticText, "P2page2", 418, 414, 333, 24, "2,04 Hertz", 16, true, Ink::Black,
     List::None},
};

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

}  // namespace window
