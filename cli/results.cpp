// The values behind the texts are the ones the core documents: output Qn
// shows the base frequency divided by 2^n, the R2 range is 2·R1 to 8·R1, and
// the base frequency and R1 are the working values the calculations return.
// Each is exact in double (a single scaled by a power of two), so the JSON
// number reads back as the very value the text was made from. The
// suggestions, the real parts and the bands come with their numbers from the
// core (calc_core::Suggestions::parts, PartSolution, FrequencyBand).
#include "results.hpp"

#include <algorithm>
#include <cmath>

namespace cli {
namespace {

namespace msg = calc_core::messages;

constexpr std::array<std::string_view, 7> kMessages{
    msg::kZeroFrequency, msg::kBaseTooHigh, msg::kError,   msg::kNoValue,
    msg::kR1TooHigh,     msg::kR1TooLow,    msg::kChangeC1};

// A result that is a number starts with a digit (or the sign, or NAN or INF
// outside the preconditions); no message does.
bool is_message(std::string_view text) {
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') return false;
    return std::find(kMessages.begin(), kMessages.end(), text) != kMessages.end();
}

// The fields of a page with the texts moved out of `t`, in the order and
// with the names result_fields() gives (the names are taken from it once).
std::vector<calc_core::ResultField> fields_of(calc_core::Page1Texts& t) {
    static const auto names = calc_core::result_fields(calc_core::Page1Texts{});
    std::vector<calc_core::ResultField> f(names);
    f[0].text = std::move(t.base);
    for (std::size_t i = 0; i < t.outputs.size(); ++i) f[1 + i].text = std::move(t.outputs[i]);
    f[11].text = std::move(t.r1);
    f[12].text = std::move(t.r2);
    return f;
}
std::vector<calc_core::ResultField> fields_of(calc_core::Page2Texts& t) {
    static const auto names = calc_core::result_fields(calc_core::Page2Texts{});
    std::vector<calc_core::ResultField> f(names);
    f[0].text = std::move(t.r2);
    f[1].text = std::move(t.base);
    for (std::size_t i = 0; i < t.outputs.size(); ++i) f[2 + i].text = std::move(t.outputs[i]);
    return f;
}

double at_output(float base, int n) {
    return std::ldexp(static_cast<double>(base), -n);
}

FieldValue message() {
    return {true, 0, {}};
}
FieldValue number(double v) {
    return {false, 1, {v, 0.0}};
}
FieldValue range_of(float r1) {
    return {false, 2, {2.0 * static_cast<double>(r1), 8.0 * static_cast<double>(r1)}};
}

// Frequency fields: the base frequency, then each output's share of it.
void add_frequencies(std::vector<FieldValue>& values, const std::string& base_text,
                     const std::array<std::string, 10>& outputs, float base) {
    values.push_back(is_message(base_text) ? message() : number(base));
    for (std::size_t i = 0; i < outputs.size(); ++i)
        values.push_back(is_message(outputs[i])
                             ? message()
                             : number(at_output(base, calc_core::kOutputNumbers[i])));
}

template <class Texts>
bool any_message(const Texts& t) {
    return is_message(t.base) || is_message(t.r2) ||
           std::any_of(t.outputs.begin(), t.outputs.end(),
                       [](const std::string& o) { return is_message(o); });
}

// ---------------------------------------------------------------------------

// d1d2d3d4d5d6d7,d8d9 as the shortest decimal: "32768", "1.5", "0.01".
std::string entry_number(const std::array<int, 9>& d) {
    std::string s;
    for (std::size_t i = 0; i < 7; ++i) {
        if (!s.empty() || d[i] != 0 || i == 6) s.push_back(static_cast<char>('0' + d[i]));
    }
    if (d[7] != 0 || d[8] != 0) {
        s.push_back('.');
        s.push_back(static_cast<char>('0' + d[7]));
        if (d[8] != 0) s.push_back(static_cast<char>('0' + d[8]));
    }
    return s;
}

std::string output_name(int n) {
    if (n == 0) return "base";
    // Not "Q" + std::to_string(n): GCC 12 warns falsely (-Wrestrict) on that
    // form in an optimised build.
    std::string name = std::to_string(n);
    name.insert(name.begin(), 'Q');
    return name;
}

// The names of page 2's frequency fields ("Fréquence de base", "Q4" …
// "Q14"), which name its bands too, and the band texts' members ("Plage
// Fréquence de base" …, as the band lines name them).
struct BandNames {
    std::array<std::string_view, 11> fields;
    std::array<std::string, 11> texts;
};
const BandNames& band_names() {
    static const BandNames names = [] {
        static const auto page2 = calc_core::result_fields(calc_core::Page2Texts{});
        BandNames n;
        for (std::size_t i = 0; i < n.fields.size(); ++i) {
            n.fields[i] = page2[1 + i].name;  // after R2
            n.texts[i] = "Plage " + std::string(n.fields[i]);
        }
        return n;
    }();
    return names;
}

calc_core::PartsQuery parts_query(const Request& q) {
    calc_core::PartsQuery p;
    p.digits = q.digits;
    p.output = static_cast<float>(q.output);
    p.c1 = q.c1;
    p.series = q.series;
    p.tolerance_r = q.tolerance_r;
    p.tolerance_c = q.tolerance_c.value_or(calc_core::kDefaultCapacitorTolerance);
    p.tolerance_p = q.tolerance_p;
    p.calibration = q.calibration;
    return p;
}

bool any_without_frequency(const calc_core::PartsResult& p) {
    return std::any_of(p.solutions.begin(), p.solutions.end(),
                       [](const calc_core::PartSolution& s) { return !s.has_frequency; });
}

}  // namespace

Results compute(const Request& q, std::string_view separator, Form form) {
    Results r;
    r.request = q;
    if (q.page == Page::parts) {
        calc_core::PartsResult p = calc_core::real_parts(parts_query(q), separator);
        r.shows_error = p.solutions.empty() || any_without_frequency(p);
        if (form == Form::lines)
            r.lines = std::move(p.lines);
        else
            r.parts = std::move(p);
    } else if (q.page == Page::one) {
        const float output = static_cast<float>(q.output);
        calc_core::Page1Texts t =
            calc_core::resistor_calculation(q.digits, output, q.c1, separator);
        r.shows_error = any_message(t) || is_message(t.r1);
        if (form == Form::lines) {
            r.lines = calc_core::result_lines(t);
        } else {
            r.values.reserve(13);
            add_frequencies(r.values, t.base, t.outputs, t.freq);
            const bool r1_shown = !is_message(t.r1) && t.r1_ohms.has_value();
            r.values.push_back(r1_shown ? number(*t.r1_ohms) : message());
            r.values.push_back(r1_shown && !is_message(t.r2) ? range_of(*t.r1_ohms) : message());
            r.fields = fields_of(t);
        }
        if (q.suggest) r.suggestions = calc_core::suggestions(q.digits, output, q.c1, separator);
    } else {
        calc_core::Page2Texts t = calc_core::frequency_calculation(q.r1, q.c1, separator);
        r.shows_error = any_message(t);
        if (form == Form::lines) {
            r.lines = calc_core::result_lines(t);
        } else {
            r.values.reserve(12);
            r.values.push_back(is_message(t.r2) ? message() : range_of(q.r1));
            add_frequencies(r.values, t.base, t.outputs, t.freq);
            r.fields = fields_of(t);
        }
        if (q.page2_bands()) {
            r.bands = calc_core::page2_bands(
                q.r1, q.c1, q.tolerance_r.value_or(calc_core::page2_default_tolerance(q.r1)),
                q.tolerance_c.value_or(calc_core::kDefaultCapacitorTolerance), separator);
        }
    }
    return r;
}

void append_lines(std::string& out, const Results& r) {
    for (const auto& line : r.lines) out.append(line).push_back('\n');
    if (r.suggestions) {
        for (const auto& line : r.suggestions->lines) out.append(line).push_back('\n');
        if (r.suggestions->lines.empty()) out.append(r.suggestions->reason).push_back('\n');
    }
    if (r.bands) {
        for (const auto& line : r.bands->lines) out.append(line).push_back('\n');
    }
}

namespace {

void optional_number(JsonWriter& w, const std::optional<double>& v) {
    if (v)
        w.number(*v);
    else
        w.null();
}

void optional_double(JsonWriter& w, const std::optional<double>& v) {
    if (v)
        w.double_number(*v);
    else
        w.null();
}

// Hundredths of a percent as percent: 500 as 5, 50 as 0.5.
double percent(int hundredths) {
    return static_cast<double>(hundredths) / 100.0;
}

void write_page1_inputs(JsonWriter& w, const Request& q) {
    w.key("frequence");
    w.number_text(entry_number(q.digits));
    w.key("sortie");
    w.string(output_name(q.output));
    w.key("c1");
    w.number(q.c1);
}

void write_inputs(JsonWriter& w, const Request& q) {
    w.key("entree");
    w.begin_object();
    w.key("commande");
    if (q.page == Page::one) {
        w.string("resistances");
        write_page1_inputs(w, q);
    } else {
        w.string("frequences");
        w.key("r1");
        w.number(q.r1);
        w.key("c1");
        w.number(q.c1);
        if (q.page2_bands()) {
            // The tolerances the bands were computed with, defaults applied.
            w.key("tolerance_r");
            w.double_number(
                percent(q.tolerance_r.value_or(calc_core::page2_default_tolerance(q.r1))));
            w.key("tolerance_c");
            w.double_number(percent(q.tolerance_c.value_or(calc_core::kDefaultCapacitorTolerance)));
        }
    }
    w.end_object();
}

void write_suggested_parts(JsonWriter& w, const calc_core::Suggestions& s) {
    w.key("propositions");
    w.begin_array();
    for (const calc_core::SuggestedPart& p : s.parts) {
        w.begin_object();
        w.key("type");
        w.string(calc_core::suggestion_kind_name(p.kind));
        w.key("r1");
        w.number(p.r1);
        w.key("c1");
        w.number(p.c1);
        w.key("frequence");
        optional_number(w, p.frequency);
        w.key("ecart");
        optional_number(w, p.deviation);
        w.end_object();
    }
    w.end_array();
}

void write_band(JsonWriter& w, const calc_core::FrequencyBand& b, bool shown) {
    if (!shown) return w.null();
    w.begin_array(true);
    w.double_number(b.min);
    w.double_number(b.max);
    w.end_array();
}

void append_page_json(JsonWriter& w, const Results& r) {
    for (const auto& f : r.fields) {
        w.key(f.name);
        w.string(f.text);
    }
    const bool bands_shown = r.bands && r.bands->reason.empty();
    if (bands_shown) {
        const BandNames& names = band_names();
        w.key(names.texts[0]);
        w.string(r.bands->base.text);
        for (std::size_t i = 0; i < r.bands->outputs.size(); ++i) {
            w.key(names.texts[1 + i]);
            w.string(r.bands->outputs[i].text);
        }
    }
    if (r.suggestions) {
        w.key("suggestions");
        w.begin_array();
        for (const auto& s : r.suggestions->lines) w.string(s);
        w.end_array();
        if (r.suggestions->lines.empty()) {
            w.key("raison");
            w.string(r.suggestions->reason);
        }
    }
    if (r.bands && !bands_shown) {
        w.key("raison");
        w.string(r.bands->reason);
    }
    write_inputs(w, r.request);
    w.key("valeurs");
    w.begin_object();
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        const FieldValue& v = r.values[i];
        w.key(r.fields[i].name);
        if (v.count == 1) {
            w.number(v.v[0]);
        } else if (v.count == 2) {
            w.begin_array(true);
            w.number(v.v[0]);
            w.number(v.v[1]);
            w.end_array();
        } else {
            w.null();
        }
    }
    w.end_object();
    w.key("erreurs");
    w.begin_object();
    for (std::size_t i = 0; i < r.fields.size(); ++i) {
        if (!r.values[i].message) continue;
        w.key(r.fields[i].name);
        w.string(r.fields[i].text);
    }
    w.end_object();
    if (r.suggestions) write_suggested_parts(w, *r.suggestions);
    if (r.bands) {
        const BandNames& names = band_names();
        w.key("plages");
        w.begin_object();
        w.key(names.fields[0]);
        write_band(w, r.bands->base, bands_shown);
        for (std::size_t i = 0; i < r.bands->outputs.size(); ++i) {
            w.key(names.fields[1 + i]);
            write_band(w, r.bands->outputs[i], bands_shown);
        }
        w.end_object();
    }
}

void write_solution(JsonWriter& w, const calc_core::PartSolution& s) {
    w.begin_object();
    w.key("type");
    w.string(calc_core::solution_kind_name(s.kind));
    w.key("composants");
    w.string(s.text.components);
    w.key("texte");
    w.string(s.text.line);
    w.key("resistances");
    w.begin_array(true);
    for (const float ohms : s.resistors) w.number(ohms);
    w.end_array();
    w.key("ajustable");
    if (s.trimmer)
        w.number(*s.trimmer);
    else
        w.null();
    w.key("r1");
    w.number(s.r1);
    auto with_frequency = [&](double v) {
        if (s.has_frequency)
            w.double_number(v);
        else
            w.null();
    };
    w.key("frequence");
    with_frequency(s.frequency);
    w.key("ecart");
    with_frequency(s.deviation);
    w.key("frequence_min");
    with_frequency(s.frequency_min);
    w.key("frequence_max");
    with_frequency(s.frequency_max);
    if (s.kind == calc_core::SolutionKind::ajustable) {
        w.key("frequence_haute");
        optional_double(w, s.frequency_high);
        w.key("frequence_basse");
        optional_double(w, s.frequency_low);
    }
    w.end_object();
}

void append_parts_json(JsonWriter& w, const Request& q, const calc_core::PartsResult& p) {
    if (!p.r1_exact_text.empty()) {
        w.key("R1 exacte");
        w.string(p.r1_exact_text);
    }
    if (!p.r1_corrected_text.empty()) {
        w.key(
            "R1 corrig\xC3\xA9"
            "e");
        w.string(p.r1_corrected_text);
    }
    if (!p.reason.empty()) {
        w.key("raison");
        w.string(p.reason);
    }
    w.key("entree");
    w.begin_object();
    w.key("commande");
    w.string("composants");
    write_page1_inputs(w, q);
    w.key("serie");
    w.string(calc_core::series_name(p.series));
    w.key("tolerance_r");
    w.double_number(percent(p.tolerance_r));
    w.key("tolerance_c");
    w.double_number(percent(p.tolerance_c));
    w.key("tolerance_ajustable");
    w.double_number(percent(p.tolerance_p));
    if (q.calibration) {
        w.key("etalonnage");
        w.begin_object();
        w.key("r1");
        w.number(q.calibration->r1_fitted);
        w.key("frequence");
        w.number_text(entry_number(q.calibration->measured));
        w.end_object();
    }
    w.end_object();
    w.key("r1_exacte");
    if (p.r1_exact)
        w.number(*p.r1_exact);
    else
        w.null();
    if (q.calibration) {
        w.key("r1_corrigee");
        if (p.r1_corrected)
            w.number(*p.r1_corrected);
        else
            w.null();
    }
    w.key("solutions");
    w.begin_array();
    for (const calc_core::PartSolution& s : p.solutions) write_solution(w, s);
    w.end_array();
}

}  // namespace

void append_json(std::string& out, const Results& r, JsonWriter::Layout layout,
                 std::optional<long> line) {
    JsonWriter w(out, layout);
    w.begin_object();
    if (line) {
        w.key("ligne");
        w.number_text(std::to_string(*line));
    }
    if (r.parts)
        append_parts_json(w, r.request, *r.parts);
    else
        append_page_json(w, r);
    w.end_object();
    out.push_back('\n');
}

void append_json_error(std::string& out, long line, const std::vector<std::string>& complaints) {
    JsonWriter w(out, JsonWriter::Layout::one_line);
    w.begin_object();
    w.key("ligne");
    w.number_text(std::to_string(line));
    std::string text;
    for (const auto& c : complaints) {
        if (!text.empty()) text.push_back('\n');
        text.append(c);
    }
    w.key("erreur");
    w.string(text);
    w.end_object();
    out.push_back('\n');
}

}  // namespace cli
