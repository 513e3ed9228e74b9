// cd4060-calc: both pages of the calculator on the command line.
//
//   cd4060-calc [options] resistances FREQ SORTIE C1
//   cd4060-calc [options] frequences R1 C1 [tolerances]
//   cd4060-calc [options] composants FREQ SORTIE C1 [series, tolerances, calibration]
//   cd4060-calc [options] --lot [FICHIER]
//
// Every text comes from calc_core, exactly as the window shows it; numbers are
// read by the core's parsers, which do not depend on the C locale. The locale
// gives only the decimal separator of the result texts (LC_NUMERIC); JSON
// numbers always have a point. Arguments are all checked before anything is
// written: bad input writes nothing on standard output, says on standard
// error which argument is wrong and what it accepts, and exits with 2.
//
// Exit status: 0 when every result is a number, 3 when the inputs were valid
// but the page shows one of its messages in place of a result (for
// composants: no solution, or a solution whose frequency page 2 reports too
// high), 2 for bad input, 1 when standard output (or the batch input) failed.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <calc_core/calc_core.hpp>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "batch.hpp"
#include "command.hpp"
#include "output.hpp"
#include "results.hpp"
#include "texts.hpp"

#ifndef CD4060_CALC_VERSION
#error "CD4060_CALC_VERSION must be defined by the build"
#endif

namespace {

using namespace cli;

constexpr int kWriteFailed = 1;
constexpr int kBadInput = 2;
constexpr int kPageMessage = 3;

void write_err(std::string_view s) {
    std::fwrite(s.data(), 1, s.size(), stderr);
}

int report(const Complaints& complaints) {
    for (const auto& m : complaints.messages())
        write_err(std::string(texts::kProgram) + " : " + m + "\n");
    write_err("Essayez « cd4060-calc --help ».\n");
    return kBadInput;
}

int write_all(Output& out) {
    if (out.flush()) return 0;
    write_err(std::string(texts::kProgram) + " : " + out.failure() + ".\n");
    return kWriteFailed;
}

// A standard stream the program was started without would be given to the
// next file opened, and its writes would go there. Each closed one is opened
// on the null device for reading only: writes to it then fail, and are said.
void keep_standard_streams() {
#if __has_include(<unistd.h>)
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int opened = open("/dev/null", O_RDONLY);
            if (opened != fd && opened >= 0) close(opened);
        }
    }
#endif
}

// The locale's decimal separator, or a point where it is not one the
// results may carry (a legacy 8-bit locale, a character read as part of a
// number).
std::string locale_separator() {
    const std::lconv* lc = std::localeconv();
    const std::string sep = lc != nullptr && lc->decimal_point != nullptr ? lc->decimal_point : "";
    return calc_core::separator_refusal(sep) ? "." : sep;
}

struct Settings {
    bool help = false, version = false, json = false, lot = false;
    std::optional<std::string> separator;
    CommandOptions command;               // --suggest, --serie …
    std::vector<std::string_view> words;  // everything that is not an option
};

void set_separator(Settings& s, std::string_view value, Complaints& complaints) {
    if (const auto why = calc_core::separator_refusal(value)) {
        complaints.add("--separator invalide : " + calc_core::quoted(value) + " : " +
                       std::string(*why) +
                       ".\n  Formes acceptées : " + std::string(texts::kSeparatorForms) + ".");
    } else {
        s.separator = std::string(value);
    }
}

// Options may stand anywhere before "--"; after it every word is an
// argument. A word with one dash ("-5", "-") is an argument, so that a
// negative value is told what its argument accepts.
Settings read_arguments(std::span<const std::string_view> args, Complaints& complaints) {
    Settings s;
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (options_done || !(a.starts_with("--") || a == "-h")) {
            s.words.push_back(a);
        } else if (a == "--") {
            options_done = true;
        } else if (a == "--help" || a == "-h") {
            s.help = true;
        } else if (a == "--version") {
            s.version = true;
        } else if (a == "--json") {
            s.json = true;
        } else if (a == "--lot") {
            s.lot = true;
        } else if (a == "--separator") {
            if (i + 1 == args.size()) {
                complaints.add("valeur manquante après --separator\n  Formes acceptées : " +
                               std::string(texts::kSeparatorForms) + ".");
            } else {
                set_separator(s, args[++i], complaints);
            }
        } else if (a.starts_with("--separator=")) {
            set_separator(s, a.substr(std::string_view("--separator=").size()), complaints);
        } else if (!take_command_option(args, i, s.command, complaints)) {
            complaints.add("option inconnue : " + calc_core::quoted(a) + "\n  " +
                           std::string(texts::kOptions));
        }
    }
    return s;
}

int run_lot(const Settings& s, const std::string& separator, Complaints& complaints) {
    // Each line carries its own: a batch mixes commands, and one setting for
    // all would apply to some lines and not others without a word.
    if (const std::string_view o = s.command.first_parts_option(); !o.empty())
        complaints.add("avec --lot, l'option " + std::string(o) +
                       " s'écrit dans les lignes du lot, pas sur la ligne de commande.");
    for (std::size_t k = 1; k < s.words.size(); ++k)
        complaints.add("argument en trop : " + calc_core::quoted(s.words[k]) +
                       "\n  Avec --lot, un seul argument : le fichier des commandes.");
    if (complaints.any()) return report(complaints);
    std::FILE* in = stdin;
    if (!s.words.empty() && s.words[0] != "-") {
        const std::string name(s.words[0]);
        in = std::fopen(name.c_str(), "rb");
        if (in == nullptr) {
            complaints.add("impossible d'ouvrir le lot " + calc_core::quoted(name) + " : " +
                           std::strerror(errno));
            return report(complaints);
        }
    }
    Output out;
    const int status = run_batch(in, {separator, s.json, s.command.suggest}, out);
    if (in != stdin) std::fclose(in);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    keep_standard_streams();
    std::setlocale(LC_ALL, "");

    Complaints complaints;
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    const Settings s = read_arguments(args, complaints);
    if (s.help || s.version) {
        // The arguments are not read then, but a wrong option or an unknown
        // command is still wrong ("resistances --help" asks for help while
        // writing a command; "--help bogus" is a mistake).
        if (!s.lot && !s.words.empty() && !is_command(s.words[0]))
            complaints.add("commande inconnue : " + calc_core::quoted(s.words[0]) + "\n  " +
                           std::string(texts::kCommands));
        if (complaints.any()) return report(complaints);
        Output out;
        out.buffer() = s.help ? std::string(texts::kUsage)
                              : std::string(texts::kProgram) + " " + CD4060_CALC_VERSION + "\n";
        return write_all(out);
    }
    const std::string separator = s.separator ? *s.separator : locale_separator();
    if (s.lot) return run_lot(s, separator, complaints);

    const auto request = read_request(s.words, s.command, complaints);
    if (complaints.any() || !request) return report(complaints);
    const Results r = compute(*request, separator, s.json ? Form::json : Form::lines);
    Output out;
    if (s.json)
        append_json(out.buffer(), r, JsonWriter::Layout::indented, std::nullopt);
    else
        append_lines(out.buffer(), r);
    const int written = write_all(out);
    if (written != 0) return written;
    return r.shows_error ? kPageMessage : 0;
}
