#include "command.hpp"

#include <calc_core/calc_core.hpp>

#include "texts.hpp"

namespace cli {

void Complaints::bad_value(std::string_view name, std::string_view text, std::string_view forms) {
    add(std::string(name) + " invalide : " + calc_core::quoted(text) +
        "\n  Formes acceptées : " + std::string(forms) + ".");
}

bool is_page1_command(std::string_view word) {
    return word == "resistances" || word == "résistances";
}

namespace {

bool is_page2_command(std::string_view word) {
    return word == "frequences" || word == "fréquences";
}

}  // namespace

bool is_command(std::string_view word) {
    return is_page1_command(word) || is_page2_command(word);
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

}  // namespace

std::optional<Request> read_request(std::span<const std::string_view> words, bool suggest,
                                    Complaints& complaints) {
    const std::size_t before = complaints.messages().size();
    if (words.empty()) {
        complaints.add("commande manquante : resistances ou frequences.");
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
    } else {
        complaints.add("commande inconnue : " + calc_core::quoted(words[0]) + "\n  " +
                       std::string(texts::kCommands));
        return std::nullopt;
    }
    const std::span<const std::string_view> args = words.subspan(1);
    if (r.page == Page::one) {
        r.suggest = suggest;
        if (args.size() > 0) {
            if (const auto d = calc_core::parse_frequency(args[0]))
                r.digits = *d;
            else
                complaints.bad_value("FREQ", args[0], texts::kFrequencyForms);
        }
        if (args.size() > 1) {
            if (const auto o = calc_core::parse_output(args[1]))
                r.output = *o;
            else
                complaints.bad_value("SORTIE", args[1], texts::kOutputForms);
        }
        if (args.size() > 2) {
            if (const auto c = calc_core::parse_capacitance(args[2]))
                r.c1 = *c;
            else
                complaints.bad_value("C1", args[2], texts::kCapacitorForms);
        }
    } else {
        if (suggest) complaints.add("--suggest ne s'applique qu'à la commande resistances.");
        if (args.size() > 0) {
            if (const auto v = calc_core::parse_resistance(args[0]))
                r.r1 = *v;
            else
                complaints.bad_value("R1", args[0], texts::kResistorForms);
        }
        if (args.size() > 1) {
            if (const auto c = calc_core::parse_capacitance(args[1]))
                r.c1 = *c;
            else
                complaints.bad_value("C1", args[1], texts::kCapacitorForms);
        }
    }
    for (std::size_t k = args.size(); k < wanted.size(); ++k)
        complaints.add("argument manquant : " + std::string(wanted[k].name) +
                       "\n  Formes acceptées : " + std::string(wanted[k].forms) + ".");
    for (std::size_t k = wanted.size(); k < args.size(); ++k)
        complaints.add("argument en trop : " + calc_core::quoted(args[k]));
    if (complaints.messages().size() != before) return std::nullopt;
    return r;
}

}  // namespace cli
