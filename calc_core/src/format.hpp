// Result texts: fixed-decimal numbers with a unit, built from the exact binary
// value of an extended number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "extended.hpp"

namespace calc_core {

// A decimal magnitude: sig × 10^exp10.
struct Decimal {
    std::uint64_t sig;
    std::int64_t exp10;
};

// The magnitude of v from its exact decimal expansion reduced to 18
// significant digits, to nearest with ties to even (sig < 10^18; fewer digits
// when the expansion is shorter). Zero, non-finite values and magnitudes
// below 2^-6937, which no text of this program meets, give {0, 0}.
Decimal decimal18(const Extended& v) noexcept;

// decimal18(v), then rounded to `count` (1 … 18) significant digits with
// halves away from zero: sig has exactly `count` digits (a carry moves the
// exponent: 9999.5 to four digits is 1000 × 10^1). Zero stays {0, 0}.
Decimal significant_digits(const Extended& v, int count) noexcept;

// Appends d.sig × 10^d.exp10 in plain digits, `separator` before the last
// -exp10 digits when exp10 < 0 (a value below 1 starts "0" + separator).
void append_decimal(std::string& out, const Decimal& d, std::string_view separator);

// Appends v with `decimals` decimals (0, 2 or 4; other counts are clamped to
// 0 … 4): the exact decimal expansion of v is first reduced to 18 significant
// digits (to nearest, ties to even), then rounded to `decimals` decimals with
// halves away from zero. No digit grouping; a value below 1 shows one "0"; a
// minus sign only where the rounded text is not zero. `separator` goes between
// the integer and the decimal digits as given (any bytes). Non-finite values,
// which no valid input produces, are written "NAN", "INF" or "-INF".
void append_fixed(std::string& out, const Extended& v, int decimals, std::string_view separator);

std::string fixed_text(const Extended& v, int decimals, std::string_view separator);

// fixed_text(v, decimals) + " Hertz".
std::string frequency_text(const Extended& v, int decimals, std::string_view separator);

// fixed_text(v, 0) + " Ohms".
std::string resistance_text(const Extended& v);

// "Période : <value> <unit>" for a frequency in hertz: the period 1 / f,
// rounded once to extended, to four significant digits (decimal18 first,
// then halves away from zero). The unit is ns, µs, ms or s, so that the value
// lies in [1, 1000), the rounded digits moved by whole powers of ten; from
// 60 s (as rounded) up, min, from 60 min (as rounded) up, h, the period then
// computed as 1 / (60 f) or 1 / (3600 f) (f × 60 and f × 3600 are exact for a
// single frequency, so each is rounded once). "" for a frequency that is
// zero, negative or not finite: it has no period to show.
std::string period_text(const Extended& frequency, std::string_view separator);

// "2·R1  à  8·R1 Ohms", both products exact in extended and shown with no
// decimals.
std::string r2_range_text(float r1);

}  // namespace calc_core
