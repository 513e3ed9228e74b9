// The "name: text" lines of both pages: what the command line prints and the
// window copies.
#include <gtest/gtest.h>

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
