// Real parts: the series, labels and tolerances, the solutions' texts and
// numbers, calibration, the no-solution reasons, page 2's bands and the
// JSON numbers. The pair and trimmer searches against plain searches are in
// parts_search_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "../support/splitmix.hpp"
#include "inputs.hpp"

namespace {

using calc_core::PartsQuery;
using calc_core::PartsResult;
using calc_core::Series;
using calc_core::SolutionKind;
using test_inputs::cap;
using test_inputs::entry;
namespace m = calc_core::messages;

// ---------------------------------------------------------------------------
// Series

struct SeriesCase {
    const char* name;
    Series series;
    std::size_t count;
    int tolerance;             // hundredths of a percent
    std::vector<float> holds;  // values that must be in it
    std::vector<float> lacks;  // values that must not
};
void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesTable : public ::testing::TestWithParam<SeriesCase> {};

TEST_P(SeriesTable, LengthEdgesAndValues) {
    const auto& c = GetParam();
    const auto v = calc_core::series_values(c.series);
    ASSERT_EQ(v.size(), c.count);
    EXPECT_EQ(v.front(), 1000.0f);
    EXPECT_EQ(v.back(), 1000000.0f);
    EXPECT_EQ(calc_core::default_tolerance(c.series), c.tolerance);
    EXPECT_EQ(calc_core::parse_series(calc_core::series_name(c.series)), c.series);
    auto has = [&](float x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (float x : c.holds) EXPECT_TRUE(has(x)) << x;
    for (float x : c.lacks) EXPECT_FALSE(has(x)) << x;
    // Strictly ascending, whole ohms, the same values in every decade.
    const std::size_t per_decade = (v.size() - 1) / 3;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        EXPECT_LT(v[i], v[i + 1]) << i;
        EXPECT_EQ(v[i], std::trunc(v[i])) << i;
        if (i + per_decade < v.size() - 1) {
            EXPECT_EQ(v[i + per_decade], 10.0f * v[i]) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeriesTable,
    ::testing::Values(
        SeriesCase{"E6", Series::E6, 19, 2000, {1500, 2200, 6800, 680000}, {1200, 2700}},
        SeriesCase{"E12", Series::E12, 37, 1000, {1200, 2700, 8200, 820000}, {1100, 1300}},
        // E24's own values, where the rounded formula gives 2,6 2,9 … 8,3.
        SeriesCase{"E24",
                   Series::E24,
                   73,
                   500,
                   {2700, 3000, 3300, 3600, 3900, 4300, 4700, 8200, 910000},
                   {2600, 2900, 3200, 3500, 3800, 4200, 4600, 8300}},
        SeriesCase{"E48", Series::E48, 145, 200, {1050, 9530, 953000}, {1020, 1000100}},
        SeriesCase{"E96", Series::E96, 289, 100, {1020, 9760, 976000}, {1010, 9200}},
        // 920, not the formula's 919, in every decade.
        SeriesCase{"E192",
                   Series::E192,
                   577,
                   50,
                   {1010, 9200, 92000, 920000, 9880, 988000},
                   {9190, 91900, 919000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Series, E24IsTheResistorList) {
    const auto v = calc_core::series_values(Series::E24);
    const auto list = calc_core::resistor_catalogue();
    ASSERT_EQ(v.size(), list.size());
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], list[i].value) << list[i].label;
}

// Each smaller series is every second (or fourth) value of the larger one.
TEST(Series, NestInOneAnother) {
    auto every = [](Series big, Series small, std::size_t step) {
        const auto b = calc_core::series_values(big);
        const auto s = calc_core::series_values(small);
        const std::size_t nb = (b.size() - 1) / 3, ns = (s.size() - 1) / 3;
        ASSERT_EQ(nb, ns * step);
        for (std::size_t d = 0; d < 3; ++d)
            for (std::size_t i = 0; i < ns; ++i)
                EXPECT_EQ(s[d * ns + i], b[d * nb + i * step]) << calc_core::series_name(small);
    };
    every(Series::E24, Series::E12, 2);
    every(Series::E24, Series::E6, 4);
    every(Series::E192, Series::E96, 2);
    every(Series::E192, Series::E48, 4);
}

TEST(Series, NamesParse) {
    EXPECT_EQ(calc_core::parse_series("E96"), Series::E96);
    EXPECT_EQ(calc_core::parse_series("e192"), Series::E192);
    for (const char* bad : {"", "E", "E25", "E 24", "E024", "24", "E24 ", "F24"})
        EXPECT_FALSE(calc_core::parse_series(bad).has_value()) << bad;
}

// ---------------------------------------------------------------------------
// Labels and tolerances

TEST(ResistorLabels, ListForms) {
    const struct {
        float ohms;
        const char* label;
    } cases[] = {
        {1000, "1,0k"},    {1020, "1,02k"},  {9200, "9,2k"},   {9880, "9,88k"},   {10000, "10k"},
        {12700, "12,7k"},  {100000, "100k"}, {988000, "988k"}, {1000000, "1,0M"}, {2000000, "2,0M"},
        {1500000, "1,5M"}, {100, "100"},     {500, "500"},     {2000, "2,0k"},    {13000, "13k"},
        {1e9f, "1,0G"},    {1.5f, "1,5"},    {0, ""},          {-1000, ""},       {2e9f, "2,0G"},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_core::resistor_label(c.ohms), c.label) << c.ohms;
}

// Every value of every series and every trimmer reads back through the
// parser the command line and the lists use.
TEST(ResistorLabels, ReadBackAsTheirValue) {
    for (Series s : calc_core::kSeries)
        for (float v : calc_core::series_values(s))
            EXPECT_EQ(calc_core::parse_resistance(calc_core::resistor_label(v)), v) << v;
    for (float v : calc_core::trimmer_values())
        EXPECT_EQ(calc_core::parse_resistance(calc_core::resistor_label(v)), v) << v;
}

TEST(Trimmers, AreOneTwoFivePerDecade) {
    const std::vector<float> expected{100,   200,   500,    1000,   2000,   5000,   10000,
                                      20000, 50000, 100000, 200000, 500000, 1000000};
    const auto t = calc_core::trimmer_values();
    EXPECT_EQ(std::vector<float>(t.begin(), t.end()), expected);
}

TEST(Tolerances, Parse) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"5", 500},
        {"0,5", 50},
        {"0.25", 25},
        {"5 %", 500},
        {"5%", 500},
        {"50", 5000},
        {"0", 0},
        {"10,", 1000},
        {",5", 50},
        {"05", 500},
        {"50,01", std::nullopt},
        {"51", std::nullopt},
        {"0,125", std::nullopt},
        {"", std::nullopt},
        {",", std::nullopt},
        {"%", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"5 ", std::nullopt},
        {" 5", std::nullopt},
        {"1e1", std::nullopt},
        {"5  %", std::nullopt},
        {"0005", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_core::parse_tolerance(c.text), c.value) << c.text;
}

TEST(Tolerances, TextsAndChoicesReadBack) {
    EXPECT_EQ(calc_core::tolerance_text(500), "5 %");
    EXPECT_EQ(calc_core::tolerance_text(50), "0,5 %");
    EXPECT_EQ(calc_core::tolerance_text(25), "0,25 %");
    EXPECT_EQ(calc_core::tolerance_text(1000), "10 %");
    EXPECT_EQ(calc_core::tolerance_text(0), "0 %");
    EXPECT_EQ(calc_core::tolerance_text(5001), "");
    EXPECT_EQ(calc_core::tolerance_text(-1), "");
    for (int t : calc_core::tolerance_choices())
        EXPECT_EQ(calc_core::parse_tolerance(calc_core::tolerance_text(t)), t);
    // The default of each series is a choice of the lists.
    const auto choices = calc_core::tolerance_choices();
    for (Series s : calc_core::kSeries)
        EXPECT_NE(std::find(choices.begin(), choices.end(), calc_core::default_tolerance(s)),
                  choices.end());
}

// ---------------------------------------------------------------------------
// Solutions

PartsQuery query(const char* digits, float output, const char* c1, Series s = Series::E24) {
    PartsQuery q;
    q.digits = entry(digits);
    q.output = output;
    q.c1 = cap(c1);
    q.series = s;
    return q;
}

const calc_core::PartSolution* find(const PartsResult& r, SolutionKind k) {
    for (const auto& s : r.solutions)
        if (s.kind == k) return &s;
    return nullptr;
}

// What page 2 shows for (r1, c1) in the field of the output (0 for base).
std::string page2_field(float r1, float c1, float output) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, ",");
    for (std::size_t i = 0; i < calc_core::kOutputNumbers.size(); ++i)
        if (static_cast<float>(calc_core::kOutputNumbers[i]) == output) return t.outputs[i];
    return t.base;
}

// The initial inputs, E24, tolerances by default: every line whole.
TEST(PartsLines, InitialInputsE24) {
    const PartsResult r = calc_core::real_parts(query("003276800", 0, " 1nF"), ",");
    const std::vector<std::string> expected{
        "R1 exacte: 13269 Ohms",
        "Valeur en dessous: 13k donne 33444,82 Hertz (+2,07 %), plage 30335,43  \xC3\xA0  "
        "37057,97 Hertz",
        "Valeur au-dessus: 15k donne 28985,51 Hertz (-11,54 %), plage 26290,71  \xC3\xA0  "
        "32116,91 Hertz",
        "Deux en s\xC3\xA9rie: 5,1k + 8,2k = 13300 Ohms donne 32690,42 Hertz (-0,24 %), plage "
        "29651,18  \xC3\xA0  36222,07 Hertz",
        "Deux en parall\xC3\xA8le: 18k // 51k = 13304 Ohms donne 32679,74 Hertz (-0,27 %), plage "
        "29641,49  \xC3\xA0  36210,24 Hertz",
        "Fixe et ajustable: 12k + ajustable 5,0k pour 13269 Ohms donne 32768,00 Hertz (+0,00 %), "
        "plage 29721,54  \xC3\xA0  36308,03 Hertz, r\xC3\xA9glage 25575,45  \xC3\xA0  36231,89 "
        "Hertz",
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.reason, "");
    EXPECT_EQ(r.tolerance_r, 500);
    EXPECT_EQ(r.tolerance_c, 500);
    EXPECT_EQ(r.tolerance_p, 1000);
    ASSERT_TRUE(r.r1_exact.has_value());
    EXPECT_EQ(*r.r1_exact, 13268.5126953125f);
    EXPECT_EQ(r.wanted, 32768.0);

    const auto table = calc_core::parts_table(r);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0],
              "Composants\tFr\xC3\xA9quence \xC3\xA0 la sortie\t\xC3\x89"
              "cart\tPlage");
    EXPECT_EQ(table[1], "13k\t33444,82 Hertz\t+2,07 %\t30335,43  \xC3\xA0  37057,97 Hertz");
    EXPECT_EQ(table[5],
              "12k + ajustable 5,0k (r\xC3\xA9glage 25575,45  \xC3\xA0  36231,89 Hertz)\t"
              "32768,00 Hertz\t+0,00 %\t29721,54  \xC3\xA0  36308,03 Hertz");
}

// The same parts, numbers given with a point where the separator is one;
// labels keep their comma.
TEST(PartsLines, PointSeparatorAndNumbers) {
    const PartsResult r = calc_core::real_parts(query("003276800", 0, " 1nF"), ".");
    ASSERT_EQ(r.solutions.size(), 5u);
    const auto& below = r.solutions[0];
    EXPECT_EQ(below.text.line,
              "Valeur en dessous: 13k donne 33444.82 Hertz (+2.07 %), plage 30335.43  \xC3\xA0  "
              "37057.97 Hertz");
    EXPECT_EQ(below.resistors, std::vector<float>{13000.0f});
    EXPECT_EQ(below.r1, 13000.0f);
    EXPECT_EQ(below.frequency, 33444.81640625);  // page 2's P2FREQ, exactly
    EXPECT_NEAR(below.deviation, 100.0 * (33444.81640625 - 32768.0) / 32768.0, 1e-12);
    EXPECT_NEAR(below.frequency_min, 33444.81640625 / (1.05 * 1.05), 1e-9);
    EXPECT_NEAR(below.frequency_max, 33444.81640625 / (0.95 * 0.95), 1e-9);
    const auto& parallel = r.solutions[3];
    EXPECT_EQ(parallel.kind, SolutionKind::parallele);
    EXPECT_EQ(parallel.text.components, "18k // 51k");
    EXPECT_EQ(parallel.resistors, (std::vector<float>{18000.0f, 51000.0f}));
    EXPECT_EQ(parallel.r1, static_cast<float>(18000.0 * 51000.0 / 69000.0));
    const auto& trim = r.solutions[4];
    EXPECT_EQ(trim.trimmer, 5000.0f);
    ASSERT_TRUE(trim.frequency_high && trim.frequency_low);
    EXPECT_EQ(*trim.frequency_high, calc_core::frequency_calculation(12000, 1e-9f, ".").freq);
    EXPECT_EQ(*trim.frequency_low, calc_core::frequency_calculation(17000, 1e-9f, ".").freq);
}

// Every frequency is page 2's own text for the solution's R1 at the chosen
// output, over seeded random entries of every series.
TEST(PartsFrequencies, ArePageTwosFields) {
    test_support::SplitMix64 rng(18);
    const auto caps = calc_core::capacitor_catalogue();
    constexpr int kOutputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        PartsQuery q;
        const std::uint32_t lead = rng.below(9);
        for (std::uint32_t d = lead; d < 9; ++d) q.digits[d] = static_cast<int>(rng.below(10));
        q.output = static_cast<float>(kOutputs[rng.below(11)]);
        q.c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        q.series = calc_core::kSeries[rng.below(6)];
        const PartsResult r = calc_core::real_parts(q, ",");
        for (const auto& s : r.solutions) {
            SCOPED_TRACE(s.text.line);
            EXPECT_EQ(s.text.frequency, page2_field(s.r1, q.c1, q.output));
            const calc_core::Page2Texts p2 = calc_core::frequency_calculation(s.r1, q.c1, ",");
            EXPECT_EQ(s.has_frequency, p2.base != m::kBaseTooHigh);
            if (s.has_frequency) {
                EXPECT_EQ(s.frequency,
                          std::ldexp(static_cast<double>(p2.freq), -static_cast<int>(q.output)));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

// A neighbour page 2 reports too high keeps its line, with page 2's message.
TEST(PartsFrequencies, TooHighForPageTwoShowsItsMessage) {
    const PartsResult r = calc_core::real_parts(query("999000000", 0, " 10pF"), ",");
    ASSERT_FALSE(r.solutions.empty());
    const auto& below = r.solutions[0];
    EXPECT_EQ(below.text.line,
              "Valeur en dessous: 4,3k donne Fr\xC3\xA9quence de base trop \xC3\xA9lev\xC3\xA9"
              "e!");
    EXPECT_FALSE(below.has_frequency);
    EXPECT_EQ(below.text.deviation, "");
    EXPECT_EQ(below.text.band, "");
    // The pairs leave such totals out.
    for (SolutionKind k : {SolutionKind::serie, SolutionKind::parallele}) {
        const auto* s = find(r, k);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->has_frequency) << s->text.line;
    }
    const PartsResult q4 = calc_core::real_parts(query("062437500", 4, " 10pF"), ",");
    ASSERT_FALSE(q4.solutions.empty());
    EXPECT_EQ(q4.solutions[0].text.line, "Valeur en dessous: 4,3k donne ? ...");
}

// The neighbours agree with the catalogue suggestions, deviation included,
// where the series is the list.
TEST(PartsNeighbours, MatchTheSuggestionsInE24) {
    test_support::SplitMix64 rng(4060);
    const auto caps = calc_core::capacitor_catalogue();
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        PartsQuery q;
        const std::uint32_t lead = rng.below(9);
        for (std::uint32_t d = lead; d < 9; ++d) q.digits[d] = static_cast<int>(rng.below(10));
        q.c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        const PartsResult r = calc_core::real_parts(q, ",");
        if (r.solutions.empty()) continue;
        const calc_core::Suggestions s = calc_core::suggestions(q.digits, q.output, q.c1, ",");
        std::size_t k = 0;
        for (const auto& sol : r.solutions) {
            if (sol.kind != SolutionKind::seule_dessous && sol.kind != SolutionKind::seule_dessus)
                continue;
            ASSERT_LT(k, s.lines.size());
            const std::string& line = s.lines[k++];
            const std::string tail = sol.text.components + " donne " + sol.text.frequency +
                                     (sol.has_frequency ? " (" + sol.text.deviation + ")" : "");
            EXPECT_TRUE(line.ends_with(": " + tail)) << line << "\n" << tail;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

struct NeighbourCase {
    const char* name;
    Series series;
    float fitted;  // calibration with measured == wanted: the R1 aimed at is this
    const char* below;
    const char* above;  // "" for none
};
void PrintTo(const NeighbourCase& c, std::ostream* os) {
    *os << c.name;
}
class PartsNeighbourEdges : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(PartsNeighbourEdges, BelowIsNotAboveAndAboveIsNext) {
    const auto& c = GetParam();
    PartsQuery q = query("003276800", 0, " 1nF", c.series);
    q.calibration = calc_core::Calibration{c.fitted, entry("003276800")};
    const PartsResult r = calc_core::real_parts(q, ",");
    ASSERT_EQ(r.r1_corrected, c.fitted);
    const auto* below = find(r, SolutionKind::seule_dessous);
    const auto* above = find(r, SolutionKind::seule_dessus);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->text.components, c.below);
    if (*c.above == '\0') {
        EXPECT_EQ(above, nullptr);
    } else {
        ASSERT_NE(above, nullptr);
        EXPECT_EQ(above->text.components, c.above);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartsNeighbourEdges,
    ::testing::Values(NeighbourCase{"lowest_edge", Series::E24, 1000, "1,0k", "1,1k"},
                      NeighbourCase{"highest_edge_has_nothing_above", Series::E24, 1000000, "1,0M",
                                    ""},
                      NeighbourCase{"just_below_the_top", Series::E6, 999999, "680k", "1,0M"},
                      NeighbourCase{"exact_920_in_e192", Series::E192, 9200, "9,2k", "9,31k"},
                      NeighbourCase{"just_below_920", Series::E192, 9199, "9,09k", "9,2k"},
                      NeighbourCase{"e96_between", Series::E96, 12800, "12,7k", "13k"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Calibration

TEST(PartsCalibration, CorrectedR1AndTheMeasuredCircuit) {
    // 13k fitted, 33000 Hz measured for 32768 Hz wanted: R1 = 13000 × 33000 /
    // 32768 = 13092.04 Ω.
    PartsQuery q = query("003276800", 0, " 1nF");
    q.calibration = calc_core::Calibration{13000.0f, entry("003300000")};
    const PartsResult r = calc_core::real_parts(q, ",");
    ASSERT_TRUE(r.r1_corrected.has_value());
    EXPECT_EQ(*r.r1_corrected, static_cast<float>(13000.0 * 33000.0 / 32768.0));
    EXPECT_EQ(r.r1_corrected_text, "13092 Ohms");
    ASSERT_GE(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], "R1 exacte: 13269 Ohms");
    EXPECT_EQ(r.lines[1],
              "R1 corrig\xC3\xA9"
              "e: 13092 Ohms");
    // The resistor fitted gives back the frequency measured; the others
    // scale it as 1 / R1.
    const auto* below = find(r, SolutionKind::seule_dessous);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->text.components, "13k");
    EXPECT_EQ(below->frequency, 33000.0);
    EXPECT_EQ(below->text.frequency, "33000,00 Hertz");
    for (const auto& s : r.solutions) {
        SCOPED_TRACE(s.text.line);
        EXPECT_NEAR(s.frequency, 33000.0 * 13000.0 / static_cast<double>(s.r1), 1e-9);
    }
    // The trimmer aims at the corrected R1 and so reaches the wanted frequency.
    const auto* trim = find(r, SolutionKind::ajustable);
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->r1, *r.r1_corrected);
    EXPECT_EQ(trim->text.frequency, "32768,00 Hertz");
}

TEST(PartsCalibration, AtQ14TheMeasureIsAtTheOutput) {
    // 2 Hz wanted at Q14 (base 32768 Hz), 2,02 Hz measured there.
    PartsQuery q = query("000000200", 14, " 1nF");
    q.calibration = calc_core::Calibration{13000.0f, entry("000000202")};
    const PartsResult r = calc_core::real_parts(q, ",");
    ASSERT_TRUE(r.r1_corrected.has_value());
    EXPECT_EQ(*r.r1_corrected, static_cast<float>(13000.0 * 2.02f / 2.0));
    const auto* below = find(r, SolutionKind::seule_dessous);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->text.components, "13k");
    EXPECT_EQ(below->text.frequency, "2,02 Hertz");
}

// ---------------------------------------------------------------------------
// No solutions

struct ReasonCase {
    const char* name;
    const char* digits;
    float output;
    const char* c1;
    int tolerance_r;  // -1: the series' own
    int tolerance_c;
    int tolerance_p;
    std::optional<calc_core::Calibration> calibration;
    std::string_view reason;
};
void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}
class PartsReasons : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(PartsReasons, NoSolutionAndWhy) {
    const auto& c = GetParam();
    PartsQuery q = query(c.digits, c.output, c.c1);
    if (c.tolerance_r >= 0) q.tolerance_r = c.tolerance_r;
    q.tolerance_c = c.tolerance_c;
    q.tolerance_p = c.tolerance_p;
    q.calibration = c.calibration;
    const PartsResult r = calc_core::real_parts(q, ",");
    EXPECT_TRUE(r.solutions.empty());
    EXPECT_EQ(r.reason, c.reason);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), c.reason);
    EXPECT_EQ(calc_core::parts_table(r).size(), 1u);  // the header alone
}

const auto kFitted13k = calc_core::Calibration{13000.0f, entry("003300000")};

INSTANTIATE_TEST_SUITE_P(
    Table, PartsReasons,
    ::testing::Values(
        ReasonCase{"zero_entry", "000000000", 0, " 1nF", -1, 500, 1000, {}, m::kNoPartsZero},
        ReasonCase{"base_too_high", "999999999", 0, " 1nF", -1, 500, 1000, {}, m::kNoPartsTooHigh},
        ReasonCase{"initial_at_q14_too_high",
                   "003276800",
                   14,
                   " 1nF",
                   -1,
                   500,
                   1000,
                   {},
                   m::kNoPartsTooHigh},
        // 1 Hz with 1 nF: R1 about 435 MΩ.
        ReasonCase{"r1_too_high", "000000100", 0, " 1nF", -1, 500, 1000, {}, m::kNoPartsR1TooHigh},
        // 100 kHz with 10 nF: R1 about 435 Ω.
        ReasonCase{"r1_too_low", "010000000", 0, " 10nF", -1, 500, 1000, {}, m::kNoPartsR1TooLow},
        ReasonCase{"tolerance_r_above_50",
                   "003276800",
                   0,
                   " 1nF",
                   5001,
                   500,
                   1000,
                   {},
                   m::kNoPartsTolerance},
        ReasonCase{
            "tolerance_c_negative", "003276800", 0, " 1nF", -1, -1, 1000, {}, m::kNoPartsTolerance},
        ReasonCase{"tolerance_p_above_50",
                   "003276800",
                   0,
                   " 1nF",
                   -1,
                   500,
                   9000,
                   {},
                   m::kNoPartsTolerance},
        ReasonCase{"measured_zero", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{13000.0f, entry("000000000")}, m::kNoPartsMeasuredZero},
        ReasonCase{"measured_too_high_at_q4", "000204800", 4, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{13000.0f, entry("070000000")},
                   m::kNoPartsMeasuredTooHigh},
        ReasonCase{"fitted_zero", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{0.0f, entry("003300000")}, m::kNoPartsFittedR1},
        ReasonCase{"fitted_above_1G", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{2e9f, entry("003300000")}, m::kNoPartsFittedR1},
        ReasonCase{"fitted_nan", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{NAN, entry("003300000")}, m::kNoPartsFittedR1},
        // 900k fitted, measured twice the wanted: 1,8 MΩ needed.
        ReasonCase{"corrected_too_high", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{900000.0f, entry("006553600")},
                   m::kNoPartsCorrectedTooHigh},
        ReasonCase{"corrected_too_low", "003276800", 0, " 1nF", -1, 500, 1000,
                   calc_core::Calibration{1500.0f, entry("001638400")},
                   m::kNoPartsCorrectedTooLow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PartsReasons, AreFrench) {
    EXPECT_EQ(m::kNoPartsZero, "Aucune solution : fr\xC3\xA9quence nulle.");
    EXPECT_EQ(m::kNoPartsR1TooHigh,
              "Aucune solution : R1 au-dessus de 1 M\xCE\xA9. Changez la valeur de C1.");
    EXPECT_EQ(m::kNoPartsR1TooLow,
              "Aucune solution : R1 en dessous de 1 k\xCE\xA9. Changez la valeur de C1.");
}

// Capacitances outside the preconditions (no list or parser gives them) end
// in a reason, not in a search over values that are not numbers.
TEST(PartsReasons, CapacitanceOutsideThePreconditions) {
    for (float c1 : {NAN, 0.0f, -1e-9f, INFINITY}) {
        PartsQuery q = query("003276800", 0, " 1nF");
        q.c1 = c1;
        const PartsResult r = calc_core::real_parts(q, ",");
        EXPECT_TRUE(r.solutions.empty()) << c1;
        EXPECT_TRUE(r.reason == m::kNoPartsR1TooHigh || r.reason == m::kNoPartsR1TooLow)
            << c1 << " " << r.reason;
    }
}

// Solutions exactly where page 1 shows its R1 (1000 Ω and 1 MΩ included),
// over seeded entries.
TEST(PartsReasons, AgreeWithPageOne) {
    test_support::SplitMix64 rng(1000);
    const auto caps = calc_core::capacitor_catalogue();
    for (int i = 0; i < 2000; ++i) {
        PartsQuery q;
        const std::uint32_t lead = rng.below(9);
        for (std::uint32_t d = lead; d < 9; ++d) q.digits[d] = static_cast<int>(rng.below(10));
        q.c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        const calc_core::Page1Texts p1 = calc_core::resistor_calculation(q.digits, 0, q.c1, ",");
        const PartsResult r = calc_core::real_parts(q, ",");
        const bool shown = p1.r1.ends_with(" Ohms");
        EXPECT_EQ(r.solutions.empty(), !shown) << p1.r1;
        if (shown) {
            EXPECT_EQ(r.r1_exact_text, p1.r1);
        }
    }
}

// ---------------------------------------------------------------------------
// Bands

TEST(PartsBands, ZeroToleranceIsTheFrequencyItself) {
    PartsQuery q = query("003276800", 0, " 1nF");
    q.tolerance_r = 0;
    q.tolerance_c = 0;
    const PartsResult r = calc_core::real_parts(q, ",");
    ASSERT_FALSE(r.solutions.empty());
    for (const auto& s : r.solutions) {
        EXPECT_EQ(s.frequency_min, s.frequency);
        EXPECT_EQ(s.frequency_max, s.frequency);
    }
    EXPECT_EQ(r.solutions[0].text.band, "33444,82  \xC3\xA0  33444,82 Hertz");
}

// The band's ends against the formula in double, for every tolerance choice.
TEST(PartsBands, FollowTheWorstCaseFormula) {
    for (int tr : calc_core::tolerance_choices()) {
        for (int tc : {0, 100, 500, 2000, 5000}) {
            PartsQuery q = query("000500000", 0, " 10nF", Series::E96);
            q.tolerance_r = tr;
            q.tolerance_c = tc;
            const PartsResult r = calc_core::real_parts(q, ",");
            ASSERT_FALSE(r.solutions.empty());
            const double a = tr / 10000.0, b = tc / 10000.0;
            for (const auto& s : r.solutions) {
                SCOPED_TRACE(s.text.line);
                EXPECT_NEAR(s.frequency_min, s.frequency / ((1 + a) * (1 + b)),
                            1e-13 * s.frequency);
                EXPECT_NEAR(s.frequency_max, s.frequency / ((1 - a) * (1 - b)),
                            1e-13 * s.frequency);
            }
        }
    }
}

TEST(PageTwoBands, EveryOutput) {
    const calc_core::Page2Bands b = calc_core::page2_bands(13000.0f, cap(" 1nF"), 500, 500, ",");
    EXPECT_EQ(b.reason, "");
    ASSERT_EQ(b.lines.size(), 11u);
    EXPECT_EQ(b.lines[0], "Plage Fr\xC3\xA9quence de base: 30335,43  \xC3\xA0  37057,97 Hertz");
    EXPECT_EQ(b.lines[1], "Plage Q4: 1895,96  \xC3\xA0  2316,12 Hertz");
    EXPECT_EQ(b.lines[10], "Plage Q14: 1,85  \xC3\xA0  2,26 Hertz");
    EXPECT_EQ(b.base.text, "30335,43  \xC3\xA0  37057,97 Hertz");
    // Output n's band is the base band / 2^n, exactly.
    for (std::size_t i = 0; i < b.outputs.size(); ++i) {
        const int n = calc_core::kOutputNumbers[i];
        EXPECT_EQ(b.outputs[i].min, std::ldexp(b.base.min, -n));
        EXPECT_EQ(b.outputs[i].max, std::ldexp(b.base.max, -n));
    }
    // The same band as a solution with that R1 and the same tolerances.
    const PartsResult r = calc_core::real_parts(query("003276800", 0, " 1nF"), ",");
    EXPECT_EQ(r.solutions[0].text.band, b.base.text);
    EXPECT_EQ(r.solutions[0].frequency_min, b.base.min);
}

TEST(PageTwoBands, DefaultToleranceOfTheR1) {
    const struct {
        float r1;
        int tolerance;
    } cases[] = {
        {13000, 500}, {1000000, 500},  {12700, 200}, {127, 200},  {1270000, 200},
        {10200, 100}, {97600, 100},    {10100, 50},  {9200, 50},  {10300, 500},
        {12345, 500}, {13268.5f, 500}, {0.5f, 500},  {5e9f, 500}, {100, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc_core::page2_default_tolerance(c.r1), c.tolerance) << c.r1;
}

TEST(PageTwoBands, NoneWhenTooHighOrTolerancesWrong) {
    const calc_core::Page2Bands high = calc_core::page2_bands(1000.0f, cap(" 10pF"), 500, 500, ",");
    EXPECT_EQ(high.reason, m::kNoBandTooHigh);
    EXPECT_EQ(high.lines, std::vector<std::string>{std::string(m::kNoBandTooHigh)});
    EXPECT_EQ(high.base.text, "");
    const calc_core::Page2Bands wrong =
        calc_core::page2_bands(13000.0f, cap(" 1nF"), 500, 5001, ",");
    EXPECT_EQ(wrong.reason, m::kNoBandTolerance);
}

// ---------------------------------------------------------------------------
// JSON numbers

TEST(JsonNumbers, Forms) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {13268.5126953125, "13268.5126953125"},
        {-11.5, "-11.5"},
        {1e6, "1000000"},
        {0.1, "0.10000000000000001"},
        {1e-7, "9.9999999999999995e-8"},
        {1.5e-9, "1.5e-9"},  // 1.49999999999999999002e-9
        // Exactly halfway at 17 digits: to even.
        {100000000000000.125, "100000000000000.12"},
        {100000000000000.375, "100000000000000.38"},
        {1e21, "1e21"},
        {123456789012345678.0, "123456789012345680"},
        {2.0 / 3.0, "0.66666666666666663"},
        {NAN, "null"},
        {INFINITY, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(calc_core::json_number(c.value), c.text) << c.value;
}

// Any double reads back as itself (std::from_chars does not follow the
// locale).
TEST(JsonNumbers, ReadBackExactly) {
    test_support::SplitMix64 rng(2026);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng.next();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        const std::string text = calc_core::json_number(d);
        double back = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(ec, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        EXPECT_EQ(back, d) << text;
    }
}

// The significant digits (no trailing zeros) and the power of ten of the
// first one, from a text in either form: "-0.0125" gives "125", -2.
std::pair<std::string, int> digits_and_lead(std::string text) {
    if (!text.empty() && text[0] == '-') text.erase(0, 1);
    int exponent = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        exponent = std::stoi(text.substr(e + 1));
        text.resize(e);
    }
    const auto point = text.find('.');
    const int before_point = static_cast<int>(point == std::string::npos ? text.size() : point);
    if (point != std::string::npos) text.erase(point, 1);
    const auto first = text.find_first_not_of('0');
    std::string digits = text.substr(first);
    while (digits.back() == '0') digits.pop_back();
    return {digits, before_point - 1 - static_cast<int>(first) + exponent};
}

// The 17 digits are the nearest ones: the C library's %.16e, exactly
// rounded, says the same.
TEST(JsonNumbers, AreTheNearestSeventeenDigits) {
    test_support::SplitMix64 rng(1718);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng.next();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d) || d == 0) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.16e", d);
        const std::string text = calc_core::json_number(d);
        EXPECT_EQ(digits_and_lead(text), digits_and_lead(buf)) << text << " " << buf;
    }
}

}  // namespace
