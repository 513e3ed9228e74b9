// Real parts for page 1's R1: the nearest series values, the best pair in
// series and in parallel, a fixed resistor with a trimmer, calibration from
// a measured frequency, and the tolerance bands (page 2's too).
//
// How each quantity is computed, so that every machine gives the same digits:
// - resistances of the series, sums and the trimmer's ends are whole numbers
//   of ohms, exact singles; a parallel value is the nearest single to the
//   exact quotient R_a R_b / (R_a + R_b), found with integers;
// - frequencies are page 2's own steps (steps::page2_base_frequency, the
//   single P2FREQ, divided by 2^n exactly in extended), or under calibration
//   measured × R1 fitted / R1 in extended;
// - deviations, bands, the corrected R1: a fixed sequence of extended
//   operations, each rounded to nearest even (see parts.hpp);
// - the trimmer's conditions and every "nearest" are exact comparisons of
//   extended values that hold their operands without rounding;
// - the doubles given out are those extended values rounded once.
// No host float or double operation takes part (i686's x87 would round them
// otherwise than the other machines).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include <calc_core/parts.hpp>
#include "bignum.hpp"
#include "bits.hpp"
#include "deviation.hpp"
#include "extended.hpp"
#include "format.hpp"
#include "page_steps.hpp"

namespace calc_core {
namespace {

using E = Extended;

constexpr float kMinR1 = 1000.0f;     // ohms, inclusive, as page 1
constexpr float kMaxR1 = 1000000.0f;  // ohms, inclusive, as page 1
constexpr float kMinFitted = 1.0f;    // the page's range for a typed R1
constexpr float kMaxFitted = 1e9f;
constexpr std::int64_t kWhole = 10000;  // 100 % in hundredths of a percent

E ext(float f) noexcept {
    return E::from_float(f);
}

// a ≤ b for finite, non-negative values.
bool not_above(const E& a, const E& b) noexcept {
    return !exact_less(b, a);
}

E magnitude(const E& v) noexcept {
    return v.negative() ? -v : v;
}

// The band f / ((1 + a)(1 + b)) … f / ((1 − a)(1 − b)) for a and b in
// hundredths of a percent: (f × 10^8) / ((10000 ± a)(10000 ± b)), the
// integer products exact.
struct Band {
    E min, max;
};
Band band_of(const E& f, int a, int b) noexcept {
    const E scaled = f * E::from_int64(kWhole * kWhole);
    return {scaled / E::from_int64((kWhole + a) * (kWhole + b)),
            scaled / E::from_int64((kWhole - a) * (kWhole - b))};
}

std::string band_text(const Band& band, std::string_view separator) {
    std::string s = fixed_text(band.min, 2, separator);
    s.append("  \xC3\xA0  ");  // "  à  "
    append_fixed(s, band.max, 2, separator);
    s.append(" Hertz");
    return s;
}

bool valid_tolerance(int t) noexcept {
    return t >= 0 && t <= kMaxTolerance;
}

// The nearest single to num / den (num, den > 0, quotient from 1 to below
// 2^24, den < 2^22), ties to even: 24 significant bits by integer division,
// then the single's bits.
float nearest_single_quotient(std::uint64_t num, std::uint64_t den) noexcept {
    const int bits = std::bit_width(num / den);  // the quotient's integer bits, 1 … 24
    int shift = 24 - bits;  // num < den × 2^bits, so num << shift < den × 2^24 < 2^46
    const std::uint64_t scaled = num << shift;
    std::uint64_t q = scaled / den;  // 2^23 ≤ q < 2^24
    const std::uint64_t r = scaled % den;
    if (2 * r > den || (2 * r == den && (q & 1u) != 0)) ++q;
    if (q == (std::uint64_t{1} << 24)) {  // rounded up to the next power of two
        q >>= 1;
        --shift;
    }
    // q × 2^-shift: biased exponent 127 + 23 - shift, the top bit implicit.
    const auto biased = static_cast<std::uint32_t>(127 + 23 - shift);
    return detail::float_of((biased << 23) | (static_cast<std::uint32_t>(q) & 0x7FFFFFu));
}

// Whole ohms of a series value, a sum or a trimmer: exact.
std::uint64_t whole(float ohms) noexcept {
    return static_cast<std::uint64_t>(ohms);
}

float parallel_value(float a, float b) noexcept {
    return nearest_single_quotient(whole(a) * whole(b), whole(a) + whole(b));
}

// What the solutions aim at, and how a R1 turns into a frequency.
class Aim {
  public:
    Aim(const steps::Page1Frequency& f, float c1) noexcept
        : shift_(f.shift), wanted_(f.wanted), target_(ext(f.base)), c1_(c1) {}

    // Calibration: the circuit's frequency is measured × R1 fitted / R1.
    void calibrate(float measured, float fitted) noexcept {
        calibrated_ = true;
        measured_times_fitted_ = ext(measured) * ext(fitted);
    }

    // The base frequency with R1 `r`: page 2's single, or the measured
    // circuit's scaled to the base (× 2^n, exact).
    E base(float r) const noexcept {
        if (!calibrated_) return ext(steps::page2_base_frequency(r, c1_));
        return (measured_times_fitted_ / ext(r)) * steps::pow2(shift_);
    }

    // What page 2 reports too high. For page 2's single this is
    // steps::page2_too_high itself: no single lies between 9999999 and 10^7.
    static bool too_high(const E& base) noexcept { return exact_less(ext(9999999.0f), base); }

    bool above_target(const E& base) const noexcept { return exact_less(target_, base); }

    // |base − target|: exact for page 2's singles (both multiples of a common
    // power of two within 64 bits for every R1 of the series and any C1 that
    // gives page 1 a R1 in range); rounded once under calibration.
    E distance(const E& base) const noexcept { return magnitude(base - target_); }

    E at_output(const E& base) const noexcept { return base / steps::pow2(shift_); }
    int shift() const noexcept { return shift_; }
    float wanted() const noexcept { return wanted_; }

  private:
    int shift_;
    float wanted_;
    E target_;  // page 1's base frequency: wanted × 2^n, exact
    float c1_;
    bool calibrated_ = false;
    E measured_times_fitted_;
};

// ---------------------------------------------------------------------------
// The best pair

struct Pick {
    std::size_t a, b;  // indices into the series, a ≤ b
    float total;
    E distance;
};

// (distance, R_b, R_a) in that order: nearer first, then the smaller R_b,
// then the smaller R_a.
bool better(const Pick& x, const Pick& y) noexcept {
    if (exact_less(x.distance, y.distance)) return true;
    if (exact_less(y.distance, x.distance)) return false;
    if (x.b != y.b) return x.b < y.b;
    return x.a < y.a;
}

// Over every pair a ≤ b of `v` whose total (R_a + R_b, or R_a // R_b) lies in
// 1 kΩ … 1 MΩ, the one whose frequency is nearest the wanted one.
//
// The total grows with a and with b, so the base frequency falls with both
// (each step of page 2 is monotonic, and so is the calibrated quotient).
// Along a row (R_a fixed, R_b growing) the distance to the target falls, then
// rises: the nearest R_b is one of the two around the first b whose
// frequency is not above the target. That first b never moves up from one
// row to the next, so each row's search starts where the previous one ended
// and gallops down, then halves: a few frequencies per row. Once the row's
// own first pair (R_a, R_a) is not above the target, every later pair is
// farther. Pairs page 2 reports too high lie above the target and are left
// out.
//
// `row_range(a)` gives the half-open range [first, end) of b allowed in row
// a (b ≥ a, total within 1 kΩ … 1 MΩ); `total(a, b)` the total as a single.
template <class RowRange, class Total>
std::optional<Pick> nearest_pair(std::span<const float> v, const Aim& aim, std::size_t start_row,
                                 RowRange row_range, Total total) {
    std::optional<Pick> best;
    auto consider = [&](std::size_t a, std::size_t b, float t, const E& base) {
        if (Aim::too_high(base)) return;
        const Pick p{a, b, t, aim.distance(base)};
        if (!best || better(p, *best)) best = p;
    };

    std::size_t prev = v.size();  // the previous row's first b not above the target
    for (std::size_t a = start_row; a < v.size(); ++a) {
        const auto [first, end] = row_range(a);
        if (first >= end) continue;
        // The totals and frequencies probed at lo - 1 and hi, kept for the
        // candidates.
        struct Probe {
            float total;
            E base;
        };
        std::optional<Probe> before_lo, at_hi;
        auto probe = [&](std::size_t b) { return Probe{total(a, b), aim.base(total(a, b))}; };
        // Every b in [hi, end) is known not above the target.
        std::size_t lo = first, hi = std::clamp(prev, first, end);
        for (std::size_t step = 1; lo < hi; step *= 2) {  // gallop down from hi
            const std::size_t b = hi - std::min(step, hi - lo);
            const Probe p = probe(b);
            if (aim.above_target(p.base)) {
                lo = b + 1;
                before_lo = p;
                break;
            }
            hi = b;
            at_hi = p;
        }
        while (lo < hi) {  // then halve
            const std::size_t b = lo + (hi - lo) / 2;
            const Probe p = probe(b);
            if (aim.above_target(p.base)) {
                lo = b + 1;
                before_lo = p;
            } else {
                hi = b;
                at_hi = p;
            }
        }
        prev = lo;
        if (lo > first) {
            const Probe p = before_lo ? *before_lo : probe(lo - 1);
            consider(a, lo - 1, p.total, p.base);
        }
        if (lo < end) {
            const Probe p = at_hi ? *at_hi : probe(lo);
            consider(a, lo, p.total, p.base);
        }
        if (lo == a) break;  // (R_a, R_a) not above the target: the rest is farther
    }
    return best;
}

std::optional<Pick> best_series_pair(std::span<const float> v, const Aim& aim) {
    const std::uint64_t max_total = whole(kMaxR1);
    return nearest_pair(
        v, aim, 0,
        [&](std::size_t a) {
            // b from a while R_a + R_b ≤ 1 MΩ (the sum is at least 2 kΩ).
            const std::uint64_t room = max_total - std::min(max_total, whole(v[a]));
            const auto end = static_cast<std::size_t>(
                std::upper_bound(v.begin(), v.end(), room,
                                 [](std::uint64_t r, float x) { return r < whole(x); }) -
                v.begin());
            return std::pair{a, std::max(a, end)};
        },
        [&](std::size_t a, std::size_t b) {
            return static_cast<float>(whole(v[a]) + whole(v[b]));  // below 2^24: exact
        });
}

std::optional<Pick> best_parallel_pair(std::span<const float> v, const Aim& aim) {
    // R_a // R_b reaches 1 kΩ as a single when the exact value reaches
    // 1000 − 2^-15, the midpoint below 1000 (which rounds to 1000, even):
    // R_a R_b 2^15 ≥ (1000 × 2^15 − 1)(R_a + R_b), in integers below 2^56.
    auto reaches_min = [&](std::size_t a, std::size_t b) {
        const std::uint64_t x = whole(v[a]), y = whole(v[b]);
        return (x * y << 15) >= ((std::uint64_t{1000} << 15) - 1) * (x + y);
    };
    // b from the first whose parallel value reaches 1 kΩ (the value grows
    // with b and never exceeds R_a ≤ 1 MΩ).
    auto row_range = [&](std::size_t a) {
        std::size_t lo = a, hi = v.size();
        while (lo < hi) {
            const std::size_t b = lo + (hi - lo) / 2;
            if (reaches_min(a, b))
                hi = b;
            else
                lo = b + 1;
        }
        return std::pair{lo, v.size()};
    };
    auto total = [&](std::size_t a, std::size_t b) { return parallel_value(v[a], v[b]); };

    // Rows whose every pair lies above the target (R_a alone below the R1
    // aimed at): the nearest of each is its last, (R_a, the largest value),
    // and those come nearer row after row. Only the last such row counts:
    // the search starts there, found by halving.
    const std::size_t last = v.size() - 1;
    auto all_above = [&](std::size_t a) {
        return row_range(a).first > last || aim.above_target(aim.base(total(a, last)));
    };
    std::size_t lo = 0, hi = v.size();
    while (lo < hi) {
        const std::size_t a = lo + (hi - lo) / 2;
        if (all_above(a))
            lo = a + 1;
        else
            hi = a;
    }
    return nearest_pair(v, aim, lo > 0 ? lo - 1 : 0, row_range, total);
}

// ---------------------------------------------------------------------------
// The trimmer

struct TrimmerPick {
    float fixed;
    float trimmer;
};

// R_fix (1 + t_R) ≤ R / (1 + t_C) and R_fix (1 − t_R) + P (1 − t_P) ≥
// R / (1 − t_C), multiplied out by 10^8 (10^12 for the second): integers up
// to 2.3e14 against R × 10^8 (R a single: 24 + 27 bits), all exact in
// extended, compared exactly.
std::optional<TrimmerPick> best_trimmer(std::span<const float> v, float r, int tr, int tc, int tp) {
    const E aim = ext(r) * E::from_int64(kWhole * kWhole);
    auto fits_low = [&](float fixed) {
        return not_above(
            E::from_int64(static_cast<std::int64_t>(whole(fixed)) * (kWhole + tr) * (kWhole + tc)),
            aim);
    };
    auto reaches_high = [&](float fixed, float trimmer) {
        const std::int64_t low_end = static_cast<std::int64_t>(whole(fixed)) * (kWhole - tr) +
                                     static_cast<std::int64_t>(whole(trimmer)) * (kWhole - tp);
        return not_above(aim, E::from_int64(low_end * (kWhole - tc)));
    };
    // The first condition does not depend on P and the second grows with
    // R_fix: the largest R_fix that fits is the best for every P.
    const auto past = std::partition_point(v.begin(), v.end(), fits_low);
    if (past == v.begin()) return std::nullopt;
    const float fixed = *(past - 1);
    for (float p : trimmer_values()) {
        if (reaches_high(fixed, p)) return TrimmerPick{fixed, p};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Texts

std::string frequency_or_message(const std::optional<E>& f, int shift, std::string_view separator) {
    if (!f) return std::string(shift == 0 ? messages::kBaseTooHigh : messages::kNoValue);
    return frequency_text(*f, 2, separator);
}

class SolutionBuilder {
  public:
    SolutionBuilder(const Aim& aim, int tr, int tc, std::string_view separator)
        : aim_(aim), tr_(tr), tc_(tc), separator_(separator) {}

    // The frequency at the output for R1 `r`, or nothing when too high.
    std::optional<E> frequency(float r) const {
        const E base = aim_.base(r);
        if (Aim::too_high(base)) return std::nullopt;
        return aim_.at_output(base);
    }

    PartSolution make(SolutionKind kind, std::vector<float> resistors, float r1,
                      std::string components) const {
        PartSolution s;
        s.kind = kind;
        s.resistors = std::move(resistors);
        s.r1 = r1;
        s.text.components = std::move(components);
        s.text.r1 = resistance_text(ext(r1));
        const std::optional<E> f = frequency(r1);
        s.text.frequency = frequency_or_message(f, aim_.shift(), separator_);
        if (f) {
            const E deviation = deviation_percent(*f, aim_.wanted());
            const Band band = band_of(*f, tr_, tc_);
            s.has_frequency = true;
            s.frequency = f->to_double();
            s.deviation = deviation.to_double();
            s.frequency_min = band.min.to_double();
            s.frequency_max = band.max.to_double();
            s.text.deviation = deviation_text(deviation, separator_);
            s.text.band = band_text(band, separator_);
        }
        return s;
    }

    void add_trimmer_ends(PartSolution& s, float fixed, float trimmer) const {
        s.trimmer = trimmer;
        const std::optional<E> high = frequency(fixed);
        const std::optional<E> low = frequency(static_cast<float>(whole(fixed) + whole(trimmer)));
        if (high) s.frequency_high = high->to_double();
        if (low) s.frequency_low = low->to_double();
        if (high && low) {
            s.text.trimmer_range = band_text({*low, *high}, separator_);
        } else {
            s.text.trimmer_range = frequency_or_message(low, aim_.shift(), separator_);
            s.text.trimmer_range.append("  \xC3\xA0  ")
                .append(frequency_or_message(high, aim_.shift(), separator_));
        }
    }

    static void add_line(PartSolution& s) {
        std::string line(solution_title(s.kind));
        line.append(": ").append(s.text.components);
        if (s.kind == SolutionKind::serie || s.kind == SolutionKind::parallele)
            line.append(" = ").append(s.text.r1);
        else if (s.kind == SolutionKind::ajustable)
            line.append(" pour ").append(s.text.r1);
        line.append(" donne ").append(s.text.frequency);
        if (s.has_frequency) {
            line.append(" (").append(s.text.deviation).append("), plage ");
            line.append(s.text.band);
        }
        if (!s.text.trimmer_range.empty())
            line.append(", r\xC3\xA9glage ").append(s.text.trimmer_range);
        s.text.line = std::move(line);
    }

  private:
    const Aim& aim_;
    int tr_, tc_;
    std::string_view separator_;
};

PartsResult no_solution(PartsResult r, std::string_view why) {
    r.reason = why;
    r.lines.push_back(r.reason);
    return r;
}

}  // namespace

std::string_view solution_kind_name(SolutionKind k) noexcept {
    switch (k) {
        case SolutionKind::seule_dessous:
            return "seule_dessous";
        case SolutionKind::seule_dessus:
            return "seule_dessus";
        case SolutionKind::serie:
            return "serie";
        case SolutionKind::parallele:
            return "parallele";
        case SolutionKind::ajustable:
            return "ajustable";
    }
    return "";
}

std::string_view solution_title(SolutionKind k) noexcept {
    switch (k) {
        case SolutionKind::seule_dessous:
            return "Valeur en dessous";
        case SolutionKind::seule_dessus:
            return "Valeur au-dessus";
        case SolutionKind::serie:
            return "Deux en s\xC3\xA9rie";
        case SolutionKind::parallele:
            return "Deux en parall\xC3\xA8le";
        case SolutionKind::ajustable:
            return "Fixe et ajustable";
    }
    return "";
}

PartsResult real_parts(const PartsQuery& q, std::string_view separator) {
    PartsResult r;
    r.series = q.series;
    r.tolerance_r = q.tolerance_r.value_or(default_tolerance(q.series));
    r.tolerance_c = q.tolerance_c;
    r.tolerance_p = q.tolerance_p;
    if (!valid_tolerance(r.tolerance_r) || !valid_tolerance(r.tolerance_c) ||
        !valid_tolerance(r.tolerance_p))
        return no_solution(std::move(r), messages::kNoPartsTolerance);

    // Page 1's outcome and R1, as page 1 computes them.
    const steps::Page1Frequency f = steps::page1_frequency(q.digits, q.output);
    if (f.outcome == steps::Page1Frequency::Outcome::zero)
        return no_solution(std::move(r), messages::kNoPartsZero);
    r.wanted = ext(f.wanted).to_double();
    if (f.outcome == steps::Page1Frequency::Outcome::too_high)
        return no_solution(std::move(r), messages::kNoPartsTooHigh);
    const float exact = steps::page1_r1(f.base, q.c1).r1;
    r.r1_exact = exact;
    r.r1_exact_text = resistance_text(ext(exact));
    // Page 1's own tests; a value that is not a number (only inputs outside
    // the preconditions give one) counts as too high.
    if (!(exact <= kMaxR1)) return no_solution(std::move(r), messages::kNoPartsR1TooHigh);
    if (exact < kMinR1) return no_solution(std::move(r), messages::kNoPartsR1TooLow);
    r.lines.push_back("R1 exacte: " + r.r1_exact_text);

    Aim aim(f, q.c1);
    float target = exact;
    if (q.calibration) {
        const Calibration& cal = *q.calibration;
        if (!(cal.r1_fitted >= kMinFitted && cal.r1_fitted <= kMaxFitted))
            return no_solution(std::move(r), messages::kNoPartsFittedR1);
        const steps::Page1Frequency m = steps::page1_frequency(cal.measured, q.output);
        if (m.outcome == steps::Page1Frequency::Outcome::zero)
            return no_solution(std::move(r), messages::kNoPartsMeasuredZero);
        if (m.outcome == steps::Page1Frequency::Outcome::too_high)
            return no_solution(std::move(r), messages::kNoPartsMeasuredTooHigh);
        // R1 fitted × measured / wanted: the R1 whose frequency is the wanted
        // one, the frequency going as 1 / R1.
        target = ((ext(cal.r1_fitted) * ext(m.wanted)) / ext(f.wanted)).to_float();
        r.r1_corrected = target;
        r.r1_corrected_text = resistance_text(ext(target));
        r.lines.push_back(
            "R1 corrig\xC3\xA9"
            "e: " +
            r.r1_corrected_text);
        if (!(target <= kMaxR1))
            return no_solution(std::move(r), messages::kNoPartsCorrectedTooHigh);
        if (target < kMinR1) return no_solution(std::move(r), messages::kNoPartsCorrectedTooLow);
        aim.calibrate(m.wanted, cal.r1_fitted);
    }

    const std::span<const float> v = series_values(q.series);
    const SolutionBuilder build(aim, r.tolerance_r, r.tolerance_c, separator);
    r.solutions.reserve(5);

    const auto above = std::upper_bound(v.begin(), v.end(), target);  // v[0] = 1 kΩ ≤ target
    const float below = *(above - 1);
    r.solutions.push_back(
        build.make(SolutionKind::seule_dessous, {below}, below, resistor_label(below)));
    if (above != v.end()) {
        r.solutions.push_back(
            build.make(SolutionKind::seule_dessus, {*above}, *above, resistor_label(*above)));
    }
    if (const auto p = best_series_pair(v, aim)) {
        r.solutions.push_back(
            build.make(SolutionKind::serie, {v[p->a], v[p->b]}, p->total,
                       resistor_label(v[p->a]) + " + " + resistor_label(v[p->b])));
    }
    if (const auto p = best_parallel_pair(v, aim)) {
        r.solutions.push_back(
            build.make(SolutionKind::parallele, {v[p->a], v[p->b]}, p->total,
                       resistor_label(v[p->a]) + " // " + resistor_label(v[p->b])));
    }
    if (const auto t = best_trimmer(v, target, r.tolerance_r, r.tolerance_c, r.tolerance_p)) {
        PartSolution s =
            build.make(SolutionKind::ajustable, {t->fixed}, target,
                       resistor_label(t->fixed) + " + ajustable " + resistor_label(t->trimmer));
        build.add_trimmer_ends(s, t->fixed, t->trimmer);
        r.solutions.push_back(std::move(s));
    }
    for (PartSolution& s : r.solutions) {
        SolutionBuilder::add_line(s);
        r.lines.push_back(s.text.line);
    }
    return r;
}

std::vector<std::string> parts_table(const PartsResult& result) {
    std::vector<std::string> rows;
    rows.reserve(1 + result.solutions.size());
    rows.emplace_back(
        "Composants\tFr\xC3\xA9quence \xC3\xA0 la sortie\t\xC3\x89"
        "cart\tPlage");
    for (const PartSolution& s : result.solutions) {
        std::string row = s.text.components;
        if (!s.text.trimmer_range.empty())
            row.append(" (r\xC3\xA9glage ").append(s.text.trimmer_range).append(")");
        row.append("\t").append(s.text.frequency);
        row.append("\t").append(s.text.deviation);
        row.append("\t").append(s.text.band);
        rows.push_back(std::move(row));
    }
    return rows;
}

Page2Bands page2_bands(float r1, float c1, int tolerance_r, int tolerance_c,
                       std::string_view separator) {
    Page2Bands b;
    auto fail = [&](std::string_view why) {
        b.reason = why;
        b.lines.push_back(b.reason);
        return b;
    };
    if (!valid_tolerance(tolerance_r) || !valid_tolerance(tolerance_c))
        return fail(messages::kNoBandTolerance);
    const float base = steps::page2_base_frequency(r1, c1);
    if (steps::page2_too_high(base)) return fail(messages::kNoBandTooHigh);

    auto fill = [&](FrequencyBand& out, const E& f, std::string_view name) {
        const Band band = band_of(f, tolerance_r, tolerance_c);
        out.min = band.min.to_double();
        out.max = band.max.to_double();
        out.text = band_text(band, separator);
        std::string line = "Plage ";
        line.append(name).append(": ").append(out.text);
        b.lines.push_back(std::move(line));
    };
    static constexpr std::array<std::string_view, 10> kNames{"Q4", "Q5",  "Q6",  "Q7",  "Q8",
                                                             "Q9", "Q10", "Q12", "Q13", "Q14"};
    fill(b.base, ext(base), "Fr\xC3\xA9quence de base");
    for (std::size_t i = 0; i < kOutputNumbers.size(); ++i)
        fill(b.outputs[i], ext(base) / steps::pow2(kOutputNumbers[i]), kNames[i]);
    return b;
}

namespace {

// 17 significant digits of x (finite, nonzero), to nearest, ties to even.
// decimal18 gives 18 digits to nearest; rounding those to 17 is right except
// when the 18th digit is a 5 that decimal18 may have reached by rounding:
// then x is compared exactly with that midpoint, m × 2^e against s × 10^d
// in integers (below 2^1300 for any double).
Decimal seventeen_digits(const E& x, double value) {
    const Decimal d18 = decimal18(x);
    std::uint64_t sig = d18.sig;
    std::int64_t exp10 = d18.exp10;
    if (sig < 100000000000000000u) return d18;  // 17 digits or fewer: exact
    const std::uint64_t last = sig % 10;
    sig /= 10;
    ++exp10;
    int up = last > 5 ? 1 : last < 5 ? -1 : 0;
    if (up == 0) {
        using Big = detail::BigUint<48>;
        int e2 = 0;
        const double fraction = std::frexp(std::fabs(value), &e2);
        Big left(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));  // x = left × 2^(e2 − 53)
        Big right(d18.sig);  // midpoint = right × 10^exp10
        e2 -= 53;
        if (e2 >= 0)
            left.shift_left(e2);
        else
            right.shift_left(-e2);
        if (d18.exp10 >= 0)
            right.mul_pow10(static_cast<int>(d18.exp10));
        else
            left.mul_pow10(static_cast<int>(-d18.exp10));
        const bool at_least = left >= right, at_most = right >= left;
        up = at_least && at_most ? 0 : at_least ? 1 : -1;
        if (up == 0) up = (sig & 1u) != 0 ? 1 : -1;  // a tie: to even
    }
    if (up > 0 && ++sig == 100000000000000000u) {
        sig = 10000000000000000u;
        ++exp10;
    }
    return {sig, exp10};
}

}  // namespace

std::string json_number(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0.0) return "0";
    // The double's exact value in extended: its 53 bits, top bit first.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);  // [0.5, 1) in magnitude, exact
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::fabs(fraction), 64));
    const E v = E::from_x87(static_cast<std::uint16_t>(exponent + 16382), mantissa);

    Decimal d = seventeen_digits(v, value);
    while (d.sig % 10 == 0) {
        d.sig /= 10;
        ++d.exp10;
    }
    const std::string digits = std::to_string(d.sig);
    const std::int64_t lead = static_cast<std::int64_t>(digits.size()) - 1 + d.exp10;
    std::string s = value < 0 ? "-" : "";
    if (lead >= -7 && lead < 21) {
        append_decimal(s, d, ".");
        return s;
    }
    s += digits[0];
    if (digits.size() > 1) s.append(".").append(digits, 1);
    s.append("e").append(std::to_string(lead));
    return s;
}

}  // namespace calc_core
