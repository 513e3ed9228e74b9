// What the module's exports share: bindings.cpp (the recomputes, the
// buffers) and bindings_on_demand.cpp (every other call). bindings.cpp says
// how values cross.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace web_module {

// The text the page wrote into the input buffer (ventorel_input) for the
// call, `size` bytes of UTF-8.
std::string_view input(std::uint32_t size);

// The decimal separator, one character given by its code point, as UTF-8.
std::string separator_of(std::uint32_t code_point);

// The entry's nine digits from the number they spell (hundredths of hertz,
// 0 … 999999999); a larger number keeps its last nine digits.
std::array<int, 9> digits_of(std::uint32_t entry);

// The answer of the last call, as core_api.js reads it: a 32-bit length, then
// that many bytes of UTF-8. Kept between calls, so that its storage is
// allocated once.
extern std::string g_answer;

void start_answer();
const char* end_answer();

// The texts of an answer are separated by U+001F, which no text of the core
// holds.
constexpr char kUnitSeparator = '\x1f';

// Texts separated by the unit separator, read by one split.
class Texts {
  public:
    Texts() { start_answer(); }

    Texts& add(std::string_view text) {
        if (!first_) g_answer += kUnitSeparator;
        first_ = false;
        g_answer += text;
        return *this;
    }
    template <typename Range>
    Texts& add_all(const Range& texts) {
        for (const auto& text : texts) add(text);
        return *this;
    }

    const char* done() { return end_answer(); }

  private:
    bool first_ = true;
};

}  // namespace web_module
