// Values as the lists write them, and texts typed into a list box: what the
// box shows once the text is committed, or why it is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include <calc_core/calc_core.hpp>

namespace {

TEST(CapacitorLabels, ListForms) {
    const struct {
        const char* name;
        float farads;
        const char* label;
    } cases[] = {
        {"nanofarads", 15e-9f, "15nF"},
        {"decimal", 4.7e-9f, "4,7nF"},
        {"range start", 1e-12f, "1pF"},
        {"below a picofarad", 1.5e-13f, "0,15pF"},
        {"just below a nanofarad", 999e-12f, "999pF"},
        {"microfarads", 2.2e-5f, "22µF"},
        {"millifarads", 0.47f, "470mF"},
        {"range end", 1.0f, "1F"},
        {"many digits", 4.71234e-9f, "4,71234nF"},
        {"zero", 0.0f, ""},
        {"negative", -1e-9f, ""},
        {"subnormal", 1e-40f, ""},
        {"infinite", std::numeric_limits<float>::infinity(), ""},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_core::capacitor_label(c.farads), c.label) << c.name;
}

// The lists' own labels are instances of the label form.
TEST(ListLabels, AreTheLabelFormOfTheirValue) {
    for (const auto& e : calc_core::capacitor_catalogue())
        EXPECT_EQ(" " + calc_core::capacitor_label(e.value), e.label);
    for (const auto& e : calc_core::resistor_catalogue())
        EXPECT_EQ(" " + calc_core::resistor_label(e.value), e.label);
}

// Any single across the ranges reads back as itself from its label.
TEST(ListLabels, ReadBackAsTheirValueAcrossTheRanges) {
    std::mt19937 rng(20261230);
    std::uniform_real_distribution<double> exponent(-12.0, 0.0);
    for (int i = 0; i < 20000; ++i) {
        const double e = exponent(rng);
        const auto c = static_cast<float>(std::pow(10.0, e));
        ASSERT_EQ(calc_core::parse_capacitance(calc_core::capacitor_label(c)), c)
            << calc_core::capacitor_label(c);
        const auto r = static_cast<float>(std::pow(10.0, 9.0 + e * 0.75));
        ASSERT_EQ(calc_core::parse_resistance(calc_core::resistor_label(r)), r)
            << calc_core::resistor_label(r);
    }
}

struct TypedCase {
    const char* name;
    const char* text;
    const char* label;  // "" when refused
    const char* refusal_start;
};

TEST(TypedCapacitance, AcceptedOrRefused) {
    const TypedCase cases[] = {
        {"listed label", "4,7nF", " 4,7nF", ""},
        {"prefix for the comma", "4n7", " 4,7nF", ""},
        {"off the list", "15n", " 15nF", ""},
        {"blanks around", "  15n\t", " 15nF", ""},
        {"blank before the prefix", "4,7 nF", " 4,7nF", ""},
        {"u for micro", "10u", " 10µF", ""},
        {"micro sign", "2,2µF", " 2,2µF", ""},
        {"farads", "2,2e-9", " 2,2nF", ""},
        {"range start", "1p", " 1pF", ""},
        {"range end", "1F", " 1F", ""},
        {"not a capacitance", "4,7x", "",
         "« 4,7x » n'est pas une capacité : formes acceptées : un libellé de la liste"},
        {"empty", "", "", "«  » n'est pas une capacité : formes acceptées : "},
        {"above the range", "2F", "", "« 2F » est hors de la plage de C1 : de 1 pF à 1 F."},
        {"below the range", "0,5p", "", "« 0,5p » est hors de la plage de C1 : de 1 pF à 1 F."},
        {"escape sequence", "\x1b[2J", "", "« \\x1b[2J » n'est pas une capacité"},
        {"bidirectional override", "1\u202en", "", "« 1\\u202en » n'est pas une capacité"},
    };
    for (const auto& c : cases) {
        const calc_core::TypedValue t = calc_core::typed_capacitance(c.text);
        EXPECT_EQ(t.label, c.label) << c.name;
        EXPECT_EQ(t.value.has_value(), *c.label != '\0') << c.name;
        if (t.value) {
            EXPECT_EQ(t.value, calc_core::parse_capacitance(calc_core::capacitor_label(*t.value)))
                << c.name;
        }
        EXPECT_TRUE(std::string_view(t.refusal).starts_with(c.refusal_start))
            << c.name << ": " << t.refusal;
        EXPECT_EQ(t.refusal.empty(), *c.refusal_start == '\0') << c.name;
    }
}

TEST(TypedResistance, AcceptedOrRefused) {
    const TypedCase cases[] = {
        {"listed label", "13k", " 13k", ""},
        {"decimal point", "12.7k", " 12,7k", ""},
        {"prefix for the comma", "4k7", " 4,7k", ""},
        {"plain ohms", "2200", " 2,2k", ""},
        {"below a kilohm", "470", " 470", ""},
        {"range start", "1", " 1", ""},
        {"range end", "1G", " 1,0G", ""},
        {"megohms", "2,2M", " 2,2M", ""},
        {"not a resistance", "13x", "",
         "« 13x » n'est pas une résistance : formes acceptées : un libellé de la liste"},
        {"above the range", "2G", "", "« 2G » est hors de la plage de R1 : de 1 Ω à 1 GΩ."},
        {"below the range", "0,5", "", "« 0,5 » est hors de la plage de R1 : de 1 Ω à 1 GΩ."},
    };
    for (const auto& c : cases) {
        const calc_core::TypedValue t = calc_core::typed_resistance(c.text);
        EXPECT_EQ(t.label, c.label) << c.name;
        EXPECT_EQ(t.value.has_value(), *c.label != '\0') << c.name;
        EXPECT_TRUE(std::string_view(t.refusal).starts_with(c.refusal_start))
            << c.name << ": " << t.refusal;
        EXPECT_EQ(t.refusal.empty(), *c.refusal_start == '\0') << c.name;
    }
}

// A typed frequency is read as a link's is, and shown in the entry's form.
TEST(TypedFrequency, AcceptedOrRefused) {
    using namespace std::string_view_literals;
    const std::string why = " n'est pas une fréquence : formes acceptées : " +
                            std::string(calc_core::forms::kFrequency) + ".";
    const struct {
        const char* name;
        std::string_view text;
        const char* digits;  // the nine digits, "" when refused
        const char* shown;   // the entry's form, or the quote that starts the refusal
    } cases[] = {
        {"whole hertz", "32768", "003276800", "0032768,00"},
        {"the entry's own form", "0032768,00", "003276800", "0032768,00"},
        {"decimal point", "1.5", "000000150", "0000001,50"},
        {"zero", "0", "000000000", "0000000,00"},
        {"largest", "9999999,99", "999999999", "9999999,99"},
        {"three decimals", "1,234", "", "« 1,234 »"},
        {"eight whole digits", "10000000", "", "« 10000000 »"},
        {"a unit", "1000Hz", "", "« 1000Hz »"},
        {"a blank before", " 1000", "", "«  1000 »"},
        {"empty", "", "", "«  »"},
        {"bidirectional override", "1\u202e0", "", "« 1\\u202e0 »"},
        {"NUL", "1\0"sv, "", "« 1\\x00 »"},
    };
    for (const auto& c : cases) {
        const calc_core::TypedFrequency t = calc_core::typed_frequency(c.text);
        std::string digits;
        if (t.digits) {
            for (const int d : *t.digits) digits += static_cast<char>('0' + d);
        }
        EXPECT_EQ(digits, c.digits) << c.name;
        if (t.digits) {
            EXPECT_EQ(t.text, c.shown) << c.name;
            EXPECT_EQ(t.refusal, "") << c.name;
            // The entry's form reads back as the same digits.
            EXPECT_EQ(calc_core::parse_frequency(t.text), t.digits) << c.name;
        } else {
            EXPECT_EQ(t.text, "") << c.name;
            EXPECT_EQ(t.refusal, c.shown + why) << c.name;
        }
    }
}

// A long text is cut in the message, whatever its length.
TEST(TypedValues, LongTextIsCutInTheRefusal) {
    const std::string text(100000, 'x');
    const calc_core::TypedValue t = calc_core::typed_capacitance(text);
    const std::string shown = "« " + std::string(calc_core::kPageQuotedMax - 1, 'x') + "… »";
    EXPECT_TRUE(t.refusal.starts_with(shown)) << t.refusal.substr(0, 80);
    EXPECT_TRUE(calc_core::typed_frequency(text).refusal.starts_with(shown));
}

// The value shown in copies and links is the label form for a value off the
// lists, and still reads back.
TEST(InputFields, TypedValuesInTheirLabelForm) {
    const auto page2 = calc_core::input_fields(12700.0f, 15e-9f);
    EXPECT_EQ(page2[0].text, "12,7k");
    EXPECT_EQ(page2[1].text, "15nF");
    const auto page1 = calc_core::input_fields({0, 0, 3, 2, 7, 6, 8, 0, 0}, 0.0f, 4.71e-9f);
    EXPECT_EQ(page1[2].text, "4,71nF");
}

}  // namespace
