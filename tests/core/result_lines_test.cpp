// The "name: text" lines of both pages: what the command line prints and the
// window copies.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

namespace {

using Lines = std::vector<std::string>;

TEST(ResultLines, Page1InitialInputs) {
    const auto t = calc_core::resistor_calculation({0, 0, 3, 2, 7, 6, 8, 0, 0}, 0.0f,
                                                   *calc_core::find_capacitor(" 1nF"), ",");
    EXPECT_EQ(calc_core::result_lines(t),
              (Lines{"Fr\xC3\xA9quence de base: 32768,0000 Hertz", "Q4: 2048,0000 Hertz",
                     "Q5: 1024,0000 Hertz", "Q6: 512,0000 Hertz", "Q7: 256,0000 Hertz",
                     "Q8: 128,0000 Hertz", "Q9: 64,0000 Hertz", "Q10: 32,0000 Hertz",
                     "Q12: 8,0000 Hertz", "Q13: 4,0000 Hertz", "Q14: 2,0000 Hertz",
                     "R1: 13269 Ohms", "R2: 26537  \xC3\xA0  106148 Ohms"}));
}

TEST(ResultLines, Page1Messages) {
    const auto t = calc_core::resistor_calculation({0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0f, 1e-9f, ",");
    EXPECT_EQ(calc_core::result_lines(t),
              (Lines{"Fr\xC3\xA9quence de base: Erreur: Fr\xC3\xA9quence nulle!", "Q4: ? ...",
                     "Q5: ? ...", "Q6: ? ...", "Q7: ? ...", "Q8: ? ...", "Q9: ? ...", "Q10: ? ...",
                     "Q12: ? ...", "Q13: ? ...", "Q14: ? ...", "R1: ERREUR !", "R2: ERREUR !"}));
}

TEST(ResultLines, Page2InitialInputs) {
    const auto t = calc_core::frequency_calculation(*calc_core::find_resistor(" 13k"),
                                                    *calc_core::find_capacitor(" 1nF"), ".");
    EXPECT_EQ(calc_core::result_lines(t),
              (Lines{"R2: 26000  \xC3\xA0  104000 Ohms", "Fr\xC3\xA9quence de base: 33444.82 Hertz",
                     "Q4: 2090.30 Hertz", "Q5: 1045.15 Hertz", "Q6: 522.58 Hertz",
                     "Q7: 261.29 Hertz", "Q8: 130.64 Hertz", "Q9: 65.32 Hertz", "Q10: 32.66 Hertz",
                     "Q12: 8.17 Hertz", "Q13: 4.08 Hertz", "Q14: 2.04 Hertz"}));
}

// The lines are the fields joined by ": ", in the same order.
TEST(ResultFields, AreTheLinesSplit) {
    const auto t = calc_core::frequency_calculation(1000.0f, 1e-11f, ",");
    const auto fields = calc_core::result_fields(t);
    const auto lines = calc_core::result_lines(t);
    ASSERT_EQ(fields.size(), lines.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(std::string(fields[i].name) + ": " + fields[i].text, lines[i]);
    EXPECT_EQ(fields[1].name, "Fr\xC3\xA9quence de base");
    EXPECT_EQ(fields[1].text, calc_core::messages::kBaseTooHigh);
}

}  // namespace

// The inputs a copy starts with, in the forms the parsers read back.
TEST(InputLines, BothPagesAtStart) {
    const float nF1 = *calc_core::find_capacitor(" 1nF");
    EXPECT_EQ(calc_core::input_lines({0, 0, 3, 2, 7, 6, 8, 0, 0}, 0.0f, nF1),
              (Lines{"Fr\xC3\xA9quence voulue: 0032768,00", "Sortie: base", "C1: 1nF"}));
    EXPECT_EQ(calc_core::input_lines(*calc_core::find_resistor(" 13k"), nF1),
              (Lines{"R1: 13k", "C1: 1nF"}));
}

TEST(InputLines, OutputsAndLabels) {
    const struct {
        const char* name;
        float output;
        const char* capacitor;
        const char* sortie;
        const char* c1;
    } rows[] = {
        {"Q4, micro sign kept", 4.0f, " 10µF", "Q4",
         "10\xC2\xB5"
         "F"},
        {"Q14, comma label", 14.0f, " 4,7nF", "Q14", "4,7nF"},
        {"Q10", 10.0f, " 10pF", "Q10", "10pF"},
        {"not an output is the base", 11.0f, " 1nF", "base", "1nF"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto f = calc_core::input_fields({1, 2, 3, 4, 5, 6, 7, 8, 9}, r.output,
                                               *calc_core::find_capacitor(r.capacitor));
        ASSERT_EQ(f.size(), 3u);
        EXPECT_EQ(f[0].text, "1234567,89");
        EXPECT_EQ(f[1].text, r.sortie);
        EXPECT_EQ(f[2].text, r.c1);
    }
}

// Whatever the page holds, its input texts read back as the same inputs.
TEST(InputLines, ReadBackAsTheSameInputs) {
    for (const auto& c : calc_core::capacitor_catalogue()) {
        for (const auto& r : calc_core::resistor_catalogue()) {
            const auto f = calc_core::input_fields(r.value, c.value);
            ASSERT_EQ(calc_core::parse_resistance(f[0].text), r.value) << f[0].text;
            ASSERT_EQ(calc_core::parse_capacitance(f[1].text), c.value) << f[1].text;
        }
    }
    // Values off the lists, as the command line may hold them.
    for (const float v : {4.7e-9f, 1.17549435e-38f, 3.40282347e38f, 12700.0f, 0.1f, 1e-12f}) {
        const auto f = calc_core::input_fields(v, v);
        EXPECT_EQ(calc_core::parse_resistance(f[0].text), v) << f[0].text;
        EXPECT_EQ(calc_core::parse_capacitance(f[1].text), v) << f[1].text;
    }
    const std::array<int, 9> digits{9, 0, 0, 0, 0, 0, 0, 0, 5};
    for (const int out : {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}) {
        const auto f = calc_core::input_fields(digits, static_cast<float>(out), 1e-9f);
        EXPECT_EQ(calc_core::parse_frequency(f[0].text), digits);
        EXPECT_EQ(calc_core::parse_output(f[1].text), out);
    }
}
