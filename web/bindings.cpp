// The core as seen from the page's script (embind). Each function takes the
// inputs as the page holds them and hands back script values: strings,
// numbers, or undefined for "no value". Nothing is computed or formatted
// here; the core does all of it.
//
// Crossing into and out of WebAssembly costs more than the calculation of a
// text, so a page's recompute is one call: it takes the nine entry digits as
// one string of nine characters ('0' … '9', as the page shows them) and gives
// back every text of the page, results and tooltips, as UTF-8 bytes, one
// text per line (no text of the core holds a line break). The bytes are seen through
// a Uint8Array over the module's memory, which the page decodes at once:
// the view is good until the next call into the module, and the memory
// never grows, so it is never detached. (Embind's own string return copies
// byte by byte in script, and took most of a recompute.)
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

template <typename Range>
std::string lines(const std::string& first, const Range& rest) {
    std::string out = first;
    for (const auto& text : rest) {
        out += '\n';
        out += text;
    }
    return out;
}

// The page's view of `text`, kept until the next call.
val utf8_view(std::string text) {
    static std::string held;
    held = std::move(text);
    return val(emscripten::typed_memory_view(held.size(),
                                             reinterpret_cast<const unsigned char*>(held.data())));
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

// Everything page 1 shows after a change of its inputs, one text per line:
//   lines 0 … 12   the result texts: P1QFBT, P1Q04T … P1Q14T, P1RESR1, P1RESR2;
//   lines 13 … 23  the tooltips of P1QFBT and P1Q04T … P1Q14T, the period
//                  texts (an empty line for a field that has none);
//   lines 24 …     the tooltip of P1RESR1: the suggestion lines, or, when
//                  there are none, the one line that says why.
val page1_recompute(const std::string& digits, float output, float c1, const std::string& sep) {
    const std::array<int, 9> d = digits_of(digits);
    const calc_core::Page1Texts t = calc_core::resistor_calculation(d, output, c1, sep);
    const calc_core::Page1Periods p = calc_core::page1_periods(d, output, c1, sep);
    const calc_core::Suggestions s = calc_core::suggestions(d, output, c1, sep);
    std::string out = lines(t.base, t.outputs) + '\n' + t.r1 + '\n' + t.r2 + '\n';
    out += lines(p.base, p.outputs) + '\n';
    out += s.lines.empty() ? s.reason : lines(s.lines.front(), std::span(s.lines).subspan(1));
    return utf8_view(std::move(out));
}

// Everything page 2 shows after a change of its inputs, one text per line:
//   lines 0 … 11   the result texts: P2RESR2, P2RESF, P2Q04T … P2Q14T;
//   lines 12 … 22  the tooltips of P2RESF and P2Q04T … P2Q14T.
val page2_recompute(float r1, float c1, const std::string& sep) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, sep);
    const calc_core::Page2Periods p = calc_core::page2_periods(r1, c1, sep);
    return utf8_view(t.r2 + '\n' + lines(t.base, t.outputs) + '\n' + lines(p.base, p.outputs));
}

// The inputs of a page in the forms the parsers read back, one per line:
// page 1 the entry ("0032768,00"), the output ("base", "Q4" …) and C1
// ("1nF"); page 2 R1 ("13k") and C1. What a shared link holds.
template <typename Fields>
val field_lines(const Fields& fields) {
    std::string out;
    for (const calc_core::ResultField& field : fields) {
        if (!out.empty()) out += '\n';
        out += field.text;
    }
    return utf8_view(std::move(out));
}

val page1_inputs(const std::string& digits, float output, float c1) {
    return field_lines(calc_core::input_fields(digits_of(digits), output, c1));
}

val page2_inputs(float r1, float c1) {
    return field_lines(calc_core::input_fields(r1, c1));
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
    emscripten::function("page1Recompute", &page1_recompute);
    emscripten::function("page2Recompute", &page2_recompute);
    emscripten::function("page1Inputs", &page1_inputs);
    emscripten::function("page2Inputs", &page2_inputs);
    emscripten::function("parseFrequency", &parse_frequency);
    emscripten::function("parseOutput", &parse_output);
    emscripten::function("parseCapacitance", &parse_capacitance);
    emscripten::function("parseResistance", &parse_resistance);
}
