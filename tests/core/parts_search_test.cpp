// The searches of the real parts against plain ones: the pairs against every
// pair of the series, the trimmer against its two conditions in exact
// integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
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

const calc_core::PartSolution* find(const PartsResult& r, SolutionKind k) {
    for (const auto& s : r.solutions)
        if (s.kind == k) return &s;
    return nullptr;
}

// The nearest single to num / den (a parallel value, 500 Ω … 1 MΩ): the
// double quotient's single and its two neighbours, the best by the exact
// error |x × den − num| in units of 2^-15 (every single from 500 up is a
// multiple of 2^-15); ties to the even one.
float nearest_single_ratio(std::uint64_t num, std::uint64_t den) {
    const float guess = static_cast<float>(static_cast<double>(num) / static_cast<double>(den));
    float best = guess;
    std::uint64_t best_error = UINT64_MAX;
    for (float x : {std::nextafter(guess, 0.0f), guess, std::nextafter(guess, 2e6f)}) {
        const auto scaled = static_cast<std::int64_t>(std::ldexp(x, 15));
        const std::int64_t diff =
            scaled * static_cast<std::int64_t>(den) - static_cast<std::int64_t>(num << 15);
        const auto error = static_cast<std::uint64_t>(std::llabs(diff));
        if (error < best_error || (error == best_error && (scaled & 1) == 0)) {
            best = x;
            best_error = error;
        }
    }
    return best;
}

struct PairTotal {
    float total, a, b;
};

// Every pair a ≤ b of the series whose total lies in 1 kΩ … 1 MΩ.
std::vector<PairTotal> every_pair(Series s, bool parallel) {
    const auto v = calc_core::series_values(s);
    std::vector<PairTotal> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i; j < v.size(); ++j) {
            const auto a = static_cast<std::uint64_t>(v[i]), b = static_cast<std::uint64_t>(v[j]);
            const float t =
                parallel ? nearest_single_ratio(a * b, a + b) : static_cast<float>(a + b);
            if (t >= 1000.0f && t <= 1000000.0f) out.push_back({t, v[i], v[j]});
        }
    }
    return out;
}

// The nine digits of a whole number of hundredths.
std::array<int, 9> digits_of(std::uint64_t hundredths) {
    std::array<int, 9> d{};
    for (int i = 8; i >= 0; --i, hundredths /= 10) d[i] = static_cast<int>(hundredths % 10);
    return d;
}

constexpr int kOutputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

// An entry whose R1 on page 1 comes out near `r1` with `c1`, at output n.
std::optional<std::array<int, 9>> entry_for(double r1, float c1, int n) {
    const double hundredths = std::round(100.0 / (2.3 * r1 * c1) / std::ldexp(1.0, n));
    if (hundredths < 1 || hundredths > 999999999) return std::nullopt;
    return digits_of(static_cast<std::uint64_t>(hundredths));
}

struct PairSearchCase {
    Series series;
    std::vector<const char*> capacitors;
    int randoms;  // random R1 per capacitor, beside the edge values
};
void PrintTo(const PairSearchCase& c, std::ostream* os) {
    *os << calc_core::series_name(c.series);
}

class PairsVersusEveryPair : public ::testing::TestWithParam<PairSearchCase> {};

TEST_P(PairsVersusEveryPair, SeededEntries) {
    const auto& c = GetParam();
    const std::vector<PairTotal> sums = every_pair(c.series, false);
    const std::vector<PairTotal> parallels = every_pair(c.series, true);
    test_support::SplitMix64 rng(0x4060 + static_cast<unsigned>(c.series));
    int compared = 0;
    for (const char* label : c.capacitors) {
        const float c1 = cap(label);
        // Page 2's P2FREQ for each total, computed once.
        std::unordered_map<float, float> memo;
        auto base = [&](float r1) {
            const auto [it, fresh] = memo.try_emplace(r1, 0.0f);
            if (fresh) it->second = calc_core::frequency_calculation(r1, c1, ",").freq;
            return it->second;
        };
        std::vector<double> aims{1000.2, 1003, 1999, 2001, 4400, 999000, 999990, 500000, 13268.5};
        for (int i = 0; i < c.randoms; ++i)
            aims.push_back(1000.0 *
                           std::pow(1000.0, static_cast<double>(rng.below(1u << 20)) / (1u << 20)));
        for (double aim : aims) {
            const int n = kOutputs[rng.below(11)];
            const auto digits = entry_for(aim, c1, n);
            if (!digits) continue;
            const calc_core::Page1Texts p1 =
                calc_core::resistor_calculation(*digits, static_cast<float>(n), c1, ",");
            if (!p1.r1.ends_with(" Ohms")) continue;  // page 1 shows an error
            PartsQuery q;
            q.digits = *digits;
            q.output = static_cast<float>(n);
            q.c1 = c1;
            q.series = c.series;
            const PartsResult r = calc_core::real_parts(q, ",");
            SCOPED_TRACE(::testing::Message() << label << " R1 " << *p1.r1_ohms << " Q" << n);

            for (const bool parallel : {false, true}) {
                const auto& pairs = parallel ? parallels : sums;
                const PairTotal* best = nullptr;
                double best_distance = 0;
                for (const PairTotal& p : pairs) {
                    const float f = base(p.total);
                    if (f > 9999999.0f) continue;  // page 2 reports it too high
                    // Exact: both singles, within 2^30 of each other.
                    const double d = std::fabs(static_cast<double>(f) - p1.freq);
                    if (!best || d < best_distance ||
                        (d == best_distance &&
                         (p.b < best->b || (p.b == best->b && p.a < best->a)))) {
                        best = &p;
                        best_distance = d;
                    }
                }
                const auto* s = find(r, parallel ? SolutionKind::parallele : SolutionKind::serie);
                if (!best) {
                    EXPECT_EQ(s, nullptr);
                    continue;
                }
                ASSERT_NE(s, nullptr) << (parallel ? "parallele" : "serie");
                EXPECT_EQ(s->resistors, (std::vector<float>{best->a, best->b}))
                    << s->text.line << " against " << best->a << ", " << best->b;
                EXPECT_EQ(s->r1, best->total);
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PairsVersusEveryPair,
    ::testing::Values(
        PairSearchCase{Series::E6, {" 10pF", " 100pF", " 1nF", " 4,7nF", " 68nF", " 10µF"}, 40},
        PairSearchCase{Series::E12, {" 10pF", " 22pF", " 1nF", " 2,2µF"}, 40},
        PairSearchCase{Series::E24, {" 10pF", " 1nF", " 3,3nF", " 100nF"}, 40},
        PairSearchCase{Series::E48, {" 10pF", " 6,8nF", " 1µF"}, 25},
        PairSearchCase{Series::E96, {" 10pF", " 1nF"}, 15},
        PairSearchCase{Series::E192, {" 10pF", " 47nF"}, 6}),
    [](const auto& info) { return std::string(calc_core::series_name(info.param.series)); });

// Equal totals are frequent (1,3k + 12k = 3,3k + 10k = 5,1k + 8,2k): the
// smaller R_b wins, then the smaller R_a.
TEST(PairTies, SmallerSecondValueWins) {
    // 32768 Hz at base with 1 nF: 13300 Ω is the nearest sum of E24.
    PartsQuery q;
    q.digits = entry("003276800");
    q.c1 = cap(" 1nF");
    const PartsResult r = calc_core::real_parts(q, ",");
    const auto* s = find(r, SolutionKind::serie);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->resistors, (std::vector<float>{5100.0f, 8200.0f}));
    // Aimed at exactly 1000 Ω (by calibration: 1,0k fitted, the wanted
    // frequency measured): 1,1k // 11k, 1,5k // 3,0k and 2,0k // 2,0k all
    // make 1000 Ω exactly.
    PartsQuery low = q;
    low.calibration = calc_core::Calibration{1000.0f, q.digits};
    const PartsResult lr = calc_core::real_parts(low, ",");
    ASSERT_EQ(lr.r1_corrected, 1000.0f) << lr.reason;
    const auto* p = find(lr, SolutionKind::parallele);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->resistors, (std::vector<float>{2000.0f, 2000.0f}));
    EXPECT_EQ(p->r1, 1000.0f);
    EXPECT_EQ(p->deviation, 0.0);
}

// ---------------------------------------------------------------------------
// Calibrated pairs: the measured circuit's frequency, measured × fitted / R1,
// checked in double (the core rounds it in extended, so near-ties may fall
// either way by a few units in the last place).

TEST(CalibratedPairs, NearestByTheMeasuredCircuit) {
    test_support::SplitMix64 rng(1806);
    for (Series s : {Series::E12, Series::E24, Series::E96}) {
        const std::vector<PairTotal> sums = every_pair(s, false);
        const std::vector<PairTotal> parallels = every_pair(s, true);
        for (int i = 0; i < 12; ++i) {
            PartsQuery q;
            q.series = s;
            q.c1 = cap(" 1nF");
            q.digits = entry("003276800");
            const double ratio = 0.7 + 0.6 * rng.below(10000) / 10000.0;  // measured / wanted
            const auto measured = static_cast<std::uint64_t>(std::round(3276800 * ratio));
            const float fitted = static_cast<float>(2000 + rng.below(20000));
            q.calibration = calc_core::Calibration{fitted, digits_of(measured)};
            const PartsResult r = calc_core::real_parts(q, ",");
            ASSERT_TRUE(r.r1_corrected.has_value()) << r.reason;
            if (!r.reason.empty()) continue;  // corrected R1 outside the range
            // The measured frequency as page 1 reads an entry.
            const double f_measured =
                calc_core::resistor_calculation(digits_of(measured), 0, q.c1, ",").freq;
            for (const bool parallel : {false, true}) {
                const auto& pairs = parallel ? parallels : sums;
                double best = INFINITY;
                for (const PairTotal& p : pairs)
                    best = std::min(best, std::fabs(f_measured * fitted / p.total - 32768.0));
                const auto* sol = find(r, parallel ? SolutionKind::parallele : SolutionKind::serie);
                ASSERT_NE(sol, nullptr);
                const double got = std::fabs(f_measured * fitted / sol->r1 - 32768.0);
                EXPECT_LE(got, best * (1 + 1e-12) + 1e-9) << sol->text.line;
                EXPECT_NEAR(sol->frequency, f_measured * fitted / sol->r1, 1e-9);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The trimmer: its two conditions in exact integers.

// n × 2^-scale ≤ (or ≥) R × 10^8, R a single from 1 kΩ to 1 MΩ: R = m × 2^e
// with m < 2^24 and -14 ≤ e ≤ 0, so both sides fit in 64 bits once
// multiplied by 2^-e.
int compare_with_aim(std::uint64_t n, float r) {
    int e = 0;
    const double fraction = std::frexp(static_cast<double>(r), &e);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 24));
    const int shift = 24 - e;  // r = m × 2^-shift
    const std::uint64_t left = n << shift;
    const std::uint64_t right = m * 100000000u;
    return left < right ? -1 : left > right ? 1 : 0;
}

// R_fix (1 + t_R) ≤ R / (1 + t_C)
bool first_condition(float fixed, float r, int tr, int tc) {
    const auto n = static_cast<std::uint64_t>(fixed) * static_cast<std::uint64_t>(10000 + tr) *
                   static_cast<std::uint64_t>(10000 + tc);
    return compare_with_aim(n, r) <= 0;
}

// R_fix (1 − t_R) + P (1 − t_P) ≥ R / (1 − t_C)
bool second_condition(float fixed, float trimmer, float r, int tr, int tc, int tp) {
    const auto n = (static_cast<std::uint64_t>(fixed) * static_cast<std::uint64_t>(10000 - tr) +
                    static_cast<std::uint64_t>(trimmer) * static_cast<std::uint64_t>(10000 - tp)) *
                   static_cast<std::uint64_t>(10000 - tc);
    return compare_with_aim(n, r) >= 0;
}

TEST(Trimmer, ConditionsHoldAndNothingSmallerWorks) {
    test_support::SplitMix64 rng(60063);
    const auto caps = calc_core::capacitor_catalogue();
    const auto choices = calc_core::tolerance_choices();
    const auto trimmers = calc_core::trimmer_values();
    int found = 0, absent = 0;
    for (int i = 0; i < 1500; ++i) {
        PartsQuery q;
        const std::uint32_t lead = rng.below(9);
        for (std::uint32_t d = lead; d < 9; ++d) q.digits[d] = static_cast<int>(rng.below(10));
        q.output = static_cast<float>(kOutputs[rng.below(11)]);
        q.c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        q.series = calc_core::kSeries[rng.below(6)];
        const int tr = rng.below(4) == 0 ? 5000 : choices[rng.below(choices.size())];
        q.tolerance_r = tr;
        q.tolerance_c = choices[rng.below(choices.size())];
        q.tolerance_p = choices[rng.below(choices.size())];
        const int tc = q.tolerance_c, tp = q.tolerance_p;
        const PartsResult r = calc_core::real_parts(q, ",");
        if (!r.reason.empty()) continue;
        const float aim = *r.r1_exact;
        const auto v = calc_core::series_values(q.series);
        const auto* s = find(r, SolutionKind::ajustable);
        SCOPED_TRACE(::testing::Message()
                     << "R " << aim << " tolerances " << tr << " " << tc << " " << tp);
        if (!s) {
            // No series value with any trimmer meets both conditions.
            for (float fixed : v)
                for (float p : trimmers)
                    EXPECT_FALSE(first_condition(fixed, aim, tr, tc) &&
                                 second_condition(fixed, p, aim, tr, tc, tp))
                        << fixed << " + " << p;
            ++absent;
            continue;
        }
        ++found;
        ASSERT_EQ(s->resistors.size(), 1u);
        ASSERT_TRUE(s->trimmer.has_value());
        const float fixed = s->resistors[0], p = *s->trimmer;
        EXPECT_TRUE(first_condition(fixed, aim, tr, tc)) << s->text.line;
        EXPECT_TRUE(second_condition(fixed, p, aim, tr, tc, tp)) << s->text.line;
        // The largest R_fix: the next series value breaks the first condition.
        const auto next = std::upper_bound(v.begin(), v.end(), fixed);
        if (next != v.end()) {
            EXPECT_FALSE(first_condition(*next, aim, tr, tc)) << *next;
        }
        // The smallest P: with the next smaller trimmer no R_fix meets both.
        const auto it = std::find(trimmers.begin(), trimmers.end(), p);
        ASSERT_NE(it, trimmers.end());
        if (it != trimmers.begin()) {
            for (float other : v)
                EXPECT_FALSE(first_condition(other, aim, tr, tc) &&
                             second_condition(other, *(it - 1), aim, tr, tc, tp))
                    << other << " + " << *(it - 1);
        }
        // The ends: page 2's frequencies with R_fix alone and R_fix + P.
        const int n = static_cast<int>(q.output);
        const float high = calc_core::frequency_calculation(fixed, q.c1, ",").freq;
        const float low = calc_core::frequency_calculation(fixed + p, q.c1, ",").freq;
        if (high <= 9999999.0f) {
            ASSERT_TRUE(s->frequency_high.has_value());
            EXPECT_EQ(*s->frequency_high, std::ldexp(static_cast<double>(high), -n));
        } else {
            EXPECT_FALSE(s->frequency_high.has_value());
        }
        ASSERT_TRUE(s->frequency_low.has_value());
        EXPECT_EQ(*s->frequency_low, std::ldexp(static_cast<double>(low), -n));
        EXPECT_EQ(s->r1, aim);
    }
    EXPECT_GT(found, 200);
    EXPECT_GT(absent, 5);
}

// Both ends as page 2 writes them at the chosen output, low to high.
TEST(Trimmer, RangeTextIsPageTwosTwoEnds) {
    PartsQuery q;
    q.digits = entry("000000200");  // 2 Hz at Q14
    q.output = 14;
    q.c1 = cap(" 1nF");
    const PartsResult r = calc_core::real_parts(q, ",");
    const auto* s = find(r, SolutionKind::ajustable);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text.components, "12k + ajustable 5,0k");
    const calc_core::Page2Texts high = calc_core::frequency_calculation(12000, q.c1, ",");
    const calc_core::Page2Texts low = calc_core::frequency_calculation(17000, q.c1, ",");
    std::string low_q14 = low.outputs[9];
    low_q14.resize(low_q14.size() - std::string(" Hertz").size());
    EXPECT_EQ(s->text.trimmer_range, low_q14 + "  \xC3\xA0  " + high.outputs[9]);
}

// Wide tolerances near 1 MΩ: even 1 MΩ of trimmer cannot cover the spread.
TEST(Trimmer, NoneWhenNoTrimmerIsWideEnough) {
    PartsQuery q;
    q.digits = entry("000043500");  // 435 Hz with 1 nF: R1 about 1 MΩ
    q.c1 = cap(" 1nF");
    q.tolerance_r = 5000;
    q.tolerance_c = 5000;
    q.tolerance_p = 5000;
    const PartsResult r = calc_core::real_parts(q, ",");
    ASSERT_EQ(r.reason, "");
    EXPECT_EQ(find(r, SolutionKind::ajustable), nullptr);
    EXPECT_NE(find(r, SolutionKind::serie), nullptr);
}

}  // namespace
