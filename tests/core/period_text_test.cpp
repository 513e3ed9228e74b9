// Significant-digit texts: the digits of tiny values against glibc, the
// rounding to a few digits, and the period text at every change of unit.
#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../support/splitmix.hpp"
#include "extended.hpp"
#include "format.hpp"
#include "x87_reference.hpp"

namespace {

using calc_core::Decimal;
using calc_core::Extended;

Extended x87(std::uint16_t se, std::uint64_t m) {
    return Extended::from_x87(se, m);
}
// A double widened exactly.
Extended dbl(double d) {
    const int e = std::ilogb(d);
    const auto m = static_cast<std::int64_t>(std::ldexp(d, 52 - e));
    return Extended::from_int64(m) *
           x87(static_cast<std::uint16_t>(0x3FFF + e - 52), 0x8000000000000000u);
}

struct DigitsCase {
    const char* name;
    Extended value;
    int count;
    std::uint64_t sig;
    std::int64_t exp10;
};
void PrintTo(const DigitsCase& c, std::ostream* os) {
    *os << c.name;
}

class SignificantDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(SignificantDigits, AreThese) {
    const auto& c = GetParam();
    const Decimal d = calc_core::significant_digits(c.value, c.count);
    EXPECT_EQ(d.sig, c.sig);
    EXPECT_EQ(d.exp10, c.exp10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SignificantDigits,
    ::testing::Values(
        DigitsCase{"exact_short_value_padded", dbl(0.03125), 4, 3125, -5},
        DigitsCase{"integer_padded", dbl(2), 4, 2000, -3},
        DigitsCase{"half_away_from_zero", dbl(2.5), 1, 3, 0},
        DigitsCase{"half_at_fifth_digit", dbl(7.8125), 4, 7813, -3},
        DigitsCase{"below_half", dbl(3.90625), 4, 3906, -3},
        DigitsCase{"carry_adds_a_digit", dbl(9999.5), 4, 1000, 1},
        DigitsCase{"negative_magnitude", dbl(-15.625), 4, 1563, -2},
        // Below 2^-21: the long expansion (m × 5^k).
        DigitsCase{"power_of_two_below_fast_path", dbl(std::ldexp(1.0, -30)), 4, 9313, -13},
        DigitsCase{"tenth_of_a_microsecond", dbl(1e-7), 4, 1000, -10},
        // 2.5 less one extended ulp rounds to 2.5 at 18 digits, then up.
        DigitsCase{"eighteen_digits_first", x87(0x4000, 0x9FFFFFFFFFFFFFFFu), 1, 3, 0},
        DigitsCase{"zero", Extended::from_int64(0), 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using x87_reference::kHaveReference;
using x87_reference::to_ld;

// glibc prints the exact value correctly rounded (ties to even) to 18
// significant digits.
TEST(Decimal18VersusGlibc, ValuesBelowTheFastPath) {
    if (!kHaveReference) GTEST_SKIP() << "needs x87 long double and glibc";
    test_support::SplitMix64 rng(60);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t mantissa = rng.next() | 0x8000000000000000u;
        // From 2^-6937 (the lowest expanded) to 2^-22, mostly near the top.
        const std::uint32_t depth = i % 4 == 0 ? rng.below(6915) : rng.below(200);
        const auto se = static_cast<std::uint16_t>(0x3FFF - 22 - depth);
        // A few exact values too (few mantissa bits), so that no sticky digit hides.
        const std::uint64_t m = i % 3 == 0 ? mantissa & 0xFFF0000000000000u : mantissa;
        const Extended v = x87(se, m | 0x8000000000000000u);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17Le", to_ld(v));
        std::string digits;
        digits.push_back(buf[0]);
        digits.append(buf + 2, 17);
        const std::int64_t exp10 = std::atoll(std::strchr(buf, 'e') + 1) - 17;
        const Decimal d = calc_core::decimal18(v);
        // The expansion may be shorter than 18 digits: compare as numbers.
        std::string ours = std::to_string(d.sig);
        const std::int64_t pad = 18 - static_cast<std::int64_t>(ours.size());
        ours.append(static_cast<std::size_t>(pad), '0');
        ASSERT_EQ(ours, digits) << buf;
        ASSERT_EQ(d.exp10 - pad, exp10) << buf;
    }
}

struct PeriodCase {
    const char* name;
    Extended frequency;
    const char* expected;  // "" for no period
};
void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class PeriodText : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodText, IsThis) {
    const auto& c = GetParam();
    const std::string expected =
        *c.expected == '\0' ? "" : std::string("P\xC3\xA9riode : ") + c.expected;
    EXPECT_EQ(calc_core::period_text(c.frequency, ","), expected);
}

#define MICRO "\xC2\xB5"
// The frequency whose period is t seconds (close enough: t is chosen well
// inside its rounding interval).
Extended per(double t) {
    return dbl(1.0 / t);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PeriodText,
    ::testing::Values(PeriodCase{"one_second", dbl(1), "1,000 s"},
                      PeriodCase{"below_a_microsecond", per(999.94e-9), "999,9 ns"},
                      PeriodCase{"rounds_up_to_a_microsecond", per(999.96e-9), "1,000 " MICRO "s"},
                      PeriodCase{"below_a_millisecond", per(999.94e-6), "999,9 " MICRO "s"},
                      PeriodCase{"rounds_up_to_a_millisecond", per(999.96e-6), "1,000 ms"},
                      PeriodCase{"rounds_up_to_ten_milliseconds", per(9.9996e-3), "10,00 ms"},
                      PeriodCase{"rounds_up_to_a_second", per(0.99996), "1,000 s"},
                      PeriodCase{"below_a_minute", per(59.994), "59,99 s"},
                      // 59.996 s shows as 60,00 s, so a minute; 59.996 / 60 alone would
                      // round to 0,9999.
                      PeriodCase{"rounds_up_to_a_minute", per(59.996), "1,000 min"},
                      PeriodCase{"one_minute", per(60), "1,000 min"},
                      PeriodCase{"below_an_hour", per(59.994 * 60), "59,99 min"},
                      PeriodCase{"rounds_up_to_an_hour", per(59.996 * 60), "1,000 h"},
                      PeriodCase{"beyond_a_thousand_hours_stays_in_hours",
                                 dbl(std::ldexp(1.0, -40)), "305400000 h"},
                      PeriodCase{"below_a_nanosecond_stays_in_nanoseconds", dbl(2e9), "0,5000 ns"},
                      PeriodCase{"zero_has_no_period", Extended::from_int64(0), ""},
                      PeriodCase{"negative_has_no_period", dbl(-1), ""},
                      PeriodCase{"infinite_has_no_period", Extended::from_float(INFINITY), ""},
                      PeriodCase{"nan_has_no_period", Extended::from_float(NAN), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodTextSeparator, IsWrittenAsGiven) {
    EXPECT_EQ(calc_core::period_text(dbl(32768), "."), "P\xC3\xA9riode : 30.52 " MICRO "s");
    EXPECT_EQ(calc_core::period_text(dbl(32768), "\xD9\xAB"),
              "P\xC3\xA9riode : 30\xD9\xAB"
              "52 " MICRO "s");
}

}  // namespace
