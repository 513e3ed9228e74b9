// Result texts: the fixed cases, the two-step rounding, and random values of
// every magnitude the calculations produce checked against glibc's exact
// decimal digits followed by the same half-up step.
#include <gtest/gtest.h>

#include <ostream>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "extended.hpp"
#include "format.hpp"
#include "x87_reference.hpp"

namespace {

using calc_core::Extended;

Extended x87(std::uint16_t se, std::uint64_t m) {
    return Extended::from_x87(se, m);
}
// A double widened exactly: its 53-bit integer mantissa times a power of two.
Extended dbl(double d) {
    const int e = std::ilogb(d);
    const auto m = static_cast<std::int64_t>(std::ldexp(d, 52 - e));
    return Extended::from_int64(m) *
           x87(static_cast<std::uint16_t>(0x3FFF + e - 52), 0x8000000000000000u);
}

struct FixedCase {
    const char* name;
    Extended value;
    int decimals;
    const char* comma;  // with "," as separator; the point form is derived
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedText : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedText, WithCommaAndPoint) {
    const auto& c = GetParam();
    EXPECT_EQ(calc_core::fixed_text(c.value, c.decimals, ","), c.comma);
    std::string point = c.comma;
    for (char& ch : point)
        if (ch == ',') ch = '.';
    EXPECT_EQ(calc_core::fixed_text(c.value, c.decimals, "."), point);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedText,
    ::testing::Values(
        FixedCase{"integer_four_decimals", dbl(32768), 4, "32768,0000"},
        FixedCase{"integer_no_decimals", dbl(32768), 0, "32768"},
        FixedCase{"half_rounds_up_not_to_even", dbl(0.03125), 4, "0,0313"},
        FixedCase{"half_rounds_up_above_one", dbl(97.65625), 4, "97,6563"},
        FixedCase{"small_half_up", dbl(0.001953125), 4, "0,0020"},
        FixedCase{"smallest_shown", dbl(0.00006103515625), 4, "0,0001"},
        FixedCase{"below_half_of_last_decimal", Extended::from_float(0.0000305f), 4, "0,0000"},
        FixedCase{"ohms_round_up", dbl(13268.5126953125), 0, "13269"},
        FixedCase{"two_and_a_half", dbl(2.5), 0, "3"},
        FixedCase{"two_decimals", dbl(33444.81640625), 2, "33444,82"},
        FixedCase{"two_decimals_to_zero", Extended::from_float(0.0027173913f), 2, "0,00"},
        FixedCase{"no_digit_grouping", dbl(1234567.875), 4, "1234567,8750"},
        FixedCase{"carry_adds_a_digit", dbl(9.99996), 4, "10,0000"},
        FixedCase{"zero", Extended::from_int64(0), 4, "0,0000"},
        FixedCase{"negative_zero_has_no_sign", -Extended::from_int64(0), 2, "0,00"},
        FixedCase{"negative_rounding_to_zero_has_no_sign", dbl(-0.00001), 4, "0,0000"},
        FixedCase{"negative_value", dbl(-2.5), 0, "-3"},
        FixedCase{"tiny_value", x87(0x0001, 0x8000000000000000u), 4, "0,0000"},
        // 2.5 less one extended ulp is 2.49999999999999999978…: at 18
        // significant digits it is 2.5, which then rounds up.
        FixedCase{"eighteen_digits_first", x87(0x4000, 0x9FFFFFFFFFFFFFFFu), 0, "3"},
        // 0.03125 less one ulp: 0.0312499999999999999983…
        FixedCase{"eighteen_digits_first_at_four_decimals", x87(0x3FF9, 0xFFFFFFFFFFFFFFFFu), 4,
                  "0,0313"},
        // Integers past 18 digits: ties at the 19th digit go to even.
        FixedCase{"nineteenth_digit_tie_to_even", Extended::from_int64(1000000000000000005), 0,
                  "1000000000000000000"},
        FixedCase{"nineteenth_digit_tie_up_to_even", Extended::from_int64(1000000000000000015), 0,
                  "1000000000000000020"},
        FixedCase{"nineteenth_digit_above_tie", Extended::from_int64(1000000000000000006), 2,
                  "1000000000000000010,00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest finite value has 4933 digits: only the first 18 are nonzero.
TEST(FixedTextHuge, KeepsEighteenSignificantDigits) {
    const std::string s = calc_core::fixed_text(x87(0x7FFE, 0xFFFFFFFFFFFFFFFFu), 2, ",");
    ASSERT_EQ(s.size(), 4933u + 3u);
    EXPECT_EQ(s.substr(0, 18), "118973149535723177");
    EXPECT_EQ(s.find_first_not_of('0', 18), 4933u);
    EXPECT_EQ(s.substr(4933), ",00");
}

TEST(FixedTextSpecial, NonFiniteValuesAreNamed) {
    const Extended inf = Extended::from_float(INFINITY);
    EXPECT_EQ(calc_core::fixed_text(inf, 4, ","), "INF");
    EXPECT_EQ(calc_core::fixed_text(-inf, 0, ","), "-INF");
    EXPECT_EQ(calc_core::fixed_text(inf - inf, 2, ","), "NAN");
}

TEST(FixedTextSeparator, IsWrittenAsGivenBytes) {
    EXPECT_EQ(calc_core::fixed_text(dbl(0.03125), 4, "\xD9\xAB"),
              "0\xD9\xAB"
              "0313");
    EXPECT_EQ(calc_core::fixed_text(dbl(2.5), 2, ""), "250");
    // No separator where there are no decimals.
    EXPECT_EQ(calc_core::fixed_text(dbl(2.5), 0, "\xD9\xAB"), "3");
}

struct UnitCase {
    const char* name;
    std::string got;
    const char* expected;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitTexts : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitTexts, CarryTheirSuffix) {
    EXPECT_EQ(GetParam().got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnitTexts,
    ::testing::Values(
        UnitCase{"frequency", calc_core::frequency_text(dbl(2048), 4, ","), "2048,0000 Hertz"},
        UnitCase{"resistance", calc_core::resistance_text(dbl(13268.5126953125)), "13269 Ohms"},
        UnitCase{"r2_range_products_exact", calc_core::r2_range_text(13268.5126953125f),
                 "26537  \xC3\xA0  106148 Ohms"},
        UnitCase{"r2_range_largest", calc_core::r2_range_text(1000000.0f),
                 "2000000  \xC3\xA0  8000000 Ohms"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Against glibc, where long double is the x87 format.

using x87_reference::kHaveReference;
using x87_reference::to_ld;

// glibc prints the exact value correctly rounded (ties to even) to 18
// significant digits; then round to `decimals` with halves up, on the digits.
std::string reference_text(long double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);  // d.ddddddddddddddddde±X
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    digits.push_back(p[0]);
    digits.append(p + 2, 17);
    const int exp10 = std::atoi(std::strchr(p, 'e') + 1);
    // value = 0.digits × 10^(exp10 + 1); keep exp10 + 1 + decimals digits.
    const int keep = exp10 + 1 + decimals;
    std::string shown;
    if (keep < 0) {
        shown = "0";
    } else {
        shown = keep <= 18 ? digits.substr(0, keep) : digits + std::string(keep - 18, '0');
        if (keep < 18 && digits[keep] >= '5') {
            int i = static_cast<int>(shown.size()) - 1;
            while (i >= 0 && shown[i] == '9') shown[i--] = '0';
            if (i < 0)
                shown.insert(shown.begin(), '1');
            else
                ++shown[i];
        }
        if (shown.empty()) shown = "0";
    }
    while (shown.size() < static_cast<std::size_t>(decimals) + 1) shown.insert(shown.begin(), '0');
    std::string out;
    if (negative && shown.find_first_not_of('0') != std::string::npos) out.push_back('-');
    out.append(shown, 0, shown.size() - decimals);
    if (decimals > 0) out.append(",").append(shown, shown.size() - decimals);
    return out;
}

TEST(FixedTextVersusGlibc, RandomValuesOfEveryMagnitudeShown) {
    if (!kHaveReference) GTEST_SKIP() << "needs x87 long double and glibc";
    std::mt19937_64 rng(7);
    int mismatches = 0;
    for (int i = 0; i < 600000 && mismatches < 10; ++i) {
        const std::uint64_t kind = rng() % 4;
        const std::uint64_t r = rng();
        const int decimals = static_cast<int>(rng() % 3) * 2;
        Extended v;
        if (kind == 0) {  // a single in the range of frequencies and ohms
            const auto bits =
                static_cast<std::uint32_t>(0x2F800000u + r % (0x4B800000u - 0x2F800000u));
            float f;
            std::memcpy(&f, &bits, 4);
            v = Extended::from_float(f);
        } else if (kind == 1) {  // a single divided by 2^n, n = 4 … 14
            const auto bits =
                static_cast<std::uint32_t>(0x3C000000u + r % (0x4B200000u - 0x3C000000u));
            float f;
            std::memcpy(&f, &bits, 4);
            v = Extended::from_float(f) /
                Extended::from_int64(std::int64_t{1} << (4 + (r >> 40) % 11));
        } else if (kind == 2) {  // full 64-bit mantissas, 2^-24 … 2^40
            v = Extended::from_x87(static_cast<std::uint16_t>(0x3FFF - 24 + (r >> 58)),
                                   r | 0x8000000000000000u);
        } else {  // few bits set: exact halves at every position
            v = Extended::from_x87(static_cast<std::uint16_t>(0x3FFF - 20 + (r >> 59)),
                                   0x8000000000000000u | ((r & 0xFF) << 40));
        }
        if ((r & 0x100) != 0) v = -v;
        const std::string expected = reference_text(to_ld(v), decimals);
        const std::string got = calc_core::fixed_text(v, decimals, ",");
        if (got != expected) {
            ++mismatches;
            char hex[48];
            std::snprintf(hex, sizeof hex, "%La", to_ld(v));
            ADD_FAILURE() << hex << " with " << decimals << " decimals: glibc " << expected
                          << ", ours " << got;
        }
    }
}

}  // namespace
