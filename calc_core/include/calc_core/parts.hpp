// Ventorel (4) le CD4060 — real parts for page 1's R1.
//
// Page 1 gives the exact R1 for a wanted frequency. This part of the core
// answers what follows when the circuit is built: which value of a standard
// resistor series, which two in series or in parallel, what the tolerances
// of R1 and C1 do to the frequency, which trimmer tunes it, and which R1 to
// fit once the prototype's frequency has been measured. Page 2 gains the
// tolerance band of each of its frequencies.
//
// Every text is built here, in French, with the page's number formats and
// the lists' label forms: the front ends show the texts and never format a
// number. The numbers given beside the texts (doubles, SI units: ohms,
// hertz, percent) are for the command line's JSON and for tests; json_number
// writes them.
//
// Digits are the same on every machine: each quantity is computed with
// integers or with the core's extended arithmetic (never with the host's
// float or double operations), and each double below is the extended value
// rounded once to nearest, ties to even.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <calc_core/calc_core.hpp>

namespace calc_core {

// ---------------------------------------------------------------------------
// Resistor series (IEC 60063), from 1 kΩ to 1 MΩ

enum class Series : std::uint8_t { E6, E12, E24, E48, E96, E192 };

// In list order, E24 being the default.
inline constexpr std::array<Series, 6> kSeries{Series::E6,  Series::E12, Series::E24,
                                               Series::E48, Series::E96, Series::E192};
inline constexpr Series kDefaultSeries = Series::E24;

// "E6" … "E192".
std::string_view series_name(Series s) noexcept;

// "E24" or "e24" (the command line's --serie, the link's serie=); nothing else.
std::optional<Series> parse_series(std::string_view text) noexcept;

// The values of the series in ohms, ascending, every decade from 1 kΩ to
// 910 kΩ (or its series' last value) and then 1 MΩ: 19, 37, 73, 145, 289 and
// 577 values. E24's own values (2,7 3,0 … 8,2), not the rounded formula's;
// E192 holds 920, not 919. Every value is a whole number of ohms, exact.
std::span<const float> series_values(Series s) noexcept;

// The trimmers offered with a fixed resistor: 100, 200 and 500 Ω in each
// decade up to 1 MΩ (13 values, ohms, ascending).
std::span<const float> trimmer_values() noexcept;

// resistor_label(), in <calc_core/calc_core.hpp>, writes these values as the
// lists do: "1,0k", "1,02k", "12,7k", "988k", "1,0M", and "500" below 1 kΩ.

// ---------------------------------------------------------------------------
// Tolerances, in hundredths of a percent (500 is 5 %), from 0 to 50 %.

inline constexpr int kMaxTolerance = 5000;
inline constexpr int kDefaultCapacitorTolerance = 500;  // t_C
inline constexpr int kDefaultTrimmerTolerance = 1000;   // t_P
inline constexpr int kListedResistorTolerance = 500;    // page 2's R1 list is E24

// The usual tolerance of a series: E6 20 %, E12 10 %, E24 5 %, E48 2 %,
// E96 1 %, E192 0,5 %.
int default_tolerance(Series s) noexcept;

// "5", "0,5", "0.25", "5 %" or "5%": at most two decimals, a comma or a
// point, 0 to 50 %. Anything else, std::nullopt.
std::optional<int> parse_tolerance(std::string_view text) noexcept;

// The list's form, with a comma whatever the separator: "5 %", "0,5 %",
// "0,25 %". Values outside 0 … kMaxTolerance give "".
std::string tolerance_text(int hundredths);

// The items of the dialog's tolerance lists, in order: 0,1 % 0,25 % 0,5 %
// 1 % 2 % 5 % 10 % 20 %.
std::span<const int> tolerance_choices() noexcept;

// ---------------------------------------------------------------------------
// Solutions for page 1's inputs

enum class SolutionKind : std::uint8_t {
    seule_dessous,  // the series value just below the R1 aimed at (not above it)
    seule_dessus,   // the series value just above it
    serie,          // two series values in series
    parallele,      // two series values in parallel
    ajustable,      // a series value plus a trimmer
};

// "seule_dessous", "seule_dessus", "serie", "parallele", "ajustable": the
// command line's JSON `type`.
std::string_view solution_kind_name(SolutionKind k) noexcept;

// The French title: "Valeur en dessous", "Valeur au-dessus", "Deux en série",
// "Deux en parallèle", "Fixe et ajustable".
std::string_view solution_title(SolutionKind k) noexcept;

// The R1 actually fitted and the frequency measured at the chosen output,
// entered like the wanted frequency (its nine digits, read as page 1 reads
// them: parse_frequency gives them).
struct Calibration {
    float r1_fitted = 0.0f;  // ohms, 1 Ω … 1 GΩ (the page's range)
    std::array<int, 9> measured{};
};

struct PartsQuery {
    // Page 1's inputs, as resistor_calculation takes them.
    std::array<int, 9> digits{};
    float output = 0.0f;
    float c1 = 0.0f;

    Series series = kDefaultSeries;
    std::optional<int> tolerance_r;  // t_R; default_tolerance(series) when absent
    int tolerance_c = kDefaultCapacitorTolerance;
    int tolerance_p = kDefaultTrimmerTolerance;
    std::optional<Calibration> calibration;
};

struct PartSolution {
    SolutionKind kind{};

    // The series values used (ohms): one, or R_a ≤ R_b for serie and
    // parallele; for ajustable the fixed resistor. `trimmer` for ajustable.
    std::vector<float> resistors;
    std::optional<float> trimmer;

    // The R1 the parts make, as a single: the value itself, the exact sum,
    // the nearest single to the exact parallel value; for ajustable, the R1
    // aimed at (the trimmer set to make it).
    float r1 = 0.0f;

    // False when the base frequency with this R1 is one page 2 reports too
    // high: then `text.frequency` is page 2's message, `text.deviation` and
    // `text.band` are empty and the four numbers below are 0.
    bool has_frequency = false;

    // At the chosen output, hertz: the frequency (page 2's for r1 and C1;
    // under calibration the measured circuit's, see real_parts), the
    // deviation from the wanted frequency in percent, the worst-case band
    // f / ((1 + t_R)(1 + t_C)) to f / ((1 − t_R)(1 − t_C)).
    double frequency = 0.0;
    double deviation = 0.0;
    double frequency_min = 0.0;
    double frequency_max = 0.0;

    // ajustable: the frequencies with the trimmer at zero (R_fix alone, the
    // highest) and at its full value (R_fix + P, the lowest); empty when that
    // end is too high for page 2.
    std::optional<double> frequency_high;
    std::optional<double> frequency_low;

    struct Texts {
        std::string components;     // "13k", "1,3k + 12k", "15k // 100k", "12k + ajustable 2,0k"
        std::string r1;             // "13300 Ohms"
        std::string frequency;      // "33444,82 Hertz", as page 2 shows it, or page 2's message
        std::string deviation;      // "+2,07 %" ("" without a frequency)
        std::string band;           // "31853,73  à  35204,65 Hertz" ("" without a frequency)
        std::string trimmer_range;  // ajustable: "29850,12  à  34452,11 Hertz" (low to high)
        std::string line;           // the whole solution on one line (see real_parts)
    } text;
};

struct PartsResult {
    // The inputs as used: defaults applied.
    Series series = kDefaultSeries;
    int tolerance_r = 0;
    int tolerance_c = 0;
    int tolerance_p = 0;
    double wanted = 0.0;  // hertz at the chosen output, as page 1 holds it (0 for none)

    // Page 1's R1 (P1R1) when page 1 computed one, shown or not, and its text
    // "13269 Ohms"; under calibration the corrected R1 too. Solutions aim at
    // the corrected R1 when there is one, else at page 1's.
    std::optional<float> r1_exact;
    std::string r1_exact_text;
    std::optional<float> r1_corrected;
    std::string r1_corrected_text;

    // In kind order: seule_dessous, seule_dessus, serie, parallele,
    // ajustable; a kind that has no solution is left out (nothing above
    // 1 MΩ, no trimmer wide enough).
    std::vector<PartSolution> solutions;

    // Why there are no solutions (one of the messages below); "" otherwise.
    std::string reason;

    // What the command line prints, one text a line: "R1 exacte: 13269 Ohms"
    // when page 1 shows its R1, under calibration "R1 corrigée: 13092 Ohms"
    // once computed, then each solution's line, or the reason.
    std::vector<std::string> lines;
};

namespace messages {
inline constexpr std::string_view kNoPartsZero = "Aucune solution : fréquence nulle.";
inline constexpr std::string_view kNoPartsTooHigh =
    "Aucune solution : fréquence de base trop élevée.";
inline constexpr std::string_view kNoPartsR1TooHigh =
    "Aucune solution : R1 au-dessus de 1 MΩ. Changez la valeur de C1.";
inline constexpr std::string_view kNoPartsR1TooLow =
    "Aucune solution : R1 en dessous de 1 kΩ. Changez la valeur de C1.";
inline constexpr std::string_view kNoPartsTolerance =
    "Aucune solution : tolérance hors de 0 à 50 %.";
inline constexpr std::string_view kNoPartsFittedR1 =
    "Aucune solution : R1 montée hors de 1 Ω à 1 GΩ.";
inline constexpr std::string_view kNoPartsMeasuredZero =
    "Aucune solution : fréquence mesurée nulle.";
inline constexpr std::string_view kNoPartsMeasuredTooHigh =
    "Aucune solution : fréquence de base mesurée trop élevée.";
inline constexpr std::string_view kNoPartsCorrectedTooHigh =
    "Aucune solution : R1 corrigée au-dessus de 1 MΩ.";
inline constexpr std::string_view kNoPartsCorrectedTooLow =
    "Aucune solution : R1 corrigée en dessous de 1 kΩ.";
inline constexpr std::string_view kNoBandTooHigh = "Aucune plage : fréquence de base trop élevée.";
inline constexpr std::string_view kNoBandTolerance = "Aucune plage : tolérance hors de 0 à 50 %.";
}  // namespace messages

// The solutions for page 1's inputs and a resistor series.
//
// The R1 aimed at is page 1's R1 (P1R1, computed with `c1` as page 1 does);
// under calibration the corrected R1 = R1 fitted × measured / wanted (two
// operations in extended, rounded to single like P1R1). When page 1 shows an
// error (zero frequency, base frequency too high, R1 outside 1 kΩ … 1 MΩ),
// when that R1 lies outside 1 kΩ … 1 MΩ, or when an input is out of range,
// there are no solutions and `reason` says why.
//
//   seule_dessous / seule_dessus: the largest series value not above the R1
//     aimed at, and the smallest above it.
//   serie / parallele: R_a ≤ R_b of the series whose sum, or parallel
//     value, lies in 1 kΩ … 1 MΩ and gives the frequency nearest the wanted
//     one (compared exactly; ties to the smaller R_b, then the smaller R_a),
//     leaving out pairs page 2 reports too high.
//   ajustable: the smallest trimmer P, then the largest series R_fix, with
//     R_fix (1 + t_R) ≤ R / (1 + t_C) and R_fix (1 − t_R) + P (1 − t_P) ≥
//     R / (1 − t_C) for the R aimed at (compared exactly): whatever the
//     parts' errors within their tolerances, the trimmer reaches R.
//
// Frequencies: page 2's base frequency for the solution's R1 (a single) and
// `c1`, divided by 2^n for output Qn; its text is what page 2 shows in the
// field of that output. Under calibration the circuit is known by its
// measure: f = measured × R1 fitted / R1 (in extended), since the frequency
// goes as 1 / R1 — the same rule as the corrected R1, so that a solution
// equal to it gives the wanted frequency. The deviation is 100 × (f − wanted)
// / wanted, each operation in extended, shown like the suggestions'
// ("+2,07 %", "+0,00 %" for any value that rounds to zero). The band's ends
// are (f × 10^8) / ((10000 + a)(10000 + b)) and (f × 10^8) / ((10000 − a)
// (10000 − b)) for tolerances a and b in hundredths of a percent: the integer
// products exact, the two operations in extended. Frequencies and bands are
// shown with page 2's two decimals.
//
// Lines (`text.line`):
//   "Valeur en dessous: 13k donne 33444,82 Hertz (+2,07 %), plage 31853,73  à  35204,65 Hertz"
//   "Deux en série: 1,3k + 12k = 13300 Ohms donne …"
//   "Deux en parallèle: 15k // 100k = 13043 Ohms donne …"
//   "Fixe et ajustable: 12k + ajustable 2,0k réglée à 13269 Ohms donne …, plage …,
//    réglage 29850,12  à  34452,11 Hertz"
// and for a solution page 2 reports too high "Valeur en dessous: 4,3k donne
// Fréquence de base trop élevée!" (or "? ..." at an output).
//
// Same preconditions as resistor_calculation. Takes well under a millisecond
// for E192: a front end may call it on every change.
PartsResult real_parts(const PartsQuery& query, std::string_view decimal_separator);

// The solutions as a table, tab-separated, one line each (no line break at
// the end of a line): first the header "Composants\tFréquence à la sortie\t
// Écart\tPlage", then one row per solution: components (for ajustable with
// " (réglage <trimmer range>)"), frequency, deviation, band. What the
// dialog's copy button copies. Only the header when there is no solution.
std::vector<std::string> parts_table(const PartsResult& result);

// ---------------------------------------------------------------------------
// Page 2: the band of every frequency

struct FrequencyBand {
    double min = 0.0;  // hertz
    double max = 0.0;
    std::string text;  // "31853,73  à  35204,65 Hertz"
};

struct Page2Bands {
    // Empty texts and `reason` set when page 2 reports its base frequency
    // too high, or a tolerance is out of range.
    FrequencyBand base;
    std::array<FrequencyBand, 10> outputs;  // Q4 … Q14
    std::string reason;
    // "Plage Fréquence de base: 31853,73  à  35204,65 Hertz", "Plage Q4: …"
    // (11 lines), or the reason alone.
    std::vector<std::string> lines;
};

// The band of P2FREQ (and of P2FREQ / 2^n) for R1 and C1 within t_R and
// t_C (hundredths of a percent; a listed R1 is E24's: 5 %), computed as for
// the solutions above. Same preconditions as frequency_calculation.
Page2Bands page2_bands(float r1, float c1, int tolerance_r, int tolerance_c,
                       std::string_view decimal_separator);

// Page 2's t_R by default for its R1: 5 % for a value of the list (E24);
// for any other value the usual tolerance of the first series holding its
// three significant digits in some decade (E24 5 %, E48 2 %, E96 1 %, E192
// 0,5 %: 12,7k gives 2 %, 10,2k 1 %, 10,1k 0,5 %); 5 % for the rest.
int page2_default_tolerance(float r1) noexcept;

// ---------------------------------------------------------------------------
// A double as a JSON number: 17 significant digits of its exact value, to
// nearest (enough to read back as the same double), trailing zeros removed,
// in plain decimals with a point ("13268.5126953125", "-11.541133455210237",
// "0") from 1e-7 to below 1e21, else with an exponent ("1.5e-9"). Not finite:
// "null".
std::string json_number(double value);

}  // namespace calc_core
