// The core as seen from the page's script: plain C exports, wrapped by
// core_api.js (joined to the module's script) into the page's `core.xxx()`
// functions. Nothing is computed or formatted here; the core does all of it.
//
// Why plain exports and not embind: embind's script glue and its share of
// the module took about 27,500 bytes of core.js, a ninth of the site that
// every first load carries, and the calls below need none of it.
//
// How values cross:
//  - numbers cross as numbers. Every value the page holds came out of the
//    core as a single and goes back unchanged, so the widening to a script
//    number and the narrowing back are both exact. The entry's nine digits
//    cross as the number they spell (hundredths of hertz), the decimal
//    separator as its code point. A number the core may not have ("no
//    value") comes back as a double, NaN for none.
//  - a text from the page (a typed value, a link's value) is written as
//    UTF-8 into the input buffer that ventorel_input() hands out, and the
//    call is given its size in bytes.
//  - a text answer is written into one answer buffer: a 32-bit length, then
//    that many bytes of UTF-8, read by the script with one TextDecoder call.
//    The answer is a plain text, texts separated by a unit separator (U+001F,
//    which no text of the core holds), or a JSON object, parsed once by the
//    browser. It stays valid until the next call.
//
// This file holds the buffers and the two recompute calls, made at every
// change; bindings_on_demand.cpp, compiled for size, every other call.
//
// A recompute gives the result texts alone, in one call: crossing into and
// out of WebAssembly costs more than the calculation of a text. Measured in
// headless Chromium, the texts read with one decoding and one split cost
// about a third of what a JSON object for them did. What is shown only on
// demand (the periods of the frequency fields, the standard parts of R1) and
// the copied lines come from their own calls, made when the page shows them:
// a tooltip opened, the narrow layout, a copy.
#include <calc_core/calc_core.hpp>

#include <emscripten/em_macros.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "module.hpp"

namespace web_module {
namespace {

// The text the page wrote before its call (ventorel_input), kept between
// calls so that its storage is allocated once.
std::string g_input;

}  // namespace

std::string g_answer;

std::string_view input(std::uint32_t size) {
    return {g_input.data(), std::min<std::size_t>(size, g_input.size())};
}

std::string separator_of(std::uint32_t code_point) {
    std::string out;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return out;
}

std::array<int, 9> digits_of(std::uint32_t entry) {
    std::array<int, 9> digits{};
    for (std::size_t i = digits.size(); i-- > 0;) {
        digits[i] = static_cast<int>(entry % 10);
        entry /= 10;
    }
    return digits;
}

void start_answer() {
    g_answer.assign(4, '\0');
    g_answer.reserve(2048);  // a page's largest answer takes about 1.5 KB
}

const char* end_answer() {
    const auto size = static_cast<std::uint32_t>(g_answer.size() - 4);
    std::memcpy(g_answer.data(), &size, sizeof size);
    return g_answer.data();
}

}  // namespace web_module

using namespace web_module;

extern "C" {

// The input buffer, at least `size` bytes, for the text of the next call.
EMSCRIPTEN_KEEPALIVE char* ventorel_input(std::uint32_t size) {
    if (g_input.size() < size) g_input.resize(size);
    return g_input.data();
}

// The answer of the last call.
EMSCRIPTEN_KEEPALIVE const char* ventorel_answer() {
    return g_answer.data();
}

// -- the recomputes ---------------------------------------------------------------

// Page 1's result texts in the order of ventorel_text_fields(1): the base
// frequency, Q4 … Q14, R1, R2.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page1_texts(std::uint32_t entry, float output, float c1,
                                                      std::uint32_t separator) {
    const calc_core::Page1Texts t =
        calc_core::resistor_calculation(digits_of(entry), output, c1, separator_of(separator));
    return Texts().add(t.base).add_all(t.outputs).add(t.r1).add(t.r2).done();
}

// Page 2's result texts in the order of ventorel_text_fields(2): R2, the
// base frequency, Q4 … Q14.
EMSCRIPTEN_KEEPALIVE const char* ventorel_page2_texts(float r1, float c1, std::uint32_t separator) {
    const calc_core::Page2Texts t =
        calc_core::frequency_calculation(r1, c1, separator_of(separator));
    return Texts().add(t.r2).add(t.base).add_all(t.outputs).done();
}

}  // extern "C"
