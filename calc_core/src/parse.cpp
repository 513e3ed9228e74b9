// Inputs written as text: the frequency entry, the output, and component
// values, for the command line and shared links. Nothing here depends on the
// C locale: a comma and a point are both decimal marks, and decimal values
// are converted to the nearest single exactly, with integers of our own, so
// that every machine reads the same text as the same single.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include <calc_core/calc_core.hpp>

#include "bignum.hpp"
#include "bits.hpp"

namespace calc_core {
namespace {

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

bool is_mark(char c) noexcept {
    return c == ',' || c == '.';
}

// ---------------------------------------------------------------------------
// Exact decimal to single.

// The conversion below never needs more than about 830 bits.
using Wide = detail::BigUint<32>;

// At most this many significant digits are read: enough to write exactly
// every value halfway between two singles (the longest has 112).
constexpr std::size_t kMaxSignificant = 200;

// A decimal number as its significant digits and a power of ten: the value
// digits × 10^exp10. Fixed storage: the parsers allocate nothing.
struct DecimalText {
    std::array<char, kMaxSignificant> digits;  // no leading or trailing zeros
    std::size_t count = 0;                     // 0 for zero
    std::int64_t exp10 = 0;
    bool too_long = false;  // more significant digits than are read

    void push_back(char c) noexcept { digits[count++] = c; }
};

// The nearest single to the value, ties to even, when it is a normal finite
// number; zero, values whose nearest single is subnormal, and values beyond
// the largest single give nothing.
std::optional<float> to_single(const DecimalText& d) noexcept {
    if (d.count == 0 || d.too_long) return std::nullopt;
    const auto count = static_cast<std::int64_t>(d.count);
    // value lies in [10^(count-1+exp10), 10^(count+exp10)).
    if (count - 1 + d.exp10 > 38) return std::nullopt;  // from 10^39: beyond 3.40282347e38
    if (count + d.exp10 < -38) return std::nullopt;     // below 10^-38: below 2^-126
    const int exp10 = static_cast<int>(d.exp10);

    // value = n / m exactly.
    Wide n, m(1);
    for (std::size_t i = 0; i < d.count; ++i)
        n.mul_add(10, static_cast<std::uint32_t>(d.digits[i] - '0'));
    if (exp10 >= 0)
        n.mul_pow10(exp10);
    else
        m.mul_pow10(-exp10);

    // q = floor(value / 2^e) with 25 or 26 bits, or fewer where the
    // subnormal range sets the lowest bit a single can hold (2^-149, so that
    // e >= -150: one bit below it decides the rounding).
    int e = n.bit_length() - m.bit_length() - 25;
    e = std::max(e, -150);
    if (e < 0)
        n.shift_left(-e);
    else
        m.shift_left(e);
    m.shift_left(25);  // n / m < 2^26
    std::uint32_t q = 0;
    for (int bit = 25; bit >= 0; --bit) {
        if (n >= m) {
            n.subtract(m);
            q |= std::uint32_t{1} << bit;
        }
        m.shift_right_1();
    }
    bool sticky = !n.is_zero();
    if (q >= (std::uint32_t{1} << 25)) {
        sticky = sticky || (q & 1u) != 0;
        q >>= 1;
        ++e;
    }

    // q holds the 24 kept bits and one rounding bit: value ≈ q × 2^e.
    std::uint32_t kept = q >> 1;
    if ((q & 1u) != 0 && (sticky || (kept & 1u) != 0)) ++kept;
    int quantum = e + 1;  // weight of kept's lowest bit
    if (kept == (std::uint32_t{1} << 24)) {
        kept >>= 1;
        ++quantum;
    }
    if (kept < (std::uint32_t{1} << 23)) return std::nullopt;  // subnormal or zero
    const int biased = quantum + 23 + 127;
    if (biased >= 255) return std::nullopt;  // rounds to infinity
    return detail::float_of((static_cast<std::uint32_t>(biased) << 23) | (kept & 0x7FFFFFu));
}

// ---------------------------------------------------------------------------
// Component values.

struct Prefix {
    std::string_view text;
    int exp10;
};

// Capacitor prefixes in either case for p, n and u ("4N7", "1NF", as parts
// are marked), but m only in lower case: "M" is no capacitor prefix (old
// markings used "MF" for microfarads), and reading it as milli would
// mislead. "µ" is MICRO SIGN.
constexpr std::array<Prefix, 8> kCapacitorPrefixes{{{"p", -12},
                                                    {"P", -12},
                                                    {"n", -9},
                                                    {"N", -9},
                                                    {"u", -6},
                                                    {"U", -6},
                                                    {"\xC2\xB5", -6},
                                                    {"m", -3}}};
// "K" as resistors are marked ("4K7"); M stays mega and no "m" is read: a
// typed "1m" for a resistor is far likelier a slip for 1M than a milliohm.
constexpr std::array<Prefix, 4> kResistorPrefixes{{{"k", 3}, {"K", 3}, {"M", 6}, {"G", 9}}};

struct Unit {
    std::string_view text;
    bool any_case;      // ASCII letters compared without case
    bool after_prefix;  // only after a prefix
};

// "F", and "f" after a prefix ("1nf"): a bare "1f" could as well mean a
// femtofarad, which is not read.
constexpr std::array<Unit, 2> kCapacitorUnits{{{"F", false, false}, {"f", false, true}}};
// OHM SIGN, GREEK CAPITAL LETTER OMEGA (what keyboards and NFC give), and
// the word in any case ("Ohms", as the results write it). "ohms" before
// "ohm": the longer one is tried first.
constexpr std::array<Unit, 4> kResistorUnits{{{"\xE2\x84\xA6", false, false},
                                              {"\xCE\xA9", false, false},
                                              {"ohms", true, false},
                                              {"ohm", true, false}}};

// The one blank that may stand between the number and its prefix or unit
// ("13 k", "4,7 nF", "13269 Ohms"): a space, or the no-break spaces French
// typography puts there (U+00A0, U+202F), as copied texts carry them.
constexpr std::array<std::string_view, 3> kBlanks{" ", "\xC2\xA0", "\xE2\x80\xAF"};

struct ValueForm {
    std::span<const Prefix> prefixes;
    std::span<const Unit> units;  // each optional after the number and prefix
};

bool take(std::string_view& s, std::string_view what) noexcept {
    if (what.empty() || !s.starts_with(what)) return false;
    s.remove_prefix(what.size());
    return true;
}

char ascii_lower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool take_any_case(std::string_view& s, std::string_view what) noexcept {
    if (s.size() < what.size()) return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (ascii_lower(s[i]) != ascii_lower(what[i])) return false;
    }
    s.remove_prefix(what.size());
    return true;
}

std::optional<int> take_prefix(std::string_view& s, const ValueForm& form) noexcept {
    for (const Prefix& p : form.prefixes) {
        if (take(s, p.text)) return p.exp10;
    }
    return std::nullopt;
}

bool take_unit(std::string_view& s, const ValueForm& form, bool after_prefix) noexcept {
    for (const Unit& u : form.units) {
        if (u.after_prefix && !after_prefix) continue;
        if (u.any_case ? take_any_case(s, u.text) : take(s, u.text)) return true;
    }
    return false;
}

bool take_blank(std::string_view& s) noexcept {
    return std::any_of(kBlanks.begin(), kBlanks.end(),
                       [&](std::string_view b) { return take(s, b); });
}

// Reads a number's digits into `d`, one run at a time: leading zeros are
// dropped, zeros after the last nonzero digit wait in `zeros` (they become
// part of the exponent if no digit follows). Returns the run's length.
std::size_t take_digits(std::string_view& s, DecimalText& d, std::int64_t& zeros) noexcept {
    std::size_t n = 0;
    for (; n < s.size() && is_digit(s[n]); ++n) {
        if (s[n] == '0') {
            if (d.count != 0) ++zeros;
            continue;
        }
        if (d.count + static_cast<std::uint64_t>(zeros) >= kMaxSignificant) {
            d.too_long = true;
            continue;
        }
        for (; zeros > 0; --zeros) d.push_back('0');
        d.push_back(s[n]);
    }
    s.remove_prefix(n);
    return n;
}

// "12.7k", "4,7n", "4k7", "2200", ".47u", "3.3e-9", "47pF", "13 k",
// "4,7 nF": digits with an optional decimal mark, or a prefix standing as
// the mark ("4k7"); an optional exponent; then, unless the prefix was the
// mark, one optional blank, an optional prefix and an optional unit, the
// blank only where a prefix or a unit follows it.
std::optional<float> parse_value(std::string_view s, const ValueForm& form) noexcept {
    DecimalText d;
    std::int64_t zeros = 0;

    const std::size_t int_digits = take_digits(s, d, zeros);
    std::size_t frac_digits = 0;
    std::optional<int> prefix;
    bool prefix_as_mark = false;
    if (!s.empty() && is_mark(s.front())) {
        s.remove_prefix(1);
        frac_digits = take_digits(s, d, zeros);
        if (frac_digits == 0) return std::nullopt;
    } else if (int_digits > 0 && (prefix = take_prefix(s, form))) {
        prefix_as_mark = true;
        frac_digits = take_digits(s, d, zeros);  // "4k7"; none for "4k"
    }
    if (int_digits + frac_digits == 0) return std::nullopt;
    // Each digit after the mark weighs a tenth of the one before.
    std::int64_t scale = zeros - static_cast<std::int64_t>(frac_digits);

    if (!prefix_as_mark && !s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        s.remove_prefix(1);
        bool negative = false;
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        if (s.empty() || !is_digit(s.front())) return std::nullopt;
        // Saturated far beyond any single either way, and beyond what the
        // digits of any text could make up for ("0.000…1e400" with its
        // zeros): an exponent is only ever cut where the value overflows or
        // vanishes whatever the mantissa.
        constexpr std::int64_t kExponentCap = 1'000'000'000'000'000;
        std::int64_t exponent = 0;
        for (; !s.empty() && is_digit(s.front()); s.remove_prefix(1))
            exponent = std::min<std::int64_t>(exponent * 10 + (s.front() - '0'), kExponentCap);
        scale += negative ? -exponent : exponent;
    }
    const bool blank = !prefix_as_mark && take_blank(s);
    if (!prefix_as_mark) prefix = take_prefix(s, form);
    const bool unit = take_unit(s, form, prefix.has_value());
    if (blank && !prefix && !unit) return std::nullopt;  // "13 ", "13 e3"
    if (!s.empty()) return std::nullopt;
    if (prefix) scale += *prefix;

    d.exp10 = scale;
    return to_single(d);
}

// A label with or without its leading blank, "u" standing for "µ" (no
// label holds a "u"). No label is longer than kMaxLabel bytes.
constexpr std::size_t kMaxLabel = 16;

std::optional<float> find_label(std::string_view text,
                                std::optional<float> (*find)(std::string_view) noexcept) noexcept {
    if (text.size() > kMaxLabel) return std::nullopt;
    std::array<char, 2 * kMaxLabel + 1> label;
    std::size_t n = 0;
    if (!text.starts_with(' ')) label[n++] = ' ';
    for (char c : text) {
        if (c == 'u') {
            label[n++] = '\xC2';  // "µ"
            label[n++] = '\xB5';
        } else {
            label[n++] = c;
        }
    }
    return find(std::string_view(label.data(), n));
}

std::optional<float> parse_component(
    std::string_view text, const ValueForm& form,
    std::optional<float> (*find)(std::string_view) noexcept) noexcept {
    if (const auto v = find_label(text, find)) return v;
    if (text.starts_with(' ')) text.remove_prefix(1);  // as a label may start
    return parse_value(text, form);
}

}  // namespace

std::optional<std::array<int, 9>> parse_frequency(std::string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && text[i] == '0') ++i;  // leading zeros
    const std::size_t int_start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    const std::size_t int_end = i;
    if (int_end == 0) return std::nullopt;  // no digit before the mark
    if (int_end - int_start > 7) return std::nullopt;

    std::array<int, 9> digits{};
    for (std::size_t k = int_start; k < int_end; ++k) digits[7 - (int_end - k)] = text[k] - '0';
    if (i < text.size()) {
        if (!is_mark(text[i])) return std::nullopt;
        ++i;
        std::size_t decimals = 0;
        while (i < text.size() && is_digit(text[i])) {
            if (decimals == 2) return std::nullopt;
            digits[7 + decimals++] = text[i++] - '0';
        }
        if (decimals == 0 || i != text.size()) return std::nullopt;
    }
    return digits;
}

std::optional<int> parse_output(std::string_view text) noexcept {
    if (text == "base") return 0;
    // "Q4", "q4", "Q04", "Q14": one or two digits.
    if (text.size() < 2 || text.size() > 3 || (text[0] != 'Q' && text[0] != 'q'))
        return std::nullopt;
    int n = 0;
    for (char c : text.substr(1)) {
        if (!is_digit(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (std::find(kOutputNumbers.begin(), kOutputNumbers.end(), n) == kOutputNumbers.end())
        return std::nullopt;
    return n;
}

std::optional<float> parse_capacitance(std::string_view text) noexcept {
    return parse_component(text, {kCapacitorPrefixes, kCapacitorUnits}, find_capacitor);
}

std::optional<float> parse_resistance(std::string_view text) noexcept {
    return parse_component(text, {kResistorPrefixes, kResistorUnits}, find_resistor);
}

}  // namespace calc_core
