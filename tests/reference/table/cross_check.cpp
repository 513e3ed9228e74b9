// Compares calc_core with the fixed case table written on an x87 machine by
// the reference model (see cross_cases_gen.cpp for the format). It needs only
// calc_core and the standard library, so it runs where the model cannot be
// built, under an emulator in a cross build as well as natively.
//
// usage: reference_cross_check TABLE [CASES]
// Prints what the target is (byte order, how it evaluates floating-point
// expressions, its long double) and one summary line; exits 1 on any mismatch,
// an unreadable table, no case at all, or, when CASES is given, any other
// number of cases than CASES. The table is read as bytes: no C runtime may
// translate line ends or stop at a byte it takes for the end of a text file.
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "calc_core/calc_core.hpp"

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool parse_single(const std::string& s, float& out) {
    if (s.size() != 8) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str(), &end, 16);
    if (*end != '\0') return false;
    out = std::bit_cast<float>(static_cast<std::uint32_t>(v));
    return true;
}

bool parse_optional(const std::string& s, std::optional<float>& out) {
    if (s == "-") {
        out.reset();
        return true;
    }
    float f = 0.0f;
    if (!parse_single(s, f)) return false;
    out = f;
    return true;
}

bool parse_bytes(const std::string& s, std::string& out) {
    out.clear();
    if (s == "-") return true;
    if (s.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = s.substr(i, 2);
        const unsigned long v = std::strtoul(pair.c_str(), &end, 16);
        if (*end != '\0') return false;
        out.push_back(static_cast<char>(v));
    }
    return true;
}

std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

bool same(const std::optional<float>& a, const std::optional<float>& b) {
    return a.has_value() == b.has_value() && (!a || bits(*a) == bits(*b));
}

std::string show(const std::optional<float>& x) {
    char buf[16];
    if (!x) return "-";
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(bits(*x)));
    return buf;
}

struct Checker {
    long cases = 0;
    long mismatches = 0;
    std::string report;

    void text(const char* name, const std::string& core, const std::string& expected) {
        if (core != expected)
            report += std::string("\n  ") + name + ": core \"" + core + "\" expected \"" +
                      expected + "\"";
    }
    void value(const char* name, const std::optional<float>& core,
               const std::optional<float>& expected) {
        if (!same(core, expected)) {
            report +=
                std::string("\n  ") + name + ": core " + show(core) + " expected " + show(expected);
        }
    }
    void finish(long line_no, const std::string& line) {
        ++cases;
        if (report.empty()) return;
        if (++mismatches <= 20)
            std::cout << "MISMATCH line " << line_no << ": " << line << report << "\n";
        report.clear();
    }
};

const char* const kOutputNames1[10] = {"P1Q04T", "P1Q05T", "P1Q06T", "P1Q07T", "P1Q08T",
                                       "P1Q09T", "P1Q10T", "P1Q12T", "P1Q13T", "P1Q14T"};
const char* const kOutputNames2[10] = {"P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T", "P2Q08T",
                                       "P2Q09T", "P2Q10T", "P2Q12T", "P2Q13T", "P2Q14T"};

bool check_page1(const std::vector<std::string>& f, Checker& c) {
    if (f.size() != 8 + 13 || f[1].size() != 9) return false;
    std::array<int, 9> digits{};
    for (std::size_t i = 0; i < 9; ++i) {
        if (f[1][i] < '0' || f[1][i] > '9') return false;
        digits[i] = f[1][i] - '0';
    }
    float output = 0, c1 = 0, freq = 0;
    std::string sep;
    std::optional<float> period, r1;
    if (!parse_single(f[2], output) || !parse_single(f[3], c1) || !parse_bytes(f[4], sep) ||
        !parse_single(f[5], freq) || !parse_optional(f[6], period) || !parse_optional(f[7], r1)) {
        return false;
    }
    const calc_core::Page1Texts got = calc_core::resistor_calculation(digits, output, c1, sep);
    c.text("P1QFBT", got.base, f[8]);
    for (std::size_t i = 0; i < 10; ++i) c.text(kOutputNames1[i], got.outputs[i], f[9 + i]);
    c.text("P1RESR1", got.r1, f[19]);
    c.text("P1RESR2", got.r2, f[20]);
    c.value("P1FREQ", got.freq, freq);
    c.value("P1PERIODE", got.period, period);
    c.value("P1R1", got.r1_ohms, r1);
    return true;
}

bool check_page2(const std::vector<std::string>& f, Checker& c) {
    if (f.size() != 5 + 12) return false;
    float r1 = 0, c1 = 0, freq = 0;
    std::string sep;
    if (!parse_single(f[1], r1) || !parse_single(f[2], c1) || !parse_bytes(f[3], sep) ||
        !parse_single(f[4], freq)) {
        return false;
    }
    const calc_core::Page2Texts got = calc_core::frequency_calculation(r1, c1, sep);
    c.text("P2RESR2", got.r2, f[5]);
    c.text("P2RESF", got.base, f[6]);
    for (std::size_t i = 0; i < 10; ++i) c.text(kOutputNames2[i], got.outputs[i], f[7 + i]);
    c.value("P2FREQ", got.freq, freq);
    return true;
}

// What sets this target apart from the x86-64 machine that wrote the table.
void describe_target() {
    std::cout << "target: "
              << (std::endian::native == std::endian::big ? "big-endian" : "little-endian") << ", "
              << sizeof(void*) * 8 << "-bit pointers, FLT_EVAL_METHOD " << FLT_EVAL_METHOD
              << ", long double with a " << LDBL_MANT_DIG << "-bit mantissa\n";
}

// A positive decimal count, nothing else.
bool parse_count(std::string_view s, long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long expected_cases = 0;  // 0: not given
    if ((argc != 2 && argc != 3) || (argc == 3 && !parse_count(argv[2], expected_cases))) {
        std::fprintf(stderr, "usage: %s TABLE [CASES]\n", argv[0]);
        return 2;
    }
    describe_target();
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cout << "cannot read " << argv[1] << "\n";
        return 1;
    }
    Checker c;
    long page1 = 0, page2 = 0, line_no = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line);
        bool ok = false;
        if (f[0] == "P1") {
            ok = check_page1(f, c);
            ++page1;
        } else if (f[0] == "P2") {
            ok = check_page2(f, c);
            ++page2;
        }
        if (!ok) {
            std::cout << "malformed line " << line_no << ": " << line << "\n";
            return 1;
        }
        c.finish(line_no, line);
    }
    std::cout << "compared " << c.cases << " table cases (" << page1 << " page 1, " << page2
              << " page 2), " << c.mismatches << " mismatches\n";
    if (expected_cases > 0 && c.cases != expected_cases) {
        std::cout << "the table holds " << expected_cases << " cases, " << c.cases
                  << " were read\n";
        return 1;
    }
    return (c.cases > 0 && c.mismatches == 0) ? 0 : 1;
}
