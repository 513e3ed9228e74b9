// What the page must show, from the native core: the browser tests send the
// inputs a user has set, one request per line on standard input, and read
// one JSON answer per line on standard output.
//
//   1 <TAB> d1…d9 <TAB> output <TAB> C1 label <TAB> separator
//       page 1: {"texts": [P1QFBT, P1Q04T … P1Q14T, P1RESR1, P1RESR2],
//                "periods": [P1QFBT, P1Q04T … P1Q14T],
//                "lines": [suggestion lines], "reason": text,
//                "copy": the copied results (input lines, then result
//                lines, each ended by a line feed)}
//   2 <TAB> R1 label <TAB> C1 label <TAB> separator
//       page 2: {"texts": [P2RESR2, P2RESF, P2Q04T … P2Q14T],
//                "periods": [P2RESF, P2Q04T … P2Q14T], "copy": …}
//   f <TAB> text     the core's reading of a frequency: {"digits": [9 digits]} or null
//   o <TAB> text     of an output: {"output": n} or null
//   c <TAB> text     of a capacitance: {"bits": "xxxxxxxx"} (the single's bits) or null
//   r <TAB> text     of a resistance: the same
//   C <TAB> label    a list label's value: {"bits": …} or null, by the exact lookup
//   R <TAB> label    the same for resistors
//   L <TAB> list     the items of a list (page1Capacitors, page2Capacitors,
//                    page2Resistors): {"items": [...]}
//   F <TAB> parser   what a parser accepts (frequency, output, capacitance,
//                    resistance), as messages name it: {"forms": text}
//
// Typed values and real parts (the lists' typed values, the « Composants
// réels » panel). A value given as text is read as a typed one
// (typed_capacitance / typed_resistance: a label or any value within the
// page's range); a text they refuse is a malformed request.
//   1x <TAB> d1…d9 <TAB> output <TAB> C1 text <TAB> separator
//                    page 1 for a typed C1: the answer of 1
//   2x <TAB> R1 text <TAB> C1 text <TAB> separator
//                    page 2 for typed values: the answer of 2
//   T <TAB> c|r <TAB> text
//                    a text committed in a C1 or R1 box: {"bits": "xxxxxxxx"
//                    or null, "label": " 15nF", "text": "15nF", "refusal": text}
//   T <TAB> f <TAB> text
//                    a frequency committed in the panel's field: {"digits":
//                    [9 digits] or null, "text": "0032768,00", "refusal": text}
//   S                the panel's lists: {"series": [names], "default_series":
//                    name, "series_tolerances": [hundredths],
//                    "tolerances": [hundredths], "tolerance_texts": [texts],
//                    "capacitor_tolerance": n, "trimmer_tolerance": n}
//   P <TAB> d1…d9 <TAB> output <TAB> C1 text <TAB> series <TAB> t_R <TAB> t_C
//     <TAB> t_P <TAB> fitted R1 text <TAB> measured frequency text <TAB> separator
//                    page 1's real parts (tolerances in hundredths, t_R empty
//                    for the series' own; no calibration when either of its
//                    texts is empty): {"r1_exact": text, "r1_corrected": text,
//                    "table": [parts_table lines], "titles": [...],
//                    "lines": [solution lines], "reason": text, "tolerance_r": n}
//   B <TAB> R1 text <TAB> C1 text <TAB> t_R <TAB> t_C <TAB> separator
//                    page 2's bands (t_R empty for page 2's default):
//                    {"names": [...], "texts": [base, Q4 … Q14], "reason": text,
//                    "tolerance_r": n}
//
// Labels and texts are UTF-8, as the page holds them. A malformed request
// ends the program with status 2, so that a test cannot mistake it for an
// answer.
//
//   --time N   reads page-1 requests and prints, instead of answers, the
//              nanoseconds one recompute takes on average over N rounds, the
//              best of five runs: a recompute as the page does it (result
//              texts, periods and suggestions), and the result texts alone.
#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json.hpp"

namespace {

using web_host::quoted;

template <typename Range>
std::string array(const Range& texts) {
    std::string out = "[";
    for (const auto& text : texts) {
        if (out.size() > 1) out += ", ";
        out += quoted(text);
    }
    return out + "]";
}

// Input lines, then result lines, each ended by a line feed: what « Copier
// les résultats » copies.
std::string copied(std::vector<std::string> lines, const std::vector<std::string>& results) {
    lines.insert(lines.end(), results.begin(), results.end());
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

[[noreturn]] void bad_request(std::string_view line) {
    std::cerr << "malformed request: " << line << '\n';
    std::exit(2);
}

struct Page1Request {
    std::array<int, 9> digits{};
    float output = 0.0f;
    float c1 = 0.0f;
    std::string separator;
};

Page1Request page1_request(const std::vector<std::string_view>& f, std::string_view line) {
    if (f.size() != 5 || f[1].size() != 9) bad_request(line);
    Page1Request r;
    for (std::size_t i = 0; i < 9; ++i) {
        const char ch = f[1][i];
        if (ch < '0' || ch > '9') bad_request(line);
        r.digits[i] = ch - '0';
    }
    int output = 0;
    const auto [end, error] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), output);
    if (error != std::errc{} || end != f[2].data() + f[2].size()) bad_request(line);
    r.output = static_cast<float>(output);
    const auto c1 = calc_core::find_capacitor(f[3]);
    if (!c1) bad_request(line);
    r.c1 = *c1;
    r.separator = std::string(f[4]);
    return r;
}

std::string page1_answer(const Page1Request& r) {
    const auto texts = calc_core::resistor_calculation(r.digits, r.output, r.c1, r.separator);
    const auto periods = calc_core::page1_periods(r.digits, r.output, r.c1, r.separator);
    const auto parts = calc_core::suggestions(r.digits, r.output, r.c1, r.separator);
    std::vector<std::string> shown{texts.base};
    shown.insert(shown.end(), texts.outputs.begin(), texts.outputs.end());
    shown.push_back(texts.r1);
    shown.push_back(texts.r2);
    std::vector<std::string> tips{periods.base};
    tips.insert(tips.end(), periods.outputs.begin(), periods.outputs.end());
    const std::string copy =
        copied(calc_core::input_lines(r.digits, r.output, r.c1), calc_core::result_lines(texts));
    return "{\"texts\": " + array(shown) + ", \"periods\": " + array(tips) +
           ", \"lines\": " + array(parts.lines) + ", \"reason\": " + quoted(parts.reason) +
           ", \"copy\": " + quoted(copy) + "}";
}

std::string page2_answer(float r1, float c1, std::string_view separator) {
    const auto texts = calc_core::frequency_calculation(r1, c1, separator);
    const auto periods = calc_core::page2_periods(r1, c1, separator);
    std::vector<std::string> shown{texts.r2, texts.base};
    shown.insert(shown.end(), texts.outputs.begin(), texts.outputs.end());
    std::vector<std::string> tips{periods.base};
    tips.insert(tips.end(), periods.outputs.begin(), periods.outputs.end());
    const std::string copy = copied(calc_core::input_lines(r1, c1), calc_core::result_lines(texts));
    return "{\"texts\": " + array(shown) + ", \"periods\": " + array(tips) +
           ", \"copy\": " + quoted(copy) + "}";
}

std::string page2_answer(const std::vector<std::string_view>& f, std::string_view line) {
    if (f.size() != 4) bad_request(line);
    const auto r1 = calc_core::find_resistor(f[1]);
    const auto c1 = calc_core::find_capacitor(f[2]);
    if (!r1 || !c1) bad_request(line);
    return page2_answer(*r1, *c1, f[3]);
}

std::string bits(std::optional<float> value) {
    if (!value) return "null";
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x",
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(*value)));
    return std::string("{\"bits\": \"") + hex + "\"}";
}

std::optional<std::string> parts_answer(const std::vector<std::string_view>& f,
                                        std::string_view line);

std::string answer(std::string_view line) {
    const std::vector<std::string_view> f = fields(line);
    const std::string_view what = f[0];
    if (what == "1") return page1_answer(page1_request(f, line));
    if (what == "2") return page2_answer(f, line);
    if (auto parts = parts_answer(f, line)) return *parts;
    if (f.size() != 2) bad_request(line);
    const std::string_view text = f[1];
    if (what == "f") {
        const auto digits = calc_core::parse_frequency(text);
        if (!digits) return "null";
        std::string out = "{\"digits\": [";
        for (std::size_t i = 0; i < digits->size(); ++i) {
            out += (i ? ", " : "") + std::to_string((*digits)[i]);
        }
        return out + "]}";
    }
    if (what == "o") {
        const auto output = calc_core::parse_output(text);
        return output ? "{\"output\": " + std::to_string(*output) + "}" : "null";
    }
    if (what == "c") return bits(calc_core::parse_capacitance(text));
    if (what == "r") return bits(calc_core::parse_resistance(text));
    if (what == "C") return bits(calc_core::find_capacitor(text));
    if (what == "R") return bits(calc_core::find_resistor(text));
    if (what == "L") {
        if (text == "page1Capacitors")
            return "{\"items\": " + array(calc_core::page1_capacitor_items()) + "}";
        if (text == "page2Capacitors")
            return "{\"items\": " + array(calc_core::page2_capacitor_items()) + "}";
        if (text == "page2Resistors")
            return "{\"items\": " + array(calc_core::page2_resistor_items()) + "}";
    }
    if (what == "F") {
        const std::pair<std::string_view, std::string_view> forms[] = {
            {"frequency", calc_core::forms::kFrequency},
            {"output", calc_core::forms::kOutput},
            {"capacitance", calc_core::forms::kCapacitance},
            {"resistance", calc_core::forms::kResistance},
        };
        for (const auto& [parser, accepted] : forms) {
            if (text == parser) return "{\"forms\": " + quoted(accepted) + "}";
        }
    }
    bad_request(line);
}

// ---------------------------------------------------------------------------
// Typed values and real parts

float typed_or_exit(std::string_view text, bool capacitor, std::string_view line) {
    const calc_core::TypedValue t =
        capacitor ? calc_core::typed_capacitance(text) : calc_core::typed_resistance(text);
    if (!t.value) bad_request(line);
    return *t.value;
}

int hundredths_or_exit(std::string_view text, std::string_view line) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) bad_request(line);
    return value;
}

template <typename Range>
std::string integers(const Range& values) {
    std::string out = "[";
    for (const auto value : values) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(value);
    }
    return out + "]";
}

std::string typed_answer(std::string_view kind, std::string_view text, std::string_view line) {
    if (kind == "f") {
        const calc_core::TypedFrequency t = calc_core::typed_frequency(text);
        return std::string("{\"digits\": ") + (t.digits ? integers(*t.digits) : "null") +
               ", \"text\": " + quoted(t.text) + ", \"refusal\": " + quoted(t.refusal) + "}";
    }
    if (kind != "c" && kind != "r") bad_request(line);
    const bool capacitor = kind == "c";
    const calc_core::TypedValue t =
        capacitor ? calc_core::typed_capacitance(text) : calc_core::typed_resistance(text);
    const std::string plain = !t.value    ? std::string()
                              : capacitor ? calc_core::capacitor_label(*t.value)
                                          : calc_core::resistor_label(*t.value);
    char hex[16] = "";
    if (t.value) {
        std::snprintf(hex, sizeof hex, "\"%08x\"",
                      static_cast<unsigned>(std::bit_cast<std::uint32_t>(*t.value)));
    }
    return std::string("{\"bits\": ") + (t.value ? hex : "null") +
           ", \"label\": " + quoted(t.label) + ", \"text\": " + quoted(plain) +
           ", \"refusal\": " + quoted(t.refusal) + "}";
}

std::string settings_answer() {
    std::vector<std::string_view> names;
    std::vector<int> usual;
    for (const calc_core::Series s : calc_core::kSeries) {
        names.push_back(calc_core::series_name(s));
        usual.push_back(calc_core::default_tolerance(s));
    }
    std::vector<std::string> texts;
    for (const int t : calc_core::tolerance_choices())
        texts.push_back(calc_core::tolerance_text(t));
    return "{\"series\": " + array(names) +
           ", \"default_series\": " + quoted(calc_core::series_name(calc_core::kDefaultSeries)) +
           ", \"series_tolerances\": " + integers(usual) +
           ", \"tolerances\": " + integers(calc_core::tolerance_choices()) +
           ", \"tolerance_texts\": " + array(texts) +
           ", \"capacitor_tolerance\": " + std::to_string(calc_core::kDefaultCapacitorTolerance) +
           ", \"trimmer_tolerance\": " + std::to_string(calc_core::kDefaultTrimmerTolerance) + "}";
}

std::string real_parts_answer(const std::vector<std::string_view>& f, std::string_view line) {
    if (f.size() != 11 || f[1].size() != 9) bad_request(line);
    calc_core::PartsQuery q;
    for (std::size_t i = 0; i < 9; ++i) {
        const char ch = f[1][i];
        if (ch < '0' || ch > '9') bad_request(line);
        q.digits[i] = ch - '0';
    }
    q.output = static_cast<float>(hundredths_or_exit(f[2], line));
    q.c1 = typed_or_exit(f[3], true, line);
    const auto series = calc_core::parse_series(f[4]);
    if (!series) bad_request(line);
    q.series = *series;
    if (!f[5].empty()) q.tolerance_r = hundredths_or_exit(f[5], line);
    q.tolerance_c = hundredths_or_exit(f[6], line);
    q.tolerance_p = hundredths_or_exit(f[7], line);
    if (!f[8].empty() && !f[9].empty()) {
        const auto measured = calc_core::parse_frequency(f[9]);
        if (!measured) bad_request(line);
        q.calibration = calc_core::Calibration{typed_or_exit(f[8], false, line), *measured};
    }
    const calc_core::PartsResult r = calc_core::real_parts(q, f[10]);
    std::vector<std::string_view> titles;
    std::vector<std::string_view> lines;
    for (const calc_core::PartSolution& s : r.solutions) {
        titles.push_back(calc_core::solution_title(s.kind));
        lines.push_back(s.text.line);
    }
    return "{\"r1_exact\": " + quoted(r.r1_exact_text) +
           ", \"r1_corrected\": " + quoted(r.r1_corrected_text) +
           ", \"table\": " + array(calc_core::parts_table(r)) + ", \"titles\": " + array(titles) +
           ", \"lines\": " + array(lines) + ", \"reason\": " + quoted(r.reason) +
           ", \"tolerance_r\": " + std::to_string(r.tolerance_r) + "}";
}

std::string bands_answer(const std::vector<std::string_view>& f, std::string_view line) {
    if (f.size() != 6) bad_request(line);
    const float r1 = typed_or_exit(f[1], false, line);
    const float c1 = typed_or_exit(f[2], true, line);
    const int tr =
        f[3].empty() ? calc_core::page2_default_tolerance(r1) : hundredths_or_exit(f[3], line);
    const calc_core::Page2Bands b =
        calc_core::page2_bands(r1, c1, tr, hundredths_or_exit(f[4], line), f[5]);
    std::vector<std::string_view> names;
    for (const calc_core::ResultField& field : calc_core::result_fields(calc_core::Page2Texts{})) {
        if (field.name != "R2") names.push_back(field.name);
    }
    std::vector<std::string_view> texts{b.base.text};
    for (const calc_core::FrequencyBand& band : b.outputs) texts.push_back(band.text);
    return "{\"names\": " + array(names) + ", \"texts\": " + array(texts) +
           ", \"reason\": " + quoted(b.reason) + ", \"tolerance_r\": " + std::to_string(tr) + "}";
}

// The answers of the requests above, or nothing for a request of another kind.
std::optional<std::string> parts_answer(const std::vector<std::string_view>& f,
                                        std::string_view line) {
    const std::string_view what = f[0];
    if (what == "1x") {
        if (f.size() != 5) bad_request(line);
        // As a page-1 request, with the typed value in place of the label.
        Page1Request r = page1_request({f[0], f[1], f[2], " 1nF", f[4]}, line);
        r.c1 = typed_or_exit(f[3], true, line);
        return page1_answer(r);
    }
    if (what == "2x") {
        if (f.size() != 4) bad_request(line);
        return page2_answer(typed_or_exit(f[1], false, line), typed_or_exit(f[2], true, line),
                            f[3]);
    }
    if (what == "T") {
        if (f.size() != 3) bad_request(line);
        return typed_answer(f[1], f[2], line);
    }
    if (what == "S") {
        if (f.size() != 1) bad_request(line);
        return settings_answer();
    }
    if (what == "P") return real_parts_answer(f, line);
    if (what == "B") return bands_answer(f, line);
    return std::nullopt;
}

// Keeps the optimiser from dropping work whose result nothing reads.
std::size_t g_sink = 0;

int time_page1(int rounds) {
    std::vector<Page1Request> requests;
    std::string line;
    while (std::getline(std::cin, line)) {
        const auto f = fields(line);
        if (f.empty() || f[0] != "1") bad_request(line);
        requests.push_back(page1_request(f, line));
    }
    if (requests.empty() || rounds < 1) bad_request("(no page-1 request)");
    using clock = std::chrono::steady_clock;
    const auto run = [&](bool with_tooltips) {
        const auto start = clock::now();
        for (int round = 0; round < rounds; ++round) {
            for (const Page1Request& r : requests) {
                const auto texts =
                    calc_core::resistor_calculation(r.digits, r.output, r.c1, r.separator);
                g_sink += texts.base.size();
                if (with_tooltips) {
                    g_sink +=
                        calc_core::page1_periods(r.digits, r.output, r.c1, r.separator).base.size();
                    g_sink +=
                        calc_core::suggestions(r.digits, r.output, r.c1, r.separator).lines.size();
                }
            }
        }
        const std::chrono::duration<double, std::nano> spent = clock::now() - start;
        return spent.count() / (static_cast<double>(rounds) * static_cast<double>(requests.size()));
    };
    // Best of five runs of each, after one to warm up, as the browser's timing does.
    run(false);
    run(true);
    double texts = run(false);
    double full = run(true);
    for (int k = 1; k < 5; ++k) {
        texts = std::min(texts, run(false));
        full = std::min(full, run(true));
    }
    std::printf("{\"texts_ns\": %.1f, \"recompute_ns\": %.1f, \"count\": %zu, \"sink\": %zu}\n",
                texts, full, requests.size(), g_sink % 10);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--time") {
        int rounds = 0;
        const std::string_view n = argv[2];
        const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), rounds);
        if (error != std::errc{} || end != n.data() + n.size()) bad_request(n);
        return time_page1(rounds);
    }
    if (argc != 1) {
        std::cerr << "usage: " << argv[0] << " [--time ROUNDS] < requests\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::cout << answer(line) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
