// The real parts of page 1 (calc_core::real_parts) against what they promise.
//
// Input layout, one byte each unless said: nine entry digits (modulo 10);
// the output (modulo 11: the base frequency, Q4 … Q14); C1: below 0x80 a
// capacitor of the list (modulo 37), else the next four bytes as a single
// (used when finite and positive, else the first listed capacitor); the
// series (modulo 6); flags (bit 0: t_R given, bit 1: calibration); t_R, t_C
// and t_P as two little-endian bytes each, modulo 5200 hundredths of a
// percent (so that some lie beyond the 50 % allowed); with calibration the
// fitted R1 as four bytes (any single) and nine measured digits. Missing
// bytes read as 0.
//
// Checked for every input:
// - a reason, and then no solution, exactly when the core cannot answer;
//   the lines end with the reason or with each solution's line, in order;
// - kinds in order, each at most once, the value below always there;
// - every R1 within 1 kΩ … 1 MΩ, made of series values as its kind says:
//   the neighbours around the R1 aimed at, the exact sum, the nearest single
//   to the exact parallel value, the trimmer's two conditions (exact here in
//   double) with the next larger fixed value and the next smaller trimmer
//   failing them;
// - with a frequency: every number finite, the band around the frequency,
//   the deviation from the wanted frequency, the trimmer's ends around it;
//   without: zeros and page 2's message in the line;
// - every double reads back from calc_core::json_number as itself;
// - for E6 without calibration, the best pairs against a search over every
//   pair of the series, with page 2's own frequencies.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc_core/calc_core.hpp"
#include "calc_core/parts.hpp"
#include "fuzz_input.hpp"

namespace {

using calc_core::PartSolution;
using calc_core::SolutionKind;
namespace msg = calc_core::messages;

constexpr std::array<int, 11> kOutputs{0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

class Bytes {
  public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t u8() { return pos_ < size_ ? data_[pos_++] : (++pos_, 0); }
    std::uint16_t u16() {
        const std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    float f32() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= std::uint32_t{u8()} << (8 * i);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::array<int, 9> digits() {
        std::array<int, 9> d{};
        for (int& x : d) x = u8() % 10;
        return d;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::string describe(const PartSolution& s) {
    return std::string(calc_core::solution_kind_name(s.kind)) + " (" + s.text.line + ")";
}

void expect(bool ok, const std::string& what) {
    if (!ok) fuzz::fail(what);
}

// json_number's text reads back as the very double.
void expect_json(double v, const std::string& what) {
    const std::string text = calc_core::json_number(v);
    double back = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    expect(ec == std::errc() && end == text.data() + text.size() && back == v,
           what + ": json_number gives " + text);
}

bool in_series(std::span<const float> v, float x) {
    return std::binary_search(v.begin(), v.end(), x);
}

// The nearest single to a·b / (a + b) for whole a, b below 2^21: the double
// quotient of the exact integers (a·b < 2^53) lies nearer that single than
// any midpoint between singles (a midpoint differs from the quotient by at
// least 1 / ((a + b) 2^k), far more than the double's rounding), so
// rounding it to single is exact.
float parallel(float a, float b) {
    const double x = a, y = b;
    return static_cast<float>((x * y) / (x + y));
}

// The trimmer's conditions for R aimed at, tolerances in hundredths:
// R_fix (1 + t_R)(1 + t_C) ≤ R and (R_fix (1 − t_R) + P (1 − t_P))(1 − t_C)
// ≥ R, multiplied by 10^8 (10^12): integers below 2^53 and R × 10^8, a
// single times 2^8 × 5^8 (24 + 19 bits), all exact in double.
bool fits_low(float fixed, float r, int tr, int tc) {
    const double lhs = static_cast<double>(fixed) * (10000 + tr) * (10000 + tc);
    return lhs <= static_cast<double>(r) * 1e8;
}
bool reaches_high(float fixed, float p, float r, int tr, int tc, int tp) {
    const auto low = static_cast<std::int64_t>(fixed) * (10000 - tr) +
                     static_cast<std::int64_t>(p) * (10000 - tp);
    return static_cast<double>(low * (10000 - tc)) >= static_cast<double>(r) * 1e8;
}

// Page 2's base frequency for (r1, c1) × 2^40 as an integer, or nothing when
// page 2 reports it too high or it is below 2^-17 Hz (then not a whole
// number of 2^-40, and outside what a R1 in range meets).
std::optional<std::uint64_t> scaled_base(float r1, float c1) {
    const float f = calc_core::frequency_calculation(r1, c1, ",").freq;
    if (!(f <= 9999999.0f) || f < std::ldexp(1.0f, -17)) return std::nullopt;
    return static_cast<std::uint64_t>(std::ldexp(static_cast<double>(f), 40));
}

struct Best {
    float a = 0, b = 0;
    std::uint64_t distance = 0;
    bool any = false;
};

// Over every pair a ≤ b whose total is in range, the nearest to `target`
// (ties: the smaller b, then the smaller a).
template <class Total>
Best exhaustive(std::span<const float> v, float c1, std::uint64_t target, Total total) {
    Best best;
    for (std::size_t j = 0; j < v.size(); ++j) {
        for (std::size_t i = 0; i <= j; ++i) {
            const float t = total(v[i], v[j]);
            if (!(t >= 1000.0f && t <= 1e6f)) continue;
            const auto f = scaled_base(t, c1);
            if (!f) continue;
            const std::uint64_t d = *f > target ? *f - target : target - *f;
            if (!best.any || d < best.distance) best = {v[i], v[j], d, true};
        }
    }
    return best;
}

void check_pair(const PartSolution& s, const Best& best) {
    expect(best.any, "a pair where the search finds none: " + describe(s));
    expect(s.resistors[0] == best.a && s.resistors[1] == best.b,
           "not the nearest pair " + calc_core::resistor_label(best.a) + ", " +
               calc_core::resistor_label(best.b) + ": " + describe(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    calc_core::PartsQuery q;
    q.digits = in.digits();
    const int shift = kOutputs[in.u8() % kOutputs.size()];
    q.output = static_cast<float>(shift);
    const auto caps = calc_core::capacitor_catalogue();
    const std::uint8_t c_choice = in.u8();
    q.c1 = caps[c_choice % caps.size()].value;
    if (c_choice >= 0x80) {
        const float raw = in.f32();
        q.c1 = std::isfinite(raw) && raw > 0.0f ? raw : caps[0].value;
    }
    q.series = calc_core::kSeries[in.u8() % calc_core::kSeries.size()];
    const std::uint8_t flags = in.u8();
    const int tr = in.u16() % 5200, tc = in.u16() % 5200, tp = in.u16() % 5200;
    if (flags & 1u) q.tolerance_r = tr;
    q.tolerance_c = tc;
    q.tolerance_p = tp;
    if (flags & 2u) {
        const float fitted = in.f32();
        q.calibration = calc_core::Calibration{fitted, in.digits()};
    }

    const calc_core::PartsResult r = calc_core::real_parts(q, ",");
    const int used_tr = q.tolerance_r.value_or(calc_core::default_tolerance(q.series));
    expect(r.tolerance_r == used_tr && r.tolerance_c == tc && r.tolerance_p == tp,
           "the tolerances used are not the ones given");
    const bool bad_tolerance = used_tr > calc_core::kMaxTolerance ||
                               tc > calc_core::kMaxTolerance || tp > calc_core::kMaxTolerance;
    if (bad_tolerance)
        expect(r.reason == msg::kNoPartsTolerance, "a tolerance beyond 50 % without its reason");

    if (!r.reason.empty()) {
        expect(r.solutions.empty(), "solutions beside a reason: " + r.reason);
        expect(!r.lines.empty() && r.lines.back() == r.reason, "the lines do not end with why");
        return 0;
    }
    expect(!r.solutions.empty(), "no solution and no reason");
    expect(r.r1_exact.has_value(), "solutions without page 1's R1");
    expect(r.r1_corrected.has_value() == q.calibration.has_value(),
           "a corrected R1 without calibration, or none with it");
    const float target = q.calibration ? *r.r1_corrected : *r.r1_exact;
    expect(target >= 1000.0f && target <= 1e6f, "solutions for a R1 outside 1 kΩ … 1 MΩ");
    expect(std::isfinite(r.wanted) && r.wanted > 0.0, "no wanted frequency");
    expect_json(r.wanted, "wanted");

    // The lines: R1's, then each solution's, in order.
    const std::size_t head = 1 + (q.calibration ? 1 : 0);
    expect(r.lines.size() == head + r.solutions.size(), "lines and solutions do not match");
    expect(r.lines[0] == "R1 exacte: " + r.r1_exact_text, "the first line is not page 1's R1");

    const std::span<const float> v = calc_core::series_values(q.series);
    expect(r.solutions[0].kind == SolutionKind::seule_dessous, "no value below");
    for (std::size_t k = 0; k < r.solutions.size(); ++k) {
        const PartSolution& s = r.solutions[k];
        const std::string what = describe(s);
        expect(r.lines[head + k] == s.text.line, "a line that is not its solution's: " + what);
        expect(k == 0 || r.solutions[k - 1].kind < s.kind, "kinds out of order: " + what);
        const std::string title = std::string(calc_core::solution_title(s.kind)) + ": ";
        expect(s.text.line.starts_with(title + s.text.components), "line's lead: " + what);
        expect(s.r1 >= 1000.0f && s.r1 <= 1e6f, "R1 outside 1 kΩ … 1 MΩ: " + what);
        expect_json(s.r1, "r1");
        const std::size_t n =
            s.kind == SolutionKind::serie || s.kind == SolutionKind::parallele ? 2 : 1;
        expect(s.resistors.size() == n, "resistor count: " + what);
        for (float x : s.resistors) expect(in_series(v, x), "not a series value: " + what);
        expect(n == 1 || s.resistors[0] <= s.resistors[1], "R_a above R_b: " + what);
        expect(s.trimmer.has_value() == (s.kind == SolutionKind::ajustable), "trimmer: " + what);

        switch (s.kind) {
            case SolutionKind::seule_dessous: {
                const auto next = std::upper_bound(v.begin(), v.end(), s.r1);
                expect(
                    s.r1 == s.resistors[0] && s.r1 <= target && (next == v.end() || *next > target),
                    "not the value just below: " + what);
                break;
            }
            case SolutionKind::seule_dessus: {
                const auto at = std::lower_bound(v.begin(), v.end(), s.r1);
                expect(s.r1 == s.resistors[0] && s.r1 > target && at != v.begin() &&
                           *(at - 1) <= target,
                       "not the value just above: " + what);
                break;
            }
            case SolutionKind::serie:
                expect(s.r1 == s.resistors[0] + s.resistors[1], "not the sum: " + what);
                break;
            case SolutionKind::parallele:
                expect(s.r1 == parallel(s.resistors[0], s.resistors[1]),
                       "not the parallel value: " + what);
                break;
            case SolutionKind::ajustable: {
                const float fixed = s.resistors[0], p = *s.trimmer;
                const auto trimmers = calc_core::trimmer_values();
                const auto at = std::find(trimmers.begin(), trimmers.end(), p);
                expect(at != trimmers.end(), "not one of the trimmers: " + what);
                expect(s.r1 == target, "the trimmer does not aim at R1: " + what);
                expect(fits_low(fixed, target, used_tr, tc) &&
                           reaches_high(fixed, p, target, used_tr, tc, tp),
                       "the trimmer's conditions fail: " + what);
                const auto next = std::upper_bound(v.begin(), v.end(), fixed);
                expect(next == v.end() || !fits_low(*next, target, used_tr, tc),
                       "a larger fixed value fits: " + what);
                expect(at == trimmers.begin() ||
                           !reaches_high(fixed, *(at - 1), target, used_tr, tc, tp),
                       "a smaller trimmer reaches R1: " + what);
                break;
            }
        }

        if (!s.has_frequency) {
            expect(s.frequency == 0 && s.deviation == 0 && s.frequency_min == 0 &&
                       s.frequency_max == 0 && s.text.deviation.empty() && s.text.band.empty(),
                   "numbers without a frequency: " + what);
            expect(s.text.frequency == (shift == 0 ? msg::kBaseTooHigh : msg::kNoValue),
                   "no frequency and not page 2's message: " + what);
            continue;
        }
        for (double x : {s.frequency, s.deviation, s.frequency_min, s.frequency_max}) {
            expect(std::isfinite(x), "a number that is not finite: " + what);
            expect_json(x, what);
        }
        expect(s.frequency > 0.0, "no positive frequency: " + what);
        if (used_tr == 0 && tc == 0) {
            // A band of no width: its ends are the frequency, to a rounding.
            const double slack = s.frequency * 0x1p-50;
            expect(std::fabs(s.frequency_min - s.frequency) <= slack &&
                       std::fabs(s.frequency_max - s.frequency) <= slack,
                   "a band of no width away from the frequency: " + what);
        } else {
            expect(s.frequency_min < s.frequency && s.frequency < s.frequency_max,
                   "the band does not hold the frequency: " + what);
        }
        const double deviation = 100.0 * (s.frequency - r.wanted) / r.wanted;
        expect(std::fabs(s.deviation - deviation) <= 1e-9 * (1.0 + std::fabs(deviation)),
               "deviation " + std::to_string(s.deviation) + " for " + std::to_string(deviation) +
                   ": " + what);
        if (s.kind == SolutionKind::ajustable) {
            if (s.frequency_high) {
                expect_json(*s.frequency_high, "frequency_high");
                expect(*s.frequency_high >= s.frequency, "the trimmer at zero is lower: " + what);
            }
            if (s.frequency_low) {
                expect_json(*s.frequency_low, "frequency_low");
                expect(*s.frequency_low <= s.frequency, "the trimmer at full is higher: " + what);
            }
        }
    }

    // The pairs against every pair, where that search is short.
    if (q.series == calc_core::Series::E6 && !q.calibration) {
        const float base = calc_core::resistor_calculation(q.digits, q.output, q.c1, ",").freq;
        const auto target_base = static_cast<std::uint64_t>(std::ldexp(double{base}, 40));
        const Best sums = exhaustive(v, q.c1, target_base, [](float a, float b) { return a + b; });
        const Best parallels = exhaustive(v, q.c1, target_base, parallel);
        bool saw_sum = false, saw_parallel = false;
        for (const PartSolution& s : r.solutions) {
            if (s.kind == SolutionKind::serie) {
                check_pair(s, sums);
                saw_sum = true;
            } else if (s.kind == SolutionKind::parallele) {
                check_pair(s, parallels);
                saw_parallel = true;
            }
        }
        expect(saw_sum == sums.any, "the search finds a pair in series, the core none");
        expect(saw_parallel == parallels.any, "the search finds a pair in parallel, the core none");
    }
    return 0;
}
