// Side-by-side runs of calc_core and the reference model. Each function returns
// an empty string when both agree on every text and working value, and
// otherwise a readable report: the inputs, then each differing field with the
// core's text and the model's.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace reference {

struct Page1Input {
    std::array<int, 9> digits{};
    float output = 0.0f;
    float c1 = 0.0f;
    std::string_view separator;
};

struct Page2Input {
    float r1 = 0.0f;
    float c1 = 0.0f;
    std::string_view separator;
};

std::string describe(const Page1Input& in);
std::string describe(const Page2Input& in);

std::string compare_page1(const Page1Input& in);
std::string compare_page2(const Page2Input& in);

// Bytes outside printable ASCII and UTF-8 shown as \xNN, for reports.
std::string printable(std::string_view text);

// Bit pattern of a single, in 8 hex digits.
std::string hex_bits(float x);

}  // namespace reference
