// cd4060-calc: both pages of the calculator on the command line.
//
//   cd4060-calc [--json] [--separator SEP] resistances FREQ SORTIE C1 [--suggest]
//   cd4060-calc [--json] [--separator SEP] frequences R1 C1
//
// Every text comes from calc_core, exactly as the window shows it; numbers are
// read by the core's parsers, which do not depend on the C locale. The locale
// gives only the decimal separator of the results (LC_NUMERIC). Arguments are
// all checked before anything is written: bad input writes nothing on
// standard output, says on standard error which argument is wrong and what it
// accepts, and exits with status 2.
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <calc_core/calc_core.hpp>

#ifndef CD4060_CALC_VERSION
#error "CD4060_CALC_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view kProgram = "cd4060-calc";
constexpr int kBadInput = 2;
constexpr int kWriteFailed = 1;

constexpr std::string_view kUsage =
    "Usage :\n"
    "  cd4060-calc [options] resistances FREQ SORTIE C1\n"
    "  cd4060-calc [options] frequences R1 C1\n"
    "  cd4060-calc --help | --version\n"
    "\n"
    "resistances  calcule R1 et R2 pour la fréquence FREQ (hertz) voulue à la\n"
    "             sortie SORTIE avec le condensateur C1 (la page « CALCUL des\n"
    "             Résistances R1 et R2 ») ;\n"
    "frequences   calcule les fréquences données par R1 et C1 (la page « CALCUL\n"
    "             des Fréquences »).\n"
    "\n"
    "FREQ    de 0 à 9999999,99, au plus deux décimales, virgule ou point, zéros\n"
    "        de tête facultatifs : 32768, 0032768,00, 1.5\n"
    "SORTIE  Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q12, Q13, Q14, ou base\n"
    "C1      un libellé de la liste (1nF, 4,7nF, 10µF ; u pour µ), ou une valeur\n"
    "        en farads avec un préfixe p, n, u, µ ou m et l'unité F facultatifs :\n"
    "        3.3n, 4n7, 47p, 2,2e-9\n"
    "R1      un libellé de la liste (13k, 4,7k, 1,0M), ou une valeur en ohms avec\n"
    "        un préfixe k, M ou G facultatif : 12.7k, 4k7, 2200\n"
    "\n"
    "Options :\n"
    "  --suggest          (resistances) ajoute les pièces du catalogue qui\n"
    "                     approchent la fréquence voulue\n"
    "  --json             écrit un objet JSON au lieu de lignes\n"
    "  --separator SEP    séparateur décimal des résultats (par défaut celui de\n"
    "                     la locale, LC_NUMERIC)\n"
    "  --help             affiche cette aide\n"
    "  --version          affiche la version\n"
    "\n"
    "Exemples :\n"
    "  cd4060-calc resistances 32768 base 1nF --suggest\n"
    "  cd4060-calc --separator . frequences 13k 1nF\n";

// What each argument accepts: the core's texts, which the web page's
// messages use too.
constexpr std::string_view kFrequencyForms = calc_core::forms::kFrequency;
constexpr std::string_view kOutputForms = calc_core::forms::kOutput;
constexpr std::string_view kCapacitorForms = calc_core::forms::kCapacitance;
constexpr std::string_view kResistorForms = calc_core::forms::kResistance;
constexpr std::string_view kSeparatorForms =
    "un seul caractère, ni chiffre ni caractère de contrôle (« , », « . »)";

void write_err(std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), stderr);
}

// One complaint about the command line; all are gathered, then written.
class Complaints {
  public:
    void bad_value(std::string_view name, std::string_view text, std::string_view forms) {
        add(std::string(name) + " invalide : « " + std::string(text) +
            " »\n  Formes acceptées : " + std::string(forms) + ".");
    }
    void add(std::string message) { messages_.push_back(std::move(message)); }
    bool any() const { return !messages_.empty(); }

    int report() const {
        for (const auto& m : messages_) {
            write_err(kProgram);
            write_err(" : ");
            write_err(m);
            write_err("\n");
        }
        write_err("Essayez « cd4060-calc --help ».\n");
        return kBadInput;
    }

  private:
    std::vector<std::string> messages_;
};

// Exactly one well-formed UTF-8 character that is neither a control
// character nor an ASCII digit.
bool is_separator(std::string_view s) {
    if (s.empty()) return false;
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        len = 1;
        cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return false;
    }
    if (s.size() != len) return false;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0u) != 0x80u) return false;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    const char32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < min_for_len[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    return !(cp >= '0' && cp <= '9');
}

// The locale's decimal separator, or a point where it is not one character
// of UTF-8 (a legacy 8-bit locale): the texts are UTF-8.
std::string locale_separator() {
    const std::lconv* lc = std::localeconv();
    const std::string sep = lc != nullptr && lc->decimal_point != nullptr ? lc->decimal_point : "";
    return is_separator(sep) ? sep : ".";
}

void append_json_string(std::string& out, std::string_view s) {
    out.push_back('"');
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (b < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out.append("\\u00");
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xFu]);
        } else {
            out.push_back(c);  // UTF-8 passes through
        }
    }
    out.push_back('"');
}

struct Output {
    std::vector<calc_core::ResultField> fields;
    std::optional<calc_core::Suggestions> suggestions;  // with --suggest
};

std::string as_lines(const std::vector<std::string>& result_lines, const Output& o) {
    std::string out;
    for (const auto& line : result_lines) out.append(line).push_back('\n');
    if (o.suggestions) {
        for (const auto& line : o.suggestions->lines) out.append(line).push_back('\n');
        if (o.suggestions->lines.empty()) out.append(o.suggestions->reason).push_back('\n');
    }
    return out;
}

// One object: each field by its name, in page order; with --suggest,
// "suggestions" (the lines, possibly none) and, when there are none,
// "raison".
std::string as_json(const Output& o) {
    std::string out = "{\n";
    bool first = true;
    auto key = [&](std::string_view name) {
        if (!first) out.append(",\n");
        first = false;
        out.append("  ");
        append_json_string(out, name);
        out.append(": ");
    };
    for (const auto& f : o.fields) {
        key(f.name);
        append_json_string(out, f.text);
    }
    if (o.suggestions) {
        key("suggestions");
        out.push_back('[');
        for (std::size_t i = 0; i < o.suggestions->lines.size(); ++i) {
            out.append(i == 0 ? "\n    " : ",\n    ");
            append_json_string(out, o.suggestions->lines[i]);
        }
        out.append(o.suggestions->lines.empty() ? "]" : "\n  ]");
        if (o.suggestions->lines.empty()) {
            key("raison");
            append_json_string(out, o.suggestions->reason);
        }
    }
    out.append("\n}\n");
    return out;
}

int write_out(std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        write_err("cd4060-calc : erreur d'écriture sur la sortie standard.\n");
        return kWriteFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");

    bool suggest = false, json = false, help = false, version = false;
    std::optional<std::string> separator;
    std::vector<std::string_view> args;
    Complaints complaints;

    bool options_done = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options_done || !a.starts_with("--")) {
            args.push_back(a);
        } else if (a == "--") {
            options_done = true;
        } else if (a == "--help") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--suggest") {
            suggest = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--separator" || a.starts_with("--separator=")) {
            std::string_view value;
            if (a == "--separator") {
                if (i + 1 == argc) {
                    complaints.add("valeur manquante après --separator\n  Formes acceptées : " +
                                   std::string(kSeparatorForms) + ".");
                    continue;
                }
                value = argv[++i];
            } else {
                value = a.substr(std::string_view("--separator=").size());
            }
            if (is_separator(value))
                separator = std::string(value);
            else
                complaints.bad_value("--separator", value, kSeparatorForms);
        } else {
            complaints.add("option inconnue : « " + std::string(a) +
                           " »\n  Options : --suggest, --json, --separator SEP, --help, "
                           "--version.");
        }
    }
    if (help) return write_out(kUsage);
    if (version) return write_out(std::string(kProgram) + " " + CD4060_CALC_VERSION + "\n");

    enum class Command { none, resistances, frequences } command = Command::none;
    if (args.empty()) {
        complaints.add("commande manquante : resistances ou frequences.");
    } else if (args[0] == "resistances" || args[0] == "résistances") {
        command = Command::resistances;
    } else if (args[0] == "frequences" || args[0] == "fréquences") {
        command = Command::frequences;
    } else {
        complaints.add("commande inconnue : « " + std::string(args[0]) +
                       " »\n  Commandes : resistances FREQ SORTIE C1, frequences R1 C1.");
    }

    // The arguments each command takes, in order, and what reads them.
    struct Argument {
        std::string_view name;
        std::string_view forms;
    };
    std::vector<Argument> wanted;
    if (command == Command::resistances)
        wanted = {{"FREQ", kFrequencyForms}, {"SORTIE", kOutputForms}, {"C1", kCapacitorForms}};
    if (command == Command::frequences) {
        wanted = {{"R1", kResistorForms}, {"C1", kCapacitorForms}};
        if (suggest) complaints.add("--suggest ne s'applique qu'à la commande resistances.");
    }
    auto arg = [&](std::size_t k) {
        return k + 1 < args.size() ? args[k + 1] : std::string_view{};
    };
    auto have = [&](std::size_t k) { return k + 1 < args.size(); };

    std::optional<std::array<int, 9>> digits;
    std::optional<int> output;
    std::optional<float> r1, c1;
    if (command == Command::resistances) {
        if (have(0) && !(digits = calc_core::parse_frequency(arg(0))))
            complaints.bad_value("FREQ", arg(0), kFrequencyForms);
        if (have(1) && !(output = calc_core::parse_output(arg(1))))
            complaints.bad_value("SORTIE", arg(1), kOutputForms);
        if (have(2) && !(c1 = calc_core::parse_capacitance(arg(2))))
            complaints.bad_value("C1", arg(2), kCapacitorForms);
    } else if (command == Command::frequences) {
        if (have(0) && !(r1 = calc_core::parse_resistance(arg(0))))
            complaints.bad_value("R1", arg(0), kResistorForms);
        if (have(1) && !(c1 = calc_core::parse_capacitance(arg(1))))
            complaints.bad_value("C1", arg(1), kCapacitorForms);
    }
    if (command != Command::none) {  // args[0] is the command
        for (std::size_t k = args.size() - 1; k < wanted.size(); ++k)
            complaints.add("argument manquant : " + std::string(wanted[k].name) +
                           "\n  Formes acceptées : " + std::string(wanted[k].forms) + ".");
        for (std::size_t k = wanted.size() + 1; k < args.size(); ++k)
            complaints.add("argument en trop : « " + std::string(args[k]) + " »");
    }
    if (complaints.any()) return complaints.report();

    const std::string sep = separator ? *separator : locale_separator();
    Output o;
    std::vector<std::string> lines;
    if (command == Command::resistances) {
        const float out = static_cast<float>(*output);
        const calc_core::Page1Texts texts = calc_core::resistor_calculation(*digits, out, *c1, sep);
        o.fields = calc_core::result_fields(texts);
        lines = calc_core::result_lines(texts);
        if (suggest) o.suggestions = calc_core::suggestions(*digits, out, *c1, sep);
    } else {
        const calc_core::Page2Texts texts = calc_core::frequency_calculation(*r1, *c1, sep);
        o.fields = calc_core::result_fields(texts);
        lines = calc_core::result_lines(texts);
    }
    return write_out(json ? as_json(o) : as_lines(lines, o));
}
