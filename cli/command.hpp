// One command, as words: from the program's arguments or from a line of a
// batch. The words are read by the core's parsers; what is wrong is said in
// French, naming each wrong word and what it accepts.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Page { one, two };

struct Request {
    Page page = Page::one;
    std::array<int, 9> digits{};  // page 1: d1 … d9 of d1d2d3d4d5d6d7,d8d9 Hz
    int output = 0;               // page 1: 0 (base) or 4 … 10, 12 … 14
    float c1 = 0.0f;              // farads
    float r1 = 0.0f;              // page 2: ohms
    bool suggest = false;         // page 1: the standard parts too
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

// "resistances" or "résistances": the command of page 1.
bool is_page1_command(std::string_view word);

// The command of either page.
bool is_command(std::string_view word);

// words[0] is the command, then its arguments. `suggest` asks for the
// standard parts, which only page 1 gives. Complains about every wrong,
// missing or extra word; returns the request when there was none.
std::optional<Request> read_request(std::span<const std::string_view> words, bool suggest,
                                    Complaints& complaints);

}  // namespace cli
