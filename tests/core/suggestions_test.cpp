// Standard parts suggested on page 1: fixed cases with their exact lines, and
// seeded random entries against a search over every listed pair.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "../support/splitmix.hpp"
#include "inputs.hpp"

namespace {

using test_inputs::cap;
using test_inputs::entry;

namespace m = calc_core::messages;

struct SuggestionCase {
    const char* name;
    const char* digits;
    float output;
    const char* capacitor;
    const char* separator;
    std::vector<std::string> lines;
    std::string_view reason;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const SuggestionCase& c, std::ostream* os) {
    *os << c.name;
}

class SuggestionLines : public ::testing::TestWithParam<SuggestionCase> {};

TEST_P(SuggestionLines, AreThese) {
    const auto& c = GetParam();
    const calc_core::Suggestions s =
        calc_core::suggestions(entry(c.digits), c.output, cap(c.capacitor), c.separator);
    EXPECT_EQ(s.lines, c.lines);
    EXPECT_EQ(s.reason, c.reason);
}

const char* kBelow = "R1 du catalogue en dessous: ";
const char* kAbove = "R1 du catalogue au-dessus: ";
const char* kBest = "Meilleur couple du catalogue: R1 ";
std::string line(const char* lead, const char* rest) {
    return std::string(lead) + rest;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SuggestionLines,
    ::testing::Values(
        // P1R1 = 13268.5 Ω lies between 13k and 15k.
        SuggestionCase{"initial_inputs",
                       "003276800",
                       0,
                       " 1nF",
                       ",",
                       {line(kBelow, "13k donne 33444,82 Hertz (+2,07 %)"),
                        line(kAbove, "15k donne 28985,51 Hertz (-11,54 %)"),
                        line(kBest, "240k, C1 56pF donne 32349,90 Hertz (-1,28 %)")},
                       ""},
        SuggestionCase{"initial_inputs_point",
                       "003276800",
                       0,
                       " 1nF",
                       ".",
                       {line(kBelow, "13k donne 33444.82 Hertz (+2.07 %)"),
                        line(kAbove, "15k donne 28985.51 Hertz (-11.54 %)"),
                        line(kBest, "240k, C1 56pF donne 32349.90 Hertz (-1.28 %)")},
                       ""},
        // Labels keep their comma whatever the separator; numbers take it.
        SuggestionCase{"two_byte_separator",
                       "999000000",
                       0,
                       " 10pF",
                       "\xD9\xAB",
                       {line(kBelow,
                             "4,3k donne Fr\xC3\xA9quence de base trop \xC3\xA9lev\xC3\xA9"
                             "e!"),
                        line(kAbove,
                             "4,7k donne 9250694\xD9\xAB"
                             "00 Hertz (-7\xD9\xAB"
                             "40 %)"),
                        line(kBest,
                             "2,0k, C1 22pF donne 9881423\xD9\xAB"
                             "00 Hertz (-1\xD9\xAB"
                             "09 %)")},
                       ""},
        // The same wanted frequency at Q14 as the initial inputs at base.
        SuggestionCase{"two_hertz_at_q14",
                       "000000200",
                       14,
                       " 1nF",
                       ",",
                       {line(kBelow, "13k donne 2,04 Hertz (+2,07 %)"),
                        line(kAbove, "15k donne 1,77 Hertz (-11,54 %)"),
                        line(kBest, "240k, C1 56pF donne 1,97 Hertz (-1,28 %)")},
                       ""},
        // P1R1 about 435 Ω: nothing listed below it.
        SuggestionCase{"below_the_list_only_the_first_above",
                       "010000000",
                       0,
                       " 10nF",
                       ",",
                       {line(kAbove, "1,0k donne 43478,26 Hertz (-56,52 %)"),
                        line(kBest, "430k, C1 10pF donne 101112,23 Hertz (+1,11 %)")},
                       ""},
        // P1R1 about 435 MΩ: nothing listed above it.
        SuggestionCase{"above_the_list_only_the_last_below",
                       "000000100",
                       0,
                       " 1nF",
                       ",",
                       {line(kBelow, "1,0M donne 434,78 Hertz (+43378,26 %)"),
                        line(kBest,
                             "430k, C1 1\xC2\xB5"
                             "F donne 1,01 Hertz (+1,11 %)")},
                       ""},
        // 4,3k with 10 pF gives about 10.1 MHz: page 2 refuses it.
        SuggestionCase{"neighbour_too_high_at_base",
                       "999000000",
                       0,
                       " 10pF",
                       ",",
                       {line(kBelow,
                             "4,3k donne Fr\xC3\xA9quence de base trop \xC3\xA9lev\xC3\xA9"
                             "e!"),
                        line(kAbove, "4,7k donne 9250694,00 Hertz (-7,40 %)"),
                        line(kBest, "2,0k, C1 22pF donne 9881423,00 Hertz (-1,09 %)")},
                       ""},
        SuggestionCase{
            "neighbour_too_high_at_q4",
            "062437500",
            4,
            " 10pF",
            ",",
            {line(kBelow, "4,3k donne ? ..."), line(kAbove, "4,7k donne 578168,38 Hertz (-7,40 %)"),
             line(kBest, "2,0k, C1 22pF donne 617588,94 Hertz (-1,09 %)")},
            ""},
        SuggestionCase{"slowest_entry_at_q14",
                       "000000001",
                       14,
                       " 10\xC2\xB5"
                       "F",
                       ",",
                       {line(kAbove, "1,0k donne 0,00 Hertz (-73,46 %)"),
                        line(kBest, "390k, C1 6,8nF donne 0,01 Hertz (+0,06 %)")},
                       ""},
        SuggestionCase{"slowest_entry_at_base",
                       "000000001",
                       0,
                       " 10\xC2\xB5"
                       "F",
                       ",",
                       {line(kBelow, "1,0M donne 0,04 Hertz (+334,78 %)"),
                        line(kBest,
                             "1,0M, C1 10\xC2\xB5"
                             "F donne 0,04 Hertz (+334,78 %)")},
                       ""},
        // Five listed pairs give exactly 1317523 Hz (33k/10pF, 15k/22pF,
        // 3,3k/100pF, 1,5k/220pF, 1,0k/330pF): the smallest C1 wins, though
        // its R1 is the largest.
        SuggestionCase{"exact_hit_shared_by_five_pairs_smallest_c1",
                       "131752300",
                       0,
                       " 1nF",
                       ",",
                       {line(kAbove, "1,0k donne 434782,63 Hertz (-67,00 %)"),
                        line(kBest, "33k, C1 10pF donne 1317523,00 Hertz (+0,00 %)")},
                       ""},
        // 4596010.5 Hz against 4596136.33: -0.0027 %, shown as +0,00.
        SuggestionCase{"negative_deviation_rounding_to_zero_is_plus",
                       "459613633",
                       0,
                       " 1nF",
                       ",",
                       {line(kAbove, "1,0k donne 434782,63 Hertz (-90,54 %)"),
                        line(kBest, "4,3k, C1 22pF donne 4596010,50 Hertz (+0,00 %)")},
                       ""},
        SuggestionCase{"zero_entry", "000000000", 0, " 1nF", ",", {}, m::kNoSuggestionZero},
        SuggestionCase{
            "zero_entry_at_q14", "000000000", 14, " 10pF", ",", {}, m::kNoSuggestionZero},
        SuggestionCase{
            "largest_entry_too_high", "999999999", 0, " 1nF", ",", {}, m::kNoSuggestionTooHigh},
        SuggestionCase{"initial_entry_at_q14_too_high",
                       "003276800",
                       14,
                       " 1nF",
                       ",",
                       {},
                       m::kNoSuggestionTooHigh}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SuggestionReasons, AreFrench) {
    EXPECT_EQ(m::kNoSuggestionZero, "Aucune suggestion : fr\xC3\xA9quence nulle.");
    EXPECT_EQ(m::kNoSuggestionTooHigh,
              "Aucune suggestion : fr\xC3\xA9quence de base trop \xC3\xA9lev\xC3\xA9"
              "e.");
}

// The search relies on page 2's base frequency falling strictly as R1 grows
// (for each C1) and as C1 grows (for each R1).
TEST(ListedPairs, BaseFrequencyFallsAlongBothLists) {
    const auto rs = calc_core::resistor_catalogue();
    const auto cs = calc_core::capacitor_catalogue();
    for (std::size_t c = 0; c < cs.size(); ++c) {
        for (std::size_t r = 0; r < rs.size(); ++r) {
            const float f = calc_core::frequency_calculation(rs[r].value, cs[c].value, ",").freq;
            if (r + 1 < rs.size()) {
                EXPECT_GT(f,
                          calc_core::frequency_calculation(rs[r + 1].value, cs[c].value, ",").freq)
                    << rs[r].label << cs[c].label;
            }
            if (c + 1 < cs.size()) {
                EXPECT_GT(f,
                          calc_core::frequency_calculation(rs[r].value, cs[c + 1].value, ",").freq)
                    << rs[r].label << cs[c].label;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Random entries against a plain search over all 73 × 37 pairs: the lines,
// and the same suggestions as numbers.

constexpr int kOutputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

// A frequency as a whole number of 2^-30 Hz: exact for every base frequency
// compared here (page 1's from 0.01 Hz, listed pairs' from 0.04 Hz, all below
// 2^24 Hz), so that distances compare exactly.
std::int64_t units(float f) {
    const float scaled = std::ldexp(f, 30);
    EXPECT_EQ(scaled, std::trunc(scaled)) << f;
    return static_cast<std::int64_t>(scaled);
}

// What page 2 shows for (r1, c1) at output index i (-1: the base frequency).
std::string page2_field(float r1, float c1, int output_index) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, ",");
    return output_index < 0 ? t.base : t.outputs[static_cast<std::size_t>(output_index)];
}

// Checks " (±d,dd %)" at the end of `line` against 100 × (f − w) / w
// computed in double (exact operands, one rounding each): the text must be
// the value to two decimals, signed, never "-0,00".
void expect_deviation(const std::string& line, double f, double w) {
    const std::size_t open = line.rfind(" (");
    ASSERT_NE(open, std::string::npos) << line;
    ASSERT_TRUE(line.ends_with(" %)")) << line;
    std::string number = line.substr(open + 2, line.size() - open - 5);
    ASSERT_TRUE(number[0] == '+' || number[0] == '-') << line;
    EXPECT_NE(number, "-0,00") << line;
    const std::size_t comma = number.find(',');
    ASSERT_EQ(comma, number.size() - 3) << line;
    number[comma] = '.';
    const double shown = std::strtod(number.c_str(), nullptr);
    const double exact = 100.0 * (f - w) / w;
    EXPECT_LE(std::fabs(shown - exact), 0.005 + 1e-9 * std::fabs(exact)) << line << " " << exact;
}

TEST(SuggestionsVersusEveryPair, SeededRandomEntries) {
    const auto rs = calc_core::resistor_catalogue();
    const auto cs = calc_core::capacitor_catalogue();
    std::vector<float> base(rs.size() * cs.size());  // page 2's P2FREQ, [c][r]
    for (std::size_t c = 0; c < cs.size(); ++c)
        for (std::size_t r = 0; r < rs.size(); ++r)
            base[c * rs.size() + r] =
                calc_core::frequency_calculation(rs[r].value, cs[c].value, ",").freq;

    test_support::SplitMix64 rng(40601);
    for (int i = 0; i < 3000; ++i) {
        std::array<int, 9> digits{};
        const int lead = static_cast<int>(rng.below(9));
        for (int d = lead; d < 9; ++d) digits[d] = static_cast<int>(rng.below(10));
        const int output_choice = static_cast<int>(rng.below(11));
        const int output = kOutputs[output_choice];
        const std::size_t c1_index = rng.below(static_cast<std::uint32_t>(cs.size()));
        const float c1 = cs[c1_index].value;
        SCOPED_TRACE(::testing::Message()
                     << "entry " << digits[0] << digits[1] << digits[2] << digits[3] << digits[4]
                     << digits[5] << digits[6] << digits[7] << digits[8] << " output " << output
                     << " C1" << cs[c1_index].label);

        const calc_core::Page1Texts page1 =
            calc_core::resistor_calculation(digits, static_cast<float>(output), c1, ",");
        const calc_core::Suggestions s =
            calc_core::suggestions(digits, static_cast<float>(output), c1, ",");
        if (page1.base == m::kZeroFrequency || page1.base == m::kBaseTooHigh) {
            EXPECT_TRUE(s.lines.empty());
            EXPECT_EQ(s.reason, page1.base == m::kZeroFrequency ? m::kNoSuggestionZero
                                                                : m::kNoSuggestionTooHigh);
            continue;
        }
        ASSERT_TRUE(page1.r1_ohms.has_value());
        EXPECT_EQ(s.reason, "");
        const int index = output_choice == 0 ? -1 : output_choice - 1;
        const double wanted = std::ldexp(static_cast<double>(page1.freq), -output);

        std::vector<std::string> expected;
        std::vector<double> frequencies;              // NaN where the line has no deviation
        std::vector<calc_core::SuggestedPart> parts;  // kind, R1 and C1 of each line
        auto add_neighbour = [&](const char* lead, calc_core::SuggestionKind kind,
                                 const calc_core::CatalogueEntry& r) {
            const float b = calc_core::frequency_calculation(r.value, c1, ",").freq;
            parts.push_back({kind, r.value, c1, std::nullopt, std::nullopt});
            expected.push_back(std::string(lead) + std::string(r.label.substr(1)) + " donne " +
                               page2_field(r.value, c1, index));
            frequencies.push_back(b > 9999999.0f ? NAN
                                                 : std::ldexp(static_cast<double>(b), -output));
        };
        // Neighbours by a plain scan of the list.
        const float r1 = *page1.r1_ohms;
        std::ptrdiff_t below = -1;
        for (std::size_t r = 0; r < rs.size(); ++r)
            if (rs[r].value <= r1) below = static_cast<std::ptrdiff_t>(r);
        if (below >= 0)
            add_neighbour("R1 du catalogue en dessous: ", calc_core::SuggestionKind::en_dessous,
                          rs[static_cast<std::size_t>(below)]);
        if (below + 1 < static_cast<std::ptrdiff_t>(rs.size()))
            add_neighbour("R1 du catalogue au-dessus: ", calc_core::SuggestionKind::au_dessus,
                          rs[static_cast<std::size_t>(below + 1)]);

        // The best pair by exhaustive search, smaller C1 then smaller R1 on ties.
        const std::int64_t target = units(page1.freq);
        std::size_t best_r = 0, best_c = 0;
        std::int64_t best_distance = -1;
        for (std::size_t c = 0; c < cs.size(); ++c) {
            for (std::size_t r = 0; r < rs.size(); ++r) {
                const float b = base[c * rs.size() + r];
                if (b > 9999999.0f) continue;
                const std::int64_t d = std::llabs(units(b) - target);
                if (best_distance < 0 || d < best_distance) {
                    best_distance = d;
                    best_r = r;
                    best_c = c;
                }
            }
        }
        std::string best_line = "Meilleur couple du catalogue: R1 ";
        best_line.append(rs[best_r].label.substr(1)).append(", C1 ");
        best_line.append(cs[best_c].label.substr(1)).append(" donne ");
        best_line.append(page2_field(rs[best_r].value, cs[best_c].value, index));
        expected.push_back(best_line);
        frequencies.push_back(
            std::ldexp(static_cast<double>(base[best_c * rs.size() + best_r]), -output));
        parts.push_back({calc_core::SuggestionKind::meilleur_couple, rs[best_r].value,
                         cs[best_c].value, std::nullopt, std::nullopt});

        ASSERT_EQ(s.lines.size(), expected.size());
        // Each line as numbers: the same parts, the frequency the line shows,
        // the deviation to the line's two decimals.
        ASSERT_EQ(s.parts.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const calc_core::SuggestedPart& p = s.parts[k];
            SCOPED_TRACE(s.lines[k]);
            EXPECT_EQ(p.kind, parts[k].kind);
            EXPECT_EQ(p.r1, parts[k].r1);
            EXPECT_EQ(p.c1, parts[k].c1);
            if (std::isnan(frequencies[k])) {
                EXPECT_EQ(s.lines[k], expected[k]);
                EXPECT_FALSE(p.frequency.has_value());
                EXPECT_FALSE(p.deviation.has_value());
                continue;
            }
            EXPECT_TRUE(s.lines[k].starts_with(expected[k] + " (")) << expected[k];
            expect_deviation(s.lines[k], frequencies[k], wanted);
            EXPECT_EQ(p.frequency, frequencies[k]);
            ASSERT_TRUE(p.deviation.has_value());
            std::string shown = s.lines[k].substr(s.lines[k].rfind(" (") + 2);
            shown.resize(shown.size() - 3);  // " %)"
            shown[shown.find(',')] = '.';
            EXPECT_EQ(*p.deviation, std::strtod(shown.c_str(), nullptr)) << shown;
        }
    }
}

}  // namespace
