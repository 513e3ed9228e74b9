// Searches over page-1 entries, done with the model: where the ten-megahertz
// limit and the two R1 limits fall for a given output and capacitor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "entries.hpp"
#include "reference.hpp"

namespace reference_tests {

inline reference::Page1 model_at(std::uint32_t entry, int output, float c1) {
    return reference::page1(digits_of(entry), static_cast<float>(output), c1, ",");
}

// The limit does not depend on C1; a run that stops there reaches no R1.
inline bool too_high(std::uint32_t entry, int output) {
    return model_at(entry, output, 1e-9f).r1_ohms == std::nullopt;
}

// Largest entry whose base frequency stays under ten megahertz at `output`.
// Found by bisection, then confirmed over a window above it, since single
// rounding of the accumulated digits need not be strictly monotonic.
inline std::uint32_t largest_accepted(int output) {
    std::uint32_t lo = 1, hi = kLargestEntry;  // 0,01 Hz is accepted at every output
    if (!too_high(hi, output)) return hi;
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        (too_high(mid, output) ? hi : lo) = mid;
    }
    const std::uint32_t top = std::min<std::uint32_t>(kLargestEntry, lo + 5000);
    for (std::uint32_t e = top; e > lo; --e) {
        if (!too_high(e, output)) return e;
    }
    return lo;
}

// An entry e in [2, last] where pred(e - 1) is false and pred(e) true, found
// by bisection; nullopt when pred already holds at 1 or never holds up to last.
template <class Pred>
std::optional<std::uint32_t> crossing(std::uint32_t last, Pred pred) {
    if (pred(1u) || !pred(last)) return std::nullopt;
    std::uint32_t lo = 1, hi = last;
    while (hi - lo > 1) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        (pred(mid) ? hi : lo) = mid;
    }
    return hi;
}

// R1 falls as the frequency rises: the entry where R1 first drops to 1 MΩ or
// below, and where it first drops under 1 kΩ, at `output` with `c1`.
struct R1Crossings {
    std::optional<std::uint32_t> to_accepted;  // R1 <= 1000000 from here
    std::optional<std::uint32_t> to_too_low;   // R1 < 1000 from here
};

inline R1Crossings r1_crossings(int output, float c1, std::uint32_t last_accepted) {
    auto r1 = [&](std::uint32_t e) { return *model_at(e, output, c1).r1_ohms; };
    R1Crossings c;
    c.to_accepted = crossing(last_accepted, [&](std::uint32_t e) { return r1(e) <= 1000000.0f; });
    c.to_too_low = crossing(last_accepted, [&](std::uint32_t e) { return r1(e) < 1000.0f; });
    return c;
}

}  // namespace reference_tests
