// Component catalogues: values, exact-match lookups, drop-down lists.
#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <calc_core/calc_core.hpp>

namespace {

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

struct BitsCase {
    const char* name;
    const char* label;
    bool capacitor;
    std::uint32_t expected;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const BitsCase& c, std::ostream* os) {
    *os << c.name;
}

class TellingValues : public ::testing::TestWithParam<BitsCase> {};

TEST_P(TellingValues, HaveTheirSinglePrecisionBits) {
    const auto& c = GetParam();
    const auto v =
        c.capacitor ? calc_core::find_capacitor(c.label) : calc_core::find_resistor(c.label);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(bits(*v), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TellingValues,
                         ::testing::Values(BitsCase{"one_nanofarad", " 1nF", true, 0x3089705Fu},
                                           BitsCase{"ten_picofarads", " 10pF", true, 0x2D2FEBFFu},
                                           BitsCase{"ten_microfarads", " 10\u00B5F", true,
                                                    0x3727C5ACu},
                                           BitsCase{"thirteen_kilohms", " 13k", false, 0x464B2000u},
                                           BitsCase{"one_megohm", " 1,0M", false, 0x49742400u}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reads a label's nominal value back from its text, independently of the
// table: " 4,7nF" → 4.7e-9, " 1,0M" → 1e6.
double nominal(std::string_view label) {
    std::string s(label.substr(1));
    double scale = 1;
    const auto strip = [&](std::string_view unit, double f) {
        if (s.size() > unit.size() && s.ends_with(unit)) {
            s.resize(s.size() - unit.size());
            scale = f;
            return true;
        }
        return false;
    };
    strip("pF", 1e-12) || strip("nF", 1e-9) || strip("\u00B5F", 1e-6) || strip("k", 1e3) ||
        strip("M", 1e6);
    for (char& c : s)
        if (c == ',') c = '.';
    return std::strtod(s.c_str(), nullptr) * scale;
}

TEST(Catalogues, EveryLabelHoldsItsNominalValueRoundedToSingle) {
    for (const auto& e : calc_core::capacitor_catalogue()) {
        SCOPED_TRACE(std::string(e.label));
        // The decimal value is not exact in binary: the single must be the
        // nearest one, so its neighbours are farther.
        const double n = nominal(e.label);
        EXPECT_LE(std::abs(e.value - n), std::abs(std::nextafter(e.value, 1.0f) - n));
        EXPECT_LE(std::abs(e.value - n), std::abs(std::nextafter(e.value, 0.0f) - n));
        EXPECT_NE(static_cast<double>(e.value), n);
    }
    for (const auto& e : calc_core::resistor_catalogue()) {
        SCOPED_TRACE(std::string(e.label));
        EXPECT_EQ(static_cast<double>(e.value), nominal(e.label));  // whole ohms, exact
    }
}

TEST(Catalogues, HaveTheListedSizesAndOrderAndUniqueLabels) {
    const auto caps = calc_core::capacitor_catalogue();
    const auto res = calc_core::resistor_catalogue();
    ASSERT_EQ(caps.size(), 37u);
    ASSERT_EQ(res.size(), 73u);
    EXPECT_EQ(caps.front().label, " 10pF");
    EXPECT_EQ(caps.back().label, " 10\u00B5F");
    EXPECT_EQ(res.front().label, " 1,0k");
    EXPECT_EQ(res[24].label, " 10k");
    EXPECT_EQ(res.back().label, " 1,0M");
    for (auto list : {caps, res}) {
        std::set<std::string_view> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_TRUE(seen.insert(list[i].label).second) << list[i].label;
            EXPECT_EQ(list[i].label[0], ' ');
            EXPECT_NE(list[i].label[1], ' ');
            if (i > 0) {
                EXPECT_LT(list[i - 1].value, list[i].value) << list[i].label;
            }
        }
    }
}

TEST(Catalogues, DropDownListsEndWithTheirExtraItem) {
    const auto p1 = calc_core::page1_capacitor_items();
    const auto p2c = calc_core::page2_capacitor_items();
    const auto p2r = calc_core::page2_resistor_items();
    ASSERT_EQ(p1.size(), 38u);
    ASSERT_EQ(p2c.size(), 37u);
    ASSERT_EQ(p2r.size(), 74u);
    EXPECT_EQ(p1.back(), "");
    EXPECT_EQ(p2r.back(), " ");
    for (std::size_t i = 0; i < 37; ++i) {
        EXPECT_EQ(p1[i], calc_core::capacitor_catalogue()[i].label);
        EXPECT_EQ(p2c[i], calc_core::capacitor_catalogue()[i].label);
    }
    for (std::size_t i = 0; i < 73; ++i)
        EXPECT_EQ(p2r[i], calc_core::resistor_catalogue()[i].label);
}

struct LookupCase {
    const char* name;
    std::string text;
    bool capacitor;
    bool found;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class Lookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, MatchesWholeLabelsExactly) {
    const auto& c = GetParam();
    const auto v =
        c.capacitor ? calc_core::find_capacitor(c.text) : calc_core::find_resistor(c.text);
    EXPECT_EQ(v.has_value(), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Lookup,
    ::testing::Values(LookupCase{"one_nanofarad", " 1nF", true, true},
                      LookupCase{"without_leading_blank", "1nF", true, false},
                      LookupCase{"blank_before_unit", " 1 nF", true, false},
                      LookupCase{"trailing_blank", " 1nF ", true, false},
                      LookupCase{"lower_case_unit", " 1nf", true, false},
                      LookupCase{"comma_label", " 2,2nF", true, true},
                      LookupCase{"point_for_comma", " 2.2nF", true, false},
                      LookupCase{"micro_sign", " 1\u00B5F", true, true},
                      LookupCase{"greek_mu", " 1\u03BCF", true, false},
                      LookupCase{"latin1_micro_byte",
                                 " 1\xB5"
                                 "F",
                                 true, false},
                      LookupCase{"capacitor_label_as_resistor", " 1nF", false, false},
                      LookupCase{"one_kilohm", " 1,0k", false, true},
                      LookupCase{"ten_kilohms", " 10k", false, true},
                      LookupCase{"one_kilohm_without_decimal", " 1k", false, false},
                      LookupCase{"ohm_sign_added", " 10k\u03A9", false, false},
                      LookupCase{"empty_as_capacitor", "", true, false},
                      LookupCase{"empty_as_resistor", "", false, false},
                      LookupCase{"lone_blank_as_capacitor", " ", true, false},
                      LookupCase{"lone_blank_as_resistor", " ", false, false},
                      LookupCase{"embedded_nul", std::string(" 1nF\0", 5), true, false},
                      LookupCase{"invalid_utf8", " 1\xC2nF", true, false},
                      LookupCase{"megabytes_long", std::string(4u << 20, 'k'), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The label of a value: back from every listed value to its own label.
TEST(Labels, EveryListedValueGivesItsLabel) {
    for (const auto& e : calc_core::capacitor_catalogue()) {
        EXPECT_EQ(calc_core::listed_capacitor_label(e.value), e.label);
    }
    for (const auto& e : calc_core::resistor_catalogue()) {
        EXPECT_EQ(calc_core::listed_resistor_label(e.value), e.label);
    }
}

struct LabelCase {
    const char* name;
    float value;
    bool capacitor;
    std::optional<std::string_view> label;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class LabelOfValue : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelOfValue, IsTheLabelOfThatVerySingle) {
    const auto& c = GetParam();
    EXPECT_EQ(c.capacitor ? calc_core::listed_capacitor_label(c.value)
                          : calc_core::listed_resistor_label(c.value),
              c.label);
}

// A value read from a text in another form than the label's (what a shared
// link holds), and values next to a listed one that no label has.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelOfValue,
    ::testing::Values(
        LabelCase{"prefix_for_the_mark", *calc_core::parse_capacitance("4n7"), true, " 4,7nF"},
        LabelCase{"farads_with_exponent", *calc_core::parse_capacitance("1e-9"), true, " 1nF"},
        LabelCase{"micro_written_u", *calc_core::parse_capacitance("10u"), true, " 10\u00B5F"},
        LabelCase{"plain_ohms", *calc_core::parse_resistance("13000"), false, " 13k"},
        LabelCase{"megohm", *calc_core::parse_resistance("1M"), false, " 1,0M"},
        LabelCase{"next_single_up", std::nextafter(1e-9f, 1.0f), true, std::nullopt},
        LabelCase{"next_single_down", std::nextafter(13000.0f, 0.0f), false, std::nullopt},
        LabelCase{"between_two_labels", *calc_core::parse_capacitance("1.5n"), true, std::nullopt},
        LabelCase{"resistor_value_as_capacitor", 13000.0f, true, std::nullopt},
        LabelCase{"capacitor_value_as_resistor", 1e-9f, false, std::nullopt},
        LabelCase{"negative_of_a_label", -13000.0f, false, std::nullopt},
        LabelCase{"zero", 0.0f, true, std::nullopt},
        LabelCase{"not_a_number", std::nanf(""), false, std::nullopt},
        LabelCase{"infinity", INFINITY, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
