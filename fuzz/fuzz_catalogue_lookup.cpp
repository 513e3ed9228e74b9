// Any bytes as a list label: a lookup finds exactly the labels of its own
// catalogue, byte for byte, with that row's value, and nothing else.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"
#ifdef VENTOREL_FUZZ_WITH_REFERENCE
#include "reference.hpp"
#endif

namespace {

std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

void check(const char* what, std::span<const calc_core::CatalogueEntry> rows,
           std::string_view label, const std::optional<float>& got) {
    std::optional<float> want;
    for (const auto& row : rows) {
        if (row.label == label) want = row.value;
    }
    if (got.has_value() != want.has_value() || (got && bits(*got) != bits(*want))) {
        fuzz::fail(std::string(what) + " disagrees with its own catalogue");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view label(reinterpret_cast<const char*>(data), size);
    const std::optional<float> c = calc_core::find_capacitor(label);
    const std::optional<float> r = calc_core::find_resistor(label);

    check("find_capacitor", calc_core::capacitor_catalogue(), label, c);
    check("find_resistor", calc_core::resistor_catalogue(), label, r);
    if (c && r) fuzz::fail("a text found in both catalogues");
    if ((c || r) && (label.empty() || label[0] != ' '))
        fuzz::fail("found a label without its blank");

#ifdef VENTOREL_FUZZ_WITH_REFERENCE
    // The catalogues themselves, against the independently written rows.
    const auto rc = reference::find(reference::capacitors(), label);
    const auto rr = reference::find(reference::resistors(), label);
    if (c.has_value() != rc.has_value() || (c && bits(*c) != bits(*rc))) {
        fuzz::fail("find_capacitor disagrees with the reference catalogue");
    }
    if (r.has_value() != rr.has_value() || (r && bits(*r) != bits(*rr))) {
        fuzz::fail("find_resistor disagrees with the reference catalogue");
    }
#endif
    return 0;
}
