// Helpers shared by the comparison programs: page-1 entries as integers of
// hundredths, the three decimal separators under test, and a small seeded
// generator whose sequence is the same with every compiler and library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "../support/splitmix.hpp"

namespace reference_tests {

// Comma (French settings), point, and the Arabic decimal separator U+066B,
// which is two bytes in UTF-8.
inline constexpr std::array<std::string_view, 3> kSeparators{",", ".", "\xD9\xAB"};

// Output numbers a user can choose, the base frequency (0) first.
inline constexpr std::array<int, 11> kChoosableOutputs{0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

inline constexpr std::uint32_t kLargestEntry = 999999999;  // 9999999,99 Hz

// d1 … d9 of an entry given in hundredths of a hertz (0 … kLargestEntry).
inline std::array<int, 9> digits_of(std::uint32_t hundredths) {
    std::array<int, 9> d{};
    for (std::size_t i = 9; i-- > 0;) {
        d[i] = static_cast<int>(hundredths % 10);
        hundredths /= 10;
    }
    return d;
}

using Random = test_support::SplitMix64;

// An entry spread evenly over magnitudes: the count of leading zero digits
// (0 … 8) is drawn first, then a non-zero leading digit, then the rest. Each
// draw is its own statement so that the sequence does not depend on the
// order in which a compiler evaluates arguments.
inline std::uint32_t random_entry(Random& rng) {
    const std::uint32_t leading_zeros = rng.below(9);
    const std::uint32_t length = 9 - leading_zeros;
    std::uint32_t value = rng.below(9);
    value += 1;
    for (std::uint32_t i = 1; i < length; ++i) {
        const std::uint32_t digit = rng.below(10);
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace reference_tests
