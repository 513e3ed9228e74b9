// Result texts: fixed-decimal numbers with a unit, built from the exact binary
// value of an extended number.
#pragma once

#include <string>
#include <string_view>

#include "extended.hpp"

namespace calc_core {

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

// "2·R1  à  8·R1 Ohms", both products exact in extended and shown with no
// decimals.
std::string r2_range_text(float r1);

}  // namespace calc_core
