// The core as seen from the page's script. Each function takes the inputs as
// the page holds them and hands back script values: strings, numbers,
// objects with named fields, or undefined for "no value". Nothing is
// computed or formatted here; the core does all of it.
//
// A recompute gives the result texts alone, in one call: crossing into and
// out of WebAssembly costs more than the calculation of a text. The texts
// are written one after the other into a buffer of the module's memory as
// UTF-8, separated by a unit separator (U+001F, which no text of the core
// holds), and read back by the script in core_api.js with one TextDecoder
// call and one split: measured in headless Chromium, that costs about a
// third of what the JSON object it replaces did (parsed by the browser),
// and embind's own string return, which copies byte by byte in script,
// costs more again. The inputs cross as numbers only: the nine entry digits
// as the number they spell, and the decimal separator as its code point.
//
// What is shown only on demand (the periods of the frequency fields, the
// standard parts of R1) and the copied lines come from their own calls,
// made when the page shows them: a tooltip opened, the narrow layout, a copy.
//
// Values cross as script numbers (doubles). Every value the page holds came
// out of the core as a single and goes back unchanged, so the widening and
// the narrowing are both exact.
#include <ui/controls.h>
#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The fields the two recompute calls below fill, in the order they write
// their texts: the page reads each text into the field of that name.
val page1_text_fields() {
    val names = val::array();
    names.call<void>("push", std::string("P1QFBT"));
    for (std::string_view field : ui::kPage1OutputFields)
        names.call<void>("push", std::string(field));
    names.call<void>("push", std::string("P1RESR1"));
    names.call<void>("push", std::string("P1RESR2"));
    return names;
}
val page2_text_fields() {
    val names = val::array();
    names.call<void>("push", std::string("P2RESR2"));
    names.call<void>("push", std::string("P2RESF"));
    for (std::string_view field : ui::kPage2OutputFields)
        names.call<void>("push", std::string(field));
    return names;
}

// A text from a link as a message shows it: "« … »", escapes for what could
// reorder or hide the message, cut as the pages' messages cut it.
std::string quoted(const std::string& text) {
    return calc_core::quoted(text, calc_core::kPageQuotedMax);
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
val periods(const Periods& p) {
    return Json().text("base", p.base).texts("outputs", p.outputs).parsed();
}

// The periods of page 1's frequency fields: {base, outputs (Q4 … Q14)}, ""
// for a field that has none.
val page1_periods(const std::string& digits, float output, float c1, const std::string& sep) {
    return periods(calc_core::page1_periods(digits_of(digits), output, c1, sep));
}

val page2_periods(float r1, float c1, const std::string& sep) {
    return periods(calc_core::page2_periods(r1, c1, sep));
}

// The standard parts that hit page 1's wanted frequency: {lines, reason},
// no lines and the reason why when there are none.
val page1_suggestions(const std::string& digits, float output, float c1, const std::string& sep) {
    const calc_core::Suggestions s = calc_core::suggestions(digits_of(digits), output, c1, sep);
    return Json().texts("lines", s.lines).text("reason", s.reason).parsed();
}

// What « Copier les résultats » puts on the clipboard, as the window does:
// the input lines, then the result lines, each ended by a line feed.
std::string joined_lines(std::vector<std::string> lines, const std::vector<std::string>& more) {
    std::string text;
    lines.insert(lines.end(), more.begin(), more.end());
    for (const std::string& line : lines) text.append(line).push_back('\n');
    return text;
}

std::string page1_copy(const std::string& digits, float output, float c1, const std::string& sep) {
    const std::array<int, 9> d = digits_of(digits);
    return joined_lines(
        calc_core::input_lines(d, output, c1),
        calc_core::result_lines(calc_core::resistor_calculation(d, output, c1, sep)));
}

std::string page2_copy(float r1, float c1, const std::string& sep) {
    return joined_lines(calc_core::input_lines(r1, c1),
                        calc_core::result_lines(calc_core::frequency_calculation(r1, c1, sep)));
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
    emscripten::function("quoted", &quoted);
    emscripten::function("page1TextFields", &page1_text_fields);
    emscripten::function("page2TextFields", &page2_text_fields);
    emscripten::function("page1Periods", &page1_periods);
    emscripten::function("page2Periods", &page2_periods);
    emscripten::function("page1Suggestions", &page1_suggestions);
    emscripten::function("page1Copy", &page1_copy);
    emscripten::function("page2Copy", &page2_copy);
    emscripten::function("page1Inputs", &page1_inputs);
    emscripten::function("page2Inputs", &page2_inputs);
    emscripten::function("parseFrequency", &parse_frequency);
    emscripten::function("parseOutput", &parse_output);
    emscripten::function("parseCapacitance", &parse_capacitance);
    emscripten::function("parseResistance", &parse_resistance);
}

// -- the recomputes ---------------------------------------------------------------

namespace {

// The texts of the last recompute, as core_api.js reads them: a 32-bit
// length, then that many bytes of UTF-8. Kept between calls, so that its
// storage is allocated once.
std::string g_texts;
bool g_first = true;

// The decimal separator, one character given by its code point, as UTF-8.
std::string separator_of(std::uint32_t code_point) {
    std::string out;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return out;
}

// The entry's nine digits from the number they spell (hundredths of hertz,
// 0 … 999999999); a larger number keeps its last nine digits.
std::array<int, 9> digits_of(std::uint32_t entry) {
    std::array<int, 9> digits{};
    for (std::size_t i = digits.size(); i-- > 0;) {
        digits[i] = static_cast<int>(entry % 10);
        entry /= 10;
    }
    return digits;
}

constexpr char kUnitSeparator = '\x1f';

void start_texts() {
    g_texts.assign(4, '\0');
    g_texts.reserve(1024);  // a page's texts take about 300 bytes
    g_first = true;
}

void add_text(std::string_view text) {
    if (!g_first) g_texts += kUnitSeparator;
    g_first = false;
    g_texts += text;
}

const char* end_texts() {
    const auto size = static_cast<std::uint32_t>(g_texts.size() - 4);
    std::memcpy(g_texts.data(), &size, sizeof size);
    return g_texts.data();
}

}  // namespace

extern "C" {

// Page 1's result texts in the order of page1_text_fields: the base
// frequency, Q4 … Q14, R1, R2.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_texts(std::uint32_t entry, float output, float c1,
                                                      std::uint32_t separator) {
    const calc_core::Page1Texts t =
        calc_core::resistor_calculation(digits_of(entry), output, c1, separator_of(separator));
    start_texts();
    add_text(t.base);
    for (const std::string& text : t.outputs) add_text(text);
    add_text(t.r1);
    add_text(t.r2);
    return end_texts();
}

// Page 2's result texts in the order of page2_text_fields: R2, the base
// frequency, Q4 … Q14.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_texts(float r1, float c1, std::uint32_t separator) {
    const calc_core::Page2Texts t =
        calc_core::frequency_calculation(r1, c1, separator_of(separator));
    start_texts();
    add_text(t.r2);
    add_text(t.base);
    for (const std::string& text : t.outputs) add_text(text);
    return end_texts();
}

}  // extern "C"

// ---------------------------------------------------------------------------
// Typed values and real parts: the values typed into the lists' boxes, and
// the « Composants réels » panel under the window's area.

namespace {

// What a refusal says after its quote of the text: the core's refusals are
// the quoted text, then why. A message shows the quote isolated (links.js).
std::string reason_of(const std::string& refusal, const std::string& text) {
    const std::string shown = calc_core::quoted(text, calc_core::kPageQuotedMax);
    return refusal.compare(0, shown.size(), shown) == 0 ? refusal.substr(shown.size()) : refusal;
}

// A value typed into a list box, read when the text is committed:
// {value, label, text, refusal, reason}. Accepted: `value` (the single, as a
// number), `label` what the box shows (" 15nF"), `text` the same without the
// list's leading blank ("15nF", what a plain field shows); refused: `value`
// undefined, `refusal` the French reason with the text quoted safely
// ("« 4,7x » n'est pas une capacité : …"), `reason` the same after the quote.
template <typename LabelOf>
val typed_answer(const calc_core::TypedValue& typed, const std::string& text, LabelOf label_of) {
    val out = val::object();
    out.set("value", number_or_undefined(typed.value));
    out.set("label", typed.label);
    out.set("text", typed.value ? label_of(*typed.value) : std::string());
    out.set("refusal", typed.refusal);
    out.set("reason", reason_of(typed.refusal, text));
    return out;
}

val typed_capacitance(const std::string& text) {
    return typed_answer(calc_core::typed_capacitance(text), text, calc_core::capacitor_label);
}

val typed_resistance(const std::string& text) {
    return typed_answer(calc_core::typed_resistance(text), text, calc_core::resistor_label);
}

// A frequency typed into a field, read as page 1 reads its entry:
// {digits, text, refusal, reason}: the nine digits as nine characters and the
// text in the entry's own form ("0032768,00"), or undefined digits and why,
// in the words of typed_capacitance's refusals.
val typed_frequency(const std::string& text) {
    val out = val::object();
    const auto digits = calc_core::parse_frequency(text);
    if (!digits) {
        const std::string reason = " n'est pas une fréquence : formes acceptées : " +
                                   std::string(calc_core::forms::kFrequency) + ".";
        out.set("digits", val::undefined());
        out.set("text", std::string());
        out.set("refusal", calc_core::quoted(text, calc_core::kPageQuotedMax) + reason);
        out.set("reason", reason);
        return out;
    }
    std::string nine;
    for (const int digit : *digits) nine += static_cast<char>('0' + digit);
    out.set("digits", nine);
    // The entry's form: the first of the core's input fields, whatever the
    // output and C1 given beside it.
    out.set("text", calc_core::input_fields(*digits, 0.0f, 1e-9f).front().text);
    out.set("refusal", std::string());
    out.set("reason", std::string());
    return out;
}

// The label in use of a value: what a box goes back to when a typed text is
// refused (" 1nF", " 15nF", " 12,7k").
val capacitor_box_label(float farads) {
    return val(" " + calc_core::capacitor_label(farads));
}
val resistor_box_label(float ohms) {
    return val(" " + calc_core::resistor_label(ohms));
}

// What the panel's lists hold and their defaults:
//   series: ["E6" … "E192"], defaultSeries: its index, seriesTolerances: the
//   usual t_R of each series; tolerances: the lists' items in hundredths of
//   a percent, toleranceTexts: as the lists show them ("0,5 %"),
//   toleranceLinks: as a link writes them ("0,5", read back by
//   parse_tolerance); capacitorTolerance, trimmerTolerance: the defaults of
//   t_C and t_P.
val parts_choices() {
    val series = val::array();
    val series_tolerances = val::array();
    int default_index = 0;
    for (std::size_t i = 0; i < calc_core::kSeries.size(); ++i) {
        const calc_core::Series s = calc_core::kSeries[i];
        series.call<void>("push", std::string(calc_core::series_name(s)));
        series_tolerances.call<void>("push", calc_core::default_tolerance(s));
        if (s == calc_core::kDefaultSeries) default_index = static_cast<int>(i);
    }
    val tolerances = val::array();
    val texts = val::array();
    val links = val::array();
    for (const int t : calc_core::tolerance_choices()) {
        tolerances.call<void>("push", t);
        const std::string text = calc_core::tolerance_text(t);
        texts.call<void>("push", text);
        // The list's form less its " %": "0,5 %" is "0,5" in a link.
        links.call<void>("push", text.substr(0, text.find(' ')));
    }
    val out = val::object();
    out.set("series", series);
    out.set("defaultSeries", default_index);
    out.set("seriesTolerances", series_tolerances);
    out.set("tolerances", tolerances);
    out.set("toleranceTexts", texts);
    out.set("toleranceLinks", links);
    out.set("capacitorTolerance", calc_core::kDefaultCapacitorTolerance);
    out.set("trimmerTolerance", calc_core::kDefaultTrimmerTolerance);
    return out;
}

// The index of a series in `series` above, or undefined.
val parse_series(const std::string& text) {
    const auto s = calc_core::parse_series(text);
    if (!s) return val::undefined();
    for (std::size_t i = 0; i < calc_core::kSeries.size(); ++i) {
        if (calc_core::kSeries[i] == *s) return val(static_cast<int>(i));
    }
    return val::undefined();
}

val parse_tolerance(const std::string& text) {
    const auto t = calc_core::parse_tolerance(text);
    return t ? val(*t) : val::undefined();
}

// The panel on page 1, for page 1's inputs (as page1Recompute takes them)
// and the panel's settings: series (an index of `series`), tolerances in
// hundredths (tolerance_r < 0: the series' usual one), and a calibration
// when fitted > 0 and measured holds nine digits. One object:
//   r1Exact, r1Corrected      page 1's R1 and the corrected R1 ("" if none);
//   table: [lines]            parts_table's lines: the header, then one row
//                             per solution, cells separated by tabs (no cell
//                             holds one), what the panel shows and copies;
//   titles, lines: [per solution]
//                             its title ("Valeur en dessous") and whole line;
//   reason                    why there are no solutions, or "";
//   toleranceR                the t_R used (the series' when asked for none).
val real_parts(const std::string& digits, float output, float c1, int series, int tolerance_r,
               int tolerance_c, int tolerance_p, float fitted, const std::string& measured,
               const std::string& sep) {
    calc_core::PartsQuery q;
    q.digits = digits_of(digits);
    q.output = output;
    q.c1 = c1;
    if (series >= 0 && static_cast<std::size_t>(series) < calc_core::kSeries.size())
        q.series = calc_core::kSeries[static_cast<std::size_t>(series)];
    if (tolerance_r >= 0) q.tolerance_r = tolerance_r;
    q.tolerance_c = tolerance_c;
    q.tolerance_p = tolerance_p;
    if (fitted > 0.0f && measured.size() == 9)
        q.calibration = calc_core::Calibration{fitted, digits_of(measured)};
    const calc_core::PartsResult r = calc_core::real_parts(q, sep);

    std::vector<std::string> titles;
    std::vector<std::string> lines;
    for (const calc_core::PartSolution& s : r.solutions) {
        titles.emplace_back(calc_core::solution_title(s.kind));
        lines.push_back(s.text.line);
    }
    val out = Json()
                  .text("r1Exact", r.r1_exact_text)
                  .text("r1Corrected", r.r1_corrected_text)
                  .texts("table", calc_core::parts_table(r))
                  .texts("titles", titles)
                  .texts("lines", lines)
                  .text("reason", r.reason)
                  .parsed();
    out.set("toleranceR", r.tolerance_r);
    return out;
}

// The panel on page 2: the band of every frequency for R1, C1 and the
// tolerances (tolerance_r < 0: page 2's default for that R1). One object:
// names ("Fréquence de base", "Q4" … "Q14", the results' names), texts (the
// bands, "" when there is none), reason, toleranceR (the t_R used).
val page2_bands(float r1, float c1, int tolerance_r, int tolerance_c, const std::string& sep) {
    const int tr = tolerance_r >= 0 ? tolerance_r : calc_core::page2_default_tolerance(r1);
    const calc_core::Page2Bands b = calc_core::page2_bands(r1, c1, tr, tolerance_c, sep);
    std::vector<std::string_view> names;
    for (const calc_core::ResultField& field : calc_core::result_fields(calc_core::Page2Texts{})) {
        if (field.name != "R2") names.push_back(field.name);
    }
    std::vector<std::string_view> bands{b.base.text};
    for (const calc_core::FrequencyBand& band : b.outputs) bands.push_back(band.text);
    val out = Json().texts("names", names).texts("texts", bands).text("reason", b.reason).parsed();
    out.set("toleranceR", tr);
    return out;
}

}  // namespace

EMSCRIPTEN_BINDINGS(ventorel_parts) {
    emscripten::function("typedCapacitance", &typed_capacitance);
    emscripten::function("typedResistance", &typed_resistance);
    emscripten::function("typedFrequency", &typed_frequency);
    emscripten::function("capacitorBoxLabel", &capacitor_box_label);
    emscripten::function("resistorBoxLabel", &resistor_box_label);
    emscripten::function("partsChoices", &parts_choices);
    emscripten::function("parseSeries", &parse_series);
    emscripten::function("parseTolerance", &parse_tolerance);
    emscripten::function("realParts", &real_parts);
    emscripten::function("page2Bands", &page2_bands);
}
