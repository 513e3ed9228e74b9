// The core as seen from the page's script (embind). Each function takes the
// inputs as the page holds them and hands back plain script values: strings,
// arrays of strings, numbers, or undefined for "no value". Nothing is
// computed or formatted here; the core does all of it.
//
// Values cross as script numbers (doubles). Every value the page holds came
// out of the core as a single and goes back unchanged, so the widening and
// the narrowing are both exact.
#include <calc_core/calc_core.hpp>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <span>
#include <string>

namespace {

using emscripten::val;

template <typename Range>
val strings(const Range& range) {
    val list = val::array();
    for (const auto& item : range) list.call<void>("push", std::string(item));
    return list;
}

val number_or_undefined(std::optional<float> value) {
    return value ? val(*value) : val::undefined();
}

// The nine entry digits from a script array; anything missing or not a number
// counts as 0. The page only ever passes its nine up-down positions.
std::array<int, 9> digits_of(const val& list) {
    std::array<int, 9> digits{};
    const int length = list["length"].as<int>();
    for (int i = 0; i < static_cast<int>(digits.size()) && i < length; ++i) {
        digits[static_cast<std::size_t>(i)] = list[i].as<int>();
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

// {base, outputs: [Q4 … Q14], r1, r2}
val resistor_calculation(const val& digits, float output, float c1, const std::string& sep) {
    const calc_core::Page1Texts texts =
        calc_core::resistor_calculation(digits_of(digits), output, c1, sep);
    val result = val::object();
    result.set("base", texts.base);
    result.set("outputs", strings(texts.outputs));
    result.set("r1", texts.r1);
    result.set("r2", texts.r2);
    return result;
}

// {r2, base, outputs: [Q4 … Q14]}
val frequency_calculation(float r1, float c1, const std::string& sep) {
    const calc_core::Page2Texts texts = calc_core::frequency_calculation(r1, c1, sep);
    val result = val::object();
    result.set("r2", texts.r2);
    result.set("base", texts.base);
    result.set("outputs", strings(texts.outputs));
    return result;
}

// {base, outputs: [Q4 … Q14]}: each field's tooltip, "" for none.
template <typename Periods>
val periods_object(const Periods& periods) {
    val result = val::object();
    result.set("base", periods.base);
    result.set("outputs", strings(periods.outputs));
    return result;
}

val page1_periods(const val& digits, float output, float c1, const std::string& sep) {
    return periods_object(calc_core::page1_periods(digits_of(digits), output, c1, sep));
}

val page2_periods(float r1, float c1, const std::string& sep) {
    return periods_object(calc_core::page2_periods(r1, c1, sep));
}

// {lines: [...], reason}
val suggestions(const val& digits, float output, float c1, const std::string& sep) {
    const calc_core::Suggestions parts = calc_core::suggestions(digits_of(digits), output, c1, sep);
    val result = val::object();
    result.set("lines", strings(parts.lines));
    result.set("reason", parts.reason);
    return result;
}

// The nine digits of a frequency written as text, or undefined.
val parse_frequency(const std::string& text) {
    const auto digits = calc_core::parse_frequency(text);
    if (!digits) return val::undefined();
    val list = val::array();
    for (const int digit : *digits) list.call<void>("push", digit);
    return list;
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
