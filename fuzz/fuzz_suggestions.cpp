// The suggested parts of page 1 against an exhaustive search.
//
// Input layout: nine bytes, each an entry digit (taken modulo 10); one byte
// for the output (modulo 11: the base frequency, Q4 … Q14); one byte for
// C1: below 0x80 a capacitor of the list (modulo 37), else the next four
// bytes as a single (used when finite and positive, else the first listed
// capacitor); the remaining bytes are the decimal separator (a comma where
// there are none, or where they hold a digit, sign, blank, parenthesis or
// percent sign, which the deviation is read by).
//
// Over all 73 × 37 listed pairs, with page 2's own base frequencies
// (computed once), the nearest to page 1's base frequency is found by exact
// integer distances (ties: the smaller C1, then the smaller R1), leaving out
// the pairs page 2 reports too high; the neighbours of page 1's R1 are found
// by a scan of the list. The lines must name exactly these parts, each with
// page 2's text for it at the chosen output and a deviation that agrees with
// the one worked out here, and the same suggestion as numbers beside it
// (Suggestions::parts); no lines, and the right reason, when page 1 shows no
// frequency.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"

namespace {

namespace msg = calc_core::messages;

constexpr std::array<int, 11> kOutputs{0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

struct Pair {
    std::size_t r, c;
    float base;  // page 2's base frequency
    bool shown;  // page 2 shows frequencies for it
};

// Page 2 for every listed pair, C1 outer, R1 inner: the search order.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> all = [] {
        std::vector<Pair> v;
        const auto rs = calc_core::resistor_catalogue();
        const auto cs = calc_core::capacitor_catalogue();
        for (std::size_t c = 0; c < cs.size(); ++c) {
            for (std::size_t r = 0; r < rs.size(); ++r) {
                const auto t = calc_core::frequency_calculation(rs[r].value, cs[c].value, ",");
                v.push_back({r, c, t.freq, t.base != msg::kBaseTooHigh});
            }
        }
        return v;
    }();
    return all;
}

// f × 2^30, exact: every frequency compared lies in [2^-7, 2^24) and is a
// single, hence a multiple of 2^-30 below 2^54.
std::int64_t scaled(float f) {
    return static_cast<std::int64_t>(std::ldexp(static_cast<double>(f), 30));
}

std::string label(std::string_view l) {
    return std::string(l.substr(1));
}

// Page 2's text for a pair in the field of output `shift`.
std::string page2_field(float r1, float c1, int shift, std::string_view sep) {
    const auto t = calc_core::frequency_calculation(r1, c1, sep);
    if (shift == 0) return t.base;
    for (std::size_t i = 0; i < calc_core::kOutputNumbers.size(); ++i) {
        if (calc_core::kOutputNumbers[i] == shift) return t.outputs[i];
    }
    return "?";
}

// " (+2,07 %)" after `gives`: checked against 100 × (f − wanted) / wanted
// worked out in double, which may differ from the core's extended value in
// its last bits only: the shown two decimals must be within a hundredth.
void check_deviation(const std::string& line, std::size_t after, float frequency, float wanted,
                     std::string_view sep) {
    const std::string tail = line.substr(after);
    if (!tail.starts_with(" (") || !tail.ends_with(" %)")) fuzz::fail("no deviation in: " + line);
    std::string d = tail.substr(2, tail.size() - 5);
    if (d.empty() || (d[0] != '+' && d[0] != '-')) fuzz::fail("unsigned deviation in: " + line);
    const std::size_t at = d.rfind(std::string(sep));
    if (at == std::string::npos || d.size() - at - sep.size() != 2)
        fuzz::fail("deviation without two decimals in: " + line);
    d.replace(at, sep.size(), ".");
    const double shown = std::strtod(d.c_str(), nullptr);
    const double exact = 100.0 * (static_cast<double>(frequency) - wanted) / wanted;
    if (!(std::fabs(shown - exact) <= 0.0051 + 1e-12 * std::fabs(exact)))
        fuzz::fail("deviation " + d + " for " + std::to_string(exact) + " in: " + line);
    if (d == "-0.00") fuzz::fail("a deviation of zero with a minus sign in: " + line);
}

// The numbers beside a line: these parts, page 2's frequency at the output
// (none where the line shows page 2's message), the line's deviation.
void check_part(const calc_core::SuggestedPart& p, const std::string& line,
                calc_core::SuggestionKind kind, float r1, float c1, int shift,
                std::string_view sep) {
    if (p.kind != kind || p.r1 != r1 || p.c1 != c1) fuzz::fail("not this line's parts: " + line);
    const float base = calc_core::frequency_calculation(r1, c1, sep).freq;
    if (!line.ends_with(" %)")) {
        if (p.frequency || p.deviation) fuzz::fail("numbers beside page 2's message: " + line);
        return;
    }
    if (p.frequency != std::ldexp(static_cast<double>(base), -shift))
        fuzz::fail("not page 2's frequency beside: " + line);
    std::string shown = line.substr(line.rfind(" (") + 2);
    shown.resize(shown.size() - 3);
    const std::size_t at = shown.rfind(std::string(sep));
    shown.replace(at, sep.size(), ".");
    if (!p.deviation || *p.deviation != std::strtod(shown.c_str(), nullptr))
        fuzz::fail("not the line's deviation beside: " + line);
}

void check_neighbour(const std::string& line, std::string_view lead,
                     const calc_core::CatalogueEntry& r, float c1, int shift, float wanted,
                     std::string_view sep) {
    const std::string start = std::string(lead) + label(r.label) + " donne ";
    if (!line.starts_with(start)) fuzz::fail("expected \"" + start + "…\", got: " + line);
    const std::string field = page2_field(r.value, c1, shift, sep);
    if (line.compare(start.size(), field.size(), field) != 0)
        fuzz::fail("not page 2's text \"" + field + "\": " + line);
    const std::size_t after = start.size() + field.size();
    if (field == msg::kBaseTooHigh || field == msg::kNoValue) {
        if (after != line.size()) fuzz::fail("a deviation after page 2's message: " + line);
        return;
    }
    const float base = calc_core::frequency_calculation(r.value, c1, sep).freq;
    check_deviation(line, after, std::ldexp(base, -shift), wanted, sep);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 16> head{};
    std::memcpy(head.data(), data, std::min(size, head.size()));
    std::array<int, 9> digits{};
    for (std::size_t i = 0; i < 9; ++i) digits[i] = head[i] % 10;
    const int shift = kOutputs[head[9] % kOutputs.size()];
    const auto caps = calc_core::capacitor_catalogue();
    float c1 = caps[head[10] % caps.size()].value;
    std::size_t used = 11;
    if (head[10] >= 0x80) {
        float raw;
        std::memcpy(&raw, head.data() + 11, 4);
        c1 = std::isfinite(raw) && raw > 0.0f ? raw : caps[0].value;
        used = 15;
    }
    // The separator, unless it holds what the deviation is read by.
    std::string_view sep =
        size > used ? std::string_view(reinterpret_cast<const char*>(data) + used, size - used)
                    : ",";
    if (sep.empty() || sep.find_first_of("0123456789+-() %") != std::string_view::npos) sep = ",";
    const float output = static_cast<float>(shift);

    const calc_core::Suggestions s = calc_core::suggestions(digits, output, c1, sep);
    const calc_core::Page1Texts page1 = calc_core::resistor_calculation(digits, output, c1, sep);
    if (page1.base == msg::kZeroFrequency || page1.base == msg::kBaseTooHigh) {
        const std::string_view why =
            page1.base == msg::kZeroFrequency ? msg::kNoSuggestionZero : msg::kNoSuggestionTooHigh;
        if (!s.lines.empty() || s.reason != why) fuzz::fail("suggestions where page 1 has none");
        return 0;
    }
    if (!s.reason.empty()) fuzz::fail("a reason beside suggestions: " + s.reason);
    const float base = page1.freq;
    const float wanted = std::ldexp(base, -shift);

    // The neighbours of page 1's R1, by a scan of the list.
    const auto rs = calc_core::resistor_catalogue();
    const float r1 = *page1.r1_ohms;
    const calc_core::CatalogueEntry* below = nullptr;
    const calc_core::CatalogueEntry* above = nullptr;
    for (const auto& r : rs) {
        if (r.value <= r1) below = &r;
        if (r.value > r1 && above == nullptr) above = &r;
    }
    // The best pair, by an exhaustive search.
    const Pair* best = nullptr;
    std::int64_t best_distance = 0;
    const std::int64_t target = scaled(base);
    for (const Pair& p : pairs()) {
        if (!p.shown) continue;
        const std::int64_t d = std::llabs(scaled(p.base) - target);
        if (best == nullptr || d < best_distance) {
            best = &p;
            best_distance = d;
        }
    }

    const std::size_t want_lines = (below != nullptr) + (above != nullptr) + (best != nullptr);
    if (s.lines.size() != want_lines)
        fuzz::fail(std::to_string(s.lines.size()) + " lines, " + std::to_string(want_lines) +
                   " expected");
    if (s.parts.size() != s.lines.size()) fuzz::fail("not one part a line");
    std::size_t i = 0;
    if (below) {
        check_part(s.parts[i], s.lines[i], calc_core::SuggestionKind::en_dessous, below->value, c1,
                   shift, sep);
        check_neighbour(s.lines[i++], "R1 du catalogue en dessous: ", *below, c1, shift, wanted,
                        sep);
    }
    if (above) {
        check_part(s.parts[i], s.lines[i], calc_core::SuggestionKind::au_dessus, above->value, c1,
                   shift, sep);
        check_neighbour(s.lines[i++], "R1 du catalogue au-dessus: ", *above, c1, shift, wanted,
                        sep);
    }
    if (best) {
        const auto& r = rs[best->r];
        const auto& c = caps[best->c];
        const std::string start = "Meilleur couple du catalogue: R1 " + label(r.label) + ", C1 " +
                                  label(c.label) + " donne ";
        const std::string& line = s.lines[i];
        if (!line.starts_with(start)) fuzz::fail("expected \"" + start + "…\", got: " + line);
        const std::string field = page2_field(r.value, c.value, shift, sep);
        if (line.compare(start.size(), field.size(), field) != 0)
            fuzz::fail("not page 2's text \"" + field + "\": " + line);
        check_deviation(line, start.size() + field.size(), std::ldexp(best->base, -shift), wanted,
                        sep);
        check_part(s.parts[i], line, calc_core::SuggestionKind::meilleur_couple, r.value, c.value,
                   shift, sep);
    }
    return 0;
}
