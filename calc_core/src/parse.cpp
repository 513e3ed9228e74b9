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

// An unsigned integer of up to kLimbs 32-bit limbs, little-endian. The
// conversion below never needs more than about 830 bits.
class Wide {
  public:
    static constexpr int kLimbs = 32;

    explicit Wide(std::uint32_t v = 0) noexcept { limb_[0] = v; }

    // this = this × factor + add. Precondition: the result fits.
    void mul_add(std::uint32_t factor, std::uint32_t add) noexcept {
        std::uint64_t carry = add;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t cur = std::uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(cur);
            carry = cur >> 32;
        }
        if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void mul_pow10(int n) noexcept {
        for (; n >= 9; n -= 9) mul_add(1000000000u, 0);
        std::uint32_t rest = 1;
        for (; n > 0; --n) rest *= 10;
        mul_add(rest, 0);
    }

    // Precondition: the result fits.
    void shift_left(int n) noexcept {
        const int words = n / 32, bits = n % 32;
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t v = limb_[i];
                limb_[i] = (v << bits) | carry;
                carry = v >> (32 - bits);
            }
            if (carry != 0) limb_[size_++] = carry;
        }
        if (words != 0) {
            for (int i = size_ - 1; i >= 0; --i) limb_[i + words] = limb_[i];
            for (int i = 0; i < words; ++i) limb_[i] = 0;
            size_ += words;
        }
    }

    void shift_right_1() noexcept {
        for (int i = 0; i < size_; ++i) {
            const std::uint32_t next = i + 1 < size_ ? limb_[i + 1] : 0;
            limb_[i] = (limb_[i] >> 1) | (next << 31);
        }
        trim();
    }

    int bit_length() const noexcept {
        if (size_ == 1 && limb_[0] == 0) return 0;
        return 32 * (size_ - 1) + 32 - std::countl_zero(limb_[size_ - 1]);
    }

    bool is_zero() const noexcept { return size_ == 1 && limb_[0] == 0; }

    friend bool operator>=(const Wide& a, const Wide& b) noexcept {
        if (a.size_ != b.size_) return a.size_ > b.size_;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] > b.limb_[i];
        }
        return true;
    }

    // Precondition: *this >= b.
    void subtract(const Wide& b) noexcept {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t sub = std::uint64_t{i < b.size_ ? b.limb_[i] : 0u} + borrow;
            const std::uint64_t cur = limb_[i];
            limb_[i] = static_cast<std::uint32_t>(cur - sub);
            borrow = cur < sub ? 1 : 0;
        }
        trim();
    }

  private:
    void trim() noexcept {
        while (size_ > 1 && limb_[size_ - 1] == 0) --size_;
    }

    std::array<std::uint32_t, kLimbs> limb_{};
    int size_ = 1;
};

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
    return std::bit_cast<float>((static_cast<std::uint32_t>(biased) << 23) | (kept & 0x7FFFFFu));
}

// ---------------------------------------------------------------------------
// Component values.

struct Prefix {
    std::string_view text;
    int exp10;
};

constexpr std::array<Prefix, 5> kCapacitorPrefixes{
    {{"p", -12}, {"n", -9}, {"u", -6}, {"\xC2\xB5", -6}, {"m", -3}}};  // "µ": MICRO SIGN
constexpr std::array<Prefix, 3> kResistorPrefixes{{{"k", 3}, {"M", 6}, {"G", 9}}};

struct ValueForm {
    std::span<const Prefix> prefixes;
    std::string_view unit;  // optional after the number and prefix; may be empty
};

bool take(std::string_view& s, std::string_view what) noexcept {
    if (what.empty() || !s.starts_with(what)) return false;
    s.remove_prefix(what.size());
    return true;
}

std::optional<int> take_prefix(std::string_view& s, const ValueForm& form) noexcept {
    for (const Prefix& p : form.prefixes) {
        if (take(s, p.text)) return p.exp10;
    }
    return std::nullopt;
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

// "12.7k", "4,7n", "4k7", "2200", ".47u", "3.3e-9", "47pF": digits with an
// optional decimal mark, or a prefix standing as the mark ("4k7"); an
// optional exponent; an optional prefix; the optional unit.
std::optional<float> parse_value(std::string_view s, const ValueForm& form) noexcept {
    DecimalText d;
    std::int64_t zeros = 0;

    const std::size_t int_digits = take_digits(s, d, zeros);
    std::size_t frac_digits = 0;
    std::optional<int> prefix;
    if (!s.empty() && is_mark(s.front())) {
        s.remove_prefix(1);
        frac_digits = take_digits(s, d, zeros);
        if (frac_digits == 0) return std::nullopt;
    } else if (int_digits > 0 && (prefix = take_prefix(s, form))) {
        frac_digits = take_digits(s, d, zeros);  // "4k7"; none for "4k"
    }
    if (int_digits + frac_digits == 0) return std::nullopt;
    // Each digit after the mark weighs a tenth of the one before.
    std::int64_t scale = zeros - static_cast<std::int64_t>(frac_digits);

    if (!prefix && !s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        s.remove_prefix(1);
        bool negative = false;
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        if (s.empty() || !is_digit(s.front())) return std::nullopt;
        std::int64_t exponent = 0;  // saturated: far beyond any single either way
        for (; !s.empty() && is_digit(s.front()); s.remove_prefix(1))
            exponent = std::min<std::int64_t>(exponent * 10 + (s.front() - '0'), 100000);
        scale += negative ? -exponent : exponent;
    }
    if (!prefix) prefix = take_prefix(s, form);
    if (prefix) scale += *prefix;
    take(s, form.unit);
    if (!s.empty()) return std::nullopt;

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
    return parse_component(text, {kCapacitorPrefixes, "F"}, find_capacitor);
}

std::optional<float> parse_resistance(std::string_view text) noexcept {
    return parse_component(text, {kResistorPrefixes, {}}, find_resistor);
}

}  // namespace calc_core
