// The values behind the texts are the ones the core documents: output Qn
// shows the base frequency divided by 2^n, the R2 range is 2·R1 to 8·R1, and
// the base frequency and R1 are the working values the calculations return.
// Each is exact in double (a single scaled by a power of two), so the JSON
// number reads back as the very value the text was made from.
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
// Suggestions as data, read back from the lines the core wrote: their
// shapes are the ones calc_core.hpp gives for suggestions().

constexpr std::string_view kBelow = "R1 du catalogue en dessous: ";
constexpr std::string_view kAbove = "R1 du catalogue au-dessus: ";
constexpr std::string_view kBest = "Meilleur couple du catalogue: R1 ";
constexpr std::string_view kBestC1 = ", C1 ";
constexpr std::string_view kGives = " donne ";

bool take(std::string_view& s, std::string_view what) {
    if (!s.starts_with(what)) return false;
    s.remove_prefix(what.size());
    return true;
}

// "+2,07" as "2.07", "-11,50" as "-11.5", "+0,00" as "0": the deviation a
// line shows, in JSON's form; "" when the line shows none.
std::string deviation_of(std::string_view shown, std::string_view separator) {
    if (!shown.ends_with(" %)")) return {};
    shown.remove_suffix(3);
    const std::size_t open = shown.rfind(" (");
    if (open == std::string_view::npos) return {};
    std::string_view d = shown.substr(open + 2);
    const bool negative = d.starts_with('-');
    if (!d.starts_with('+') && !negative) return {};
    d.remove_prefix(1);
    if (d.size() < 3 + separator.size()) return {};
    const std::string_view decimals = d.substr(d.size() - 2);
    if (d.substr(d.size() - 2 - separator.size(), separator.size()) != separator) return {};
    std::string out(negative ? "-" : "");
    out.append(d.substr(0, d.size() - 2 - separator.size())).append(".").append(decimals);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

std::optional<double> resistor_of(std::string_view label) {
    const auto v = calc_core::find_resistor(" " + std::string(label));
    return v ? std::optional<double>(*v) : std::nullopt;
}
std::optional<double> capacitor_of(std::string_view label) {
    const auto v = calc_core::find_capacitor(" " + std::string(label));
    return v ? std::optional<double>(*v) : std::nullopt;
}

Proposal proposal_of(std::string_view line, const Request& q, std::string_view separator) {
    Proposal p;
    const bool best = line.starts_with(kBest);
    if (take(line, kBelow))
        p.type = "en_dessous";
    else if (take(line, kAbove))
        p.type = "au_dessus";
    else if (take(line, kBest))
        p.type = "meilleur_couple";
    const std::size_t gives = line.find(kGives);
    if (p.type.empty() || gives == std::string_view::npos) return p;
    const std::string_view parts = line.substr(0, gives);
    const std::string_view shown = line.substr(gives + kGives.size());
    if (best) {
        const std::size_t c1 = parts.find(kBestC1);
        if (c1 == std::string_view::npos) return p;
        p.r1 = resistor_of(parts.substr(0, c1));
        p.c1 = capacitor_of(parts.substr(c1 + kBestC1.size()));
    } else {
        p.r1 = resistor_of(parts);
        p.c1 = q.c1;
    }
    if (!p.r1 || !p.c1 || is_message(shown)) return p;
    // The frequency page 2 shows for the pair at the chosen output.
    const float base = calc_core::frequency_calculation(static_cast<float>(*p.r1),
                                                        static_cast<float>(*p.c1), separator)
                           .freq;
    p.frequency = at_output(base, q.output);
    p.deviation = deviation_of(shown, separator);
    return p;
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
    return n == 0 ? "base" : "Q" + std::to_string(n);
}

}  // namespace

Results compute(const Request& q, std::string_view separator, Form form) {
    Results r;
    r.request = q;
    if (q.page == Page::one) {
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
        if (q.suggest) {
            r.suggestions = calc_core::suggestions(q.digits, output, q.c1, separator);
            if (form == Form::json) {
                for (const std::string& line : r.suggestions->lines)
                    r.proposals.push_back(proposal_of(line, q, separator));
            }
        }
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
    }
    return r;
}

void append_lines(std::string& out, const Results& r) {
    for (const auto& line : r.lines) out.append(line).push_back('\n');
    if (r.suggestions) {
        for (const auto& line : r.suggestions->lines) out.append(line).push_back('\n');
        if (r.suggestions->lines.empty()) out.append(r.suggestions->reason).push_back('\n');
    }
}

namespace {

void optional_number(JsonWriter& w, const std::optional<double>& v) {
    if (v)
        w.number(*v);
    else
        w.null();
}

void write_inputs(JsonWriter& w, const Request& q) {
    w.key("entree");
    w.begin_object();
    w.key("commande");
    if (q.page == Page::one) {
        w.string("resistances");
        w.key("frequence");
        w.number_text(entry_number(q.digits));
        w.key("sortie");
        w.string(output_name(q.output));
    } else {
        w.string("frequences");
        w.key("r1");
        w.number(q.r1);
    }
    w.key("c1");
    w.number(q.c1);
    w.end_object();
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
    for (const auto& f : r.fields) {
        w.key(f.name);
        w.string(f.text);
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
    if (r.suggestions) {
        w.key("propositions");
        w.begin_array();
        for (const Proposal& p : r.proposals) {
            w.begin_object();
            w.key("type");
            w.string(p.type);
            w.key("r1");
            optional_number(w, p.r1);
            w.key("c1");
            optional_number(w, p.c1);
            w.key("frequence");
            optional_number(w, p.frequency);
            w.key("ecart");
            if (p.deviation.empty())
                w.null();
            else
                w.number_text(p.deviation);
            w.end_object();
        }
        w.end_array();
    }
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
