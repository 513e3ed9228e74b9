// What assistive technologies say of the window's controls, as data: one row
// per control a user reads or uses, by the control's name. The window applies
// these rows; the web edition builds its ARIA names from the same rows.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

struct AccessibleRow {
    std::string_view control;           // objectName, as in the control table
    std::string_view name;              // accessible name, French
    std::string_view description = {};  // longer help, where a name is not enough
    std::string_view up = {};           // up-downs: the names of their two arrows
    std::string_view down = {};
};

// The chosen output button says so in its description; the others say this.
inline constexpr std::string_view kChosenOutput = "Sortie choisie";
inline constexpr std::string_view kNotChosenOutput = "Sortie non choisie";

// The page-1 frequency entry as a screen reader meets it: one spin button,
// named so, whose text is the entry as shown ("0032768,00 Hertz") and whose
// value is the frequency in hertz. Inside it, for a reader, only the nine
// digits' up-downs (the digit table of controls.h); its digit labels, comma
// and unit are what its text is read from, not objects of their own.
struct EntryDescription {
    std::string_view panel;      // the panel that holds the entry's controls
    std::string_view name;       // the spin button's accessible name
    std::string_view separator;  // the label between the units and the tenths
    std::string_view unit;       // the label after the digits
    std::size_t integer_digits;  // digits before the separator; the others follow it
};
inline constexpr EntryDescription kEntry{.panel = "P1plan2",
                                         .name = "Fréquence voulue",
                                         .separator = "P1virgule",
                                         .unit = "P1texte3",
                                         .integer_digits = 7};

// After each recompute a screen reader is told the result a user most likely
// waits for, as its name, the joiner, then its text ("R1 : 13269 Ohms").
inline constexpr std::string_view kPage1Announced = "P1RESR1";
inline constexpr std::string_view kPage2Announced = "P2RESF";
inline constexpr std::string_view kAnnouncementJoiner = " : ";

// clang-format off
inline constexpr AccessibleRow kAccessible[] = {
    {.control = "P1page1", .name = "CALCUL des Résistances R1 et R2"},
    {.control = "P2page2", .name = "CALCUL des Fréquences"},
    {.control = "Schema", .name = "Schéma du CD4060", .description = "Câblage du CD4060 : C1, R1 et R2 sur les broches 9, 10 et 11 ; les sorties Q4 à Q14 à droite, la fréquence de base en bas."},
    {.control = "Image1", .name = "Schéma du CD4060", .description = "Câblage du CD4060 : C1, R1 et R2 sur les broches 9, 10 et 11 ; les sorties Q4 à Q14 à droite, la fréquence de base en bas."},
    {.control = "P1fleche1", .name = "Flèche", .description = "Les sorties Q4 à Q14 suivent."},
    {.control = "P1fleche2", .name = "Flèche", .description = "La fréquence de base suit."},
    {.control = "P1CHC1", .name = "Condensateur C1"},
    {.control = "P2CHC1", .name = "Condensateur C1"},
    {.control = "P2CHR1", .name = "Résistance R1"},
    {.control = "P1FF1", .name = "Chiffre des millions", .up = "Augmenter le chiffre des millions", .down = "Diminuer le chiffre des millions"},
    {.control = "P1FF2", .name = "Chiffre des centaines de milliers", .up = "Augmenter le chiffre des centaines de milliers", .down = "Diminuer le chiffre des centaines de milliers"},
    {.control = "P1FF3", .name = "Chiffre des dizaines de milliers", .up = "Augmenter le chiffre des dizaines de milliers", .down = "Diminuer le chiffre des dizaines de milliers"},
    {.control = "P1FF4", .name = "Chiffre des milliers", .up = "Augmenter le chiffre des milliers", .down = "Diminuer le chiffre des milliers"},
    {.control = "P1FF5", .name = "Chiffre des centaines", .up = "Augmenter le chiffre des centaines", .down = "Diminuer le chiffre des centaines"},
    {.control = "P1FF6", .name = "Chiffre des dizaines", .up = "Augmenter le chiffre des dizaines", .down = "Diminuer le chiffre des dizaines"},
    {.control = "P1FF7", .name = "Chiffre des unités", .up = "Augmenter le chiffre des unités", .down = "Diminuer le chiffre des unités"},
    {.control = "P1FFA", .name = "Chiffre des dixièmes", .up = "Augmenter le chiffre des dixièmes", .down = "Diminuer le chiffre des dixièmes"},
    {.control = "P1FFB", .name = "Chiffre des centièmes", .up = "Augmenter le chiffre des centièmes", .down = "Diminuer le chiffre des centièmes"},
    {.control = "P1Q04", .name = "Sortie Q4"},
    {.control = "P1Q05", .name = "Sortie Q5"},
    {.control = "P1Q06", .name = "Sortie Q6"},
    {.control = "P1Q07", .name = "Sortie Q7"},
    {.control = "P1Q08", .name = "Sortie Q8"},
    {.control = "P1Q09", .name = "Sortie Q9"},
    {.control = "P1Q10", .name = "Sortie Q10"},
    {.control = "P1Q12", .name = "Sortie Q12"},
    {.control = "P1Q13", .name = "Sortie Q13"},
    {.control = "P1Q14", .name = "Sortie Q14"},
    {.control = "P1QFB", .name = "Fréquence de base"},
    {.control = "P1QFBT", .name = "Fréquence de base"},
    {.control = "P1Q04T", .name = "Fréquence à la sortie Q4"},
    {.control = "P1Q05T", .name = "Fréquence à la sortie Q5"},
    {.control = "P1Q06T", .name = "Fréquence à la sortie Q6"},
    {.control = "P1Q07T", .name = "Fréquence à la sortie Q7"},
    {.control = "P1Q08T", .name = "Fréquence à la sortie Q8"},
    {.control = "P1Q09T", .name = "Fréquence à la sortie Q9"},
    {.control = "P1Q10T", .name = "Fréquence à la sortie Q10"},
    {.control = "P1Q12T", .name = "Fréquence à la sortie Q12"},
    {.control = "P1Q13T", .name = "Fréquence à la sortie Q13"},
    {.control = "P1Q14T", .name = "Fréquence à la sortie Q14"},
    {.control = "P1RESR1", .name = "R1"},
    {.control = "P1RESR2", .name = "Plage de R2"},
    {.control = "P2RESR2", .name = "Plage de R2"},
    {.control = "P2RESF", .name = "Fréquence de base"},
    {.control = "P2Q04T", .name = "Fréquence à la sortie Q4"},
    {.control = "P2Q05T", .name = "Fréquence à la sortie Q5"},
    {.control = "P2Q06T", .name = "Fréquence à la sortie Q6"},
    {.control = "P2Q07T", .name = "Fréquence à la sortie Q7"},
    {.control = "P2Q08T", .name = "Fréquence à la sortie Q8"},
    {.control = "P2Q09T", .name = "Fréquence à la sortie Q9"},
    {.control = "P2Q10T", .name = "Fréquence à la sortie Q10"},
    {.control = "P2Q12T", .name = "Fréquence à la sortie Q12"},
    {.control = "P2Q13T", .name = "Fréquence à la sortie Q13"},
    {.control = "P2Q14T", .name = "Fréquence à la sortie Q14"},
};
// clang-format on

}  // namespace ui
