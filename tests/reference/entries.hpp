// Helpers shared by the comparison programs: page-1 entries as integers of
// hundredths, the three decimal separators under test, and a small seeded
// generator whose sequence is the same with every compiler and library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// SplitMix64: tiny, fast, and fully defined, unlike the standard
// distributions whose results differ between library implementations.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n): the top bits of a 64×32-bit product, bias below 2^-32.
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((next() >> 32) * n) >> 32);
    }

  private:
    std::uint64_t state_;
};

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
