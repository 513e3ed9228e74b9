// Page-1 calculation with any inputs.
//
// Input layout (little-endian): nine int32 digits, the output number as a
// float, C1 as a float, then the separator (all remaining bytes).
//
// Any input must return without undefined behaviour (the sanitizers check
// that). When the inputs meet the preconditions (digits 0 … 9, C1 finite and
// positive) the thirteen texts must form one of the outcomes the calculation
// can give, an output number that is not an output must act as 0, and where
// the reference model is built every text and working value must equal it.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"
#include "text_forms.hpp"
#ifdef VENTOREL_FUZZ_WITH_REFERENCE
#include "compare.hpp"
#endif

namespace msg = calc_core::messages;

namespace {

using calc_core::Page1Texts;

bool is_output_number(float x) {
    if (x == 0.0f) return true;
    for (int n : calc_core::kOutputNumbers) {
        if (x == static_cast<float>(n)) return true;
    }
    return false;
}

bool all_outputs(const Page1Texts& t, std::string_view text) {
    for (const auto& o : t.outputs) {
        if (o != text) return false;
    }
    return true;
}

bool same(const Page1Texts& a, const Page1Texts& b) {
    auto bits = [](float x) { return std::bit_cast<std::uint32_t>(x); };
    auto same_opt = [&](const std::optional<float>& x, const std::optional<float>& y) {
        return x.has_value() == y.has_value() && (!x || bits(*x) == bits(*y));
    };
    return a.base == b.base && a.outputs == b.outputs && a.r1 == b.r1 && a.r2 == b.r2 &&
           bits(a.freq) == bits(b.freq) && same_opt(a.period, b.period) &&
           same_opt(a.r1_ohms, b.r1_ohms);
}

void check_outcome(const Page1Texts& t, std::string_view sep) {
    if (t.base == msg::kZeroFrequency) {
        if (!all_outputs(t, msg::kNoValue) || t.r1 != msg::kError || t.r2 != msg::kError ||
            t.freq != 0.0f || t.period || t.r1_ohms) {
            fuzz::fail("zero outcome with other texts or working values");
        }
        return;
    }
    if (t.base == msg::kBaseTooHigh) {
        if (!all_outputs(t, msg::kNoValue) || t.r1 != msg::kError || t.r2 != msg::kError ||
            !(t.freq >= 10000000.0f) || t.period || t.r1_ohms) {
            fuzz::fail("too-high outcome with other texts or working values");
        }
        return;
    }
    if (!fuzz::is_frequency(t.base, 4, sep)) fuzz::fail("base frequency text: " + t.base);
    for (const auto& o : t.outputs) {
        if (!fuzz::is_frequency(o, 4, sep)) fuzz::fail("output frequency text: " + o);
    }
    if (!(t.freq > 0.0f && t.freq < 10000000.0f) || !t.period || !t.r1_ohms) {
        fuzz::fail("frequencies shown without the working values behind them");
    }
    const float r1 = *t.r1_ohms;
    if (r1 > 1000000.0f) {
        if (t.r1 != msg::kR1TooHigh || t.r2 != msg::kChangeC1) fuzz::fail("R1 too high: " + t.r1);
    } else if (r1 < 1000.0f) {
        if (t.r1 != msg::kR1TooLow || t.r2 != msg::kChangeC1) fuzz::fail("R1 too low: " + t.r1);
    } else if (!fuzz::is_resistance(t.r1) || !fuzz::is_range(t.r2)) {
        fuzz::fail("R1 texts: " + t.r1 + " / " + t.r2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    std::array<int, 9> digits{};
    for (int& d : digits) d = in.i32();
    const float output = in.f32();
    const float c1 = in.f32();
    const std::string_view sep = in.rest();

    const Page1Texts t = calc_core::resistor_calculation(digits, output, c1, sep);

    bool valid = std::isfinite(c1) && c1 > 0.0f;
    for (int d : digits) valid = valid && d >= 0 && d <= 9;
    if (!valid) return 0;  // texts without meaning; only the absence of UB counts

    check_outcome(t, sep);
    if (!is_output_number(output) &&
        !same(t, calc_core::resistor_calculation(digits, 0.0f, c1, sep))) {
        fuzz::fail("an output number that is not an output acts differently from 0");
    }
#ifdef VENTOREL_FUZZ_WITH_REFERENCE
    const std::string report = reference::compare_page1({digits, output, c1, sep});
    if (!report.empty()) fuzz::fail(report);
#endif
    return 0;
}
