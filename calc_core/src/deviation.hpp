// How far a frequency lies from the wanted one, as every suggested part
// shows it, and the exact comparison the searches for the nearest part use.
#pragma once

#include <string>
#include <string_view>

#include "extended.hpp"
#include "format.hpp"

namespace calc_core {

// a < b for finite, non-negative a and b, exactly: with normalised
// mantissas the exponent decides first.
inline bool exact_less(const Extended& a, const Extended& b) noexcept {
    const auto& x = a.parts();
    const auto& y = b.parts();
    if (y.kind == Extended::Kind::zero) return false;
    if (x.kind == Extended::Kind::zero) return true;
    if (x.exponent != y.exponent) return x.exponent < y.exponent;
    return x.mantissa < y.mantissa;
}

// 100 × (frequency − wanted) / wanted, each operation rounded to extended.
inline Extended deviation_percent(const Extended& frequency, float wanted) noexcept {
    const Extended w = Extended::from_float(wanted);
    return (Extended::from_int64(100) * (frequency - w)) / w;
}

// "+0,52 %": two decimals, always signed. A value that rounds to zero gets
// "+" whatever its sign: fixed-decimal texts write "-" only before a
// nonzero value.
inline std::string deviation_text(const Extended& deviation, std::string_view separator) {
    std::string text = fixed_text(deviation, 2, separator);
    if (text.empty() || text.front() != '-') text.insert(0, 1, '+');
    text.append(" %");
    return text;
}

}  // namespace calc_core
