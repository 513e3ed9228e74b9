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
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace calc_core
