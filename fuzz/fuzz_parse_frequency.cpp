// Any bytes as a frequency entry ("32768", "0032768,00", "1.5").
//
// What the parser accepts is worked out another way: the text is digits
// with at most one mark (a comma or a point) that is neither first nor last,
// at most two digits after it, and below ten megahertz; the entry digits
// must then be the value in hundredths, and every other text must be
// refused. An accepted entry, written back as the window shows it
// ("0032768,00"), must read as the same digits.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"

namespace {

// The value in hundredths of a hertz, or nothing for a text not accepted.
std::optional<std::int64_t> hundredths(std::string_view s) {
    std::size_t marks = 0, mark_at = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ',' || s[i] == '.') {
            ++marks;
            mark_at = i;
        } else if (s[i] < '0' || s[i] > '9') {
            return std::nullopt;
        }
    }
    if (s.empty() || marks > 1) return std::nullopt;
    const std::string_view whole = marks ? s.substr(0, mark_at) : s;
    const std::string_view decimals = marks ? s.substr(mark_at + 1) : std::string_view{};
    if (whole.empty() || (marks && decimals.empty()) || decimals.size() > 2) return std::nullopt;
    std::int64_t hertz = 0;
    for (char c : whole) {
        hertz = hertz * 10 + (c - '0');
        if (hertz >= 10000000) return std::nullopt;
    }
    std::int64_t cents = 0;
    for (std::size_t i = 0; i < 2; ++i)
        cents = cents * 10 + (i < decimals.size() ? decimals[i] - '0' : 0);
    return hertz * 100 + cents;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto digits = calc_core::parse_frequency(text);
    const auto want = hundredths(text);
    if (digits.has_value() != want.has_value())
        fuzz::fail(std::string(digits ? "accepted" : "refused") + " an entry: \"" +
                   std::string(text) + "\"");
    if (!digits) return 0;

    std::int64_t got = 0;
    for (int d : *digits) {
        if (d < 0 || d > 9) fuzz::fail("an entry digit out of 0 … 9");
        got = got * 10 + d;
    }
    if (got != *want)
        fuzz::fail("entry digits that are not the value: \"" + std::string(text) + "\"");

    // As the window shows it, then read again.
    const std::string shown = calc_core::input_fields(*digits, 0.0f, 1e-9f)[0].text;
    if (calc_core::parse_frequency(shown) != digits)
        fuzz::fail("the entry as shown does not read back: \"" + shown + "\"");
    return 0;
}
