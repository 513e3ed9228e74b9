// The texts of « Composants réels », as data: the window's dialog and the web
// page's panel under the window's area show the same words. A "&" marks the
// letter of the window's Alt key (Qt's mnemonic); the web page and the
// accessible names drop it.
#pragma once

#include <string_view>

namespace ui::parts {

inline constexpr std::string_view kTitle = "Composants réels";
// Above the dialog's controls: %1 is the shown page's name. The web page's
// panel sits under its page and needs none.
inline constexpr std::string_view kFollows = "Pour la page « %1 »";
inline constexpr std::string_view kSeries = "&Série";
// The series list, as screen readers read it.
inline constexpr std::string_view kSeriesName = "Série des résistances";
inline constexpr std::string_view kToleranceR = "Tolérance de &R1";
inline constexpr std::string_view kToleranceC = "Tolérance de &C1";
inline constexpr std::string_view kToleranceP = "Tolérance de l'&ajustable";
inline constexpr std::string_view kR1Exact = "R1 exacte";
inline constexpr std::string_view kSolutions = "Solutions";
inline constexpr std::string_view kSolutionsHelp =
    "Une ligne par solution : les composants, la fréquence à la sortie choisie, "
    "l'écart à la fréquence voulue et la plage que donnent les tolérances.";
inline constexpr std::string_view kReason = "Raison";
inline constexpr std::string_view kCalibration = "Étalonnage";
inline constexpr std::string_view kFittedR1 = "R1 &montée";
inline constexpr std::string_view kFittedR1Help =
    "La résistance R1 montée sur le prototype (« 13k », « 12,7k », « 4k7 »).";
inline constexpr std::string_view kMeasured = "&Fréquence mesurée";
inline constexpr std::string_view kMeasuredHelp =
    "La fréquence mesurée sur le prototype à la sortie choisie, en hertz (« 32768 », "
    "« 32768,5 »).";
inline constexpr std::string_view kR1Corrected = "R1 corrigée";
inline constexpr std::string_view kCopyTable = "Copier le &tableau";
// Said once the table is on the clipboard (the web page's panel, which has
// no other sign of it).
inline constexpr std::string_view kCopied = "Tableau copié.";
inline constexpr std::string_view kClose = "Fermer";
inline constexpr std::string_view kBands = "Plages des fréquences";
inline constexpr std::string_view kBandsHelp =
    "Une ligne par fréquence de la page : la fréquence et la plage que donnent les tolérances.";
inline constexpr std::string_view kFrequencyColumn = "Fréquence";
inline constexpr std::string_view kBandColumn = "Plage";

struct TextRow {
    std::string_view id;  // the web page's name for it
    std::string_view text;
};

// Every text, by the web page's names, for the page's generator.
inline constexpr TextRow kTexts[] = {
    {"title", kTitle},
    {"follows", kFollows},
    {"series", kSeries},
    {"seriesName", kSeriesName},
    {"toleranceR", kToleranceR},
    {"toleranceC", kToleranceC},
    {"toleranceP", kToleranceP},
    {"r1Exact", kR1Exact},
    {"table", kSolutions},
    {"tableHelp", kSolutionsHelp},
    {"reason", kReason},
    {"calibration", kCalibration},
    {"fitted", kFittedR1},
    {"fittedHelp", kFittedR1Help},
    {"measured", kMeasured},
    {"measuredHelp", kMeasuredHelp},
    {"corrected", kR1Corrected},
    {"copy", kCopyTable},
    {"copied", kCopied},
    {"close", kClose},
    {"bands", kBands},
    {"bandsHelp", kBandsHelp},
    {"frequency", kFrequencyColumn},
    {"band", kBandColumn},
};

}  // namespace ui::parts
