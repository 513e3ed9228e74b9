// The module's calls made when the page asks (bindings.cpp says how values
// cross): the lists and the names of the result fields, what is shown on
// demand (periods, standard parts, copies), what links and messages need,
// the typed values and the real parts. None runs at a recompute, so this
// file is compiled for size.
#include <ui/controls.h>
#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include <emscripten/em_macros.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/json.hpp"
#include "module.hpp"

using namespace web_module;

namespace {

// "No value", where a call gives a number.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double number_or_none(std::optional<float> value) {
    return value ? static_cast<double>(*value) : kNone;
}

const char* text_answer(std::string_view text) {
    start_answer();
    g_answer += text;
    return end_answer();
}

// A JSON object: fields by name, in the order added.
class Json {
  public:
    Json() {
        start_answer();
        g_answer += '{';
    }

    Json& text(std::string_view key, std::string_view value) {
        name(key);
        web_host::append_quoted(g_answer, value);
        return *this;
    }
    template <typename Range>
    Json& texts(std::string_view key, const Range& values) {
        name(key);
        g_answer += '[';
        bool first = true;
        for (const auto& value : values) {
            if (!first) g_answer += ',';
            first = false;
            web_host::append_quoted(g_answer, value);
        }
        g_answer += ']';
        return *this;
    }
    Json& number(std::string_view key, int value) {
        name(key);
        append_int(value);
        return *this;
    }
    template <typename Range>
    Json& numbers(std::string_view key, const Range& values) {
        name(key);
        g_answer += '[';
        bool first = true;
        for (const int value : values) {
            if (!first) g_answer += ',';
            first = false;
            append_int(value);
        }
        g_answer += ']';
        return *this;
    }

    const char* done() {
        g_answer += '}';
        return end_answer();
    }

  private:
    void name(std::string_view key) {
        if (!first_) g_answer += ',';
        first_ = false;
        web_host::append_quoted(g_answer, key);
        g_answer += ':';
    }
    void append_int(int value) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        g_answer.append(digits, end);
    }
    bool first_ = true;
};

// -- what the calls share -------------------------------------------------------

template <typename Periods>
const char* periods(const Periods& p) {
    return Json().text("base", p.base).texts("outputs", p.outputs).done();
}

// What « Copier les résultats » puts on the clipboard, as the window does:
// the input lines, then the result lines, each ended by a line feed.
const char* joined_lines(std::vector<std::string> lines, const std::vector<std::string>& more) {
    start_answer();
    lines.insert(lines.end(), more.begin(), more.end());
    for (const std::string& line : lines) g_answer.append(line).push_back('\n');
    return end_answer();
}

// The inputs of a page in the forms the parsers read back, under the keys
// given: the core gives them in that order.
template <std::size_t N>
const char* inputs(const std::vector<calc_core::ResultField>& fields,
                   const std::array<std::string_view, N>& keys) {
    Json out;
    for (std::size_t i = 0; i < N && i < fields.size(); ++i) out.text(keys[i], fields[i].text);
    return out.done();
}

// What a refusal says after its quote of the text: the core's refusals are
// the quoted text, then why. A message shows the quote isolated (links.js).
std::string_view reason_of(std::string_view refusal, std::string_view text) {
    const std::string shown = calc_core::quoted(text, calc_core::kPageQuotedMax);
    return refusal.starts_with(shown) ? refusal.substr(shown.size()) : refusal;
}

}  // namespace

extern "C" {

// -- the lists and the fields -----------------------------------------------------

// The items of a list: 0 page 1's capacitors, 1 page 2's capacitors, 2 page
// 2's resistors; as texts.
EMSCRIPTEN_KEEPALIVE const char* ventorel_list_items(int list) {
    switch (list) {
        case 0:
            return Texts().add_all(calc_core::page1_capacitor_items()).done();
        case 1:
            return Texts().add_all(calc_core::page2_capacitor_items()).done();
        case 2:
            return Texts().add_all(calc_core::page2_resistor_items()).done();
        default:
            return Texts().done();
    }
}

// The value of a list label (" 4,7nF"), NaN when no item has it.
EMSCRIPTEN_KEEPALIVE double ventorel_find_capacitor(std::uint32_t size) {
    return number_or_none(calc_core::find_capacitor(input(size)));
}
EMSCRIPTEN_KEEPALIVE double ventorel_find_resistor(std::uint32_t size) {
    return number_or_none(calc_core::find_resistor(input(size)));
}

// The fields the two recompute calls below fill, in the order they write
// their texts: the page reads each text into the field of that name.
EMSCRIPTEN_KEEPALIVE const char* ventorel_text_fields(int page) {
    if (page == 1) {
        return Texts()
            .add("P1QFBT")
            .add_all(ui::kPage1OutputFields)
            .add("P1RESR1")
            .add("P1RESR2")
            .done();
    }
    return Texts().add("P2RESR2").add("P2RESF").add_all(ui::kPage2OutputFields).done();
}

// -- shown on demand --------------------------------------------------------------

// The periods of a page's frequency fields: {base, outputs (Q4 … Q14)}, ""
// for a field that has none.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_periods(std::uint32_t entry, float output, float c1,
                                                        std::uint32_t separator) {
    return periods(calc_core::page1_periods(digits_of(entry), output, c1, separator_of(separator)));
}
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_periods(float r1, float c1,
                                                        std::uint32_t separator) {
    return periods(calc_core::page2_periods(r1, c1, separator_of(separator)));
}

// The standard parts that hit page 1's wanted frequency: {lines, reason},
// no lines and the reason why when there are none.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_suggestions(std::uint32_t entry, float output,
                                                            float c1, std::uint32_t separator) {
    const calc_core::Suggestions s =
        calc_core::suggestions(digits_of(entry), output, c1, separator_of(separator));
    return Json().texts("lines", s.lines).text("reason", s.reason).done();
}

// What « Copier les résultats » copies, as one text.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_copy(std::uint32_t entry, float output, float c1,
                                                     std::uint32_t separator) {
    const std::array<int, 9> d = digits_of(entry);
    return joined_lines(calc_core::input_lines(d, output, c1),
                        calc_core::result_lines(calc_core::resistor_calculation(
                            d, output, c1, separator_of(separator))));
}
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_copy(float r1, float c1, std::uint32_t separator) {
    return joined_lines(
        calc_core::input_lines(r1, c1),
        calc_core::result_lines(calc_core::frequency_calculation(r1, c1, separator_of(separator))));
}

// -- links and messages -----------------------------------------------------------

// The inputs of a page as a shared link holds them. Page 1: {frequency
// ("0032768,00"), output ("base", "Q4" …), c1 ("1nF")}; page 2: {r1 ("13k"),
// c1}.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_inputs(std::uint32_t entry, float output,
                                                       float c1) {
    return inputs(calc_core::input_fields(digits_of(entry), output, c1),
                  std::array<std::string_view, 3>{"frequency", "output", "c1"});
}
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_inputs(float r1, float c1) {
    return inputs(calc_core::input_fields(r1, c1), std::array<std::string_view, 2>{"r1", "c1"});
}

// A text from a link as a message shows it: "« … »", escapes for what could
// reorder or hide the message, cut as the pages' messages cut it.
EMSCRIPTEN_KEEPALIVE const char* ventorel_quoted(std::uint32_t size) {
    return text_answer(calc_core::quoted(input(size), calc_core::kPageQuotedMax));
}

// What each parser accepts, for the messages that refuse a text:
// {frequency, output, capacitance, resistance}.
EMSCRIPTEN_KEEPALIVE const char* ventorel_accepted_forms() {
    return Json()
        .text("frequency", calc_core::forms::kFrequency)
        .text("output", calc_core::forms::kOutput)
        .text("capacitance", calc_core::forms::kCapacitance)
        .text("resistance", calc_core::forms::kResistance)
        .done();
}

// The nine digits of a frequency written as text, as nine characters, or ""
// when it is none.
EMSCRIPTEN_KEEPALIVE const char* ventorel_parse_frequency(std::uint32_t size) {
    start_answer();
    if (const auto digits = calc_core::parse_frequency(input(size))) {
        for (const int digit : *digits) g_answer += static_cast<char>('0' + digit);
    }
    return end_answer();
}

// The output number (0 for base), NaN when the text is none.
EMSCRIPTEN_KEEPALIVE double ventorel_parse_output(std::uint32_t size) {
    const auto output = calc_core::parse_output(input(size));
    return output ? *output : kNone;
}

// -- typed values -----------------------------------------------------------------

// A value typed into a list box (kind 0 a capacitance, 1 a resistance), read
// when the text is committed: the value, NaN when refused; the answer is
// {label, text, refusal, reason}: `label` what the box shows (" 15nF"),
// `text` the same without the list's leading blank ("15nF", what a plain
// field shows); refused, `refusal` the French reason with the text quoted
// safely ("« 4,7x » n'est pas une capacité : …"), `reason` the same after the
// quote. The answer is read with ventorel_answer().
EMSCRIPTEN_KEEPALIVE double ventorel_typed(int kind, std::uint32_t size) {
    const std::string_view text = input(size);
    const bool capacitor = kind == 0;
    const calc_core::TypedValue typed =
        capacitor ? calc_core::typed_capacitance(text) : calc_core::typed_resistance(text);
    const auto label_of = capacitor ? calc_core::capacitor_label : calc_core::resistor_label;
    Json()
        .text("label", typed.label)
        .text("text", typed.value ? label_of(*typed.value) : std::string())
        .text("refusal", typed.refusal)
        .text("reason", reason_of(typed.refusal, text))
        .done();
    return number_or_none(typed.value);
}

// A frequency typed into a field, read as page 1 reads its entry:
// {digits, text, refusal, reason}: the nine digits as nine characters and the
// text in the entry's own form ("0032768,00"), or "" digits and why.
EMSCRIPTEN_KEEPALIVE const char* ventorel_typed_frequency(std::uint32_t size) {
    const std::string_view text = input(size);
    const calc_core::TypedFrequency typed = calc_core::typed_frequency(text);
    std::string digits;
    if (typed.digits) {
        for (const int digit : *typed.digits) digits += static_cast<char>('0' + digit);
    }
    return Json()
        .text("digits", digits)
        .text("text", typed.text)
        .text("refusal", typed.refusal)
        .text("reason", reason_of(typed.refusal, text))
        .done();
}

// The label in use of a value (kind 0 farads, 1 ohms): what a box goes back
// to when a typed text is refused (" 1nF", " 15nF", " 12,7k").
EMSCRIPTEN_KEEPALIVE const char* ventorel_box_label(int kind, float value) {
    return text_answer(
        " " + (kind == 0 ? calc_core::capacitor_label(value) : calc_core::resistor_label(value)));
}

// -- real parts: the « Composants réels » panel under the window's area ----------

// What the panel's lists hold and their defaults:
//   series: ["E6" … "E192"], defaultSeries: its index, seriesTolerances: the
//   usual t_R of each series; tolerances: the lists' items in hundredths of
//   a percent, toleranceTexts: as the lists show them ("0,5 %"),
//   toleranceLinks: as a link writes them ("0,5", read back by
//   parse_tolerance); capacitorTolerance, trimmerTolerance: the defaults of
//   t_C and t_P.
EMSCRIPTEN_KEEPALIVE const char* ventorel_parts_choices() {
    std::vector<std::string_view> series;
    std::vector<int> series_tolerances;
    int default_index = 0;
    for (std::size_t i = 0; i < calc_core::kSeries.size(); ++i) {
        const calc_core::Series s = calc_core::kSeries[i];
        series.push_back(calc_core::series_name(s));
        series_tolerances.push_back(calc_core::default_tolerance(s));
        if (s == calc_core::kDefaultSeries) default_index = static_cast<int>(i);
    }
    std::vector<std::string> texts;
    std::vector<std::string> links;
    for (const int t : calc_core::tolerance_choices()) {
        texts.push_back(calc_core::tolerance_text(t));
        // The list's form less its " %": "0,5 %" is "0,5" in a link.
        links.push_back(texts.back().substr(0, texts.back().find(' ')));
    }
    return Json()
        .texts("series", series)
        .number("defaultSeries", default_index)
        .numbers("seriesTolerances", series_tolerances)
        .numbers("tolerances", calc_core::tolerance_choices())
        .texts("toleranceTexts", texts)
        .texts("toleranceLinks", links)
        .number("capacitorTolerance", calc_core::kDefaultCapacitorTolerance)
        .number("trimmerTolerance", calc_core::kDefaultTrimmerTolerance)
        .done();
}

// The index of a series in the choices' `series`, NaN when the text is none.
EMSCRIPTEN_KEEPALIVE double ventorel_parse_series(std::uint32_t size) {
    const auto s = calc_core::parse_series(input(size));
    for (std::size_t i = 0; s && i < calc_core::kSeries.size(); ++i) {
        if (calc_core::kSeries[i] == *s) return static_cast<double>(i);
    }
    return kNone;
}

// A tolerance in hundredths of a percent, NaN when the text is none.
EMSCRIPTEN_KEEPALIVE double ventorel_parse_tolerance(std::uint32_t size) {
    const auto t = calc_core::parse_tolerance(input(size));
    return t ? *t : kNone;
}

// The panel on page 1, for page 1's inputs (as its recompute takes them) and
// the panel's settings: series (an index of the choices' `series`),
// tolerances in hundredths (tolerance_r < 0: the series' usual one), and a
// calibration when fitted > 0 and measured >= 0 (the nine digits of the
// measured frequency, as the entry's). One object:
//   r1Exact, r1Corrected      page 1's R1 and the corrected R1 ("" if none);
//   table: [lines]            parts_table's lines: the header, then one row
//                             per solution, cells separated by tabs (no cell
//                             holds one), what the panel shows and copies;
//   titles, lines: [per solution]
//                             its title ("Valeur en dessous") and whole line;
//   reason                    why there are no solutions, or "";
//   toleranceR                the t_R used (the series' when asked for none).
EMSCRIPTEN_KEEPALIVE const char* ventorel_real_parts(std::uint32_t entry, float output, float c1,
                                                     int series, int tolerance_r, int tolerance_c,
                                                     int tolerance_p, float fitted,
                                                     std::int32_t measured,
                                                     std::uint32_t separator) {
    calc_core::PartsQuery q;
    q.digits = digits_of(entry);
    q.output = output;
    q.c1 = c1;
    if (series >= 0 && static_cast<std::size_t>(series) < calc_core::kSeries.size())
        q.series = calc_core::kSeries[static_cast<std::size_t>(series)];
    if (tolerance_r >= 0) q.tolerance_r = tolerance_r;
    q.tolerance_c = tolerance_c;
    q.tolerance_p = tolerance_p;
    if (fitted > 0.0f && measured >= 0) {
        q.calibration =
            calc_core::Calibration{fitted, digits_of(static_cast<std::uint32_t>(measured))};
    }
    const calc_core::PartsResult r = calc_core::real_parts(q, separator_of(separator));

    std::vector<std::string_view> titles;
    std::vector<std::string_view> lines;
    for (const calc_core::PartSolution& s : r.solutions) {
        titles.push_back(calc_core::solution_title(s.kind));
        lines.push_back(s.text.line);
    }
    return Json()
        .text("r1Exact", r.r1_exact_text)
        .text("r1Corrected", r.r1_corrected_text)
        .texts("table", calc_core::parts_table(r))
        .texts("titles", titles)
        .texts("lines", lines)
        .text("reason", r.reason)
        .number("toleranceR", r.tolerance_r)
        .done();
}

// The panel on page 2: the band of every frequency for R1, C1 and the
// tolerances (tolerance_r < 0: page 2's default for that R1). One object:
// names ("Fréquence de base", "Q4" … "Q14", the results' names), texts (the
// bands, "" when there is none), reason, toleranceR (the t_R used).
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_bands(float r1, float c1, int tolerance_r,
                                                      int tolerance_c, std::uint32_t separator) {
    const int tr = tolerance_r >= 0 ? tolerance_r : calc_core::page2_default_tolerance(r1);
    const calc_core::Page2Bands b =
        calc_core::page2_bands(r1, c1, tr, tolerance_c, separator_of(separator));
    std::vector<std::string_view> names;
    for (const calc_core::ResultField& field : calc_core::result_fields(calc_core::Page2Texts{})) {
        if (field.name != "R2") names.push_back(field.name);
    }
    std::vector<std::string_view> bands{b.base.text};
    for (const calc_core::FrequencyBand& band : b.outputs) bands.push_back(band.text);
    return Json()
        .texts("names", names)
        .texts("texts", bands)
        .text("reason", b.reason)
        .number("toleranceR", tr)
        .done();
}

}  // extern "C"
