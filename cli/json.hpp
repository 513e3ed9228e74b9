// Writing JSON: one object on several indented lines (a single command), or
// on one line (each line of a batch, JSON Lines). Strings are UTF-8 as
// given; numbers are written with a point whatever the locale.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace cli {

// Appends the shortest decimal that reads back as `exact`: as a single when
// `exact` is one (every value the pages compute is, bar the quotient of a
// subnormal base frequency), else as a double. Plain or with an exponent,
// whichever is shorter, as std::to_chars chooses: "32768", "0.5", "1e-09".
// Writes at most kShortestMax bytes.
inline constexpr std::size_t kShortestMax = 32;
char* write_shortest(char* first, double exact);

// The same for a value the core gives as a double (the real parts'
// frequencies, deviations and bands): the shortest decimal that reads back
// as that double, even where it is also a single ("0.7080078125", not the
// single's "0.7080078").
char* write_shortest_double(char* first, double value);

// A batch writes some thirty members a line, most of a few bytes: they go
// through a fixed buffer of the writer's own, appended to the output string
// in one piece when the outermost value ends (or the buffer is full).
class JsonWriter {
  public:
    enum class Layout { indented, one_line };
    JsonWriter(std::string& out, Layout layout) : out_(out), layout_(layout) {}
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void begin_object();
    void end_object();
    // `inline_items`: the items stay on the array's line ("[2000, 8000]").
    void begin_array(bool inline_items = false);
    void end_array();
    // A member name: one of the program's own names (the core's field names,
    // the names of this program's members), none of which holds a byte JSON
    // escapes; it is written as it is.
    void key(std::string_view name);
    void string(std::string_view text);
    // A finite value as write_shortest writes it; null for any other.
    void number(double exact);
    // A finite value as write_shortest_double writes it; null for any other.
    void double_number(double value);
    // Digits already in JSON's number form ("32768", "0.01", "-1.2").
    void number_text(std::string_view digits);
    void null();

  private:
    struct Level {
        bool first = true;
        bool inline_items = false;
    };
    void before_item();
    void open(char bracket, bool inline_items);
    void close(char bracket);
    bool indented() const { return layout_ == Layout::indented; }

    // Room for `n` more bytes in the buffer (n <= its size).
    char* room(std::size_t n) {
        if (size_ + n > buf_.size()) flush();
        return buf_.data() + size_;
    }
    void put(std::string_view s) {
        if (s.size() > buf_.size()) {
            flush();
            out_.append(s);
            return;
        }
        std::memcpy(room(s.size()), s.data(), s.size());
        size_ += s.size();
    }
    void put(char c) {
        *room(1) = c;
        ++size_;
    }
    void flush() {
        out_.append(buf_.data(), size_);
        size_ = 0;
    }
    void put_string(std::string_view s);

    std::string& out_;
    Layout layout_;
    // The open objects and arrays; the program's documents nest three deep.
    static constexpr std::size_t kMaxDepth = 8;
    std::array<Level, kMaxDepth> levels_;
    std::size_t depth_ = 0;
    bool after_key_ = false;
    std::array<char, 4096> buf_;
    std::size_t size_ = 0;
};

}  // namespace cli
