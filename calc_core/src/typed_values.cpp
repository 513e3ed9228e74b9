// Values as the lists write them, and values typed into a list box.
//
// A list label is the shortest decimal that reads back as the value, in the
// unit that keeps its integer part below 1000. The catalogues' own labels
// follow the same rule (" 4,7nF", " 1,0k", " 1,0M"), so a listed value gets
// its listed label back and a value off the lists one of the same form.
#include <algorithm>
#include <cstdint>
#include <string>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "bits.hpp"
#include "format.hpp"

namespace calc_core {
namespace {

using Reader = std::optional<float> (*)(std::string_view) noexcept;

int digit_count(std::uint64_t v) noexcept {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// The fewest significant digits (1 … 9) that `read` turns back into `value`;
// nine always do for a single. `read` is the parser that will read the label,
// so the label is the value by construction, not by a second conversion.
Decimal shortest(float value, Reader read) {
    for (int count = 1; count < 9; ++count) {
        const Decimal d = significant_digits(Extended::from_float(value), count);
        const std::string text = std::to_string(d.sig) + "e" + std::to_string(d.exp10);
        const std::optional<float> back = read(text);
        if (back && detail::bits_of(*back) == detail::bits_of(value)) return d;
    }
    return significant_digits(Extended::from_float(value), 9);
}

// floor(log10) of the decimal: 0 for 1 … 9,99.
std::int64_t magnitude(const Decimal& d) noexcept {
    return digit_count(d.sig) - 1 + d.exp10;
}

// d scaled by 10^-unit_exp10, with a comma, then `unit`; `one_decimal` adds
// ",0" to a whole number.
std::string in_unit(Decimal d, std::int64_t unit_exp10, std::string_view unit, bool one_decimal) {
    while (d.sig % 10 == 0 && d.sig != 0) {
        d.sig /= 10;
        ++d.exp10;
    }
    d.exp10 -= unit_exp10;
    std::string text;
    append_decimal(text, d, ",");
    if (one_decimal && d.exp10 >= 0) text += ",0";
    text += unit;
    return text;
}

bool is_normal_positive(float v) noexcept {
    return v >= 1.17549435e-38f && v <= 3.40282347e38f;
}

std::string_view trimmed(std::string_view text) noexcept {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

struct TypedKind {
    Reader read;
    std::string (*label)(float);
    float min, max;
    std::string_view what;   // "une capacité"
    std::string_view field;  // "C1"
    std::string_view range;  // "de 1 pF à 1 F"
    std::string_view forms;
};

constexpr TypedKind kCapacitance{parse_capacitance,        capacitor_label,    kTypedCapacitanceMin,
                                 kTypedCapacitanceMax,     "une capacité",     "C1",
                                 forms::kCapacitanceRange, forms::kCapacitance};
constexpr TypedKind kResistance{parse_resistance,        resistor_label,    kTypedResistanceMin,
                                kTypedResistanceMax,     "une résistance",  "R1",
                                forms::kResistanceRange, forms::kResistance};

// "« 4,7x » n'est pas une capacité : formes acceptées : …."
std::string not_a(std::string_view text, std::string_view what, std::string_view forms) {
    return quoted(text, kPageQuotedMax) + " n'est pas " + std::string(what) +
           " : formes acceptées : " + std::string(forms) + ".";
}

TypedValue typed(const TypedKind& kind, std::string_view text) {
    TypedValue out;
    const std::optional<float> value = kind.read(trimmed(text));
    if (!value) {
        out.refusal = not_a(text, kind.what, kind.forms);
        return out;
    }
    if (!(*value >= kind.min && *value <= kind.max)) {
        out.refusal = quoted(text, kPageQuotedMax) + " est hors de la plage de " +
                      std::string(kind.field) + " : " + std::string(kind.range) + ".";
        return out;
    }
    out.value = value;
    // The blank put in front of the built label, not " " + label: GCC 12
    // warns falsely (-Wrestrict) on that form, and on assigning " ", in an
    // optimised build.
    out.label = kind.label(*value);
    out.label.insert(out.label.begin(), ' ');
    return out;
}

}  // namespace

std::string capacitor_label(float farads) {
    if (!is_normal_positive(farads)) return {};
    const Decimal d = shortest(farads, parse_capacitance);
    const std::int64_t m = magnitude(d);
    if (m < -9) return in_unit(d, -12, "pF", false);
    if (m < -6) return in_unit(d, -9, "nF", false);
    if (m < -3) return in_unit(d, -6, "µF", false);
    if (m < 0) return in_unit(d, -3, "mF", false);
    return in_unit(d, 0, "F", false);
}

std::string resistor_label(float ohms) {
    if (!is_normal_positive(ohms)) return {};
    const Decimal d = shortest(ohms, parse_resistance);
    const std::int64_t m = magnitude(d);
    // Below ten of its unit a label carries a decimal, as the list's " 1,0k"
    // and " 1,0M" do.
    if (m < 3) return in_unit(d, 0, "", false);
    if (m < 6) return in_unit(d, 3, "k", m == 3);
    if (m < 9) return in_unit(d, 6, "M", m == 6);
    return in_unit(d, 9, "G", m == 9);
}

TypedValue typed_capacitance(std::string_view text) {
    return typed(kCapacitance, text);
}

TypedValue typed_resistance(std::string_view text) {
    return typed(kResistance, text);
}

TypedFrequency typed_frequency(std::string_view text) {
    TypedFrequency out;
    out.digits = parse_frequency(text);
    if (!out.digits) {
        out.refusal = not_a(text, "une fréquence", forms::kFrequency);
        return out;
    }
    // The entry's form is the first of page 1's input fields, whatever the
    // output and C1 beside it.
    out.text = input_fields(*out.digits, 0.0f, kTypedCapacitanceMin).front().text;
    return out;
}

}  // namespace calc_core
