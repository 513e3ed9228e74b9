// The oracle is only worth its comparisons if it is right on its own: each case
// below is a result worked out by hand from the exact single-precision stores
// (the start texts of both pages, halves rounded up, the ten-megahertz edge,
// the R1 limits, entries that a single can no longer hold), checked against the
// model alone.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "reference.hpp"

namespace {

using reference::fixed;

std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

// The label must be in the catalogue, since the result is dereferenced unchecked.
float cap(std::string_view label) {
    return *reference::find(reference::capacitors(), label);
}

// Needs at least nine decimal digit characters, the last two being hundredths: "003276800" is
// 32768.00 Hz.
std::array<int, 9> entry(const char* nine) {
    std::array<int, 9> d{};
    for (std::size_t i = 0; i < 9; ++i) d[i] = nine[i] - '0';
    return d;
}

TEST(ReferenceModel, HostArithmeticIsFullExtended) {
    // A precision-control word set to double or single would make every
    // "extended" step of the model wrong while still compiling.
    volatile long double one = 1.0L;
    // LDBL_EPSILON is the gap between 1 and the next extended value. With a 53-bit mantissa the
    // sum would fall back to 1 and the check would fail. The volatile operands make the addition
    // happen at run time.
    volatile long double tiny = LDBL_EPSILON;
    EXPECT_NE(one + tiny, one);
    volatile long double half_ulp = LDBL_EPSILON / 2;
    EXPECT_EQ(one + half_ulp, one);  // ties to even
}

TEST(ReferenceModel, OscillatorConstantIsTwoPointThreeRounded) {
    // The compiler's own rounding of 2.3L has to land on the value built from the bit pattern.
    EXPECT_EQ(reference::k_osc(), 2.3L);
    EXPECT_LT(std::fabs(reference::k_osc() - 2.3L), 2.3L * LDBL_EPSILON);
}

TEST(ReferenceModel, CatalogueTellingRows) {
    // Comparing bit patterns catches a table value that is off by a single unit in the last place,
    // which a rounded decimal text could hide.
    EXPECT_EQ(bits(cap(" 1nF")), 0x3089705Fu);
    EXPECT_EQ(bits(cap(" 10pF")), 0x2D2FEBFFu);
    EXPECT_EQ(bits(cap(" 10µF")), 0x3727C5ACu);
    EXPECT_EQ(bits(*reference::find(reference::resistors(), " 13k")), 0x464B2000u);
    EXPECT_EQ(bits(*reference::find(reference::resistors(), " 1,0M")), 0x49742400u);
    EXPECT_EQ(reference::capacitors().size(), 37u);
    EXPECT_EQ(reference::resistors().size(), 73u);
    // The lists are the catalogues plus their tails: 37 + 1, 37 + 0 and 73 + 1 items.
    EXPECT_EQ(reference::page1_capacitor_items().size(), 38u);
    EXPECT_EQ(reference::page2_capacitor_items().size(), 37u);
    EXPECT_EQ(reference::page2_resistor_items().size(), 74u);
    EXPECT_EQ(reference::page1_capacitor_items().back(), "");
    EXPECT_EQ(reference::page2_resistor_items().back(), " ");
}

TEST(ReferenceModel, LookupIsExact) {
    const auto caps = reference::capacitors();
    const auto res = reference::resistors();
    EXPECT_TRUE(reference::find(caps, " 2,2nF"));
    EXPECT_FALSE(reference::find(caps, "1nF"));
    EXPECT_FALSE(reference::find(caps, " 1 nF"));
    EXPECT_FALSE(reference::find(caps, " 2.2nF"));
    // The literal is split because F is a hex digit and would otherwise be read as part of the
    // \xBC escape.
    EXPECT_FALSE(reference::find(caps,
                                 " 1\xCE\xBC"
                                 "F"));  // Greek mu, not the micro sign
    EXPECT_TRUE(reference::find(caps,
                                " 1\xC2\xB5"
                                "F"));
    EXPECT_FALSE(reference::find(caps, ""));
    // The blank item that ends the page-2 resistor list has no value in the catalogue.
    EXPECT_FALSE(reference::find(res, " "));
    EXPECT_FALSE(reference::find(res, " 1k"));
    EXPECT_EQ(*reference::find(res, " 1,0k"), 1000.0f);
    EXPECT_EQ(*reference::find(res, " 10k"), 10000.0f);
}

struct FormatCase {
    const char* name;
    long double value;
    int decimals;
    const char* separator;
    const char* expected;
};

TEST(ReferenceModel, FixedDecimalExamples) {
    // Exact binary halves separate this rounding from printf's own: 97.65625 at 4 decimals must
    // give 97,6563, while rounding ties to even would give 97,6562.
    const FormatCase cases[] = {
        {"integer, four decimals", 32768.0L, 4, ",", "32768,0000"},
        {"integer, none", 32768.0L, 0, ",", "32768"},
        {"half rounds up", 0.03125L, 4, ",", "0,0313"},
        {"half rounds up 2", 97.65625L, 4, ",", "97,6563"},
        {"small up", 0.001953125L, 4, ",", "0,0020"},
        {"smaller up", 0.00006103515625L, 4, ",", "0,0001"},
        {"below half", 0.0000305L, 4, ",", "0,0000"},
        {"R1 no decimals", 13268.5126953125L, 0, ",", "13269"},
        {"2.5 up", 2.5L, 0, ",", "3"},
        {"two decimals", 33444.81640625L, 2, ",", "33444,82"},
        {"tiny two decimals", 0.0027173913L, 2, ",", "0,00"},
        {"no grouping", 1234567.875L, 4, ",", "1234567,8750"},
        {"carry adds a digit", 9.99996L, 4, ",", "10,0000"},
        {"point separator", 32768.0L, 4, ".", "32768.0000"},
        {"point separator half", 0.03125L, 4, ".", "0.0313"},
        {"zero", 0.0L, 2, ",", "0,00"},
        {"negative", -2.5L, 0, ",", "-3"},
        {"negative to zero", -0.00001L, 4, ",", "0,0000"},
        {"multibyte separator", 1.5L, 2, "\xD9\xAB",
         "1\xD9\xAB"
         "50"},
        // Just below a half by one extended ulp: 18 significant digits make it
        // a half first, which then rounds up.
        {"18 digits before decimals", std::nextafter(0.03125L, 0.0L), 4, ",", "0,0313"},
        // 19-digit integers ending in 5 are ties at 18 digits: to even.
        {"tie to even, down", 1000000000000000005.0L, 0, ",", "1000000000000000000"},
        {"tie to even, up", 1000000000000000015.0L, 0, ",", "1000000000000000020"},
        {"digits past 18 become zeros", 0x1p70L, 0, ",", "1180591620717411300000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(fixed(c.value, c.decimals, c.separator), c.expected) << c.name;
    }
    // The finiteness check comes before any formatting, so infinity must throw and not come back
    // as a text.
    EXPECT_THROW(fixed(INFINITY, 0, ","), std::domain_error);
}

TEST(ReferenceModel, Page1InitialInputs) {
    // 32768 is 2^15, so the outputs are exact powers of two from 2048 down to 2 and need no
    // rounding.
    const auto r = reference::page1(entry("003276800"), 0.0f, cap(" 1nF"), ",");
    EXPECT_EQ(r.base, "32768,0000 Hertz");
    const char* outs[10] = {
        "2048,0000 Hertz", "1024,0000 Hertz", "512,0000 Hertz", "256,0000 Hertz", "128,0000 Hertz",
        "64,0000 Hertz",   "32,0000 Hertz",   "8,0000 Hertz",   "4,0000 Hertz",   "2,0000 Hertz"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r.outputs[i], outs[i]) << i;
    EXPECT_EQ(r.r1, "13269 Ohms");
    EXPECT_EQ(r.r2, "26537  à  106148 Ohms");
    // ASSERT stops the test here if the value is empty, before the next line dereferences it.
    ASSERT_TRUE(r.r1_ohms);
    EXPECT_EQ(*r.r1_ohms, 13268.5126953125f);

    // 2.00 Hz at output 14 is 2 × 16384 = 32768 Hz, so this must reproduce the first result in
    // full.
    const auto same = reference::page1(entry("000000200"), 14.0f, cap(" 1nF"), ",");
    EXPECT_EQ(same.base, r.base);
    EXPECT_EQ(same.outputs, r.outputs);
    EXPECT_EQ(same.r1, r.r1);
    EXPECT_EQ(same.r2, r.r2);
}

TEST(ReferenceModel, Page1Outcomes) {
    const float nf1 = cap(" 1nF");
    // Zero must win over any output factor, so it is tried without an output and with the lowest
    // and highest ones.
    for (float out : {0.0f, 4.0f, 14.0f}) {
        const auto z = reference::page1(entry("000000000"), out, cap(" 10µF"), ",");
        EXPECT_EQ(z.base, "Erreur: Fréquence nulle!");
        EXPECT_EQ(z.r1, "ERREUR !");
        EXPECT_EQ(z.r2, "ERREUR !");
        for (const auto& o : z.outputs) EXPECT_EQ(o, "? ...");
        EXPECT_FALSE(z.period);
    }
    // Adding the digits in single precision ends at 1000000000, and dividing by 100 gives exactly
    // 10000000, the first rejected frequency.
    const auto top = reference::page1(entry("999999999"), 0.0f, nf1, ",");
    EXPECT_EQ(top.freq, 10000000.0f);
    EXPECT_EQ(top.base, "Fréquence de base trop élevée!");
    EXPECT_EQ(top.r1, "ERREUR !");
    EXPECT_EQ(top.outputs[9], "? ...");
    EXPECT_FALSE(top.r1_ohms);

    // The edge seen through output 14: 610.35 × 16384 is about 9999974 and passes, while 700 ×
    // 16384 = 11468800 does not.
    EXPECT_NE(reference::page1(entry("000061035"), 14.0f, nf1, ",").base,
              "Fréquence de base trop élevée!");
    EXPECT_EQ(reference::page1(entry("000070000"), 14.0f, nf1, ",").base,
              "Fréquence de base trop élevée!");

    // The digits add up to 123456792 in single precision. A hundredth of that is rounded to a
    // multiple of 0.125, which gives 1234567.875 and not the ,89 that was typed.
    const auto big = reference::page1(entry("123456789"), 0.0f, nf1, ",");
    EXPECT_EQ(big.base, "1234567,8750 Hertz");
    EXPECT_EQ(big.r1, "ERREUR!   Valeur trop faible.");
    EXPECT_EQ(big.r2, "... Changez la valeur de C1.");

    // Dividing 1 Hz by powers of two reaches the small halves: 1/32 = 0.03125 rounds up to 0,0313,
    // and 1/16384, about 0.000061, still shows as 0,0001.
    const auto one = reference::page1(entry("000000100"), 0.0f, nf1, ",");
    EXPECT_EQ(one.base, "1,0000 Hertz");
    EXPECT_EQ(one.outputs[0], "0,0625 Hertz");
    EXPECT_EQ(one.outputs[1], "0,0313 Hertz");
    EXPECT_EQ(one.outputs[5], "0,0020 Hertz");
    EXPECT_EQ(one.outputs[9], "0,0001 Hertz");
    EXPECT_EQ(one.r1, "ERREUR!   Valeur trop élevée.");
    EXPECT_EQ(one.r2, "... Changez la valeur de C1.");

    // 100000 / 1024 = 97.65625 is a half at the fourth decimal and rounds up; 100000 / 16384 =
    // 6.1035156 rounds down.
    const auto hk = reference::page1(entry("010000000"), 0.0f, cap(" 10nF"), ",");
    EXPECT_EQ(hk.outputs[6], "97,6563 Hertz");
    EXPECT_EQ(hk.outputs[9], "6,1035 Hertz");
    EXPECT_EQ(hk.r1, "ERREUR!   Valeur trop faible.");

    // The smallest entry scaled by 16384 gives 163.84 Hz, which with 10 µF needs about 265 ohms,
    // under the lower limit.
    const auto low14 = reference::page1(entry("000000001"), 14.0f, cap(" 10µF"), ",");
    EXPECT_EQ(low14.base, "163,8400 Hertz");
    EXPECT_EQ(low14.outputs[9], "0,0100 Hertz");
    EXPECT_EQ(low14.r1, "ERREUR!   Valeur trop faible.");

    const auto low = reference::page1(entry("000000001"), 0.0f, cap(" 10µF"), ",");
    EXPECT_EQ(low.base, "0,0100 Hertz");
    // Index 4 is output 8, where 0.01 / 256 = 0.000039 is the first quotient below half of the
    // last decimal. Output 7, at 0.000078, would still print 0,0001.
    for (std::size_t i = 4; i < 10; ++i) EXPECT_EQ(low.outputs[i], "0,0000 Hertz") << i;
    EXPECT_EQ(low.r1, "ERREUR!   Valeur trop élevée.");

    // Singles near 32768 are 1/256 apart, so 32768.01 is stored as 32768.01171875 and the text
    // shows 0117.
    const auto step = reference::page1(entry("003276801"), 0.0f, nf1, ",");
    EXPECT_EQ(step.base, "32768,0117 Hertz");
    EXPECT_EQ(step.outputs[0], "2048,0007 Hertz");
    EXPECT_EQ(step.r1, "13269 Ohms");

    const auto point = reference::page1(entry("003276800"), 0.0f, nf1, ".");
    EXPECT_EQ(point.base, "32768.0000 Hertz");
    // Resistances are printed without decimals, so the separator does not appear in them.
    EXPECT_EQ(point.r2, "26537  à  106148 Ohms");
}

TEST(ReferenceModel, Page1OutputNumberMustMatchExactly) {
    const float nf1 = cap(" 1nF");
    const auto base = reference::page1(entry("000100000"), 0.0f, nf1, ",");
    // Neighbouring, fractional, negative and non-finite numbers must all behave like 0, leaving
    // 1000 Hz as the base.
    for (float other : {3.0f, 11.0f, 4.5f, -4.0f, 15.0f, NAN, INFINITY}) {
        const auto r = reference::page1(entry("000100000"), other, nf1, ",");
        EXPECT_EQ(r.base, base.base) << other;
        EXPECT_EQ(r.r1, base.r1) << other;
    }
    // The counter-check: output 4 scales the base to 16000 Hz, so the equalities above are not met
    // by a factor that is never applied.
    EXPECT_NE(reference::page1(entry("000100000"), 4.0f, nf1, ",").base, base.base);
}

TEST(ReferenceModel, Page2Examples) {
    const auto res = reference::resistors();
    const auto r = reference::page2(*reference::find(res, " 13k"), cap(" 1nF"), ",");
    EXPECT_EQ(r.r2, "26000  à  104000 Ohms");
    EXPECT_EQ(r.base, "33444,82 Hertz");
    // Each output divides the stored frequency, not the printed one: 33444.81640625 / 64 = 522.575
    // gives 522,58.
    const char* outs[10] = {"2090,30 Hertz", "1045,15 Hertz", "522,58 Hertz", "261,29 Hertz",
                            "130,64 Hertz",  "65,32 Hertz",   "32,66 Hertz",  "8,17 Hertz",
                            "4,08 Hertz",    "2,04 Hertz"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r.outputs[i], outs[i]) << i;
    EXPECT_EQ(r.freq, 33444.81640625f);

    // 1 kilohm with 10 pF gives about 43 MHz. The resistance range must still be filled in beside
    // the error text.
    const auto fast = reference::page2(*reference::find(res, " 1,0k"), cap(" 10pF"), ",");
    EXPECT_EQ(fast.r2, "2000  à  8000 Ohms");
    EXPECT_EQ(fast.base, "Fréquence de base trop élevée!");
    for (const auto& o : fast.outputs) EXPECT_EQ(o, "? ...");

    // The slowest pair gives 1/23 Hz, about 0.043. Output 4 is already down to 0.0027, so every
    // output prints as zero.
    const auto slow = reference::page2(*reference::find(res, " 1,0M"), cap(" 10µF"), ",");
    EXPECT_EQ(slow.r2, "2000000  à  8000000 Ohms");
    EXPECT_EQ(slow.base, "0,04 Hertz");
    for (const auto& o : slow.outputs) EXPECT_EQ(o, "0,00 Hertz");
}

}  // namespace
