// Ventorel (4) le CD4060 — calculation core.
//
// Everything the window shows is computed here, with no GUI: the component
// catalogues, the result texts of page 1 (R1 and R2 from a wanted frequency)
// and of page 2 (the frequencies given by R1 and C1).
//
// The digits are fixed to the last one: every stored number is an IEEE-754
// single, every operation between stores is rounded to an 80-bit x87-style
// extended value (64-bit mantissa, round to nearest even), whatever the host's
// `long double` is. All texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace calc_core {

// ---------------------------------------------------------------------------
// Component catalogues

struct CatalogueEntry {
    std::string_view label;  // exactly as listed, leading blank included
    float value;             // farads or ohms, nearest single to the nominal value
};

// The 37 capacitors (10 pF … 10 µF) and 73 resistors (E24, 1,0k … 910k, then
// 1,0M), in list order.
std::span<const CatalogueEntry> capacitor_catalogue() noexcept;
std::span<const CatalogueEntry> resistor_catalogue() noexcept;

// Exact, byte-for-byte match of the whole label: no trimming, no parsing.
// Any text is accepted; one that equals no label gives std::nullopt.
std::optional<float> find_capacitor(std::string_view label) noexcept;
std::optional<float> find_resistor(std::string_view label) noexcept;

// Items of the three drop-down lists, in order:
// page-1 C1: the capacitor labels, then "" (38 items);
// page-2 C1: the capacitor labels (37 items);
// page-2 R1: the resistor labels, then " " (74 items).
std::span<const std::string_view> page1_capacitor_items() noexcept;
std::span<const std::string_view> page2_capacitor_items() noexcept;
std::span<const std::string_view> page2_resistor_items() noexcept;

// The list label of a value: the catalogue's label, leading blank included,
// whose value is this very single (" 4,7nF" for the value find_capacitor
// gives for it), or std::nullopt when no label has it. What a page shows in
// its list for a value read from a link.
std::optional<std::string_view> listed_capacitor_label(float farads) noexcept;
std::optional<std::string_view> listed_resistor_label(float ohms) noexcept;

// The list's label form of any value, without the leading blank: the
// shortest decimal that the parsers below read back as this very single, a
// comma as decimal mark, in the unit that keeps the integer part below 1000.
// Capacitors in pF, nF, µF, mF or F ("15nF", "4,7nF", "1µF", "470mF");
// resistors in plain ohms below 1 kΩ ("470", "4,7"), then k, M or G, with one
// decimal below ten of the unit ("1,0k", "12,7k", "988k", "1,0M"). A listed
// value gets its listed label ("4,7nF", "13k"). "" for zero, a negative, a
// subnormal or a value that is not finite.
std::string capacitor_label(float farads);
std::string resistor_label(float ohms);

// ---------------------------------------------------------------------------
// Outputs of the CD4060: Qn gives the base frequency divided by 2^n. The
// `outputs` arrays below run in this order. 0 stands for the base frequency.

inline constexpr std::array<int, 10> kOutputNumbers{4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

// ---------------------------------------------------------------------------
// The fixed texts the calculations put in place of a result.

namespace messages {
inline constexpr std::string_view kZeroFrequency = "Erreur: Fréquence nulle!";
inline constexpr std::string_view kBaseTooHigh = "Fréquence de base trop élevée!";
inline constexpr std::string_view kError = "ERREUR !";
inline constexpr std::string_view kNoValue = "? ...";
inline constexpr std::string_view kR1TooHigh = "ERREUR!   Valeur trop élevée.";
inline constexpr std::string_view kR1TooLow = "ERREUR!   Valeur trop faible.";
inline constexpr std::string_view kChangeC1 = "... Changez la valeur de C1.";
// Why page 1 suggests no standard parts (Suggestions::reason).
inline constexpr std::string_view kNoSuggestionZero = "Aucune suggestion : fréquence nulle.";
inline constexpr std::string_view kNoSuggestionTooHigh =
    "Aucune suggestion : fréquence de base trop élevée.";
}  // namespace messages

// Result texts are a number, the decimal separator where the number has
// decimals, and " Hertz" or " Ohms"; the R2 range is two such numbers of ohms
// joined by "  à  ". Four decimals on page 1, two on page 2, none for ohms.
// A value that is not finite (only inputs outside the preconditions below
// give one) is written "NAN", "INF" or "-INF" in place of its digits.

// ---------------------------------------------------------------------------
// Page 1: resistor calculation

struct Page1Texts {
    std::string base;                     // P1QFBT
    std::array<std::string, 10> outputs;  // P1Q04T … P1Q14T
    std::string r1;                       // P1RESR1
    std::string r2;                       // P1RESR2

    // Working values as left by the run. `freq` is always written (entered
    // hundredths, hertz, then base frequency, as far as the run got);
    // `period` and `r1_ohms` only when the run reached them.
    float freq = 0.0f;
    std::optional<float> period;
    std::optional<float> r1_ohms;
};

// digits: d1 … d9 of the entry d1d2d3d4d5d6d7,d8d9 Hz.
// output: 0 (base frequency) or 4 … 10, 12 … 14; any other value is taken as 0.
// c1:     capacitance in farads.
// decimal_separator: UTF-8 text put between integer and decimal digits.
//
// Preconditions, met by everything the window can send: each digit in 0 … 9,
// c1 finite and positive. Other inputs still return texts, without undefined
// behaviour, but those texts mean nothing.
Page1Texts resistor_calculation(const std::array<int, 9>& digits, float output, float c1,
                                std::string_view decimal_separator);

// ---------------------------------------------------------------------------
// Page 2: frequency calculation

struct Page2Texts {
    std::string r2;                       // P2RESR2
    std::string base;                     // P2RESF
    std::array<std::string, 10> outputs;  // P2Q04T … P2Q14T

    float freq = 0.0f;  // P2FREQ, the base frequency in hertz
};

// r1 in ohms, c1 in farads. Preconditions: both finite and positive (catalogue
// values always are); other inputs return texts without undefined behaviour.
Page2Texts frequency_calculation(float r1, float c1, std::string_view decimal_separator);

// ---------------------------------------------------------------------------
// Periods: what each frequency field's tooltip says.
//
// "Période : <value> <unit>": four significant digits, `decimal_separator`
// between integer and decimal digits, the unit chosen among ns, µs, ms and s
// so that the value lies in [1, 1000), and min or h from 60 s up. Each text
// gives the period of the frequency its field shows (the base frequency, or
// the base frequency / 2^n of output Qn), not of a value rounded for display:
// 1 / f rounded once to extended, its exact decimal expansion cut to 18
// significant digits (ties to even), then to four with halves away from zero.
// The unit follows the rounded value: 999,96 µs is "1,000 ms", 59,996 s is
// "1,000 min", 59,996 min is "1,000 h" (minutes and hours are 1 / (60 f) and
// 1 / (3600 f)). "Période : 30,52 µs" for 32768 Hz.
// A field that shows a message instead of a frequency has no period: "";
// nor has a frequency of zero (page 2 with values far outside the lists).

struct Page1Periods {
    std::string base;                     // P1QFBT
    std::array<std::string, 10> outputs;  // P1Q04T … P1Q14T
};
struct Page2Periods {
    std::string base;                     // P2RESF
    std::array<std::string, 10> outputs;  // P2Q04T … P2Q14T
};

// Same inputs and preconditions as resistor_calculation / frequency_calculation.
Page1Periods page1_periods(const std::array<int, 9>& digits, float output, float c1,
                           std::string_view decimal_separator);
Page2Periods page2_periods(float r1, float c1, std::string_view decimal_separator);

// ---------------------------------------------------------------------------
// Standard parts that hit the wanted frequency (page 1).
//
// For page 1's inputs, up to three lines, in this order:
//   "R1 du catalogue en dessous: <R1> donne <frequency text> (<deviation> %)"
//   "R1 du catalogue au-dessus: <R1> donne <frequency text> (<deviation> %)"
//   "Meilleur couple du catalogue: R1 <R1>, C1 <C1> donne <frequency text> (<deviation> %)"
// Labels are the list labels without their leading blank. The frequency text
// is exactly what page 2 shows for that pair in the field of the chosen
// output (P2RESF for the base frequency, P2Q04T … P2Q14T), with
// `decimal_separator`: "13k donne 33444,82 Hertz". The deviation is
// 100 × (that frequency − the wanted frequency) / the wanted frequency, the
// wanted frequency being the entry in hertz as page 1 holds it; two decimals,
// halves away from zero, always signed: "+2,06", "-1,23", and "+0,00" for
// any value that rounds to zero, whatever its sign.
//
// "en dessous" is the largest listed R1 not above page 1's R1 (P1R1, as
// computed with `c1`, shown or not), "au-dessus" the smallest listed R1
// above it, both with `c1`; a neighbour outside the list (below 1,0k or
// above 1,0M) has no line, and one whose base frequency page 2 reports too
// high shows page 2's message for that field ("Fréquence de base trop
// élevée!" or "? ...") in place of the frequency text, with no deviation.
// The best pair is, over every listed R1 and every listed C1 (not `c1`), the
// one whose frequency at the chosen output is nearest the wanted one,
// compared exactly (ties: the smaller C1, then the smaller R1), leaving out
// pairs whose base frequency page 2 reports too high.
//
// Beside each line, the same suggestion as numbers (`parts`, one per line,
// in the same order), for the command line's JSON and any front end that
// needs values rather than sentences.
enum class SuggestionKind : std::uint8_t {
    en_dessous,       // "R1 du catalogue en dessous: …"
    au_dessus,        // "R1 du catalogue au-dessus: …"
    meilleur_couple,  // "Meilleur couple du catalogue: …"
};

// "en_dessous", "au_dessus", "meilleur_couple": the command line's JSON `type`.
std::string_view suggestion_kind_name(SuggestionKind k) noexcept;

struct SuggestedPart {
    SuggestionKind kind{};
    float r1 = 0.0f;  // ohms, the listed value the line names
    float c1 = 0.0f;  // farads: `c1` for the neighbours, the listed one of the pair
    // Hertz at the chosen output, the very value whose text the line shows
    // (page 2's base frequency for r1 and c1, divided by 2^n, exact in
    // double); none where the line shows page 2's message instead.
    std::optional<double> frequency;
    // Percent, as the line shows it: its two decimals (2.07 for "+2,07 %",
    // the nearest double to that decimal, 0 for "+0,00 %"); none without a
    // frequency.
    std::optional<double> deviation;
};

struct Suggestions {
    // No lines at all when the entry is zero or its base frequency too high;
    // `reason` then says why (messages::kNoSuggestionZero or
    // kNoSuggestionTooHigh), and is empty otherwise.
    std::vector<std::string> lines;
    std::string reason;
    std::vector<SuggestedPart> parts;  // parts[i] is lines[i] as numbers
};

// Same inputs and preconditions as resistor_calculation. Takes a few
// microseconds: page 1 may call it on every recompute.
Suggestions suggestions(const std::array<int, 9>& digits, float output, float c1,
                        std::string_view decimal_separator);

// ---------------------------------------------------------------------------
// Results by field name, one per field, in this order:
//   page 1: "Fréquence de base", "Q4" … "Q14", "R1", "R2"
//   page 2: "R2", "Fréquence de base", "Q4" … "Q14"
// with the field's text as the page shows it.
struct ResultField {
    std::string_view name;  // static text
    std::string text;
};
std::vector<ResultField> result_fields(const Page1Texts& texts);
std::vector<ResultField> result_fields(const Page2Texts& texts);

// The same as "name: text" lines ("Fréquence de base: 32768,0000 Hertz",
// "Q4: 2048,0000 Hertz", …): what the command line prints and the window
// copies.
std::vector<std::string> result_lines(const Page1Texts& texts);
std::vector<std::string> result_lines(const Page2Texts& texts);

// The inputs of a page by name, in the forms the parsers below read back
// (the command line's forms), in this order:
//   page 1: "Fréquence voulue" "0032768,00" (the entry as its digits show it,
//           with its own fixed comma), "Sortie" "base" or "Q4" … "Q14"
//           (a number that is not an output is the base frequency, as in
//           the calculation), "C1" "1nF"
//   page 2: "R1" "13k", "C1" "1nF"
// A listed value is written as its label without the leading blank; any
// other within the pages' ranges (kTypedCapacitanceMin … below) in the
// list's label form ("15nF", "12,7k"); beyond them as nine significant
// digits in plain decimals with a point ("0.00000000470000003"). Each reads
// back as the same single.
std::vector<ResultField> input_fields(const std::array<int, 9>& digits, float output, float c1);
std::vector<ResultField> input_fields(float r1, float c1);

// The same as "name: text" lines: "Fréquence voulue: 0032768,00", … What the
// window copies before the result lines.
std::vector<std::string> input_lines(const std::array<int, 9>& digits, float output, float c1);
std::vector<std::string> input_lines(float r1, float c1);

// ---------------------------------------------------------------------------
// Inputs written as text (command line, shared links). Every parser takes
// any text and returns std::nullopt for one it does not accept.

// What the front ends accept for each input, in French, for the messages
// that refuse a text: "Formes acceptées : " followed by one of these. For C1
// and R1 that is what the parsers below read, within the pages' ranges
// (kTypedCapacitanceMin … below): the command line, the window and the web
// page take no value beyond them.
namespace forms {
inline constexpr std::string_view kFrequency =
    "de 0 à 9999999,99 hertz, au plus deux décimales, virgule ou point, zéros de "
    "tête facultatifs (« 32768 », « 0032768,00 », « 1.5 »)";
inline constexpr std::string_view kOutput = "Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q12, Q13, Q14 ou base";
// The pages' ranges, as the texts below and the refusals of a value beyond
// them write them.
inline constexpr std::string_view kCapacitanceRange = "de 1 pF à 1 F";
inline constexpr std::string_view kResistanceRange = "de 1 Ω à 1 GΩ";
inline constexpr std::string_view kCapacitance =
    "un libellé de la liste, avec ou sans son blanc initial (« 1nF », "
    "« 4,7nF », « 10µF », u pour µ), ou une valeur de 1 pF à 1 F en farads, "
    "avec un préfixe p, n, u (ou P, N, U), µ ou m (milli) et l'unité F facultatifs, "
    "f après un préfixe, un blanc possible avant le préfixe ou l'unité (« 3.3n », "
    "« 4n7 », « 47p », « 2,2e-9 », « 1NF », « 4,7 nF »)";
inline constexpr std::string_view kResistance =
    "un libellé de la liste, avec ou sans son blanc initial (« 13k », "
    "« 4,7k », « 1,0M »), ou une valeur de 1 Ω à 1 GΩ en ohms, avec un préfixe k "
    "(ou K), M (méga) ou G et l'unité Ω, ohm ou ohms facultatifs, un blanc possible "
    "avant le préfixe ou l'unité (« 12.7k », « 4k7 », « 13K », « 2200 », « 13kΩ », "
    "« 13 k »)";
static_assert(kCapacitance.find(kCapacitanceRange) != std::string_view::npos);
static_assert(kResistance.find(kResistanceRange) != std::string_view::npos);
// The real parts' settings (<calc_core/parts.hpp>: parse_series,
// parse_tolerance).
inline constexpr std::string_view kSeries = "E6, E12, E24, E48, E96 ou E192 (ou e6 … e192)";
inline constexpr std::string_view kTolerance =
    "de 0 à 50 %, au plus deux décimales, virgule ou point, le signe % facultatif "
    "(« 5 », « 0,5 », « 0.25 », « 1 % »)";
}  // namespace forms

// A frequency from 0 to 9999999,99 Hz with at most two decimals, a comma or
// a point as decimal mark, leading zeros optional: "32768", "0032768,00",
// "1.5". Gives the nine entry digits d1 … d9.
std::optional<std::array<int, 9>> parse_frequency(std::string_view text) noexcept;

// "Q4" … "Q10", "Q12" … "Q14", or "base": the output number (0 for base).
std::optional<int> parse_output(std::string_view text) noexcept;

// A capacitance in farads or a resistance in ohms: a label of its list, with
// or without the leading blank ("1nF", " 4,7nF", "13k", "1,0M"; "u" may stand
// for µ), giving the listed value; or any positive value: digits with a comma
// or a point, an optional exponent ("e-9"), an optional SI prefix, or the
// prefix in place of the decimal mark ("4k7", "4n7"), then an optional unit:
// "12.7k", "2200", "3.3n", "47pF", ".47u", "2,2e-9". One blank (a space or a
// no-break space, U+00A0 or U+202F) may stand between the number and its
// prefix, or its unit when it has no prefix: "13 k", "4,7 nF", "13269 Ohms".
//   capacitors: prefixes p, n, u in either case, µ, m (milli; "M" is
//               refused); unit "F", or "f" after a prefix ("1nf", "1NF");
//   resistors:  prefixes k or K, M (mega; "m" is refused), G; unit "Ω"
//               (U+2126 or U+03A9), "ohm" or "ohms" in any case ("13kΩ",
//               "4K7", "13 kohms").
// The value is converted exactly to the nearest single (ties to even), as the
// lists' own values are, whatever the C locale. Refused: zero, a sign, any
// other blank, more than 200 significant digits, and values whose nearest
// single is not a normal finite number (below 1.17549435e-38 or beyond
// 3.40282347e38).
std::optional<float> parse_capacitance(std::string_view text) noexcept;
std::optional<float> parse_resistance(std::string_view text) noexcept;

// ---------------------------------------------------------------------------
// A value typed into a page's list box (the window's and the web page's), read
// when the text is committed.

// The pages' ranges, inclusive: C1 1 pF to 1 F, R1 1 Ω to 1 GΩ (the nearest
// singles, as the parsers give them for "1p", "1", "1G").
inline constexpr float kTypedCapacitanceMin = 1e-12f;
inline constexpr float kTypedCapacitanceMax = 1.0f;
inline constexpr float kTypedResistanceMin = 1.0f;
inline constexpr float kTypedResistanceMax = 1e9f;

// The longest text a page's message quotes (a typed value, a link's value),
// in characters, "…" included.
inline constexpr std::size_t kPageQuotedMax = 40;

struct TypedValue {
    std::optional<float> value;  // accepted: the value to use
    std::string label;           // accepted: what the box shows, " 15nF", " 12,7k"
    // Refused: why, in French, with the text quoted safely: "« 4,7x » n'est
    // pas une capacité : formes acceptées : …." or "« 2F » est hors de la
    // plage de C1 : de 1 pF à 1 F."
    std::string refusal;
};

// The text is read by parse_capacitance / parse_resistance, blanks and tabs
// around it ignored; a value within the page's range is accepted with its
// label (capacitor_label / resistor_label, after one blank, as in the lists).
TypedValue typed_capacitance(std::string_view text);
TypedValue typed_resistance(std::string_view text);

// A frequency typed into a page's field (the real parts' measured frequency),
// read when the text is committed.
struct TypedFrequency {
    std::optional<std::array<int, 9>> digits;  // accepted: the entry's nine digits
    std::string text;                          // accepted: in the entry's form, "0032768,00"
    // Refused: why, in French, with the text quoted safely: "« 1,234 » n'est
    // pas une fréquence : formes acceptées : …." (forms::kFrequency).
    std::string refusal;
};

// The text is read by parse_frequency as it is (a blank is refused, as in a
// link); the accepted entry is written as input_fields writes page 1's.
TypedFrequency typed_frequency(std::string_view text);

// ---------------------------------------------------------------------------
// Texts from the user, shown back in a message (the command line's
// arguments, a link's values, a text typed into a list).

// The longest text quoted() shows by default, in characters, "…" included.
inline constexpr std::size_t kQuotedMax = 80;

// "« text »", safe to show on a terminal or a page: control characters,
// invisible and bidirectional format characters and line separators are
// written as escapes ("\x1b", "\u202e", "\u2028"), each byte of invalid
// UTF-8 as "\xff", and the backslash as "\\", so that every escape reads
// back unambiguously and nothing in the text can reorder or hide what
// follows it. The text between the guillemets is cut to `max_chars`
// characters (at least 1), the last of them "…", counting an escape as the
// characters it shows; only the part shown is read, whatever the length of
// `text`.
std::string quoted(std::string_view text, std::size_t max_chars = kQuotedMax);

// Why `text` cannot be the decimal separator of the results, or nothing
// when it can: it must be one well-formed UTF-8 character that nobody reads
// as part of a number (no digit of any script, sign, dash, letter, space,
// quote or apostrophe, digit-group separator, operator such as the slash
// of a fraction, control, invisible, combining, bidirectional or
// private-use character). A separator read as part of a number would
// change the number: "e" turns 33444,82 into 33444e82.
std::optional<std::string_view> separator_refusal(std::string_view text);

}  // namespace calc_core
