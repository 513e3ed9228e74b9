// Page-2 calculation with any inputs.
//
// Input layout (little-endian): R1 as a float, C1 as a float, then the
// separator (all remaining bytes).
//
// Any input must return without undefined behaviour (the sanitizers check
// that). When both values are finite and positive the twelve texts must form
// one of the two outcomes, and where the reference model is built every text
// and the working value must equal it.
#include <cmath>
#include <cstdint>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"
#include "text_forms.hpp"
#ifdef VENTOREL_FUZZ_WITH_REFERENCE
#include "compare.hpp"
#endif

namespace msg = calc_core::messages;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const float r1 = in.f32();
    const float c1 = in.f32();
    const std::string_view sep = in.rest();

    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, sep);

    const bool valid = std::isfinite(r1) && r1 > 0.0f && std::isfinite(c1) && c1 > 0.0f;
    if (!valid) return 0;  // texts without meaning; only the absence of UB counts

    if (!fuzz::is_range(t.r2)) fuzz::fail("R2 range text: " + t.r2);
    if (t.base == msg::kBaseTooHigh) {
        for (const auto& o : t.outputs) {
            if (o != msg::kNoValue) fuzz::fail("too-high outcome with output text " + o);
        }
        if (!(t.freq > 9999999.0f)) fuzz::fail("too-high outcome under the limit");
    } else {
        if (!fuzz::is_frequency(t.base, 2, sep)) fuzz::fail("base frequency text: " + t.base);
        for (const auto& o : t.outputs) {
            if (!fuzz::is_frequency(o, 2, sep)) fuzz::fail("output frequency text: " + o);
        }
        if (!(t.freq >= 0.0f && t.freq <= 9999999.0f)) fuzz::fail("frequency shown over the limit");
    }
#ifdef VENTOREL_FUZZ_WITH_REFERENCE
    const std::string report = reference::compare_page2({r1, c1, sep});
    if (!report.empty()) fuzz::fail(report);
#endif
    return 0;
}
