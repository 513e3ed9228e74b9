// The texts the core gives beyond the two pages' fields (suggested standard
// parts, periods) and the values it reads from text, as a fixed table: written
// once on x86-64 (--write), then compared on every target (--check), natively
// and under a cross build's emulator. Natively the check also guards against
// any change of these digits: a deliberate one rewrites the table.
//
// usage: beyond_table --write TABLE
//        beyond_table --check TABLE [CASES]
//
// One case a line, fields separated by tabs, single values as 8 hex digits of
// their bits, "-" for none:
//   S   digits output(0..14) c1 reason line…      suggestions (reason, lines)
//   T1  digits output c1 base Q4…Q14               page-1 periods
//   T2  r1 c1 base Q4…Q14                          page-2 periods
//   F   text digits|-                              parse_frequency
//   O   text output|-                              parse_output
//   C   text value|-                               parse_capacitance
//   R   text value|-                               parse_resistance
//   K   digits output c1 series tr|- tc tp cal_r1|- cal_digits|-
//       reason|- r1_exact|- r1_corrected|- (line numbers)…   real_parts
//   B   r1 c1 tr tc reason|- numbers line…              page2_bands
// Tolerances in hundredths of a percent; doubles as 16 hex digits of their
// bits; a solution's numbers are "r1" or, with a frequency,
// "r1:frequency,deviation,min,max" and for a trimmer ",high|-,low|-".
// Every text is computed with a comma as the decimal separator.
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "../../support/splitmix.hpp"

namespace {

using Fields = std::vector<std::string>;
constexpr std::string_view kSeparator = ",";

std::string hex(float f) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(std::bit_cast<std::uint32_t>(f)));
    return buf;
}

std::optional<float> from_hex(const std::string& s) {
    std::uint32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (s.size() != 8 || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return std::bit_cast<float>(v);
}

std::string digits_text(const std::array<int, 9>& d) {
    std::string s;
    for (int x : d) s += static_cast<char>('0' + x);
    return s;
}

std::optional<std::array<int, 9>> from_digits(const std::string& s) {
    if (s.size() != 9) return std::nullopt;
    std::array<int, 9> d{};
    for (std::size_t i = 0; i < 9; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        d[i] = s[i] - '0';
    }
    return d;
}

// ---------------------------------------------------------------------------
// Real parts and page 2's bands

std::string hex64(double d) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llX",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
    return buf;
}

std::optional<int> from_int(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string solution_numbers(const calc_core::PartSolution& s) {
    std::string n = hex(s.r1);
    if (!s.has_frequency) return n;
    n += ':' + hex64(s.frequency) + ',' + hex64(s.deviation) + ',' + hex64(s.frequency_min) + ',' +
         hex64(s.frequency_max);
    if (s.kind == calc_core::SolutionKind::ajustable) {
        n += ',' + (s.frequency_high ? hex64(*s.frequency_high) : std::string("-"));
        n += ',' + (s.frequency_low ? hex64(*s.frequency_low) : std::string("-"));
    }
    return n;
}

std::optional<Fields> compute_parts(const Fields& in) {
    if (in.size() < 10) return std::nullopt;
    calc_core::PartsQuery q;
    const auto digits = from_digits(in[1]);
    const auto output = from_int(in[2]);
    const auto c1 = from_hex(in[3]);
    const auto series = calc_core::parse_series(in[4]);
    const auto tc = from_int(in[6]);
    const auto tp = from_int(in[7]);
    if (!digits || !output || !c1 || !series || !tc || !tp) return std::nullopt;
    q.digits = *digits;
    q.output = static_cast<float>(*output);
    q.c1 = *c1;
    q.series = *series;
    if (in[5] != "-") {
        q.tolerance_r = from_int(in[5]);
        if (!q.tolerance_r) return std::nullopt;
    }
    q.tolerance_c = *tc;
    q.tolerance_p = *tp;
    if (in[8] != "-") {
        const auto fitted = from_hex(in[8]);
        const auto measured = from_digits(in[9]);
        if (!fitted || !measured) return std::nullopt;
        q.calibration = calc_core::Calibration{*fitted, *measured};
    }
    const calc_core::PartsResult r = calc_core::real_parts(q, kSeparator);
    Fields out(in.begin(), in.begin() + 10);
    out.push_back(r.reason.empty() ? "-" : r.reason);
    out.push_back(r.r1_exact ? hex(*r.r1_exact) : "-");
    out.push_back(r.r1_corrected ? hex(*r.r1_corrected) : "-");
    for (const auto& s : r.solutions) {
        out.push_back(s.text.line);
        out.push_back(solution_numbers(s));
    }
    return out;
}

std::optional<Fields> compute_bands(const Fields& in) {
    if (in.size() < 5) return std::nullopt;
    const auto r1 = from_hex(in[1]);
    const auto c1 = from_hex(in[2]);
    const auto tr = from_int(in[3]);
    const auto tc = from_int(in[4]);
    if (!r1 || !c1 || !tr || !tc) return std::nullopt;
    const calc_core::Page2Bands b = calc_core::page2_bands(*r1, *c1, *tr, *tc, kSeparator);
    Fields out(in.begin(), in.begin() + 5);
    out.push_back(b.reason.empty() ? "-" : b.reason);
    std::string numbers = hex64(b.base.min) + ',' + hex64(b.base.max);
    for (const auto& o : b.outputs) numbers += ',' + hex64(o.min) + ',' + hex64(o.max);
    out.push_back(b.reason.empty() ? numbers : "-");
    out.insert(out.end(), b.lines.begin(), b.lines.end());
    return out;
}

// What the core gives today for a case: the case's inputs (fields 0 … k-1)
// are kept, the rest computed. Returns nothing for a malformed case.
std::optional<Fields> compute(const Fields& in) {
    if (in.empty()) return std::nullopt;
    const std::string& kind = in[0];
    if (kind == "K") return compute_parts(in);
    if (kind == "B") return compute_bands(in);
    Fields out;
    if (kind == "S" || kind == "T1") {
        if (in.size() < 4) return std::nullopt;
        const auto digits = from_digits(in[1]);
        int output = 0;
        const auto [end, ec] = std::from_chars(in[2].data(), in[2].data() + in[2].size(), output);
        const auto c1 = from_hex(in[3]);
        if (!digits || ec != std::errc() || end != in[2].data() + in[2].size() || !c1)
            return std::nullopt;
        out.assign(in.begin(), in.begin() + 4);
        if (kind == "S") {
            const calc_core::Suggestions s =
                calc_core::suggestions(*digits, static_cast<float>(output), *c1, kSeparator);
            out.push_back(s.reason.empty() ? "-" : s.reason);
            out.insert(out.end(), s.lines.begin(), s.lines.end());
        } else {
            const calc_core::Page1Periods p =
                calc_core::page1_periods(*digits, static_cast<float>(output), *c1, kSeparator);
            out.push_back(p.base.empty() ? "-" : p.base);
            for (const auto& o : p.outputs) out.push_back(o.empty() ? "-" : o);
        }
        return out;
    }
    if (kind == "T2") {
        if (in.size() < 3) return std::nullopt;
        const auto r1 = from_hex(in[1]);
        const auto c1 = from_hex(in[2]);
        if (!r1 || !c1) return std::nullopt;
        out.assign(in.begin(), in.begin() + 3);
        const calc_core::Page2Periods p = calc_core::page2_periods(*r1, *c1, kSeparator);
        out.push_back(p.base.empty() ? "-" : p.base);
        for (const auto& o : p.outputs) out.push_back(o.empty() ? "-" : o);
        return out;
    }
    if (in.size() < 2) return std::nullopt;
    out.assign(in.begin(), in.begin() + 2);
    const std::string& text = in[1];
    if (kind == "F") {
        const auto d = calc_core::parse_frequency(text);
        out.push_back(d ? digits_text(*d) : "-");
    } else if (kind == "O") {
        const auto o = calc_core::parse_output(text);
        out.push_back(o ? std::to_string(*o) : "-");
    } else if (kind == "C" || kind == "R") {
        const auto v =
            kind == "C" ? calc_core::parse_capacitance(text) : calc_core::parse_resistance(text);
        out.push_back(v ? hex(*v) : "-");
    } else {
        return std::nullopt;
    }
    return out;
}

// ---------------------------------------------------------------------------
// The cases

std::string join(const Fields& f) {
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i) line += '\t';
        line += f[i];
    }
    return line;
}

constexpr std::array<int, 11> kOutputs{0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

std::string label_without_blank(std::string_view label) {
    return std::string(label.substr(1));
}

// Real parts: every series at the start inputs, the edges and the reasons
// for no solution, calibration, then seeded entries with every series,
// output, capacitor and tolerance; page 2's bands.
void add_parts_cases(std::vector<Fields>& all) {
    const auto caps = calc_core::capacitor_catalogue();
    const auto ress = calc_core::resistor_catalogue();
    const float nF1 = *calc_core::find_capacitor(" 1nF");
    const float pF10 = *calc_core::find_capacitor(" 10pF");
    auto parts = [&](const std::string& digits, int output, float c1, calc_core::Series series,
                     std::string tr, int tc, int tp, std::optional<float> fitted = {},
                     std::string measured = "-") {
        all.push_back({"K", digits, std::to_string(output), hex(c1),
                       std::string(calc_core::series_name(series)), std::move(tr),
                       std::to_string(tc), std::to_string(tp), fitted ? hex(*fitted) : "-",
                       fitted ? std::move(measured) : "-"});
    };
    for (calc_core::Series s : calc_core::kSeries) {
        parts("003276800", 0, nF1, s, "-", 500, 1000);
        parts("000000200", 14, nF1, s, "-", 500, 1000);
        parts("003276800", 0, nF1, s, "-", 500, 1000, 13000.0f, "003300000");
        parts("999000000", 0, pF10, s, "-", 500, 1000);     // neighbours page 2 refuses
        parts("000043500", 0, nF1, s, "5000", 5000, 5000);  // no trimmer wide enough
    }
    const calc_core::Series e24 = calc_core::Series::E24;
    parts("003276800", 0, nF1, e24, "0", 0, 0);
    parts("003276800", 0, nF1, e24, "5000", 5000, 5000);
    parts("003276800", 0, nF1, e24, "5001", 500, 1000);
    parts("000000000", 0, nF1, e24, "-", 500, 1000);
    parts("999999999", 0, nF1, e24, "-", 500, 1000);
    parts("000000100", 0, nF1, e24, "-", 500, 1000);
    parts("010000000", 0, *calc_core::find_capacitor(" 10nF"), e24, "-", 500, 1000);
    parts("003276800", 0, nF1, e24, "-", 500, 1000, 1000.0f, "003276800");
    parts("003276800", 0, nF1, e24, "-", 500, 1000, 1000000.0f, "003276800");
    parts("003276800", 0, nF1, e24, "-", 500, 1000, 13000.0f, "000000000");
    parts("000204800", 4, nF1, e24, "-", 500, 1000, 13000.0f, "070000000");
    parts("003276800", 0, nF1, e24, "-", 500, 1000, 900000.0f, "006553600");
    parts("003276800", 0, nF1, e24, "-", 500, 1000, 1500.0f, "001638400");

    test_support::SplitMix64 rng(1806);
    const auto choices = calc_core::tolerance_choices();
    auto any_tolerance = [&] {
        return choices[rng.below(static_cast<std::uint32_t>(choices.size()))];
    };
    int made = 0;
    while (made < 160) {
        std::array<int, 9> d{};
        const std::uint32_t leading = rng.below(10);
        for (std::uint32_t k = leading; k < 9; ++k) d[k] = static_cast<int>(rng.below(10));
        const int output = kOutputs[rng.below(kOutputs.size())];
        const float c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        // Mostly entries with solutions: those whose R1 page 1 shows.
        const calc_core::Page1Texts p1 =
            calc_core::resistor_calculation(d, static_cast<float>(output), c1, kSeparator);
        if (!p1.r1.ends_with(" Ohms") && rng.below(8) != 0) continue;
        const calc_core::Series series = calc_core::kSeries[rng.below(6)];
        const std::string tr = rng.below(3) == 0 ? "-" : std::to_string(any_tolerance());
        const int tc = any_tolerance(), tp = any_tolerance();
        if (rng.below(4) == 0 && p1.r1_ohms) {
            // A fitted value near page 1's R1, measured within ±30 % of the entry.
            std::array<int, 9> m{};
            std::uint64_t hundredths = 0;
            for (int x : d) hundredths = hundredths * 10 + static_cast<std::uint64_t>(x);
            hundredths = hundredths * (700 + rng.below(601)) / 1000;
            for (int k = 8; k >= 0; --k, hundredths /= 10) m[k] = static_cast<int>(hundredths % 10);
            const float fitted = static_cast<float>(1000 + rng.below(999001));
            parts(digits_text(d), output, c1, series, tr, tc, tp, fitted, digits_text(m));
        } else {
            parts(digits_text(d), output, c1, series, tr, tc, tp);
        }
        ++made;
    }

    // Page 2's bands: the lists' ends, the too-high pair, seeded pairs.
    all.push_back({"B", hex(ress.front().value), hex(caps.back().value), "500", "500"});
    all.push_back({"B", hex(ress.back().value), hex(caps.front().value), "500", "500"});
    all.push_back({"B", hex(ress.front().value), hex(caps.front().value), "500", "500"});
    all.push_back({"B", hex(13000.0f), hex(nF1), "5001", "500"});
    for (int i = 0; i < 60; ++i) {
        const float r1 = ress[rng.below(static_cast<std::uint32_t>(ress.size()))].value;
        const float c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        all.push_back({"B", hex(r1), hex(c1), std::to_string(any_tolerance()),
                       std::to_string(any_tolerance())});
    }
}

std::vector<Fields> cases() {
    std::vector<Fields> all;
    const auto caps = calc_core::capacitor_catalogue();
    const auto ress = calc_core::resistor_catalogue();
    const auto page1 = [&](const std::array<int, 9>& d, int output, float c1) {
        all.push_back({"S", digits_text(d), std::to_string(output), hex(c1)});
        all.push_back({"T1", digits_text(d), std::to_string(output), hex(c1)});
    };

    // Entries worked out by hand: the start inputs, zero, the ten-megahertz
    // edge at Q14, the slowest fields, entries a single no longer holds, R1
    // beyond either end of the list.
    const float nF1 = *calc_core::find_capacitor(" 1nF");
    const float uF10 = *calc_core::find_capacitor(" 10µF");
    const float pF10 = *calc_core::find_capacitor(" 10pF");
    const struct {
        std::array<int, 9> d;
        int output;
        float c1;
    } fixed[] = {
        {{0, 0, 3, 2, 7, 6, 8, 0, 0}, 0, nF1},   {{0, 0, 0, 0, 0, 0, 2, 0, 0}, 14, nF1},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, nF1},   {{9, 9, 9, 9, 9, 9, 9, 9, 9}, 0, nF1},
        {{0, 0, 0, 0, 6, 1, 0, 3, 5}, 14, nF1},  {{0, 0, 0, 0, 7, 0, 0, 0, 0}, 14, nF1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, nF1},   {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 0, nF1},
        {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 14, uF10}, {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, uF10},
        {{0, 1, 0, 0, 0, 0, 0, 0, 0}, 0, pF10},  {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 10, pF10},
    };
    for (const auto& f : fixed) page1(f.d, f.output, f.c1);

    test_support::SplitMix64 rng(4060);
    for (int i = 0; i < 400; ++i) {
        std::array<int, 9> d{};
        const std::uint32_t leading = rng.below(10);
        for (std::uint32_t k = leading; k < 9; ++k) d[k] = static_cast<int>(rng.below(10));
        const int output = kOutputs[rng.below(kOutputs.size())];
        const float c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        page1(d, output, c1);
    }

    // Page 2: the pairs at both ends of the lists and a seeded sample.
    all.push_back({"T2", hex(ress.front().value), hex(caps.front().value)});
    all.push_back({"T2", hex(ress.back().value), hex(caps.back().value)});
    for (int i = 0; i < 200; ++i) {
        const float r1 = ress[rng.below(static_cast<std::uint32_t>(ress.size()))].value;
        const float c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))].value;
        all.push_back({"T2", hex(r1), hex(c1)});
    }

    // Texts to read: every label, without its blank, in its SI spelling and
    // with u for µ; then seeded decimals with every prefix and mark.
    for (const auto& c : caps) {
        all.push_back({"C", std::string(c.label)});
        all.push_back({"C", label_without_blank(c.label)});
    }
    for (const auto& r : ress) {
        all.push_back({"R", std::string(r.label)});
        all.push_back({"R", label_without_blank(r.label)});
    }
    for (const char* t : {"10uF", "4n7", "3.3n", "47p", "47pF", ".47u", "2,2e-9", "0", "-1n",
                          "1e-50", "1e39", "4.7 n", "µ", ""})
        all.push_back({"C", t});
    for (const char* t : {"12.7k", "4k7", "2200", "1,0M", "1G", "0.0", "1e38", "3e38", "13 k"})
        all.push_back({"R", t});
    // Units as people write them: prefixes in upper case, the unit in either
    // case or as a word, one blank (or no-break space) before the prefix.
    for (const char* t : {"1NF", "1nf", "4N7", "47PF", "2,2UF", "4,7 nF", "4,7\xC2\xA0nF", "1mf",
                          "1MF", "1f", "4,7  nF"})
        all.push_back({"C", t});
    for (const char* t : {"13K", "4K7", "13k\xCE\xA9", "13k\xE2\x84\xA6", "13 kohms", "13269 Ohms",
                          "1,0k\xCE\xA9", "1m", "13k ohms"})
        all.push_back({"R", t});
    constexpr std::array<std::string_view, 6> kCapPrefixes{"p", "n", "u", "µ", "m", ""};
    constexpr std::array<std::string_view, 4> kResPrefixes{"", "k", "M", "G"};
    for (int i = 0; i < 300; ++i) {
        std::string number = std::to_string(1 + rng.below(999));
        const std::uint32_t mark = rng.below(3);
        if (mark > 0) {
            number += mark == 1 ? "," : ".";
            const std::uint32_t places = 1 + rng.below(12);
            for (std::uint32_t k = 0; k < places; ++k)
                number += static_cast<char>('0' + rng.below(10));
        }
        const bool capacitor = rng.below(2) == 0;
        const std::string_view prefix = capacitor ? kCapPrefixes[rng.below(kCapPrefixes.size())]
                                                  : kResPrefixes[rng.below(kResPrefixes.size())];
        all.push_back({capacitor ? "C" : "R", number + std::string(prefix)});
    }
    for (const char* t : {"32768", "0032768,00", "1.5", "9999999,99", "10000000", "0,001", "1,",
                          ",5", "00000000032768", "-1", "1e3", ""})
        all.push_back({"F", t});
    for (int i = 0; i < 100; ++i) {
        std::string t = std::to_string(rng.below(10000000));
        if (rng.below(2) == 0) {
            t += rng.below(2) == 0 ? "," : ".";
            const std::uint32_t places = rng.below(4);
            for (std::uint32_t k = 0; k < places; ++k) t += static_cast<char>('0' + rng.below(10));
        }
        all.push_back({"F", t});
    }
    for (const char* t : {"Q4", "Q11", "Q14", "Q3", "base", "BASE", "q7", "Q04", "Q15", ""})
        all.push_back({"O", t});
    add_parts_cases(all);
    return all;
}

// ---------------------------------------------------------------------------

Fields split(const std::string& line) {
    Fields f;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        f.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

int write_table(const char* path) {
    std::ofstream out(path, std::ios::binary);
    out << "# Suggestions, periods and text inputs as calc_core gives them, written by\n"
           "# beyond_table --write; compared on every target by beyond_table --check.\n";
    long n = 0;
    for (const Fields& c : cases()) {
        const auto row = compute(c);
        if (!row) {
            std::fprintf(stderr, "malformed generated case: %s\n", join(c).c_str());
            return 1;
        }
        out << join(*row) << '\n';
        ++n;
    }
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    std::printf("wrote %ld cases to %s\n", n, path);
    return 0;
}

int check_table(const char* path, long expected_cases) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cout << "cannot read " << path << "\n";
        return 1;
    }
    long cases = 0, mismatches = 0, line_no = 0;
    std::string line;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty() || line[0] == '#') continue;
        const Fields expected = split(line);
        const auto got = compute(expected);
        ++cases;
        if (!got) {
            std::cout << "MALFORMED line " << line_no << ": " << line << "\n";
            ++mismatches;
        } else if (*got != expected) {
            if (++mismatches <= 20)
                std::cout << "MISMATCH line " << line_no << "\n  table: " << line
                          << "\n  core:  " << join(*got) << "\n";
        }
    }
    std::cout << "compared " << cases
              << " table cases (suggestions, periods, text inputs, real parts, bands), "
              << mismatches << " mismatches\n";
    if (cases == 0) return 1;
    if (expected_cases != 0 && cases != expected_cases) {
        std::cout << "the table holds " << expected_cases << " cases, " << cases << " were read\n";
        return 1;
    }
    return mismatches == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (argc == 3 && mode == "--write") return write_table(argv[2]);
    long expected = 0;
    if (mode == "--check" && (argc == 3 || argc == 4)) {
        if (argc == 4) {
            const std::string_view s = argv[3];
            const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), expected);
            if (ec != std::errc() || end != s.data() + s.size() || expected <= 0) expected = -1;
        }
        if (expected >= 0) return check_table(argv[2], expected);
    }
    std::fprintf(stderr, "usage: %s --write TABLE | --check TABLE [CASES]\n", argv[0]);
    return 2;
}
