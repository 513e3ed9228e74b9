// Both calculations end to end: inputs as the window gives them, texts as
// the user reads them, with a comma, a point and a two-byte separator.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <calc_core/calc_core.hpp>

#include "inputs.hpp"

namespace {

using test_inputs::cap;
using test_inputs::entry;
using test_inputs::res;

using calc_core::Page1Texts;
using calc_core::Page2Texts;

constexpr const char* kSeparators[] = {",", ".", "\xD9\xAB"};

// Expected texts are written with a comma; other separators replace it.
std::string with_separator(std::string s, std::string_view sep) {
    std::string out;
    for (char c : s) {
        if (c == ',')
            out.append(sep);
        else
            out.push_back(c);
    }
    return out;
}

// Field name → text, for the fields a row checks.
using Fields = std::map<std::string, std::string>;

Fields fields_of(const Page1Texts& t) {
    Fields f{{"P1QFBT", t.base}, {"P1RESR1", t.r1}, {"P1RESR2", t.r2}};
    const char* names[] = {"P1Q04T", "P1Q05T", "P1Q06T", "P1Q07T", "P1Q08T",
                           "P1Q09T", "P1Q10T", "P1Q12T", "P1Q13T", "P1Q14T"};
    for (int i = 0; i < 10; ++i) f[names[i]] = t.outputs[i];
    return f;
}
Fields fields_of(const Page2Texts& t) {
    Fields f{{"P2RESR2", t.r2}, {"P2RESF", t.base}};
    const char* names[] = {"P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T", "P2Q08T",
                           "P2Q09T", "P2Q10T", "P2Q12T", "P2Q13T", "P2Q14T"};
    for (int i = 0; i < 10; ++i) f[names[i]] = t.outputs[i];
    return f;
}

const Fields kInitialPage1{{"P1QFBT", "32768,0000 Hertz"},
                           {"P1Q04T", "2048,0000 Hertz"},
                           {"P1Q05T", "1024,0000 Hertz"},
                           {"P1Q06T", "512,0000 Hertz"},
                           {"P1Q07T", "256,0000 Hertz"},
                           {"P1Q08T", "128,0000 Hertz"},
                           {"P1Q09T", "64,0000 Hertz"},
                           {"P1Q10T", "32,0000 Hertz"},
                           {"P1Q12T", "8,0000 Hertz"},
                           {"P1Q13T", "4,0000 Hertz"},
                           {"P1Q14T", "2,0000 Hertz"},
                           {"P1RESR1", "13269 Ohms"},
                           {"P1RESR2", "26537  \xC3\xA0  106148 Ohms"}};

Fields outcome(std::string_view base, std::string_view outputs, std::string_view r1,
               std::string_view r2) {
    Fields f{
        {"P1QFBT", std::string(base)}, {"P1RESR1", std::string(r1)}, {"P1RESR2", std::string(r2)}};
    for (const char* n : {"P1Q04T", "P1Q05T", "P1Q06T", "P1Q07T", "P1Q08T", "P1Q09T", "P1Q10T",
                          "P1Q12T", "P1Q13T", "P1Q14T"})
        f[n] = std::string(outputs);
    return f;
}

namespace m = calc_core::messages;
const Fields kZero = outcome(m::kZeroFrequency, m::kNoValue, m::kError, m::kError);
const Fields kTooHigh = outcome(m::kBaseTooHigh, m::kNoValue, m::kError, m::kError);

Fields merge(Fields base, const Fields& more) {
    for (const auto& [k, v] : more) base[k] = v;
    return base;
}

struct Page1Case {
    const char* name;
    const char* digits;
    float output;
    const char* capacitor;
    Fields expected;  // fields not listed are not checked by the row
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const Page1Case& c, std::ostream* os) {
    *os << c.name;
}

class ResistorCalculation : public ::testing::TestWithParam<Page1Case> {};

TEST_P(ResistorCalculation, ShowsTheseTexts) {
    const auto& c = GetParam();
    for (const char* sep : kSeparators) {
        SCOPED_TRACE(std::string("separator ") + sep);
        const Fields got = fields_of(
            calc_core::resistor_calculation(entry(c.digits), c.output, cap(c.capacitor), sep));
        for (const auto& [field, text] : c.expected)
            EXPECT_EQ(got.at(field), with_separator(text, sep)) << field;
    }
}

const char* kTooLowR1 = "ERREUR!   Valeur trop faible.";
const char* kTooHighR1 =
    "ERREUR!   Valeur trop \xC3\xA9lev\xC3\xA9"
    "e.";
const char* kChangeC1 = "... Changez la valeur de C1.";

INSTANTIATE_TEST_SUITE_P(
    Table, ResistorCalculation,
    ::testing::Values(
        Page1Case{"initial_inputs", "003276800", 0, " 1nF", kInitialPage1},
        Page1Case{"two_hertz_at_q14_is_the_same_base", "000000200", 14, " 1nF", kInitialPage1},
        Page1Case{"zero_at_base", "000000000", 0, " 1nF", kZero},
        Page1Case{"zero_at_q14_other_capacitor", "000000000", 14, " 10\u00B5F", kZero},
        Page1Case{"zero_at_q4_smallest_capacitor", "000000000", 4, " 10pF", kZero},
        Page1Case{"initial_entry_at_q14_is_too_high", "003276800", 14, " 1nF", kTooHigh},
        // 999999999 hundredths accumulate to exactly 10 MHz in single precision.
        Page1Case{"largest_entry_reaches_ten_megahertz", "999999999", 0, " 1nF", kTooHigh},
        Page1Case{"just_under_ten_megahertz_at_q14",
                  "000061035",
                  14,
                  " 1nF",
                  {{"P1QFBT", "9999974,0000 Hertz"},
                   {"P1Q14T", "610,3500 Hertz"},
                   {"P1RESR1", kTooLowR1},
                   {"P1RESR2", kChangeC1}}},
        Page1Case{"seven_hundred_hertz_at_q14", "000070000", 14, " 1nF", kTooHigh},
        Page1Case{
            "entry_rounded_to_single",
            "123456789",
            0,
            " 1nF",
            {{"P1QFBT", "1234567,8750 Hertz"}, {"P1RESR1", kTooLowR1}, {"P1RESR2", kChangeC1}}},
        Page1Case{"one_hertz_halves_round_up",
                  "000000100",
                  0,
                  " 1nF",
                  {{"P1QFBT", "1,0000 Hertz"},
                   {"P1Q04T", "0,0625 Hertz"},
                   {"P1Q05T", "0,0313 Hertz"},
                   {"P1Q09T", "0,0020 Hertz"},
                   {"P1Q14T", "0,0001 Hertz"},
                   {"P1RESR1", kTooHighR1},
                   {"P1RESR2", kChangeC1}}},
        Page1Case{
            "hundred_kilohertz_ten_nanofarads",
            "010000000",
            0,
            " 10nF",
            {{"P1Q10T", "97,6563 Hertz"}, {"P1Q14T", "6,1035 Hertz"}, {"P1RESR1", kTooLowR1}}},
        Page1Case{
            "hundredth_at_q14_ten_microfarads",
            "000000001",
            14,
            " 10\u00B5F",
            {{"P1QFBT", "163,8400 Hertz"}, {"P1Q14T", "0,0100 Hertz"}, {"P1RESR1", kTooLowR1}}},
        Page1Case{"hundredth_at_base_ten_microfarads", "000000001", 0, " 10\u00B5F",
                  merge(outcome("0,0100 Hertz", "0,0000 Hertz", kTooHighR1, kChangeC1),
                        {{"P1Q04T", "0,0006 Hertz"},
                         {"P1Q05T", "0,0003 Hertz"},
                         {"P1Q06T", "0,0002 Hertz"},
                         {"P1Q07T", "0,0001 Hertz"}})},
        Page1Case{"hundredths_digit_up_once",
                  "003276801",
                  0,
                  " 1nF",
                  {{"P1QFBT", "32768,0117 Hertz"},
                   {"P1Q04T", "2048,0007 Hertz"},
                   {"P1RESR1", "13269 Ohms"}}},
        Page1Case{"output_number_not_exact_is_base", "003276800", 4.0000005f, " 1nF",
                  kInitialPage1},
        Page1Case{"output_number_eleven_is_base", "003276800", 11, " 1nF", kInitialPage1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResistorCalculationWorkingValues, FollowEachStore) {
    const Page1Texts t = calc_core::resistor_calculation(entry("003276800"), 0, cap(" 1nF"), ",");
    EXPECT_EQ(t.freq, 32768.0f);
    ASSERT_TRUE(t.period && t.r1_ohms);
    EXPECT_EQ(*t.period, 1.0f / 32768.0f);
    EXPECT_EQ(*t.r1_ohms, 13268.5126953125f);

    const Page1Texts z = calc_core::resistor_calculation(entry("000000000"), 0, cap(" 1nF"), ",");
    EXPECT_EQ(z.freq, 0.0f);
    EXPECT_FALSE(z.period || z.r1_ohms);

    // Above 2^24 hundredths a store drops the last digit: 16777217 → 16777216.
    const Page1Texts s = calc_core::resistor_calculation(entry("016777217"), 0, cap(" 1nF"), ",");
    EXPECT_EQ(s.freq, 167772.16f);
}

// R1 is shown as a value exactly when it lies in 1 kΩ … 1 MΩ, bounds
// included; swept over entries on every capacitor.
TEST(ResistorCalculationLimits, ValueShownExactlyInsideTheRange) {
    int shown = 0, low = 0, high = 0;
    for (const auto& c : calc_core::capacitor_catalogue()) {
        for (int k = 1; k < 2000; k += 7) {
            const std::array<int, 9> d{0, 0, k / 1000 % 10, k / 100 % 10, k / 10 % 10, k % 10, 0,
                                       0, 0};
            const Page1Texts t = calc_core::resistor_calculation(d, 0, c.value, ",");
            ASSERT_TRUE(t.r1_ohms.has_value());
            const float r = *t.r1_ohms;
            if (r > 1e6f) {
                ++high;
                EXPECT_EQ(t.r1, kTooHighR1);
            } else if (r < 1000.0f) {
                ++low;
                EXPECT_EQ(t.r1, kTooLowR1);
            } else {
                ++shown;
                EXPECT_TRUE(t.r1.ends_with(" Ohms")) << t.r1;
                EXPECT_TRUE(t.r2.find("  \xC3\xA0  ") != std::string::npos) << t.r2;
            }
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
}

struct Page2Case {
    const char* name;
    const char* resistor;
    const char* capacitor;
    Fields expected;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const Page2Case& c, std::ostream* os) {
    *os << c.name;
}

class FrequencyCalculation : public ::testing::TestWithParam<Page2Case> {};

TEST_P(FrequencyCalculation, ShowsTheseTexts) {
    const auto& c = GetParam();
    for (const char* sep : kSeparators) {
        SCOPED_TRACE(std::string("separator ") + sep);
        const Fields got =
            fields_of(calc_core::frequency_calculation(res(c.resistor), cap(c.capacitor), sep));
        for (const auto& [field, text] : c.expected)
            EXPECT_EQ(got.at(field), with_separator(text, sep)) << field;
    }
}

Fields page2(std::string_view r2, std::string_view base, std::string_view outputs) {
    Fields f{{"P2RESR2", std::string(r2)}, {"P2RESF", std::string(base)}};
    for (const char* n : {"P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T", "P2Q08T", "P2Q09T", "P2Q10T",
                          "P2Q12T", "P2Q13T", "P2Q14T"})
        f[n] = std::string(outputs);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrequencyCalculation,
    ::testing::Values(Page2Case{"initial_inputs",
                                " 13k",
                                " 1nF",
                                {{"P2RESR2", "26000  \xC3\xA0  104000 Ohms"},
                                 {"P2RESF", "33444,82 Hertz"},
                                 {"P2Q04T", "2090,30 Hertz"},
                                 {"P2Q05T", "1045,15 Hertz"},
                                 {"P2Q06T", "522,58 Hertz"},
                                 {"P2Q07T", "261,29 Hertz"},
                                 {"P2Q08T", "130,64 Hertz"},
                                 {"P2Q09T", "65,32 Hertz"},
                                 {"P2Q10T", "32,66 Hertz"},
                                 {"P2Q12T", "8,17 Hertz"},
                                 {"P2Q13T", "4,08 Hertz"},
                                 {"P2Q14T", "2,04 Hertz"}}},
                      Page2Case{"smallest_parts_too_high_range_kept", " 1,0k", " 10pF",
                                page2("2000  \xC3\xA0  8000 Ohms", m::kBaseTooHigh, m::kNoValue)},
                      Page2Case{
                          "largest_parts_round_to_zero", " 1,0M", " 10\u00B5F",
                          page2("2000000  \xC3\xA0  8000000 Ohms", "0,04 Hertz", "0,00 Hertz")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrequencyCalculationWorkingValue, IsTheStoredBaseFrequency) {
    EXPECT_EQ(calc_core::frequency_calculation(13000.0f, cap(" 1nF"), ",").freq, 33444.81640625f);
}

// Inputs the window never sends still give texts, without undefined
// behaviour (the sanitizer build runs these).
TEST(OutsideThePreconditions, StillGiveTexts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    EXPECT_EQ(calc_core::resistor_calculation(entry("003276800"), nan, 1e-9f, ",").base,
              "32768,0000 Hertz");
    EXPECT_EQ(calc_core::resistor_calculation(entry("003276800"), 0, 0.0f, ",").r1, kTooHighR1);
    EXPECT_EQ(calc_core::resistor_calculation(entry("003276800"), 0, -1e-9f, ",").r1, kTooLowR1);
    EXPECT_EQ(calc_core::resistor_calculation(entry("003276800"), 0, inf, ",").r1, kTooLowR1);
    const Page1Texts n = calc_core::resistor_calculation(entry("003276800"), 0, nan, ",");
    EXPECT_EQ(n.r1, "NAN Ohms");
    EXPECT_EQ(n.r2, "NAN  \xC3\xA0  NAN Ohms");

    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    EXPECT_EQ(calc_core::resistor_calculation({big, big, big, big, big, big, big, big, big}, 0,
                                              1e-9f, ",")
                  .base,
              m::kBaseTooHigh);
    EXPECT_EQ(calc_core::resistor_calculation({0, 0, 0, 0, 0, 0, 0, 0, -100}, 0, 1e-9f, ",").base,
              "-1,0000 Hertz");
    EXPECT_EQ(calc_core::resistor_calculation(
                  {small, small, small, small, small, small, small, small, small}, 0, 1e-9f, ",")
                  .r1,
              kTooLowR1);

    EXPECT_EQ(calc_core::frequency_calculation(0.0f, 1e-9f, ",").base, m::kBaseTooHigh);
    const Page2Texts neg = calc_core::frequency_calculation(-13000.0f, 1e-9f, ",");
    EXPECT_EQ(neg.r2, "-26000  \xC3\xA0  -104000 Ohms");
    EXPECT_EQ(neg.base, "-33444,82 Hertz");
    EXPECT_EQ(calc_core::frequency_calculation(nan, 1e-9f, ",").base, "NAN Hertz");
    EXPECT_EQ(calc_core::frequency_calculation(inf, 1e-9f, ",").r2, "INF  \xC3\xA0  INF Ohms");
    EXPECT_EQ(calc_core::frequency_calculation(13000.0f, inf, ",").base, "0,00 Hertz");
}

}  // namespace
