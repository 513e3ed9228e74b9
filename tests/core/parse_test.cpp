// Inputs written as text: the frequency entry, the output, and component
// values read exactly to the nearest single.
#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "../support/splitmix.hpp"

namespace {

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// ---------------------------------------------------------------------------
// Frequencies

struct FrequencyCase {
    const char* name;
    const char* text;
    const char* digits;  // the nine entry digits, or nullptr when refused
};
void PrintTo(const FrequencyCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseFrequency : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(ParseFrequency, GivesTheseDigits) {
    const auto& c = GetParam();
    const auto got = calc_core::parse_frequency(c.text);
    if (c.digits == nullptr) {
        EXPECT_FALSE(got.has_value());
        return;
    }
    ASSERT_TRUE(got.has_value());
    std::string d;
    for (int x : *got) d.push_back(static_cast<char>('0' + x));
    EXPECT_EQ(d, c.digits);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseFrequency,
    ::testing::Values(
        FrequencyCase{"integer", "32768", "003276800"},
        FrequencyCase{"as_the_entry_shows_it", "0032768,00", "003276800"},
        FrequencyCase{"point_one_decimal", "1.5", "000000150"},
        FrequencyCase{"comma_two_decimals", "610,35", "000061035"},
        FrequencyCase{"zero", "0", "000000000"},
        FrequencyCase{"smallest_step", "0,01", "000000001"},
        FrequencyCase{"largest", "9999999,99", "999999999"},
        FrequencyCase{"many_leading_zeros", "000000000000032768.5", "003276850"},
        FrequencyCase{"empty", "", nullptr}, FrequencyCase{"three_decimals", "1,234", nullptr},
        FrequencyCase{"three_decimals_zero", "1,000", nullptr},
        FrequencyCase{"ten_megahertz", "10000000", nullptr},
        FrequencyCase{"eight_digits", "12345678,5", nullptr},
        FrequencyCase{"mark_without_decimals", "5,", nullptr},
        FrequencyCase{"mark_without_integer", ",5", nullptr},
        FrequencyCase{"two_marks", "1,2,3", nullptr}, FrequencyCase{"signed", "+5", nullptr},
        FrequencyCase{"negative", "-5", nullptr}, FrequencyCase{"exponent", "1e3", nullptr},
        FrequencyCase{"grouped", "32 768", nullptr},
        FrequencyCase{"leading_blank", " 32768", nullptr},
        FrequencyCase{"trailing_blank", "32768 ", nullptr},
        FrequencyCase{"with_unit", "32768Hz", nullptr}, FrequencyCase{"infinity", "inf", nullptr},
        FrequencyCase{"not_a_number", "nan", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Outputs

struct OutputCase {
    const char* name;
    const char* text;
    std::optional<int> output;
};
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(ParseOutput, GivesThisNumber) {
    EXPECT_EQ(calc_core::parse_output(GetParam().text), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseOutput,
    ::testing::Values(OutputCase{"base", "base", 0}, OutputCase{"q4", "Q4", 4},
                      OutputCase{"q10", "Q10", 10}, OutputCase{"q12", "Q12", 12},
                      OutputCase{"q14", "Q14", 14}, OutputCase{"lower_case", "q9", 9},
                      OutputCase{"two_digits", "Q04", 4}, OutputCase{"q11_missing", "Q11", {}},
                      OutputCase{"q3_missing", "Q3", {}}, OutputCase{"q15_beyond", "Q15", {}},
                      OutputCase{"q0", "Q0", {}}, OutputCase{"three_digits", "Q004", {}},
                      OutputCase{"number_alone", "4", {}}, OutputCase{"letter_alone", "Q", {}},
                      OutputCase{"base_upper_case", "BASE", {}},
                      OutputCase{"trailing_blank", "Q4 ", {}}, OutputCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Component values: every label, and every listed value in other forms.

// "4,7n" → digits "47", power -10; the label's number times its unit.
struct Nominal {
    std::string digits;  // no leading zeros
    int exp10;
};
Nominal nominal_of(std::string_view label, bool capacitor) {
    label.remove_prefix(1);
    int unit = 0;
    if (capacitor) {
        label.remove_suffix(1);  // "F"
        if (label.ends_with("p")) unit = -12;
        if (label.ends_with("n")) unit = -9;
        if (label.ends_with("\xC2\xB5")) unit = -6;
        label.remove_suffix(unit == -6 ? 2 : 1);
    } else {
        unit = label.ends_with("k") ? 3 : 6;
        label.remove_suffix(1);
    }
    Nominal n{"", unit};
    const std::size_t comma = label.find(',');
    for (char c : label)
        if (c != ',') n.digits.push_back(c);
    if (comma != std::string_view::npos) n.exp10 -= static_cast<int>(label.size() - comma - 1);
    return n;
}

// digits × 10^exp10 in plain decimal, `mark` as decimal mark.
std::string plain(const Nominal& n, int exp10, char mark) {
    if (exp10 >= 0) return n.digits + std::string(static_cast<std::size_t>(exp10), '0');
    std::string s = n.digits;
    const auto frac = static_cast<std::size_t>(-exp10);
    if (s.size() <= frac) s.insert(0, frac - s.size() + 1, '0');
    s.insert(s.size() - frac, 1, mark);
    return s;
}

struct Prefix {
    const char* text;
    int exp10;
};
constexpr Prefix kCapacitorPrefixes[] = {{"p", -12},       {"P", -12}, {"n", -9},
                                         {"N", -9},        {"u", -6},  {"U", -6},
                                         {"\xC2\xB5", -6}, {"m", -3},  {"", 0}};
constexpr Prefix kResistorPrefixes[] = {{"", 0}, {"k", 3}, {"K", 3}, {"M", 6}, {"G", 9}};

struct Unit {
    const char* text;
    bool after_prefix;  // written only after a prefix
};
constexpr Unit kCapacitorUnits[] = {{"F", false}, {"f", true}};
constexpr Unit kResistorUnits[] = {{"\xE2\x84\xA6", false},  // OHM SIGN
                                   {"\xCE\xA9", false},      // GREEK CAPITAL LETTER OMEGA
                                   {"ohm", false},
                                   {"Ohms", false},
                                   {"OHMS", false}};
// A space and the two no-break spaces.
constexpr const char* kBlanks[] = {" ", "\xC2\xA0", "\xE2\x80\xAF"};

// Every way of writing the nominal value the parser accepts.
std::vector<std::string> forms_of(const Nominal& n, std::span<const Prefix> prefixes,
                                  std::span<const Unit> units) {
    std::vector<std::string> forms;
    forms.push_back(n.digits + "e" + std::to_string(n.exp10));
    forms.push_back(n.digits + "E" + std::to_string(n.exp10));
    for (const Prefix& p : prefixes) {
        const bool has_prefix = *p.text != '\0';
        for (char mark : {'.', ','}) {
            const std::string number = plain(n, n.exp10 - p.exp10, mark);
            forms.push_back(number + p.text);
            // The prefix standing for the mark: "4n7", with or without unit.
            const std::size_t at = number.find(mark);
            const bool as_mark = has_prefix && at != std::string::npos && number[0] != '0';
            const std::string marked =
                as_mark ? number.substr(0, at) + p.text + number.substr(at + 1) : "";
            if (as_mark) forms.push_back(marked);
            for (const Unit& u : units) {
                if (u.after_prefix && !has_prefix) continue;
                forms.push_back(number + p.text + u.text);
                if (as_mark) forms.push_back(marked + u.text);
                for (const char* blank : kBlanks)
                    forms.push_back(number + blank + p.text + u.text);  // "4,7 nF", "2200 Ohms"
            }
            if (has_prefix) {
                for (const char* blank : kBlanks) forms.push_back(number + blank + p.text);
            }
        }
    }
    return forms;
}

TEST(ParseCapacitance, EveryLabelAndEveryFormOfItsValue) {
    for (const auto& e : calc_core::capacitor_catalogue()) {
        SCOPED_TRACE(std::string(e.label));
        EXPECT_EQ(calc_core::parse_capacitance(e.label), e.value);
        const std::string bare(e.label.substr(1));
        EXPECT_EQ(calc_core::parse_capacitance(bare), e.value);
        std::string with_u = bare;
        if (const auto mu = with_u.find("\xC2\xB5"); mu != std::string::npos)
            with_u.replace(mu, 2, "u");
        EXPECT_EQ(calc_core::parse_capacitance(with_u), e.value);
        EXPECT_EQ(calc_core::parse_capacitance(" " + with_u), e.value);
        for (const std::string& form :
             forms_of(nominal_of(e.label, true), kCapacitorPrefixes, kCapacitorUnits)) {
            const auto v = calc_core::parse_capacitance(form);
            ASSERT_TRUE(v.has_value()) << form;
            EXPECT_EQ(bits(*v), bits(e.value)) << form;
        }
    }
}

TEST(ParseResistance, EveryLabelAndEveryFormOfItsValue) {
    for (const auto& e : calc_core::resistor_catalogue()) {
        SCOPED_TRACE(std::string(e.label));
        EXPECT_EQ(calc_core::parse_resistance(e.label), e.value);
        EXPECT_EQ(calc_core::parse_resistance(e.label.substr(1)), e.value);
        for (const std::string& form :
             forms_of(nominal_of(e.label, false), kResistorPrefixes, kResistorUnits)) {
            const auto v = calc_core::parse_resistance(form);
            ASSERT_TRUE(v.has_value()) << form;
            EXPECT_EQ(bits(*v), bits(e.value)) << form;
        }
    }
}

struct ValueCase {
    const char* name;
    const char* text;
    std::optional<float> value;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class CapacitanceText : public ::testing::TestWithParam<ValueCase> {};
TEST_P(CapacitanceText, GivesThisSingle) {
    const auto got = calc_core::parse_capacitance(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().value.has_value());
    if (got) {
        EXPECT_EQ(bits(*got), bits(*GetParam().value));
    }
}

class ResistanceText : public ::testing::TestWithParam<ValueCase> {};
TEST_P(ResistanceText, GivesThisSingle) {
    const auto got = calc_core::parse_resistance(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().value.has_value());
    if (got) {
        EXPECT_EQ(bits(*got), bits(*GetParam().value));
    }
}

const std::string kLongOne = "1" + std::string(300, '0') + "e-300";
// 10^-100002 × 10^100006: an exponent past a hundred thousand, made up for
// by the zeros of the mantissa.
const std::string kFarExponent = "0." + std::string(100001, '0') + "1e100006";
const std::string kTooManyDigits = "1." + std::string(250, '3') + "n";

INSTANTIATE_TEST_SUITE_P(
    Table, CapacitanceText,
    ::testing::Values(
        ValueCase{"off_list_value", "3.9n", 3.9e-9f}, ValueCase{"prefix_as_mark", "3n9", 3.9e-9f},
        ValueCase{"no_integer_digit", ".47u", 4.7e-7f}, ValueCase{"farads", "0,5", 0.5f},
        ValueCase{"millifarads", "2.2mF", 2.2e-3f},
        ValueCase{"leading_zeros", "0000000000000000000000000000000000000000000001n", 1e-9f},
        ValueCase{"trailing_zeros_are_not_digits_to_keep", kLongOne.c_str(), 1.0f},
        ValueCase{"largest_single", "3.40282347e38", FLT_MAX},
        ValueCase{"smallest_normal", "1.17549435e-38", FLT_MIN},
        ValueCase{"zero", "0", std::nullopt}, ValueCase{"zero_with_prefix", "0,0pF", std::nullopt},
        ValueCase{"negative", "-1n", std::nullopt}, ValueCase{"plus_sign", "+1n", std::nullopt},
        ValueCase{"infinity", "inf", std::nullopt}, ValueCase{"not_a_number", "nan", std::nullopt},
        ValueCase{"rounds_to_infinity", "3.4028236e38", std::nullopt},
        ValueCase{"overflow", "1e39", std::nullopt}, ValueCase{"subnormal", "1e-39", std::nullopt},
        ValueCase{"exponent_made_up_for_by_the_mantissa", kFarExponent.c_str(), 1e4f},
        ValueCase{"far_below", "1e-100000", std::nullopt},
        ValueCase{"exponent_beyond_int64", "1e99999999999999999999999", std::nullopt},
        ValueCase{"negative_exponent_beyond_int64", "1e-99999999999999999999999", std::nullopt},
        ValueCase{"far_above", "1e+100000", std::nullopt},
        ValueCase{"too_many_digits", kTooManyDigits.c_str(), std::nullopt},
        ValueCase{"empty", "", std::nullopt}, ValueCase{"blank", " ", std::nullopt},
        ValueCase{"prefix_alone", "n", std::nullopt},
        ValueCase{"blank_before_prefix", "4,7 nF", 4.7e-9f},
        ValueCase{"blank_before_prefix_no_unit", "4,7 n", 4.7e-9f},
        ValueCase{"blank_before_unit", "2 F", 2.0f},
        ValueCase{"no_break_space", "4,7\xC2\xA0nF", 4.7e-9f},
        ValueCase{"narrow_no_break_space", "4,7\xE2\x80\xAFnF", 4.7e-9f},
        ValueCase{"blank_after_exponent", "4.7e-3 nF", 4.7e-12f},
        ValueCase{"upper_case_prefix_and_unit", "1NF", 1e-9f},
        ValueCase{"lower_case_unit", "1nf", 1e-9f},
        ValueCase{"upper_case_prefix_as_mark", "4N7", 4.7e-9f},
        ValueCase{"upper_case_pico", "47PF", 4.7e-11f},
        ValueCase{"upper_case_micro", "2,2UF", 2.2e-6f},
        ValueCase{"milli_lower_case_unit", "1mf", 1e-3f},
        ValueCase{"mega_is_no_capacitor_prefix", "1MF", std::nullopt},
        ValueCase{"lower_case_unit_alone_is_not_read", "1f", std::nullopt},
        ValueCase{"femto", "1fF", std::nullopt},
        ValueCase{"blank_alone_after_number", "4,7 ", std::nullopt},
        ValueCase{"blank_before_exponent", "4,7 e-9", std::nullopt},
        ValueCase{"two_blanks_before_prefix", "4,7  nF", std::nullopt},
        ValueCase{"blank_between_prefix_and_unit", "4,7n F", std::nullopt},
        ValueCase{"blank_after_prefix_as_mark", "4n7 F", std::nullopt},
        ValueCase{"tab_before_prefix", "4,7\tnF", std::nullopt},
        ValueCase{"two_blanks", "  1nF", std::nullopt},
        ValueCase{"trailing_blank", "1nF ", std::nullopt},
        ValueCase{"greek_mu",
                  "1\xCE\xBC"
                  "F",
                  std::nullopt},
        ValueCase{"resistor_prefix", "4k7", std::nullopt},
        ValueCase{"two_prefixes", "4n7n", std::nullopt},
        ValueCase{"two_marks", "4.7.1n", std::nullopt},
        ValueCase{"mark_without_decimals", "4.n", std::nullopt},
        ValueCase{"exponent_without_digits", "1e", std::nullopt},
        ValueCase{"exponent_sign_only", "1e+", std::nullopt},
        ValueCase{"hexadecimal", "0x1p-30", std::nullopt},
        ValueCase{"unit_twice", "1nFF", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Table, ResistanceText,
    ::testing::Values(ValueCase{"off_list_value", "12.7k", 12700.0f},
                      ValueCase{"prefix_as_mark", "4k7", 4700.0f},
                      ValueCase{"ohms", "2200", 2200.0f}, ValueCase{"megohms", "1M", 1e6f},
                      ValueCase{"gigohm", "1,5G", 1.5e9f}, ValueCase{"exponent", "1e3", 1000.0f},
                      ValueCase{"fraction_of_an_ohm", "0.5", 0.5f},
                      ValueCase{"not_exact_in_single", "16777217", 16777216.0f},
                      ValueCase{"zero", "0k", std::nullopt},
                      ValueCase{"negative", "-13k", std::nullopt},
                      ValueCase{"capacitor_prefix", "4n7", std::nullopt},
                      ValueCase{"omega", "13k\xCE\xA9", 13000.0f},
                      ValueCase{"ohm_sign", "13k\xE2\x84\xA6", 13000.0f},
                      ValueCase{"upper_case_kilo", "13K", 13000.0f},
                      ValueCase{"upper_case_kilo_as_mark", "4K7", 4700.0f},
                      ValueCase{"blank_before_prefix", "13 k", 13000.0f},
                      ValueCase{"blank_before_unit", "13269 Ohms", 13269.0f},
                      ValueCase{"word_unit", "4k7ohm", 4700.0f},
                      ValueCase{"word_unit_plural_any_case", "1 MOHMS", 1e6f},
                      ValueCase{"label_with_unit", "1,0k\xCE\xA9", 1000.0f},
                      ValueCase{"milli_is_not_read", "1m", std::nullopt},
                      ValueCase{"lower_case_giga", "1g", std::nullopt},
                      ValueCase{"unit_twice", "13k\xCE\xA9\xCE\xA9", std::nullopt},
                      ValueCase{"partial_word", "13 oh", std::nullopt},
                      ValueCase{"blank_after_prefix", "13k ohms", std::nullopt},
                      ValueCase{"resistor_code_mark", "4R7", std::nullopt},
                      ValueCase{"farad_unit", "13kF", std::nullopt},
                      ValueCase{"without_the_comma", "1k0M", std::nullopt},
                      ValueCase{"infinity", "inf", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Exact conversion: against the C library's (correctly rounded) strtof, and
// at the exact midpoints between neighbouring singles.

bool is_normal_positive(float f) {
    return std::isnormal(f) && f > 0.0f;
}

// The exact decimal expansion of a double (glibc prints every digit), with
// its trailing zeros removed: "d.ddd…e±x".
std::string exact_text(double d) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.200e", d);
    std::string s = buf;
    const std::size_t e = s.find('e');
    std::size_t end = e;
    while (s[end - 1] == '0') --end;
    if (s[end - 1] == '.') --end;
    return s.substr(0, end) + s.substr(e);
}

TEST(ParseExact, ShortestTextsOfRandomSinglesReadBack) {
    test_support::SplitMix64 rng(17);
    for (int i = 0; i < 20000; ++i) {
        const auto b =
            static_cast<std::uint32_t>(0x00800000u + rng.below(0x7F000000u - 0x00800000u));
        const float f = std::bit_cast<float>(b);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
        const auto v = calc_core::parse_capacitance(buf);
        ASSERT_TRUE(v.has_value()) << buf;
        ASSERT_EQ(bits(*v), b) << buf;
    }
}

TEST(ParseExact, RandomDecimalsAgreeWithStrtof) {
    test_support::SplitMix64 rng(23);
    for (int i = 0; i < 30000; ++i) {
        const int count = 1 + static_cast<int>(rng.below(30));
        std::string digits;
        for (int k = 0; k < count; ++k) digits.push_back(static_cast<char>('0' + rng.below(10)));
        if (digits[0] == '0') digits[0] = '1';
        const int exponent = static_cast<int>(rng.below(90)) - 48;
        const std::string text = digits.substr(0, 1) + (count > 1 ? "." : "") + digits.substr(1) +
                                 "e" + std::to_string(exponent);
        const float expected = std::strtof(text.c_str(), nullptr);
        const auto got = calc_core::parse_capacitance(text);
        if (is_normal_positive(expected)) {
            ASSERT_TRUE(got.has_value()) << text;
            ASSERT_EQ(bits(*got), bits(expected)) << text;
        } else {
            ASSERT_FALSE(got.has_value()) << text;
        }
    }
}

// For f and the next single up: their exact midpoint goes to the one with an
// even mantissa; a digit more above it goes up; a little below it goes down.
// Above FLT_MAX the next value is 2^128, which overflows.
void check_midpoint(float f) {
    const float up = std::nextafter(f, INFINITY);
    const double up_value = std::isinf(up) ? std::ldexp(1.0, 128) : static_cast<double>(up);
    const double mid = (static_cast<double>(f) + up_value) / 2;  // exact
    const std::string text = exact_text(mid);
    SCOPED_TRACE(text);
    // A unit in the 25th digit after the midpoint's last: far below half an
    // ulp of any single, so only the side of the midpoint changes.
    const std::size_t e = text.find('e');
    const std::string above = text.substr(0, e) + std::string(24, '0') + "1" + text.substr(e);
    std::string below = text.substr(0, e);
    ASSERT_NE(below.back(), '0');  // trailing zeros were removed
    --below.back();
    below += std::string(25, '9') + text.substr(e);

    const float even = (bits(f) & 1u) == 0 ? f : up;
    auto expect = [](const std::string& t, float want) {
        const auto got = calc_core::parse_capacitance(t);
        if (is_normal_positive(want)) {
            ASSERT_TRUE(got.has_value()) << t;
            EXPECT_EQ(bits(*got), bits(want)) << t;
        } else {
            EXPECT_FALSE(got.has_value()) << t;
        }
    };
    expect(text, even);
    expect(above, up);
    expect(below, f);
}

TEST(ParseExact, HalfwayBetweenSingles) {
    // The edges: the largest subnormal against the smallest normal (the
    // midpoint goes to the normal one), and the largest single against the
    // overflow.
    check_midpoint(std::nextafter(FLT_MIN, 0.0f));
    check_midpoint(FLT_MIN);
    check_midpoint(std::nextafter(FLT_MAX, 0.0f));
    check_midpoint(FLT_MAX);
    check_midpoint(16777216.0f);
    for (const auto& e : calc_core::capacitor_catalogue()) check_midpoint(e.value);
    test_support::SplitMix64 rng(29);
    for (int i = 0; i < 3000; ++i) {
        const auto b =
            static_cast<std::uint32_t>(0x00800000u + rng.below(0x7F000000u - 0x00800000u));
        check_midpoint(std::bit_cast<float>(b));
    }
}

}  // namespace
