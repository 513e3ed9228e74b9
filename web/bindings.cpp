// The core as seen from the page's script (embind). Each function takes the
// inputs as the page holds them and hands back script values: strings,
// numbers, or undefined for "no value". Nothing is computed or formatted
// here; the core does all of it.
//
// Crossing into and out of WebAssembly costs more than the calculation of a
// text, so the hot calls take the nine entry digits as one string of nine
// characters ('0' … '9', as the page shows them) and give back the texts of
// a page as one string, one text per line, in the order of the core's text
// sets. No text of the core holds a line break.
//
// Values cross as script numbers (doubles). Every value the page holds came
// out of the core as a single and goes back unchanged, so the widening and
// the narrowing are both exact.
#include <calc_core/calc_core.hpp>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>

namespace {

using emscripten::val;

template <typename Range>
val strings(const Range& range) {
    val list = val::array();
    for (const auto& item : range) list.call<void>("push", std::string(item));
    return list;
}

template <typename Range>
std::string lines(const std::string& first, const Range& rest) {
    std::string out = first;
    for (const auto& text : rest) {
        out += '\n';
        out += text;
    }
    return out;
}

val number_or_undefined(std::optional<float> value) {
    return value ? val(*value) : val::undefined();
}

// The nine entry digits; a character that is not a digit counts as 0. The
// page only ever passes its nine up-down positions.
std::array<int, 9> digits_of(const std::string& text) {
    std::array<int, 9> digits{};
    for (std::size_t i = 0; i < digits.size() && i < text.size(); ++i) {
        const char ch = text[i];
        digits[i] = ch >= '0' && ch <= '9' ? ch - '0' : 0;
    }
    return digits;
}

val page1_items() {
    return strings(calc_core::page1_capacitor_items());
}
val page2_capacitor_items() {
    return strings(calc_core::page2_capacitor_items());
}
val page2_resistor_items() {
    return strings(calc_core::page2_resistor_items());
}

val find_capacitor(const std::string& label) {
    return number_or_undefined(calc_core::find_capacitor(label));
}
val find_resistor(const std::string& label) {
    return number_or_undefined(calc_core::find_resistor(label));
}

// P1QFBT, P1Q04T … P1Q14T, P1RESR1, P1RESR2: 13 lines.
std::string resistor_calculation(const std::string& digits, float output, float c1,
                                 const std::string& sep) {
    const calc_core::Page1Texts t =
        calc_core::resistor_calculation(digits_of(digits), output, c1, sep);
    return lines(t.base, t.outputs) + '\n' + t.r1 + '\n' + t.r2;
}

// P2RESR2, P2RESF, P2Q04T … P2Q14T: 12 lines.
std::string frequency_calculation(float r1, float c1, const std::string& sep) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, sep);
    return t.r2 + '\n' + lines(t.base, t.outputs);
}

// The tooltips of the base frequency and of Q4 … Q14: 11 lines, an empty one
// for a field that has none.
std::string page1_periods(const std::string& digits, float output, float c1,
                          const std::string& sep) {
    const calc_core::Page1Periods p = calc_core::page1_periods(digits_of(digits), output, c1, sep);
    return lines(p.base, p.outputs);
}

std::string page2_periods(float r1, float c1, const std::string& sep) {
    const calc_core::Page2Periods p = calc_core::page2_periods(r1, c1, sep);
    return lines(p.base, p.outputs);
}

// {lines: [...], reason}
val suggestions(const std::string& digits, float output, float c1, const std::string& sep) {
    const calc_core::Suggestions parts =
        calc_core::suggestions(digits_of(digits), output, c1, sep);
    val result = val::object();
    result.set("lines", strings(parts.lines));
    result.set("reason", parts.reason);
    return result;
}

// The nine digits of a frequency written as text, as nine characters, or undefined.
val parse_frequency(const std::string& text) {
    const auto digits = calc_core::parse_frequency(text);
    if (!digits) return val::undefined();
    std::string out;
    for (const int digit : *digits) out += static_cast<char>('0' + digit);
    return val(out);
}

val parse_output(const std::string& text) {
    const auto output = calc_core::parse_output(text);
    return output ? val(*output) : val::undefined();
}

val parse_capacitance(const std::string& text) {
    return number_or_undefined(calc_core::parse_capacitance(text));
}

val parse_resistance(const std::string& text) {
    return number_or_undefined(calc_core::parse_resistance(text));
}

}  // namespace

EMSCRIPTEN_BINDINGS(ventorel_core) {
    emscripten::function("page1CapacitorItems", &page1_items);
    emscripten::function("page2CapacitorItems", &page2_capacitor_items);
    emscripten::function("page2ResistorItems", &page2_resistor_items);
    emscripten::function("findCapacitor", &find_capacitor);
    emscripten::function("findResistor", &find_resistor);
    emscripten::function("resistorCalculation", &resistor_calculation);
    emscripten::function("frequencyCalculation", &frequency_calculation);
    emscripten::function("page1Periods", &page1_periods);
    emscripten::function("page2Periods", &page2_periods);
    emscripten::function("suggestions", &suggestions);
    emscripten::function("parseFrequency", &parse_frequency);
    emscripten::function("parseOutput", &parse_output);
    emscripten::function("parseCapacitance", &parse_capacitance);
    emscripten::function("parseResistance", &parse_resistance);
}
