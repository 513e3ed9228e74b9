#include "command.hpp"

#include <calc_core/calc_core.hpp>

#include "texts.hpp"

namespace cli {

void Complaints::bad_value(std::string_view name, std::string_view text, std::string_view forms) {
    add(std::string(name) + " invalide : " + calc_core::quoted(text) +
        "\n  Formes acceptées : " + std::string(forms) + ".");
}

namespace {

// The options of composants (and frequences) that take one value, with the
// forms of that value and whether frequences takes it too (for its bands).
struct ValueOption {
    std::string_view name;
    std::optional<std::string_view> CommandOptions::*field;
    std::string_view forms;
    bool page2 = false;
};

constexpr std::array<ValueOption, 4> kValueOptions{{
    {"--serie", &CommandOptions::series, texts::kSeriesForms},
    {"--tolerance-r", &CommandOptions::tolerance_r, texts::kToleranceForms, true},
    {"--tolerance-c", &CommandOptions::tolerance_c, texts::kToleranceForms, true},
    {"--tolerance-ajustable", &CommandOptions::tolerance_p, texts::kToleranceForms},
}};

constexpr std::string_view kCalibration = "--etalonnage";

}  // namespace

std::string_view CommandOptions::first_parts_option() const {
    for (const ValueOption& v : kValueOptions) {
        if (this->*v.field) return v.name;
    }
    return calibration ? kCalibration : std::string_view();
}

bool take_command_option(std::span<const std::string_view> words, std::size_t& i,
                         CommandOptions& options, Complaints& complaints) {
    const std::string_view w = words[i];
    if (w == "--suggest") {
        options.suggest = true;
        return true;
    }
    for (const ValueOption& v : kValueOptions) {
        std::string_view value;
        if (w == v.name) {
            if (i + 1 == words.size()) {
                complaints.add("valeur manquante après " + std::string(v.name) +
                               "\n  Formes acceptées : " + std::string(v.forms) + ".");
                return true;
            }
            value = words[++i];
        } else if (w.size() > v.name.size() && w.starts_with(v.name) && w[v.name.size()] == '=') {
            value = w.substr(v.name.size() + 1);
        } else {
            continue;
        }
        if (options.*v.field)
            complaints.add("l'option " + std::string(v.name) + " est donnée deux fois.");
        else
            options.*v.field = value;
        return true;
    }
    if (w == kCalibration) {
        if (i + 2 >= words.size()) {
            complaints.add(
                "valeurs manquantes après --etalonnage : la R1 montée et la fréquence "
                "mesurée (--etalonnage R1 FREQ_MESUREE).");
            i = words.size() - 1;
            return true;
        }
        if (options.calibration)
            complaints.add("l'option --etalonnage est donnée deux fois.");
        else
            options.calibration = std::array<std::string_view, 2>{words[i + 1], words[i + 2]};
        i += 2;
        return true;
    }
    if (w.starts_with("--etalonnage=")) {
        complaints.add(
            "--etalonnage prend deux valeurs, après un blanc : --etalonnage R1 FREQ_MESUREE.");
        return true;
    }
    return false;
}

bool is_page1_command(std::string_view word) {
    return word == "resistances" || word == "résistances";
}

namespace {

bool is_page2_command(std::string_view word) {
    return word == "frequences" || word == "fréquences";
}

bool is_parts_command(std::string_view word) {
    return word == "composants";
}

}  // namespace

bool is_command(std::string_view word) {
    return is_page1_command(word) || is_page2_command(word) || is_parts_command(word);
}

namespace {

struct Argument {
    std::string_view name;
    std::string_view forms;
};

constexpr std::array<Argument, 3> kPage1Arguments{{{"FREQ", texts::kFrequencyForms},
                                                   {"SORTIE", texts::kOutputForms},
                                                   {"C1", texts::kCapacitorForms}}};
constexpr std::array<Argument, 2> kPage2Arguments{
    {{"R1", texts::kResistorForms}, {"C1", texts::kCapacitorForms}}};

// Each reader says what is wrong with the word, naming it `name`.
std::optional<std::array<int, 9>> read_frequency(std::string_view name, std::string_view text,
                                                 Complaints& complaints) {
    const auto d = calc_core::parse_frequency(text);
    if (!d) complaints.bad_value(name, text, texts::kFrequencyForms);
    return d;
}

// A value the parser reads, within [min, max] (the page's range of `field`).
std::optional<float> in_range(std::optional<float> value, float min, float max,
                              std::string_view name, std::string_view field, std::string_view range,
                              std::string_view text, std::string_view forms,
                              Complaints& complaints) {
    if (!value) {
        complaints.bad_value(name, text, forms);
        return std::nullopt;
    }
    if (!(*value >= min && *value <= max)) {
        complaints.add(std::string(name) + " invalide : " + calc_core::quoted(text) +
                       " est hors de la plage de " + std::string(field) + " : " +
                       std::string(range) + ".");
        return std::nullopt;
    }
    return value;
}

std::optional<float> read_capacitance(std::string_view name, std::string_view text,
                                      Complaints& complaints) {
    return in_range(calc_core::parse_capacitance(text), calc_core::kTypedCapacitanceMin,
                    calc_core::kTypedCapacitanceMax, name, "C1",
                    calc_core::forms::kCapacitanceRange, text, texts::kCapacitorForms, complaints);
}

std::optional<float> read_resistance(std::string_view name, std::string_view text,
                                     Complaints& complaints) {
    return in_range(calc_core::parse_resistance(text), calc_core::kTypedResistanceMin,
                    calc_core::kTypedResistanceMax, name, "R1", calc_core::forms::kResistanceRange,
                    text, texts::kResistorForms, complaints);
}

std::optional<int> read_tolerance(std::string_view name, std::string_view text,
                                  Complaints& complaints) {
    const auto t = calc_core::parse_tolerance(text);
    if (!t) complaints.bad_value(name, text, texts::kToleranceForms);
    return t;
}

// FREQ SORTIE C1, for resistances and composants.
void read_page1_arguments(std::span<const std::string_view> args, Request& r,
                          Complaints& complaints) {
    if (args.size() > 0) {
        if (const auto d = read_frequency("FREQ", args[0], complaints)) r.digits = *d;
    }
    if (args.size() > 1) {
        if (const auto o = calc_core::parse_output(args[1]))
            r.output = *o;
        else
            complaints.bad_value("SORTIE", args[1], texts::kOutputForms);
    }
    if (args.size() > 2) {
        if (const auto c = read_capacitance("C1", args[2], complaints)) r.c1 = *c;
    }
}

// The options of composants, and the tolerances of frequences.
void read_options(const CommandOptions& o, Request& r, Complaints& complaints) {
    for (const ValueOption& v : kValueOptions) {
        const std::optional<std::string_view>& text = o.*v.field;
        if (!text) continue;
        if (r.page != Page::parts && !(v.page2 && r.page == Page::two)) {
            complaints.add(std::string(v.name) +
                           (v.page2 ? " ne s'applique qu'aux commandes composants et frequences."
                                    : " ne s'applique qu'à la commande composants."));
            continue;
        }
        if (v.field == &CommandOptions::series) {
            if (const auto s = calc_core::parse_series(*text))
                r.series = *s;
            else
                complaints.bad_value(v.name, *text, v.forms);
            continue;
        }
        const std::optional<int> t = read_tolerance(v.name, *text, complaints);
        if (v.field == &CommandOptions::tolerance_r)
            r.tolerance_r = t;
        else if (v.field == &CommandOptions::tolerance_c)
            r.tolerance_c = t;
        else if (t)
            r.tolerance_p = *t;
    }
    if (o.calibration) {
        if (r.page != Page::parts) {
            complaints.add("--etalonnage ne s'applique qu'à la commande composants.");
        } else {
            const auto fitted = read_resistance("--etalonnage R1", (*o.calibration)[0], complaints);
            const auto measured =
                read_frequency("--etalonnage FREQ_MESUREE", (*o.calibration)[1], complaints);
            if (fitted && measured) r.calibration = calc_core::Calibration{*fitted, *measured};
        }
    }
}

}  // namespace

std::optional<Request> read_request(std::span<const std::string_view> words,
                                    const CommandOptions& options, Complaints& complaints) {
    const std::size_t before = complaints.messages().size();
    if (words.empty()) {
        complaints.add("commande manquante : resistances, frequences ou composants.");
        return std::nullopt;
    }
    Request r;
    std::span<const Argument> wanted;
    if (is_page1_command(words[0])) {
        r.page = Page::one;
        wanted = kPage1Arguments;
    } else if (is_page2_command(words[0])) {
        r.page = Page::two;
        wanted = kPage2Arguments;
    } else if (is_parts_command(words[0])) {
        r.page = Page::parts;
        wanted = kPage1Arguments;
    } else {
        complaints.add("commande inconnue : " + calc_core::quoted(words[0]) + "\n  " +
                       std::string(texts::kCommands));
        return std::nullopt;
    }
    const std::span<const std::string_view> args = words.subspan(1);
    if (options.suggest) {
        if (r.page == Page::one)
            r.suggest = true;
        else
            complaints.add("--suggest ne s'applique qu'à la commande resistances.");
    }
    if (r.page == Page::two) {
        if (args.size() > 0) {
            if (const auto v = read_resistance("R1", args[0], complaints)) r.r1 = *v;
        }
        if (args.size() > 1) {
            if (const auto c = read_capacitance("C1", args[1], complaints)) r.c1 = *c;
        }
    } else {
        read_page1_arguments(args, r, complaints);
    }
    read_options(options, r, complaints);
    for (std::size_t k = args.size(); k < wanted.size(); ++k)
        complaints.add("argument manquant : " + std::string(wanted[k].name) +
                       "\n  Formes acceptées : " + std::string(wanted[k].forms) + ".");
    for (std::size_t k = wanted.size(); k < args.size(); ++k)
        complaints.add("argument en trop : " + calc_core::quoted(args[k]));
    if (complaints.messages().size() != before) return std::nullopt;
    return r;
}

}  // namespace cli
