/*
 * Runs the same input through calc_core and the reference model and reports where they differ.
 * Both results are compared field by field; each mismatch appends one line to a report string, and
 * an empty report means agreement. Texts are compared as strings and the numeric working values as
 * bit patterns, so a difference that rounding hides in the text still shows. The input description
 * is put in front once something has differed.
 */
#include "compare.hpp"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "calc_core/calc_core.hpp"
#include "reference.hpp"

namespace reference {
namespace {

// Entry i names outputs[i] of both results, so the order must match kOutputs: index 7 is output
// 12, since 11 is skipped.
constexpr const char* kPage1Outputs[10] = {"P1Q04T", "P1Q05T", "P1Q06T", "P1Q07T", "P1Q08T",
                                           "P1Q09T", "P1Q10T", "P1Q12T", "P1Q13T", "P1Q14T"};
constexpr const char* kPage2Outputs[10] = {"P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T", "P2Q08T",
                                           "P2Q09T", "P2Q10T", "P2Q12T", "P2Q13T", "P2Q14T"};

// Nine significant digits tell any two finite singles apart; the hex pattern also separates NaN
// payloads.
std::string float_text(float x) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s (%.9g)", hex_bits(x).c_str(), static_cast<double>(x));
    return buf;
}

std::string optional_text(const std::optional<float>& x) {
    return x ? float_text(*x) : std::string("none");
}

// Leaves the report untouched on equal texts, because the callers read an empty report as
// agreement.
void field(std::string& report, const char* name, const std::string& core,
           const std::string& model) {
    if (core == model) return;
    report += "\n  ";
    report += name;
    report += ": core \"" + printable(core) + "\" reference \"" + printable(model) + "\"";
}

// Unlike ==, this tells 0.0 from -0.0 and lets a NaN equal another with the same bits.
bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same_bits(const std::optional<float>& a, const std::optional<float>& b) {
    if (a.has_value() != b.has_value()) return false;
    // Both are filled or both empty here, so an empty a settles it before any dereference.
    return !a || same_bits(*a, *b);
}

}  // namespace

std::string hex_bits(float x) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X",
                  static_cast<unsigned>(std::bit_cast<std::uint32_t>(x)));
    return buf;
}

std::string printable(std::string_view text) {
    std::string out;
    // The unsigned type keeps bytes from 0x80 up out of the control range, so UTF-8 passes
    // through. A backslash becomes \x5C, which keeps real escapes unambiguous.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string describe(const Page1Input& in) {
    std::string s = "page 1: entry ";
    for (std::size_t i = 0; i < 9; ++i) {
        // The last two digits are hundredths: 003276800 reads 0032768,00. A digit outside 0 to 9
        // is bracketed, as in [12].
        if (i == 7) s += ',';
        const int d = in.digits[i];
        if (d >= 0 && d <= 9) {
            s += static_cast<char>('0' + d);
        } else {
            s += "[" + std::to_string(d) + "]";
        }
    }
    s += " Hz, output " + float_text(in.output) + ", C1 " + float_text(in.c1) + ", separator \"" +
         printable(in.separator) + "\"";
    return s;
}

std::string describe(const Page2Input& in) {
    return "page 2: R1 " + float_text(in.r1) + ", C1 " + float_text(in.c1) + ", separator \"" +
           printable(in.separator) + "\"";
}

std::string compare_page1(const Page1Input& in) {
    const calc_core::Page1Texts core =
        calc_core::resistor_calculation(in.digits, in.output, in.c1, in.separator);
    const Page1 model = page1(in.digits, in.output, in.c1, in.separator);

    std::string report;
    field(report, "P1QFBT", core.base, model.base);
    for (std::size_t i = 0; i < 10; ++i)
        field(report, kPage1Outputs[i], core.outputs[i], model.outputs[i]);
    field(report, "P1RESR1", core.r1, model.r1);
    field(report, "P1RESR2", core.r2, model.r2);
    if (!same_bits(core.freq, model.freq)) {
        report +=
            "\n  P1FREQ: core " + float_text(core.freq) + " reference " + float_text(model.freq);
    }
    // An optional filled on one side alone counts as a difference and prints as "none" on the
    // other.
    if (!same_bits(core.period, model.period)) {
        report += "\n  P1PERIODE: core " + optional_text(core.period) + " reference " +
                  optional_text(model.period);
    }
    if (!same_bits(core.r1_ohms, model.r1_ohms)) {
        report += "\n  P1R1: core " + optional_text(core.r1_ohms) + " reference " +
                  optional_text(model.r1_ohms);
    }
    return report.empty() ? report : describe(in) + report;
}

std::string compare_page2(const Page2Input& in) {
    const calc_core::Page2Texts core = calc_core::frequency_calculation(in.r1, in.c1, in.separator);
    const Page2 model = page2(in.r1, in.c1, in.separator);

    std::string report;
    field(report, "P2RESR2", core.r2, model.r2);
    field(report, "P2RESF", core.base, model.base);
    for (std::size_t i = 0; i < 10; ++i)
        field(report, kPage2Outputs[i], core.outputs[i], model.outputs[i]);
    if (!same_bits(core.freq, model.freq)) {
        report +=
            "\n  P2FREQ: core " + float_text(core.freq) + " reference " + float_text(model.freq);
    }
    return report.empty() ? report : describe(in) + report;
}

}  // namespace reference
