// The core as seen from the page's script (embind). Each function takes the
// inputs as the page holds them and hands back script values: strings,
// numbers, objects with named fields, or undefined for "no value". Nothing
// is computed or formatted here; the core does all of it.
//
// Crossing into and out of WebAssembly costs more than the calculation of a
// text, so a page's recompute is one call: it takes the nine entry digits as
// one string of nine characters ('0' … '9', as the page shows them) and gives
// back every text of the page, results and tooltips, as one object. The
// object is written as JSON into the module's memory, then decoded
// (TextDecoder, through UTF8ToString) and parsed by the browser in one call
// out of the module: embind's own string return copies byte by byte in
// script, and one such return per text would cost more than the texts.
//
// Values cross as script numbers (doubles). Every value the page holds came
// out of the core as a single and goes back unchanged, so the widening and
// the narrowing are both exact.
#include <calc_core/calc_core.hpp>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>
#include <emscripten/val.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/json.hpp"

// JSON text in the module's memory as a script value (an emval handle).
// clang-format off
EM_JS(emscripten::EM_VAL, parse_json, (const char* text, std::size_t size), {
    return Emval.toHandle(JSON.parse(UTF8ToString(text, size)));
});
// clang-format on

namespace {

using emscripten::val;

template <typename Range>
val strings(const Range& range) {
    val list = val::array();
    for (const auto& item : range) list.call<void>("push", std::string(item));
    return list;
}

// A JSON object under construction: fields by name, in the order added.
class Json {
  public:
    Json() { out_.reserve(2048); }  // a page's answer takes about 1.5 KB

    Json& text(std::string_view key, std::string_view value) {
        name(key);
        web_host::append_quoted(out_, value);
        return *this;
    }
    template <typename Range>
    Json& texts(std::string_view key, const Range& values) {
        name(key);
        out_ += '[';
        bool first = true;
        for (const auto& value : values) {
            if (!first) out_ += ',';
            first = false;
            web_host::append_quoted(out_, value);
        }
        out_ += ']';
        return *this;
    }
    Json& object(std::string_view key, const Json& inner) {
        name(key);
        out_ += inner.out_;
        out_ += '}';
        return *this;
    }

    // The script object: the browser decodes the text from the module's
    // memory and parses it, in one call out of the module.
    val parsed() {
        out_ += '}';
        return val::take_ownership(parse_json(out_.data(), out_.size()));
    }

  private:
    void name(std::string_view key) {
        if (out_.size() > 1) out_ += ',';
        web_host::append_quoted(out_, key);
        out_ += ':';
    }
    std::string out_ = "{";
};

val text_or_undefined(std::optional<std::string_view> text) {
    return text ? val(std::string(*text)) : val::undefined();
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

// The list label of a value (" 4,7nF"), or undefined when no label has it.
val capacitor_label(float farads) {
    return text_or_undefined(calc_core::listed_capacitor_label(farads));
}
val resistor_label(float ohms) {
    return text_or_undefined(calc_core::listed_resistor_label(ohms));
}

// What each parser accepts, for the messages that refuse a text.
val accepted_forms() {
    return Json()
        .text("frequency", calc_core::forms::kFrequency)
        .text("output", calc_core::forms::kOutput)
        .text("capacitance", calc_core::forms::kCapacitance)
        .text("resistance", calc_core::forms::kResistance)
        .parsed();
}

template <typename Periods>
Json periods(const Periods& p) {
    Json out;
    out.text("base", p.base).texts("outputs", p.outputs);
    return out;
}

// Everything page 1 shows after a change of its inputs, as the core's
// structures have it:
//   base, outputs (Q4 … Q14), r1, r2   the result texts;
//   periods: {base, outputs}           the tooltips of the frequency fields
//                                      ("" for a field that has none);
//   suggestions, reason                the standard parts' lines, or none and
//                                      the reason why.
val page1_recompute(const std::string& digits, float output, float c1, const std::string& sep) {
    const std::array<int, 9> d = digits_of(digits);
    const calc_core::Page1Texts t = calc_core::resistor_calculation(d, output, c1, sep);
    const calc_core::Suggestions s = calc_core::suggestions(d, output, c1, sep);
    return Json()
        .text("base", t.base)
        .texts("outputs", t.outputs)
        .text("r1", t.r1)
        .text("r2", t.r2)
        .object("periods", periods(calc_core::page1_periods(d, output, c1, sep)))
        .texts("suggestions", s.lines)
        .text("reason", s.reason)
        .parsed();
}

// Everything page 2 shows after a change of its inputs: r2, base, outputs
// (Q4 … Q14), and periods: {base, outputs}.
val page2_recompute(float r1, float c1, const std::string& sep) {
    const calc_core::Page2Texts t = calc_core::frequency_calculation(r1, c1, sep);
    return Json()
        .text("r2", t.r2)
        .text("base", t.base)
        .texts("outputs", t.outputs)
        .object("periods", periods(calc_core::page2_periods(r1, c1, sep)))
        .parsed();
}

// The inputs of a page in the forms the parsers read back: what a shared
// link holds. Page 1: frequency ("0032768,00"), output ("base", "Q4" …) and
// c1 ("1nF"); page 2: r1 ("13k") and c1. The core gives them in that order.
template <std::size_t N>
val inputs(const std::vector<calc_core::ResultField>& fields,
           const std::array<std::string_view, N>& keys) {
    Json out;
    for (std::size_t i = 0; i < N && i < fields.size(); ++i) out.text(keys[i], fields[i].text);
    return out.parsed();
}

val page1_inputs(const std::string& digits, float output, float c1) {
    return inputs(calc_core::input_fields(digits_of(digits), output, c1),
                  std::array<std::string_view, 3>{"frequency", "output", "c1"});
}

val page2_inputs(float r1, float c1) {
    return inputs(calc_core::input_fields(r1, c1), std::array<std::string_view, 2>{"r1", "c1"});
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
    emscripten::function("capacitorLabel", &capacitor_label);
    emscripten::function("resistorLabel", &resistor_label);
    emscripten::function("acceptedForms", &accepted_forms);
    emscripten::function("page1Recompute", &page1_recompute);
    emscripten::function("page2Recompute", &page2_recompute);
    emscripten::function("page1Inputs", &page1_inputs);
    emscripten::function("page2Inputs", &page2_inputs);
    emscripten::function("parseFrequency", &parse_frequency);
    emscripten::function("parseOutput", &parse_output);
    emscripten::function("parseCapacitance", &parse_capacitance);
    emscripten::function("parseResistance", &parse_resistance);
}
