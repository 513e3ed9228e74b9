// The period each frequency field's tooltip gives, on both pages.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>

#include <calc_core/calc_core.hpp>

#include "inputs.hpp"

namespace {

using test_inputs::cap;
using test_inputs::entry;
using test_inputs::res;

// The value and unit after "Période : ", for the base field then Q4 … Q14;
// "" where the field has no period.
using Periods = std::array<std::string, 11>;

// A template because the two pages' results need not share a type: whatever has a base and at
// least ten outputs that can be assigned to a string will do. Flattening to one array lets a
// single EXPECT_EQ compare a whole row.
template <class P>
Periods values_of(const P& p) {
    Periods v;
    v[0] = p.base;
    // Slot 0 holds the base field, so outputs[i] lands in slot i + 1; ten outputs and the base
    // fill the eleven slots. The expected values step by 16, 32, 64, 128, 256, 512, 1024, 4096,
    // 8192 and 16384 times the base period, so slot 7 is Q10 and slot 8 is Q12: there is no Q11.
    for (std::size_t i = 0; i < 10; ++i) v[i + 1] = p.outputs[i];
    return v;
}

// Lets the tables hold just value and unit. An empty slot stays empty instead of becoming a bare
// prefix, because a field without a period must give no text at all.
Periods prefixed(const Periods& values) {
    Periods p;
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = values[i].empty() ? "" : "P\xC3\xA9riode : " + values[i];
    return p;
}

// Value-initialised, so all eleven strings are empty: the expected result when no field has a
// period.
const Periods kNone{};

struct Page1PeriodCase {
    const char* name;
    // Nine digits counted in hundredths of a hertz: "003276800" is 32768.00 Hz and "000061035" is
    // 610.35 Hz.
    const char* digits;
    // The stage at which the entered frequency is wanted; 0 is the base itself. The base is the
    // entry times 2^output: 610.35 Hz at 14 gives 610.35 × 16384 = 9999974.4 Hz, hence 100,0 ns.
    float output;
    // A string, not a char, since a separator can take more than one byte in UTF-8.
    const char* separator;
    Periods expected;  // without "Période : "
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const Page1PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class Page1PeriodTexts : public ::testing::TestWithParam<Page1PeriodCase> {};

// Each row runs once per capacitor against the same expected texts, so a capacitor value leaking
// into the page 1 periods would fail at least one pass.
TEST_P(Page1PeriodTexts, AreThese) {
    const auto& c = GetParam();
    // C1 plays no part in the frequencies: two very different ones agree.
    for (const char* capacitor : {" 1nF",
                                  " 10\xC2\xB5"
                                  "F"}) {
        // The row's name doesn't tell which capacitor was in use; the trace adds it to a failure.
        SCOPED_TRACE(capacitor);
        EXPECT_EQ(values_of(calc_core::page1_periods(entry(c.digits), c.output, cap(capacitor),
                                                     c.separator)),
                  c.expected == kNone ? kNone : prefixed(c.expected));
    }
}

// A macro, not a constant, so that it joins the neighbouring literals at compile time. Where a hex
// escape comes before a hex digit, as in "\xB5" "F" or "\xAB" "52", the literal must stay split,
// or the digit would be read as part of the escape.
#define MICRO "\xC2\xB5"

// The unit is chosen after rounding to four digits. At 1 Hz, Q6 lasts 64 s and shows as 64 / 60 =
// 1,067 min; Q12 lasts 4096 s and shows as 4096 / 3600 = 1,138 h. In the too-high row the base
// would be 32768 × 16384 = 536870912 Hz, and all the fields lose their period, the slow ones
// included. The lambda turns the row names into test names, so they must be unique within the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Page1PeriodTexts,
    ::testing::Values(
        // 1/32768 s = 30.517578125 µs; 7.8125 ms and 15.625 ms are halves, rounded up.
        Page1PeriodCase{
            "initial_inputs",
            "003276800",
            0,
            ",",
            {"30,52 " MICRO "s", "488,3 " MICRO "s", "976,6 " MICRO "s", "1,953 ms", "3,906 ms",
             "7,813 ms", "15,63 ms", "31,25 ms", "125,0 ms", "250,0 ms", "500,0 ms"}},
        Page1PeriodCase{
            "initial_inputs_point",
            "003276800",
            0,
            ".",
            {"30.52 " MICRO "s", "488.3 " MICRO "s", "976.6 " MICRO "s", "1.953 ms", "3.906 ms",
             "7.813 ms", "15.63 ms", "31.25 ms", "125.0 ms", "250.0 ms", "500.0 ms"}},
        Page1PeriodCase{"two_byte_separator",
                        "003276800",
                        0,
                        "\xD9\xAB",
                        {"30\xD9\xAB"
                         "52 " MICRO "s",
                         "488\xD9\xAB"
                         "3 " MICRO "s",
                         "976\xD9\xAB"
                         "6 " MICRO "s",
                         "1\xD9\xAB"
                         "953 ms",
                         "3\xD9\xAB"
                         "906 ms",
                         "7\xD9\xAB"
                         "813 ms",
                         "15\xD9\xAB"
                         "63 ms",
                         "31\xD9\xAB"
                         "25 ms",
                         "125\xD9\xAB"
                         "0 ms",
                         "250\xD9\xAB"
                         "0 ms",
                         "500\xD9\xAB"
                         "0 ms"}},
        // Seconds up to 60, then minutes, then hours from 60 minutes.
        Page1PeriodCase{"one_hertz",
                        "000000100",
                        0,
                        ",",
                        {"1,000 s", "16,00 s", "32,00 s", "1,067 min", "2,133 min", "4,267 min",
                         "8,533 min", "17,07 min", "1,138 h", "2,276 h", "4,551 h"}},
        // 1000.04 Hz: 999.96 µs shows as 1,000 ms.
        Page1PeriodCase{"just_under_a_millisecond",
                        "000100004",
                        0,
                        ",",
                        {"1,000 ms", "16,00 ms", "32,00 ms", "64,00 ms", "128,0 ms", "256,0 ms",
                         "512,0 ms", "1,024 s", "4,096 s", "8,192 s", "16,38 s"}},
        // The base frequency just under ten megahertz: 100 ns.
        Page1PeriodCase{"fastest_base_frequency",
                        "000061035",
                        14,
                        ",",
                        {"100,0 ns", "1,600 " MICRO "s", "3,200 " MICRO "s", "6,400 " MICRO "s",
                         "12,80 " MICRO "s", "25,60 " MICRO "s", "51,20 " MICRO "s",
                         "102,4 " MICRO "s", "409,6 " MICRO "s", "819,2 " MICRO "s", "1,638 ms"}},
        Page1PeriodCase{"hundredth_at_q14",
                        "000000001",
                        14,
                        ",",
                        {"6,104 ms", "97,66 ms", "195,3 ms", "390,6 ms", "781,3 ms", "1,563 s",
                         "3,125 s", "6,250 s", "25,00 s", "50,00 s", "1,667 min"}},
        // The slowest fields: 0,01 Hz at base, Q14 at 0.01 / 16384 Hz (shown
        // as 0,0000 Hertz, still a frequency with its period).
        Page1PeriodCase{"hundredth_at_base_slowest_fields",
                        "000000001",
                        0,
                        ",",
                        {"1,667 min", "26,67 min", "53,33 min", "1,778 h", "3,556 h", "7,111 h",
                         "14,22 h", "28,44 h", "113,8 h", "227,6 h", "455,1 h"}},
        Page1PeriodCase{"zero_entry_messages", "000000000", 0, ",", kNone},
        Page1PeriodCase{"too_high_messages", "003276800", 14, ",", kNone},
        Page1PeriodCase{"largest_entry_too_high", "999999999", 0, ",", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

struct Page2PeriodCase {
    const char* name;
    // Label text as passed to res(), leading space included; the capacitor's goes to cap() in the
    // same way.
    const char* resistor;
    const char* capacitor;
    Periods expected;
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct.
void PrintTo(const Page2PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class Page2PeriodTexts : public ::testing::TestWithParam<Page2PeriodCase> {};

// The separator is fixed to a comma here; the page 1 rows vary it.
TEST_P(Page2PeriodTexts, AreThese) {
    const auto& c = GetParam();
    EXPECT_EQ(values_of(calc_core::page2_periods(res(c.resistor), cap(c.capacitor), ",")),
              c.expected == kNone ? kNone : prefixed(c.expected));
}

// The base periods equal 2.3 × R × C: 13k with 1nF gives 2.3 × 13 µs = 29,90 µs, and 1,0M with 10
// µF gives 2.3 × 10 s = 23,00 s. By the same rule 1,0k with 10pF would last 23 ns, about 43 MHz,
// which is too high to show, so the row expects no periods.
INSTANTIATE_TEST_SUITE_P(
    Table, Page2PeriodTexts,
    ::testing::Values(
        // P2FREQ = 33444.81640625 Hz.
        Page2PeriodCase{
            "initial_inputs",
            " 13k",
            " 1nF",
            {"29,90 " MICRO "s", "478,4 " MICRO "s", "956,8 " MICRO "s", "1,914 ms", "3,827 ms",
             "7,654 ms", "15,31 ms", "30,62 ms", "122,5 ms", "244,9 ms", "489,9 ms"}},
        // The slowest pair: the fields show 0,04 and 0,00 Hertz.
        Page2PeriodCase{"largest_parts",
                        " 1,0M",
                        " 10\xC2\xB5"
                        "F",
                        {"23,00 s", "6,133 min", "12,27 min", "24,53 min", "49,07 min", "1,636 h",
                         "3,271 h", "6,542 h", "26,17 h", "52,34 h", "104,7 h"}},
        Page2PeriodCase{"fastest_shown",
                        " 1,0k",
                        " 47pF",
                        {"108,1 ns", "1,730 " MICRO "s", "3,459 " MICRO "s", "6,918 " MICRO "s",
                         "13,84 " MICRO "s", "27,67 " MICRO "s", "55,35 " MICRO "s",
                         "110,7 " MICRO "s", "442,8 " MICRO "s", "885,6 " MICRO "s", "1,771 ms"}},
        Page2PeriodCase{"too_high_messages", " 1,0k", " 10pF", kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// A tooltip exists exactly where the field shows a frequency.
TEST(PeriodTooltips, ExactlyWhereAFrequencyIsShown) {
    // Walks each resistor and capacitor pair of the catalogues, so the rule is checked beyond the
    // few pairs in the table above.
    for (const auto& r : calc_core::resistor_catalogue()) {
        for (const auto& c : calc_core::capacitor_catalogue()) {
            const auto t = calc_core::frequency_calculation(r.value, c.value, ",");
            const auto p = calc_core::page2_periods(r.value, c.value, ",");
            // Comparing the two booleans catches both errors: a frequency without a tooltip, and a
            // tooltip beside a message. The text is judged by its unit, not its number, so a slow
            // field showing 0,00 Hertz still needs its period. EXPECT lets the loop go on after a
            // failure, and the streamed labels tell which pair it was.
            EXPECT_EQ(t.base.ends_with(" Hertz"), !p.base.empty()) << r.label << c.label;
            // Relies on both results listing their outputs in the same order, as index i must mean
            // the same stage in each.
            for (std::size_t i = 0; i < 10; ++i)
                EXPECT_EQ(t.outputs[i].ends_with(" Hertz"), !p.outputs[i].empty())
                    << r.label << c.label << i;
        }
    }
}

}  // namespace
