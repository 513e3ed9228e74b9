#include "calc_core/format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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

// Below 2^-20 (< 0.00000096) a value shows as zero with up to four decimals,
// whatever the 18-digit step does, so its digits need not be expanded.
constexpr int kTinyTopExponent = -21;

// An unsigned integer of up to kLimbs 32-bit limbs, little-endian. Big
// enough for the largest finite extended value (< 2^16384) and for a 64-bit
// mantissa times 5^84 (what the smallest non-tiny value needs). Only the
// used limbs are touched, so small numbers stay cheap.
class BigUint {
  public:
    static constexpr int kLimbs = 16384 / 32 + 2;

    explicit BigUint(std::uint64_t v) noexcept {
        limb_[0] = static_cast<std::uint32_t>(v);
        limb_[1] = static_cast<std::uint32_t>(v >> 32);
        size_ = limb_[1] != 0 ? 2 : 1;
    }

    void mul_small(std::uint32_t f) noexcept {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t t = std::uint64_t{limb_[i]} * f + carry;
            limb_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void mul_pow5(int k) noexcept {
        constexpr std::uint32_t kPow5_13 = 1220703125u;  // largest power of 5 below 2^32
        for (; k >= 13; k -= 13) mul_small(kPow5_13);
        std::uint32_t f = 1;
        for (; k > 0; --k) f *= 5;
        if (f != 1) mul_small(f);
    }

    // Precondition: n < 2^14, so the result stays within kLimbs.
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
            std::copy_backward(limb_.begin(), limb_.begin() + size_, limb_.begin() + size_ + words);
            std::fill(limb_.begin(), limb_.begin() + words, 0u);
            size_ += words;
        }
    }

    bool is_zero() const noexcept { return size_ == 1 && limb_[0] == 0; }

    // Divides by 10^9 and returns the remainder; the constant divisor lets
    // the compiler use a multiply instead of a division.
    std::uint32_t div_1e9() noexcept {
        std::uint64_t rem = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | limb_[i];
            limb_[i] = static_cast<std::uint32_t>(cur / 1000000000u);
            rem = cur % 1000000000u;
        }
        while (size_ > 1 && limb_[size_ - 1] == 0) --size_;
        return static_cast<std::uint32_t>(rem);
    }

  private:
    std::array<std::uint32_t, kLimbs> limb_;
    int size_;
};

// The exact decimal digits of a finite nonzero magnitude, as
// digits × 10^-scale: digits[0] is the most significant and nonzero.
struct DecimalExpansion {
    // 2^16384 has 4933 digits; m × 5^84 has at most 79.
    static constexpr int kMaxDigits = 4940;
    std::array<char, kMaxDigits> digits;
    int count = 0;
    int scale = 0;
};

void expand(std::uint64_t mantissa, std::int64_t exponent, DecimalExpansion& out) noexcept {
    // Trailing zero bits only lengthen the expansion.
    const int tz = std::countr_zero(mantissa);
    mantissa >>= tz;
    exponent += tz;

    BigUint n(mantissa);
    if (exponent >= 0) {
        n.shift_left(static_cast<int>(exponent));
        out.scale = 0;
    } else {
        // m × 2^-k = m × 5^k / 10^k.
        n.mul_pow5(static_cast<int>(-exponent));
        out.scale = static_cast<int>(-exponent);
    }

    // Nine digits at a time, least significant group first, written from the
    // end of the buffer.
    int pos = DecimalExpansion::kMaxDigits;
    for (;;) {
        std::uint32_t group = n.div_1e9();
        const bool last = n.is_zero();
        for (int i = 0; i < 9 && (!last || group != 0); ++i) {
            out.digits[--pos] = static_cast<char>('0' + group % 10);
            group /= 10;
        }
        if (last) break;
    }
    out.count = DecimalExpansion::kMaxDigits - pos;
    std::copy(out.digits.begin() + pos, out.digits.end(), out.digits.begin());
}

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

}  // namespace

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

    DecimalExpansion d;
    expand(p.mantissa, p.exponent, d);

    // Step 1: 18 significant digits, ties to even: value = sig × 10^exp10.
    std::uint64_t sig = 0;
    const int kept = std::min(d.count, kSignificant);
    for (int i = 0; i < kept; ++i) sig = sig * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    std::int64_t exp10 = std::int64_t{d.count - kept} - d.scale;
    if (d.count > kSignificant) {
        const char first = d.digits[kSignificant];
        const bool rest_nonzero =
            std::any_of(d.digits.begin() + kSignificant + 1, d.digits.begin() + d.count,
                        [](char c) { return c != '0'; });
        if (first > '5' || (first == '5' && (rest_nonzero || (sig & 1u) != 0))) {
            if (++sig == kPow10[kSignificant]) {
                sig = kPow10[kSignificant - 1];
                ++exp10;
            }
        }
    }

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
    s.reserve(24 + separator.size());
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

}  // namespace calc_core
