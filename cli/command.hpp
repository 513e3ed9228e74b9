// One command, as words: from the program's arguments or from a line of a
// batch. The words are read by the core's parsers; what is wrong is said in
// French, naming each wrong word and what it accepts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <calc_core/parts.hpp>

namespace cli {

// resistances (page 1), frequences (page 2), composants (real parts for
// page 1's inputs).
enum class Page { one, two, parts };

struct Request {
    Page page = Page::one;
    std::array<int, 9> digits{};  // page 1, parts: d1 … d9 of d1d2d3d4d5d6d7,d8d9 Hz
    int output = 0;               // page 1, parts: 0 (base) or 4 … 10, 12 … 14
    float c1 = 0.0f;              // farads, 1 pF … 1 F
    float r1 = 0.0f;              // page 2: ohms, 1 Ω … 1 GΩ
    bool suggest = false;         // page 1: the standard parts too

    // Tolerances in hundredths of a percent, as given. Page 2 shows its
    // bands when either is given (the other then takes its default); parts
    // take the defaults of calc_core::PartsQuery for those not given.
    std::optional<int> tolerance_r, tolerance_c;
    // parts only
    calc_core::Series series = calc_core::kDefaultSeries;
    int tolerance_p = calc_core::kDefaultTrimmerTolerance;
    std::optional<calc_core::Calibration> calibration;

    bool page2_bands() const { return tolerance_r.has_value() || tolerance_c.has_value(); }
};

// Messages about one command line or one batch line, in the order found.
// Every word of the user's that a message repeats goes through quoted().
class Complaints {
  public:
    void add(std::string message) { messages_.push_back(std::move(message)); }
    // "NAME invalide : « text »" and the forms NAME accepts.
    void bad_value(std::string_view name, std::string_view text, std::string_view forms);
    bool any() const { return !messages_.empty(); }
    const std::vector<std::string>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

  private:
    std::vector<std::string> messages_;
};

// The options that belong to a command rather than to the program, as
// their words: read by read_request once the command is known.
struct CommandOptions {
    bool suggest = false;
    std::optional<std::string_view> series, tolerance_r, tolerance_c, tolerance_p;
    std::optional<std::array<std::string_view, 2>> calibration;  // R1, FREQ_MESUREE

    // The first option given other than --suggest ("--serie" …), or "".
    std::string_view first_parts_option() const;
};

// When words[i] is one of those options ("--suggest", "--serie E96",
// "--serie=E96", "--tolerance-r 1", "--etalonnage 13k 32000" …), reads it
// with its values, leaves `i` on its last word and returns true; a missing
// value or an option given twice is complained about. False for any other
// word.
bool take_command_option(std::span<const std::string_view> words, std::size_t& i,
                         CommandOptions& options, Complaints& complaints);

// "resistances" or "résistances": the command of page 1.
bool is_page1_command(std::string_view word);

// The command of either page, or composants.
bool is_command(std::string_view word);

// words[0] is the command, then its arguments, `options` the command's
// options found among them. Complains about every wrong, missing or extra
// word, about an option the command does not take, and about a value
// outside the pages' ranges (C1 1 pF … 1 F, R1 1 Ω … 1 GΩ); returns the
// request when there was nothing to complain about.
std::optional<Request> read_request(std::span<const std::string_view> words,
                                    const CommandOptions& options, Complaints& complaints);

}  // namespace cli
