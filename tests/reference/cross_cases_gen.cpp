// Writes the fixed case table that the cross-built checker compares calc_core
// against on machines without an x87 long double. Every expected text comes
// from the reference model alone; calc_core is not linked here.
//
// usage: reference_cross_cases_gen --write FILE   (re-create the table)
//        reference_cross_cases_gen --check FILE   (exit 1 unless FILE is what
//                                                 the model gives today)
//
// Table format, one case per line, fields separated by tabs, '#' lines are
// comments. Singles are written as 8 hex digits of their bit pattern, the
// separator as the hex of its bytes, a working value that the run did not
// reach as "-".
//   P1 digits output c1 separator freq period r1 P1QFBT P1Q04T … P1Q14T P1RESR1 P1RESR2
//   P2 r1 c1 separator freq P2RESR2 P2RESF P2Q04T … P2Q14T
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "entries.hpp"
#include "reference.hpp"
#include "searches.hpp"

namespace {

using namespace reference_tests;

std::string hex(float x) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(std::bit_cast<std::uint32_t>(x)));
    return buf;
}

std::string hex(const std::optional<float>& x) {
    return x ? hex(*x) : std::string("-");
}

std::string hex_bytes(std::string_view s) {
    std::string out;
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out.empty() ? std::string("-") : out;
}

struct Table {
    std::ostringstream out;
    long page1 = 0;
    long page2 = 0;
    std::uint32_t rotate = 0;  // spreads separators over the cases

    std::string_view next_separator() { return kSeparators[rotate++ % kSeparators.size()]; }

    void p1(std::uint32_t entry, float output, float c1) {
        p1(digits_of(entry), output, c1, next_separator());
    }

    void p1(const std::array<int, 9>& d, float output, float c1, std::string_view sep) {
        const reference::Page1 r = reference::page1(d, output, c1, sep);
        out << "P1\t";
        for (int x : d) out << static_cast<char>('0' + x);
        out << '\t' << hex(output) << '\t' << hex(c1) << '\t' << hex_bytes(sep) << '\t'
            << hex(r.freq) << '\t' << hex(r.period) << '\t' << hex(r.r1_ohms) << '\t' << r.base;
        for (const auto& o : r.outputs) out << '\t' << o;
        out << '\t' << r.r1 << '\t' << r.r2 << '\n';
        ++page1;
    }

    void p2(float r1, float c1) {
        const std::string_view sep = next_separator();
        const reference::Page2 r = reference::page2(r1, c1, sep);
        out << "P2\t" << hex(r1) << '\t' << hex(c1) << '\t' << hex_bytes(sep) << '\t' << hex(r.freq)
            << '\t' << r.r2 << '\t' << r.base;
        for (const auto& o : r.outputs) out << '\t' << o;
        out << '\n';
        ++page2;
    }
};

// A positive finite single drawn over its whole exponent range.
float random_positive(Random& rng) {
    for (;;) {
        const std::uint32_t b = static_cast<std::uint32_t>(rng.next() >> 33);  // sign bit clear
        const float f = std::bit_cast<float>(b);
        if (std::isfinite(f) && f > 0.0f) return f;
    }
}

std::string build() {
    Table t;
    Random rng(20260406);
    const auto caps = reference::capacitors();
    const auto res = reference::resistors();
    auto any_cap = [&] { return caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value; };

    t.out << "# Expected page-1 and page-2 results, from the x87 reference model.\n"
             "# Re-create with: reference_cross_cases_gen --write cross_cases.tsv\n";

    // Page 1: entries where digits, limits and roundings change the outcome,
    // at every output.
    std::vector<std::uint32_t> fixed = {
        0,       1,       2,        99,        100,      101,       200,       61035,        70000,
        3276800, 3276801, 10000000, 123456789, 99999999, 100000000, 999999998, kLargestEntry};
    for (std::uint32_t p = 24; p <= 29; ++p) {
        for (std::uint32_t e = (1u << p) - 2; e <= (1u << p) + 2; ++e) fixed.push_back(e);
    }
    for (std::uint32_t e : fixed) {
        for (int out : kChoosableOutputs) t.p1(e, static_cast<float>(out), any_cap());
    }

    for (int out : kChoosableOutputs) {
        const std::uint32_t last = largest_accepted(out);
        for (std::uint32_t e = last - 2; e <= last + 2 && e <= kLargestEntry; ++e) {
            t.p1(e, static_cast<float>(out), any_cap());
        }
        // R1 limits: the last entry before each crossing or the first after,
        // in turn (both sides are in the native comparisons).
        for (const auto& c : caps) {
            const R1Crossings found = r1_crossings(out, c.value, last);
            for (const auto& edge : {found.to_accepted, found.to_too_low}) {
                if (!edge) continue;
                t.p1(*edge - (t.page1 % 2), static_cast<float>(out), c.value);
            }
        }
    }

    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t entry = random_entry(rng);
        const std::uint32_t out = rng.below(kChoosableOutputs.size());
        const float c1 = any_cap();
        t.p1(entry, static_cast<float>(kChoosableOutputs[out]), c1);
    }

    // Output numbers that are not outputs count as the base frequency.
    for (float out : {3.0f, 11.0f, 4.5f, -0.0f, INFINITY, NAN}) {
        for (std::uint32_t e : {100u, 3276800u}) t.p1(e, out, 1e-9f);
    }

    // Capacitances that no list offers but that the core accepts (finite,
    // positive): the extremes of the single range push R1 past the single
    // range and back, through every exponent the extended steps can reach.
    for (float c1 : {FLT_TRUE_MIN, FLT_MIN, 1e-30f, 1e-15f, 1.0f, 1e10f, FLT_MAX}) {
        for (std::uint32_t e : {1u, 3276800u, 999999u}) t.p1(e, 0.0f, c1);
    }
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t entry = random_entry(rng);
        const float c1 = random_positive(rng);
        t.p1(entry, 0.0f, c1);
    }

    // Page 2: catalogue pairs, all capacitors with the list's ends and a
    // random sample of the rest.
    for (const auto& c : caps) {
        for (std::size_t r : {std::size_t{0}, std::size_t{27}, res.size() - 1})
            t.p2(res[r].value, c.value);
    }
    for (int i = 0; i < 400; ++i) {
        const float r1 = res[rng.below(static_cast<std::uint32_t>(res.size()))].value;
        const float c1 = any_cap();
        t.p2(r1, c1);
    }
    // Values no list offers: the products and quotient leave the single range.
    const float extremes[] = {FLT_TRUE_MIN, FLT_MIN, 1e-20f, 1.0f, 1e20f, FLT_MAX};
    for (float r1 : extremes) {
        for (float c1 : extremes) t.p2(r1, c1);
    }
    for (int i = 0; i < 300; ++i) {
        const float r1 = random_positive(rng);
        const float c1 = random_positive(rng);
        t.p2(r1, c1);
    }

    t.out << "# " << t.page1 << " page-1 cases, " << t.page2 << " page-2 cases\n";
    return t.out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "--write" && std::string(argv[1]) != "--check")) {
        std::fprintf(stderr, "usage: %s --write|--check FILE\n", argv[0]);
        return 2;
    }
    const std::string table = build();
    if (std::string(argv[1]) == "--write") {
        std::ofstream f(argv[2], std::ios::binary);
        f << table;
        return f ? 0 : 1;
    }
    std::ifstream f(argv[2], std::ios::binary);
    std::stringstream have;
    have << f.rdbuf();
    if (!f || have.str() != table) {
        std::cout << argv[2] << " differs from what the reference model gives now; re-create it\n";
        return 1;
    }
    std::cout << argv[2] << " matches the reference model\n";
    return 0;
}
