// The body of fuzz_parse_capacitance and fuzz_parse_resistance, which
// define FUZZ_CAPACITOR before including it.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"
#include "value_oracle.hpp"

namespace {

constexpr bool kCapacitor = FUZZ_CAPACITOR != 0;
constexpr const char* kWhat = kCapacitor ? "parse_capacitance" : "parse_resistance";

// The parser reads at most this many significant digits (calc_core.hpp).
constexpr std::size_t kMaxSignificant = 200;

std::optional<float> parse(std::string_view text) {
    return kCapacitor ? calc_core::parse_capacitance(text) : calc_core::parse_resistance(text);
}

std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<float> got = parse(text);
    const auto rewritten = fuzz::rewrite(text, kCapacitor);
    const std::optional<float> want =
        rewritten ? fuzz::nearest_normal(*rewritten, kMaxSignificant) : std::nullopt;
    if (got.has_value() != want.has_value() || (got && bits(*got) != bits(*want))) {
        fuzz::fail(std::string(kWhat) + " \"" + std::string(text) +
                   "\": " + (got ? std::to_string(*got) : "refused") + ", the decimal " +
                   (rewritten ? rewritten->decimal : "none") + " gives " +
                   (want ? std::to_string(*want) : "a refusal"));
    }
    if (!got) return 0;

    // As a page names its input, then read again.
    const auto fields = calc_core::input_fields(*got, *got);
    const std::string& shown = fields[kCapacitor ? 1 : 0].text;
    const std::optional<float> back = parse(shown);
    if (!back || bits(*back) != bits(*got))
        fuzz::fail(std::string(kWhat) + ": the value as named, \"" + shown +
                   "\", does not read back");
    return 0;
}
