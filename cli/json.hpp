// Writing JSON: one object on several indented lines (a single command), or
// on one line (each line of a batch, JSON Lines). Strings are UTF-8 as
// given; numbers are written with a point whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Appends the shortest decimal that reads back as `exact`: as a single when
// `exact` is one (every value the core computes is, bar the quotient of a
// subnormal base frequency), else as a double. Plain or with an exponent,
// whichever is shorter, as std::to_chars chooses: "32768", "0.5", "1e-09".
void append_shortest(std::string& out, double exact);

class JsonWriter {
  public:
    enum class Layout { indented, one_line };
    JsonWriter(std::string& out, Layout layout) : out_(out), layout_(layout) {}

    void begin_object();
    void end_object();
    // `inline_items`: the items stay on the array's line ("[2000, 8000]").
    void begin_array(bool inline_items = false);
    void end_array();
    void key(std::string_view name);
    void string(std::string_view text);
    // A finite value as append_shortest writes it; null for any other.
    void number(double exact);
    // Digits already in JSON's number form ("32768", "0.01", "-1.2").
    void number_text(std::string_view digits);
    void null();

  private:
    struct Level {
        bool first = true;
        bool inline_items = false;
    };
    void before_item();
    void close(char bracket);
    bool indented() const { return layout_ == Layout::indented; }

    std::string& out_;
    Layout layout_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};

}  // namespace cli
