// Standard parts near page 1's result: the listed R1 on either side of the
// computed one, and the listed pair that comes nearest the wanted frequency.
// Every frequency is page 2's own (the same single, the same text), so that
// a suggestion and page 2 never disagree.
#include <algorithm>
#include <cstdint>
#include <optional>

#include <calc_core/calc_core.hpp>
#include "deviation.hpp"
#include "extended.hpp"
#include "format.hpp"
#include "page_steps.hpp"

namespace calc_core {
namespace {

using E = Extended;

// |a - b| for two singles. Exact for the values compared here: every base
// frequency of a listed pair that page 2 shows lies in [2^-5, 2^24) and every
// base frequency page 1 accepts in [2^-7, 2^24), so both are multiples of
// 2^-30 below 2^24 and their difference fits in 54 bits.
E distance(float a, float b) noexcept {
    const E d = E::from_float(a) - E::from_float(b);
    return d.negative() ? -d : d;
}

std::string_view without_blank(std::string_view label) noexcept {
    return label.substr(1);  // every label starts with one blank
}

// What page 2 shows for (r1, c1) in the field of output Qshift (the base
// frequency for shift 0): its text, and that field's frequency when it is a
// number.
struct Page2Field {
    std::string text;
    std::optional<E> frequency;
};

Page2Field page2_field(float r1, float c1, int shift, std::string_view separator) {
    Page2Field field;
    const float base = steps::page2_base_frequency(r1, c1);
    if (steps::page2_too_high(base)) {
        field.text = shift == 0 ? messages::kBaseTooHigh : messages::kNoValue;
        return field;
    }
    field.frequency = E::from_float(base) / steps::pow2(shift);
    field.text = frequency_text(*field.frequency, 2, separator);
    return field;
}

// The deviation's two decimals as a number: the hundredths the line shows
// ("-11,54" is -1154), divided by 100 and rounded to double (2.07, -11.54,
// 0). That quotient, rounded first to extended, never lands on a midpoint
// between doubles (it lies at least 2^-60 of itself away from any), so the
// double is the nearest to the shown decimal.
double shown_deviation(const E& deviation) {
    const std::string text = fixed_text(deviation, 2, ".");
    std::int64_t hundredths = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') hundredths = hundredths * 10 + (c - '0');
    }
    if (text.starts_with('-')) hundredths = -hundredths;
    return (E::from_int64(hundredths) / E::from_int64(100)).to_double();
}

// One suggestion: "<lead><parts> donne <page 2's text> (<deviation>)" and
// the same as numbers.
void add_part(Suggestions& s, SuggestionKind kind, std::string line, float r1, float c1,
              const steps::Page1Frequency& f, std::string_view separator) {
    const Page2Field field = page2_field(r1, c1, f.shift, separator);
    SuggestedPart part{kind, r1, c1, std::nullopt, std::nullopt};
    line.append(" donne ").append(field.text);
    if (field.frequency) {
        const E deviation = deviation_percent(*field.frequency, f.wanted);
        line.append(" (").append(deviation_text(deviation, separator)).push_back(')');
        part.frequency = field.frequency->to_double();  // a single / 2^n: exact
        part.deviation = shown_deviation(deviation);
    }
    s.lines.push_back(std::move(line));
    s.parts.push_back(part);
}

struct Pair {
    std::size_t r, c;
};

// The listed pair whose base frequency is nearest page 1's base frequency
// `base`, which is the wanted frequency × 2^n exactly: the distances at the
// chosen output are these divided by 2^n, so they come in the same order.
//
// Page 2's base frequency falls as R1 grows and as C1 grows (each step of it
// is monotonic, and the listed values are far enough apart for the rounding
// never to make two neighbours equal). So for one capacitor only two R1 can
// be nearest: the first whose frequency is not above `base` and the one
// before; and that first R1 never moves up from one capacitor to the next
// larger one. Each capacitor's search starts where the previous one ended
// and gallops down, then halves: about 90 frequencies in all instead of
// 2701. Pairs page 2 reports too high all come before the first R1 it shows,
// and never at or below `base`.
std::optional<Pair> nearest_pair(float base) {
    const auto rs = resistor_catalogue();
    const auto cs = capacitor_catalogue();
    std::optional<Pair> best;
    E best_distance;
    auto consider = [&](std::size_t r, std::size_t c, float f) {
        const E d = distance(f, base);
        if (!best || exact_less(d, best_distance)) {  // strictly: ties keep the earlier pair
            best = Pair{r, c};
            best_distance = d;
        }
    };

    std::size_t first = rs.size();  // first R1 not above base for the previous capacitor
    for (std::size_t c = 0; c < cs.size(); ++c) {
        auto freq = [&](std::size_t r) {
            return steps::page2_base_frequency(rs[r].value, cs[c].value);
        };
        // Above base for r < lo; not above for r >= hi. The frequencies at
        // lo - 1 and hi are kept once probed.
        std::size_t lo = 0, hi = first;
        std::optional<float> before_lo, at_hi;
        for (std::size_t step = 1; lo < hi; step *= 2) {  // gallop down from hi
            const std::size_t r = hi - std::min(step, hi - lo);
            const float f = freq(r);
            if (f > base) {
                lo = r + 1;
                before_lo = f;
                break;
            }
            hi = r;
            at_hi = f;
        }
        while (lo < hi) {  // then halve
            const std::size_t r = lo + (hi - lo) / 2;
            const float f = freq(r);
            if (f > base) {
                lo = r + 1;
                before_lo = f;
            } else {
                hi = r;
                at_hi = f;
            }
        }
        first = lo;
        if (lo > 0) {
            const float f = before_lo ? *before_lo : freq(lo - 1);
            if (!steps::page2_too_high(f)) consider(lo - 1, c, f);
        }
        if (lo < rs.size()) consider(lo, c, at_hi ? *at_hi : freq(lo));
    }
    return best;
}

}  // namespace

std::string_view suggestion_kind_name(SuggestionKind k) noexcept {
    switch (k) {
        case SuggestionKind::en_dessous:
            return "en_dessous";
        case SuggestionKind::au_dessus:
            return "au_dessus";
        case SuggestionKind::meilleur_couple:
            return "meilleur_couple";
    }
    return "";
}

Suggestions suggestions(const std::array<int, 9>& digits, float output, float c1,
                        std::string_view decimal_separator) {
    Suggestions s;
    const steps::Page1Frequency f = steps::page1_frequency(digits, output);
    switch (f.outcome) {
        case steps::Page1Frequency::Outcome::zero:
            s.reason = messages::kNoSuggestionZero;
            return s;
        case steps::Page1Frequency::Outcome::too_high:
            s.reason = messages::kNoSuggestionTooHigh;
            return s;
        case steps::Page1Frequency::Outcome::ok:
            break;
    }

    // Neighbours of page 1's R1 in the list, shown or not on page 1.
    const float r1 = steps::page1_r1(f.base, c1).r1;
    const auto rs = resistor_catalogue();
    const auto above = std::upper_bound(
        rs.begin(), rs.end(), r1, [](float v, const CatalogueEntry& e) { return v < e.value; });
    s.lines.reserve(3);
    s.parts.reserve(3);
    if (above != rs.begin()) {
        const CatalogueEntry& r = *(above - 1);
        add_part(s, SuggestionKind::en_dessous,
                 std::string("R1 du catalogue en dessous: ").append(without_blank(r.label)),
                 r.value, c1, f, decimal_separator);
    }
    if (above != rs.end()) {
        add_part(s, SuggestionKind::au_dessus,
                 std::string("R1 du catalogue au-dessus: ").append(without_blank(above->label)),
                 above->value, c1, f, decimal_separator);
    }

    if (const auto best = nearest_pair(f.base)) {
        const CatalogueEntry& r = rs[best->r];
        const CatalogueEntry& c = capacitor_catalogue()[best->c];
        std::string line = "Meilleur couple du catalogue: R1 ";
        line.append(without_blank(r.label)).append(", C1 ").append(without_blank(c.label));
        add_part(s, SuggestionKind::meilleur_couple, std::move(line), r.value, c.value, f,
                 decimal_separator);
    }
    return s;
}

}  // namespace calc_core
