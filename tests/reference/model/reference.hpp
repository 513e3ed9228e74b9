// Independent model of the calculation core, used only as a test oracle.
//
// It shares no code with calc_core: the arithmetic is the host's own x87
// `long double` (64-bit mantissa, round to nearest even) with every stored
// value forced through a `volatile float`, and the digits come from the C
// library's exact %Le conversion. It therefore only builds where `long double`
// is the x87 extended format (the build checks LDBL_MANT_DIG == 64).
//
// Texts are UTF-8, like the core's.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reference {

struct Entry {
    std::string_view label;
    float value;
};

// Catalogues in list order, values rounded once from the nominal decimal value.
std::span<const Entry> capacitors() noexcept;
std::span<const Entry> resistors() noexcept;

// Exact whole-text lookup.
std::optional<float> find(std::span<const Entry> catalogue, std::string_view label) noexcept;

// Drop-down items: page-1 C1 ends with "", page-2 R1 with " ".
std::span<const std::string_view> page1_capacitor_items() noexcept;
std::span<const std::string_view> page2_capacitor_items() noexcept;
std::span<const std::string_view> page2_resistor_items() noexcept;

// The output numbers in field order (Q4 … Q10, Q12 … Q14).
inline constexpr std::array<int, 10> kOutputs{4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

// The oscillator constant, built from its bit pattern (exponent word 0x4000,
// mantissa 0x9333333333333333).
long double k_osc() noexcept;

// Fixed-decimal text of v with 0, 2 or 4 decimals: 18 significant digits
// (ties to even, as the C library rounds the exact value), then half away from
// zero to the wanted decimals. Throws std::domain_error for NaN or infinity,
// which no calculation step may format.
std::string fixed(long double v, int decimals, std::string_view separator);

struct Page1 {
    std::string base;
    std::array<std::string, 10> outputs;
    std::string r1;
    std::string r2;
    float freq = 0.0f;
    std::optional<float> period;
    std::optional<float> r1_ohms;
};

struct Page2 {
    std::string r2;
    std::string base;
    std::array<std::string, 10> outputs;
    float freq = 0.0f;
};

// Preconditions: digits in 0 … 9, c1 finite and positive (page 1); r1 and c1
// finite and positive (page 2). The output number may be any value.
Page1 page1(const std::array<int, 9>& digits, float output, float c1, std::string_view separator);
Page2 page2(float r1, float c1, std::string_view separator);

// Fixed texts, exposed so that tests can name outcomes.
namespace text {
inline constexpr std::string_view kZero = "Erreur: Fréquence nulle!";
inline constexpr std::string_view kTooHigh = "Fréquence de base trop élevée!";
inline constexpr std::string_view kError = "ERREUR !";
inline constexpr std::string_view kNoOutput = "? ...";
inline constexpr std::string_view kR1High = "ERREUR!   Valeur trop élevée.";
inline constexpr std::string_view kR1Low = "ERREUR!   Valeur trop faible.";
inline constexpr std::string_view kChangeC1 = "... Changez la valeur de C1.";
inline constexpr std::string_view kHertz = " Hertz";
inline constexpr std::string_view kOhms = " Ohms";
inline constexpr std::string_view kJoiner = "  à  ";
}  // namespace text

}  // namespace reference
