#include "format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "bignum.hpp"
#include "wide.hpp"

namespace calc_core {
namespace {

constexpr int kSignificant = 18;

constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// Below 2^-21 a value shows as zero with up to four decimals, whatever the
// 18-digit step does, so its digits need not be expanded. Above it, a finite
// value below 2^64 has at most 84 fraction bits.
constexpr int kTinyTopExponent = -21;

// The leading decimal digits of a finite nonzero magnitude: digits[0..count)
// with `int_digits` of them before the decimal point (a value below 1 starts
// with zeros after the point), and `sticky` when nonzero digits follow the
// last one given. At least 19 significant digits are given, or all of them.
struct Digits {
    const char* digits;
    int count;
    int int_digits;
    bool sticky;
};

// "00" … "99", so that digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes v < 10^9 as exactly nine digits.
void write_nine(char* out, std::uint32_t v) noexcept {
    out[0] = static_cast<char>('0' + v / 100000000);
    v %= 100000000;
    for (int i = 3; i >= 0; --i) {
        const std::uint32_t pair = v % 100;
        v /= 100;
        out[1 + 2 * i] = kDigitPairs[2 * pair];
        out[2 + 2 * i] = kDigitPairs[2 * pair + 1];
    }
}

// Number of decimal digits of v > 0.
int digits10(std::uint32_t v) noexcept {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Values below 2^64: the integer part in one word, the fraction as 128-bit
// fixed point multiplied out nine digits at a time. No more digits are made
// than the 18-digit rounding can look at.
class SmallExpansion {
  public:
    Digits expand(std::uint64_t mantissa, std::int32_t exponent) noexcept {
        // Precondition: -84 <= exponent <= 0.
        const int frac_bits = -exponent;
        const std::uint64_t int_part = frac_bits >= 64 ? 0 : mantissa >> frac_bits;
        detail::U128 frac{0, 0};
        if (frac_bits >= 64) {
            frac = detail::shl128({0, mantissa}, 128 - frac_bits);
        } else if (frac_bits > 0) {
            frac = detail::shl128({0, mantissa & ((std::uint64_t{1} << frac_bits) - 1)},
                                  128 - frac_bits);
        }

        int n = 0;
        if (int_part != 0) {
            char tmp[20];
            int k = 0;
            for (std::uint64_t v = int_part; v != 0; v /= 10)
                tmp[k++] = static_cast<char>('0' + v % 10);
            while (k > 0) buf_[n++] = tmp[--k];
        }
        const int int_digits = n;
        int significant = n;
        while (significant < 19 && (frac.hi | frac.lo) != 0) {
            // frac × 10^9: the part above the point is the next nine digits.
            constexpr std::uint64_t kBillion = 1000000000u;
            const detail::U128 lo = detail::mul_64x64(frac.lo, kBillion);
            const detail::U128 hi = detail::mul_64x64(frac.hi, kBillion);
            const std::uint64_t mid = lo.hi + hi.lo;
            const auto group = static_cast<std::uint32_t>(hi.hi + (mid < lo.hi ? 1 : 0));
            frac = {mid, lo.lo};
            write_nine(buf_ + n, group);
            n += 9;
            if (significant > 0)
                significant += 9;
            else if (group != 0)
                significant = digits10(group);
        }
        return {buf_, n, int_digits, (frac.hi | frac.lo) != 0};
    }

  private:
    char buf_[20 + 4 * 9];
};

// Enough for the largest finite extended value (< 2^16384).
using BigUint = detail::BigUint<16384 / 32 + 1>;

// Writes the decimal digits of n (consumed), no leading zeros, so that they
// end at the end of buf; returns where they start. buf must hold them all.
template <std::size_t N>
int write_digits(BigUint& n, std::array<char, N>& buf) noexcept {
    int pos = static_cast<int>(N);
    for (;;) {
        std::uint32_t group = n.div_1e9();
        const bool last = n.is_zero();
        for (int i = 0; i < 9 && (!last || group != 0); ++i) {
            buf[static_cast<std::size_t>(--pos)] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
        if (last) break;
    }
    return pos;
}

// Integers from 2^64 up (no valid input shows one, but every extended value
// has its text): all digits, exactly.
class LargeExpansion {
  public:
    Digits expand(std::uint64_t mantissa, std::int32_t exponent) noexcept {
        // Precondition: 0 < exponent <= 16384 - 64.
        BigUint n(mantissa);
        n.shift_left(exponent);
        const int pos = write_digits(n, buf_);
        const int count = kMaxDigits - pos;
        return {buf_.data() + pos, count, count, false};
    }

  private:
    static constexpr int kMaxDigits = 4941;  // 2^16384 has 4933 digits
    std::array<char, kMaxDigits> buf_;
};

// Appends [minus] digits·000 (trailing_zeros zeros), left-padded with zeros
// to at least decimals + 1 digits, with `separator` before the last
// `decimals` digits.
void emit(std::string& out, bool minus, std::string_view digits, std::size_t trailing_zeros,
          int decimals, std::string_view separator) {
    const auto dec = static_cast<std::size_t>(decimals);
    std::size_t total = digits.size() + trailing_zeros;
    const std::size_t lead = total < dec + 1 ? dec + 1 - total : 0;
    total += lead;
    const std::size_t int_len = total - dec;
    // Digits, then zeros, in one buffer (texts of huge values take the
    // slow road below).
    char buf[48];
    if (total <= sizeof buf) {
        std::fill_n(buf, lead, '0');
        std::copy(digits.begin(), digits.end(), buf + lead);
        std::fill_n(buf + lead + digits.size(), trailing_zeros, '0');
        if (minus) out.push_back('-');
        out.append(buf, int_len);
        if (dec > 0) out.append(separator).append(buf + int_len, dec);
        return;
    }
    out.reserve(out.size() + total + separator.size() + 1);
    if (minus) out.push_back('-');
    for (std::size_t i = 0; i < total; ++i) {
        if (i == int_len) out.append(separator);
        const std::size_t j = i - lead;
        out.push_back(i < lead || j >= digits.size() ? '0' : digits[j]);
    }
}

// Decimal digits of v, most significant first, no leading zeros.
std::string_view to_digits(char (&buf)[24], std::uint64_t v) noexcept {
    char* end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return {p, static_cast<std::size_t>(end - p)};
}

// Values below 2^-21 (the fast path above stops there): m × 2^-k is
// m × 5^k / 10^k, so the digits of the integer m × 5^k are exactly those of
// the value, the point k places from the right. Only the significant-digit
// texts need these (the fixed-decimal texts show such values as zero).
class TinyExpansion {
  public:
    // m × 5^k must fit in a BigUint and its digits in the buffer.
    static constexpr std::int32_t kLowestExponent = -7000;

    Digits expand(std::uint64_t mantissa, std::int32_t exponent) noexcept {
        // Precondition: kLowestExponent <= exponent < 0.
        BigUint n(mantissa);
        int k = -exponent;
        constexpr std::uint32_t kFive13 = 1220703125u;  // 5^13
        for (; k >= 13; k -= 13) n.mul_add(kFive13);
        std::uint32_t rest = 1;
        for (; k > 0; --k) rest *= 5;
        n.mul_add(rest);
        const int pos = write_digits(n, buf_);
        const int count = kMaxDigits - pos;
        return {buf_.data() + pos, count, count + exponent, false};
    }

  private:
    static constexpr int kMaxDigits = 4941;  // m × 5^7000 has 4913 digits
    std::array<char, kMaxDigits> buf_;
};

// Step 1 of every text: the value's exact decimal expansion reduced to 18
// significant digits, to nearest with ties to even.
Decimal round_to_18(const Digits& d) noexcept {
    int first = 0;
    while (d.digits[first] == '0') ++first;  // a nonzero digit always follows
    const int last = std::min(d.count, first + kSignificant);
    std::uint64_t sig = 0;
    for (int i = first; i < last; ++i)
        sig = sig * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    std::int64_t exp10 = std::int64_t{d.int_digits} - last;
    if (last < d.count) {
        const char decider = d.digits[last];
        const bool rest_nonzero = d.sticky || std::any_of(d.digits + last + 1, d.digits + d.count,
                                                          [](char c) { return c != '0'; });
        if (decider > '5' || (decider == '5' && (rest_nonzero || (sig & 1u) != 0))) {
            if (++sig == kPow10[kSignificant]) {
                sig = kPow10[kSignificant - 1];
                ++exp10;
            }
        }
    }
    return {sig, exp10};
}

// The number of decimal digits of v > 0.
int digit_count(std::uint64_t v) noexcept {
    int n = 1;
    while (n < 20 && v >= kPow10[static_cast<std::size_t>(n)]) ++n;
    return n;
}

}  // namespace

Decimal decimal18(const Extended& v) noexcept {
    const auto& p = v.parts();
    if (p.kind != Extended::Kind::finite || p.exponent < TinyExpansion::kLowestExponent)
        return {0, 0};
    if (p.exponent > 0) {
        LargeExpansion large;
        return round_to_18(large.expand(p.mantissa, p.exponent));
    }
    if (p.exponent + 63 >= kTinyTopExponent) {
        SmallExpansion small;
        return round_to_18(small.expand(p.mantissa, p.exponent));
    }
    TinyExpansion tiny;
    return round_to_18(tiny.expand(p.mantissa, p.exponent));
}

Decimal significant_digits(const Extended& v, int count) noexcept {
    count = std::clamp(count, 1, kSignificant);
    const Decimal d = decimal18(v);
    if (d.sig == 0) return d;
    const int have = digit_count(d.sig);
    if (have <= count) {
        const int pad = count - have;
        return {d.sig * kPow10[static_cast<std::size_t>(pad)], d.exp10 - pad};
    }
    const int drop = have - count;
    const std::uint64_t unit = kPow10[static_cast<std::size_t>(drop)];
    std::uint64_t kept = d.sig / unit;
    if (d.sig % unit >= unit / 2) ++kept;  // halves away from zero
    std::int64_t exp10 = d.exp10 + drop;
    if (kept == kPow10[static_cast<std::size_t>(count)]) {  // 9999.5 → 10000: one digit more
        kept = kPow10[static_cast<std::size_t>(count - 1)];
        ++exp10;
    }
    return {kept, exp10};
}

void append_decimal(std::string& out, const Decimal& d, std::string_view separator) {
    char buf[24];
    if (d.exp10 >= 0) {
        emit(out, false, to_digits(buf, d.sig), static_cast<std::size_t>(d.exp10), 0, separator);
    } else {
        emit(out, false, to_digits(buf, d.sig), 0, static_cast<int>(-d.exp10), separator);
    }
}

void append_fixed(std::string& out, const Extended& v, int decimals, std::string_view separator) {
    decimals = std::clamp(decimals, 0, 4);
    const auto& p = v.parts();
    if (p.kind == Extended::Kind::nan) {
        out.append("NAN");
        return;
    }
    if (p.kind == Extended::Kind::infinite) {
        out.append(p.negative ? "-INF" : "INF");
        return;
    }
    if (p.kind == Extended::Kind::zero || p.exponent + 63 < kTinyTopExponent) {
        emit(out, false, "0", 0, decimals, separator);
        return;
    }

    // Step 1: 18 significant digits, ties to even: value = sig × 10^exp10.
    const Decimal d = decimal18(v);
    const std::uint64_t sig = d.sig;
    const std::int64_t exp10 = d.exp10;

    // Step 2: `decimals` decimals, halves away from zero.
    char buf[24];
    const std::int64_t drop = -(exp10 + decimals);  // digits of sig below the last decimal
    if (drop <= 0) {
        // Exact: sig followed by -drop zeros.
        emit(out, p.negative, to_digits(buf, sig), static_cast<std::size_t>(-drop), decimals,
             separator);
        return;
    }
    std::uint64_t shown = 0;
    if (drop <= 18) {
        const std::uint64_t unit = kPow10[static_cast<std::size_t>(drop)];
        shown = sig / unit;
        if (sig % unit >= unit / 2) ++shown;
    }  // else sig × 10^-drop < 0.1: rounds to zero
    emit(out, p.negative && shown != 0, to_digits(buf, shown), 0, decimals, separator);
}

std::string fixed_text(const Extended& v, int decimals, std::string_view separator) {
    std::string s;
    append_fixed(s, v, decimals, separator);
    return s;
}

std::string frequency_text(const Extended& v, int decimals, std::string_view separator) {
    std::string s;
    append_fixed(s, v, decimals, separator);
    s.append(" Hertz");
    return s;
}

std::string resistance_text(const Extended& v) {
    std::string s;
    append_fixed(s, v, 0, {});
    s.append(" Ohms");
    return s;
}

std::string r2_range_text(float r1) {
    const Extended r = Extended::from_float(r1);
    std::string s;
    s.reserve(32);
    append_fixed(s, r * Extended::from_int64(2), 0, {});
    s.append("  \xC3\xA0  ");  // "  à  "
    append_fixed(s, r * Extended::from_int64(8), 0, {});
    s.append(" Ohms");
    return s;
}

namespace {

constexpr int kPeriodDigits = 4;

// The power of ten of the leading digit of d (d.sig has kPeriodDigits digits).
std::int64_t leading_power(const Decimal& d) noexcept {
    return d.exp10 + (kPeriodDigits - 1);
}

// d < 60, for d with kPeriodDigits digits.
bool below_sixty(const Decimal& d) noexcept {
    const std::int64_t lead = leading_power(d);
    return lead < 1 || (lead == 1 && d.sig < 6 * kPow10[kPeriodDigits - 1]);
}

// 1 / (frequency × per_unit) to four significant digits; below 1 it is
// raised to 1,000. That happens only just after a change of unit: 59.996 s
// shows as 60,00 s, hence a minute, while 59.996 / 60 min would round to
// 0,9999; the text then says 1,000 min, what the rounded seconds say.
Decimal period_in(const Extended& frequency, std::int64_t per_unit) noexcept {
    const Decimal d = significant_digits(
        Extended::from_int64(1) / (frequency * Extended::from_int64(per_unit)), kPeriodDigits);
    if (leading_power(d) < 0) return {kPow10[kPeriodDigits - 1], -(kPeriodDigits - 1)};
    return d;
}

}  // namespace

std::string period_text(const Extended& frequency, std::string_view separator) {
    if (frequency.kind() != Extended::Kind::finite || frequency.negative()) return {};
    std::string s = "P\xC3\xA9riode : ";  // "Période : "

    // Seconds and their decimal submultiples: the same digits, the point moved.
    const Decimal raw = significant_digits(Extended::from_int64(1) / frequency, kPeriodDigits);
    if (raw.sig == 0) return {};  // below 2^-6900 s: no frequency held in a single gives one
    if (below_sixty(raw)) {
        const std::int64_t lead = leading_power(raw);
        const char* unit = "ns";
        std::int64_t shift = 9;
        if (lead >= 0) {
            unit = "s";
            shift = 0;
        } else if (lead >= -3) {
            unit = "ms";
            shift = 3;
        } else if (lead >= -6) {
            unit = "\xC2\xB5s";  // "µs"
            shift = 6;
        }
        append_decimal(s, {raw.sig, raw.exp10 + shift}, separator);
        s.append(" ").append(unit);
        return s;
    }

    const Decimal minutes = period_in(frequency, 60);
    if (below_sixty(minutes)) {
        append_decimal(s, minutes, separator);
        s.append(" min");
        return s;
    }
    append_decimal(s, period_in(frequency, 3600), separator);
    s.append(" h");
    return s;
}

}  // namespace calc_core
