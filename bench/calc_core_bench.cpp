// What a user waits for: one recompute of each page, the tooltips of a page-1
// recompute (periods, suggested parts), the real parts of a series, and one
// result text, beside the C library's own conversion of the same value.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "extended.hpp"
#include "format.hpp"

namespace {

// Entries spread over every magnitude, at every output and capacitor, so that
// no branch or digit count is favoured.
struct Page1Input {
    std::array<int, 9> digits;
    float output;
    float c1;
};

std::vector<Page1Input> page1_inputs() {
    std::mt19937 rng(42);
    std::vector<Page1Input> v;
    const auto caps = calc_core::capacitor_catalogue();
    for (int i = 0; i < 256; ++i) {
        Page1Input in{};
        const int lead = static_cast<int>(rng() % 9);
        for (int d = lead; d < 9; ++d) in.digits[d] = static_cast<int>(rng() % 10);
        const auto out = rng() % 11;
        in.output = out == 10 ? 0.0f : static_cast<float>(calc_core::kOutputNumbers[out]);
        in.c1 = caps[rng() % caps.size()].value;
        v.push_back(in);
    }
    return v;
}

void Page1Recompute(benchmark::State& state) {
    const auto inputs = page1_inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& in = inputs[i++ % inputs.size()];
        benchmark::DoNotOptimize(calc_core::resistor_calculation(in.digits, in.output, in.c1, ","));
    }
}
BENCHMARK(Page1Recompute);

void Page1RecomputeInitial(benchmark::State& state) {
    const std::array<int, 9> digits{0, 0, 3, 2, 7, 6, 8, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(calc_core::resistor_calculation(digits, 0.0f, 1e-9f, ","));
}
BENCHMARK(Page1RecomputeInitial);

// The suggested parts of page 1, for the same random entries: the neighbours
// of R1 and the best of the 73 × 37 listed pairs.
void Page1Suggestions(benchmark::State& state) {
    const auto inputs = page1_inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& in = inputs[i++ % inputs.size()];
        benchmark::DoNotOptimize(calc_core::suggestions(in.digits, in.output, in.c1, ","));
    }
}
BENCHMARK(Page1Suggestions);

void Page1SuggestionsInitial(benchmark::State& state) {
    const std::array<int, 9> digits{0, 0, 3, 2, 7, 6, 8, 0, 0};
    for (auto _ : state) benchmark::DoNotOptimize(calc_core::suggestions(digits, 0.0f, 1e-9f, ","));
}
BENCHMARK(Page1SuggestionsInitial);

// The eleven period tooltips of page 1.
void Page1Periods(benchmark::State& state) {
    const auto inputs = page1_inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& in = inputs[i++ % inputs.size()];
        benchmark::DoNotOptimize(calc_core::page1_periods(in.digits, in.output, in.c1, ","));
    }
}
BENCHMARK(Page1Periods);

// Real parts: entries whose R1 on page 1 lies in 1 kΩ … 1 MΩ (every other
// entry has no solution and returns at once), spread evenly over the
// logarithm of R1, at every output and capacitor.
std::vector<calc_core::PartsQuery> parts_queries(calc_core::Series series) {
    std::mt19937 rng(4060);
    std::vector<calc_core::PartsQuery> v;
    const auto caps = calc_core::capacitor_catalogue();
    while (v.size() < 256) {
        calc_core::PartsQuery q;
        q.series = series;
        q.c1 = caps[rng() % caps.size()].value;
        const int n = static_cast<int>(rng() % 11);
        q.output = n == 10 ? 0.0f : static_cast<float>(calc_core::kOutputNumbers[n]);
        const double r1 = 1000.0 * std::pow(1000.0, (rng() % 100000) / 100000.0);
        const double hundredths =
            std::round(100.0 / (2.3 * r1 * q.c1) / std::ldexp(1.0, static_cast<int>(q.output)));
        if (hundredths < 1 || hundredths > 999999999) continue;
        auto h = static_cast<std::uint64_t>(hundredths);
        for (int d = 8; d >= 0; --d, h /= 10) q.digits[d] = static_cast<int>(h % 10);
        if (!calc_core::real_parts(q, ",").reason.empty()) continue;
        v.push_back(q);
    }
    return v;
}

void RealParts(benchmark::State& state, calc_core::Series series) {
    const auto queries = parts_queries(series);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(calc_core::real_parts(queries[i++ % queries.size()], ","));
}
BENCHMARK_CAPTURE(RealParts, E24, calc_core::Series::E24);
BENCHMARK_CAPTURE(RealParts, E192, calc_core::Series::E192);

// The slowest E192 answer of a sweep of R1 over 1 kΩ … 1 MΩ in 5 % steps:
// R1 about 270 kΩ, where the sums take many rows and the parallel pairs
// many steps.
void RealPartsE192Slowest(benchmark::State& state) {
    calc_core::PartsQuery q;
    q.series = calc_core::Series::E192;
    q.digits = {0, 0, 0, 1, 5, 9, 0, 4, 0};  // 1590,40 Hz with 1 nF: R1 273382 Ω
    q.c1 = 1e-9f;
    for (auto _ : state) benchmark::DoNotOptimize(calc_core::real_parts(q, ","));
}
BENCHMARK(RealPartsE192Slowest);

void Page2Recompute(benchmark::State& state) {
    const auto caps = calc_core::capacitor_catalogue();
    const auto res = calc_core::resistor_catalogue();
    std::size_t i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(calc_core::frequency_calculation(
            res[i % res.size()].value, caps[(i / res.size()) % caps.size()].value, ","));
    }
}
BENCHMARK(Page2Recompute);

// The values page 1 formats with four decimals: base frequencies and their
// quotients by 2^n.
std::vector<calc_core::Extended> shown_values() {
    std::vector<calc_core::Extended> v;
    for (const auto& in : page1_inputs()) {
        const auto t = calc_core::resistor_calculation(in.digits, in.output, in.c1, ",");
        if (t.freq <= 0.0f || t.freq >= 1e7f) continue;
        const int n = static_cast<int>(v.size() % 15);
        v.push_back(calc_core::Extended::from_float(t.freq) /
                    calc_core::Extended::from_int64(std::int64_t{1} << n));
    }
    return v;
}

long double as_long_double(const calc_core::Extended& e) {
    // Through the text of the value's exact binary form, so that the same
    // number reaches snprintf whatever long double is here.
    std::uint16_t se;
    std::uint64_t m;
    e.to_x87(se, m);
    const int exp2 = (se & 0x7FFF) - 16383 - 63;
    long double v = static_cast<long double>(m);
    for (int k = 0; k < -exp2; ++k) v /= 2;
    for (int k = 0; k < exp2; ++k) v *= 2;
    return v;
}

void FormatFourDecimals(benchmark::State& state) {
    const auto values = shown_values();
    std::size_t i = 0;
    std::string s;
    for (auto _ : state) {
        s.clear();
        calc_core::append_fixed(s, values[i++ % values.size()], 4, ",");
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(FormatFourDecimals);

void SnprintfFourDecimals(benchmark::State& state) {
    std::vector<long double> values;
    for (const auto& e : shown_values()) values.push_back(as_long_double(e));
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.4Lf", values[i++ % values.size()]);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(SnprintfFourDecimals);

}  // namespace
