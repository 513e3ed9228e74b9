#include "extended.hpp"

#include "bits.hpp"
#include "wide.hpp"

#include <bit>
#include <cstring>

namespace calc_core {
namespace {

using detail::clz128;
using detail::mul_64x64;
using detail::shl128;
using detail::U128;
using Kind = Extended::Kind;

// x87 limits, as exponents of mantissa × 2^exponent with a 64-bit mantissa.
constexpr std::int64_t kExtQuantumMin = -16382 - 63;  // lowest bit of a denormal
constexpr std::int64_t kExtOverflow = 16384;          // first power of two that is infinite
constexpr std::int64_t kFloatQuantumMin = -149;
constexpr std::int64_t kFloatOverflow = 128;
constexpr std::int64_t kDoubleQuantumMin = -1074;
constexpr std::int64_t kDoubleOverflow = 1024;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Shifts right by n >= 0 and reports whether any set bit fell off.
constexpr U128 shr128_sticky(U128 v, std::int64_t n, bool& lost) noexcept {
    if (n == 0) return v;
    if (n >= 128) {
        lost = lost || v.hi != 0 || v.lo != 0;
        return {0, 0};
    }
    const int k = static_cast<int>(n);
    if (k >= 64) {
        const int r = k - 64;
        const std::uint64_t dropped_hi = r == 0 ? 0 : v.hi << (64 - r);
        lost = lost || v.lo != 0 || dropped_hi != 0;
        return {0, r == 0 ? v.hi : v.hi >> r};
    }
    lost = lost || (v.lo << (64 - k)) != 0;
    return {v.hi >> k, (v.lo >> k) | (v.hi << (64 - k))};
}

// (u1·2^64 + u0) / v for a normalised v (top bit set) and u1 < v, so that the
// quotient fits in 64 bits: schoolbook division in 32-bit digits (Knuth's
// algorithm D for a two-digit divisor). All wrap-arounds below are intended
// and exact modulo 2^64.
constexpr std::uint64_t div_128_by_64(std::uint64_t u1, std::uint64_t u0, std::uint64_t v,
                                      std::uint64_t& rem) noexcept {
    constexpr std::uint64_t b = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = v >> 32, vn0 = v & 0xFFFFFFFFu;
    const std::uint64_t un1 = u0 >> 32, un0 = u0 & 0xFFFFFFFFu;

    std::uint64_t q1 = u1 / vn1;
    std::uint64_t rhat = u1 - q1 * vn1;
    while (q1 >= b || q1 * vn0 > b * rhat + un1) {
        --q1;
        rhat += vn1;
        if (rhat >= b) break;
    }
    const std::uint64_t un21 = u1 * b + un1 - q1 * v;

    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= b || q0 * vn0 > b * rhat + un0) {
        --q0;
        rhat += vn1;
        if (rhat >= b) break;
    }
    rem = un21 * b + un0 - q0 * v;
    return q1 * b + q0;
}

// A rounded magnitude: kept × 2^q, kept < 2^precision, or zero or infinity.
struct Rounded {
    Kind kind;
    std::uint64_t kept;
    std::int64_t q;
};

// Rounds sig × 2^e (+ a nonzero fraction of the lowest bit if `sticky`) to
// `precision` bits, to nearest with ties to even. `quantum_min` is the weight
// of the lowest bit a denormal can carry; magnitudes from 2^overflow up become
// infinite. Precondition: the top bit of sig is set, 1 <= precision <= 64.
constexpr Rounded round_magnitude(U128 sig, std::int64_t e, bool sticky, int precision,
                                  std::int64_t quantum_min, std::int64_t overflow) noexcept {
    std::int64_t q = e + 128 - precision;
    if (q < quantum_min) q = quantum_min;
    const std::int64_t shift = q - e;  // >= 128 - precision >= 64

    std::uint64_t kept = 0;
    bool half = false;
    bool rest = sticky;
    if (shift > 128) {
        rest = true;  // below half of the smallest quantum: rounds to zero
    } else if (shift == 128) {
        half = (sig.hi >> 63) != 0;
        rest = rest || (sig.hi << 1) != 0 || sig.lo != 0;
    } else if (shift == 64) {
        kept = sig.hi;
        half = (sig.lo >> 63) != 0;
        rest = rest || (sig.lo << 1) != 0;
    } else {
        const int r = static_cast<int>(shift - 64);  // 1 … 63
        kept = sig.hi >> r;
        half = ((sig.hi >> (r - 1)) & 1u) != 0;
        const std::uint64_t below_half = r == 1 ? 0 : sig.hi << (65 - r);
        rest = rest || below_half != 0 || sig.lo != 0;
    }

    if (half && (rest || (kept & 1u) != 0)) {
        ++kept;
        if (kept == 0) {  // carried out of 64 bits
            kept = kTopBit;
            ++q;
        } else if (precision < 64 && kept == (std::uint64_t{1} << precision)) {
            kept >>= 1;
            ++q;
        }
    }
    if (kept == 0) return {Kind::zero, 0, 0};
    const std::int64_t top = q + 63 - std::countl_zero(kept);
    if (top >= overflow) return {Kind::infinite, 0, 0};
    return {Kind::finite, kept, q};
}

}  // namespace

// Factory helpers that keep the representation invariant in one place.
namespace {
Extended::Parts make_zero(bool neg) {
    return {Kind::zero, neg, 0, 0};
}
Extended::Parts make_inf(bool neg) {
    return {Kind::infinite, neg, 0, 0};
}
// x87's "real indefinite", the NaN that invalid operations produce.
Extended::Parts make_nan() {
    return {Kind::nan, true, 0, 0};
}
Extended::Parts make_rounded(bool neg, const Rounded& r) {
    if (r.kind != Kind::finite) return {r.kind, neg, 0, 0};
    const int lz = std::countl_zero(r.kept);
    return {Kind::finite, neg, static_cast<std::int32_t>(r.q - lz), r.kept << lz};
}
Extended::Parts round_ext(bool neg, U128 sig, std::int64_t e, bool sticky) {
    return make_rounded(neg, round_magnitude(sig, e, sticky, 64, kExtQuantumMin, kExtOverflow));
}
}  // namespace

Extended Extended::from_float(float f) noexcept {
    const std::uint32_t bits = detail::bits_of(f);
    const bool neg = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xFFu;
    const std::uint32_t frac = bits & 0x7FFFFFu;
    if (biased == 0xFF) return Extended(frac == 0 ? make_inf(neg) : Parts{Kind::nan, neg, 0, 0});
    if (biased == 0 && frac == 0) return Extended(make_zero(neg));
    const std::uint64_t m = biased == 0 ? frac : (frac | 0x800000u);
    const std::int64_t e = biased == 0 ? -149 : static_cast<std::int64_t>(biased) - 150;
    const int lz = std::countl_zero(m);
    return Extended({Kind::finite, neg, static_cast<std::int32_t>(e - lz), m << lz});
}

Extended Extended::from_int64(std::int64_t i) noexcept {
    if (i == 0) return Extended(make_zero(false));
    const bool neg = i < 0;
    // Magnitude without overflow for INT64_MIN.
    const std::uint64_t m =
        neg ? std::uint64_t{0} - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
    const int lz = std::countl_zero(m);
    return Extended({Kind::finite, neg, -lz, m << lz});
}

void Extended::to_x87(std::uint16_t& sign_exponent, std::uint64_t& mantissa) const noexcept {
    const std::uint16_t sign = p_.negative ? 0x8000u : 0u;
    switch (p_.kind) {
        case Kind::zero:
            sign_exponent = sign;
            mantissa = 0;
            return;
        case Kind::infinite:
            sign_exponent = sign | 0x7FFFu;
            mantissa = kTopBit;
            return;
        case Kind::nan:
            sign_exponent = sign | 0x7FFFu;
            mantissa = kTopBit | (kTopBit >> 1);
            return;
        case Kind::finite:
            break;
    }
    const std::int64_t biased = std::int64_t{p_.exponent} + 63 + kX87Bias;
    if (biased >= 1) {
        sign_exponent = static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(biased));
        mantissa = p_.mantissa;
    } else {
        // Denormal: exact by the invariant that no bit lies below 2^-16445.
        sign_exponent = sign;
        mantissa = p_.mantissa >> (1 - biased);
    }
}

float Extended::to_float() const noexcept {
    const std::uint32_t sign = p_.negative ? 0x80000000u : 0u;
    std::uint32_t bits = sign;
    switch (p_.kind) {
        case Kind::zero:
            break;
        case Kind::infinite:
            bits |= 0x7F800000u;
            break;
        case Kind::nan:
            bits |= 0x7FC00000u;
            break;
        case Kind::finite: {
            const Rounded r = round_magnitude({p_.mantissa, 0}, std::int64_t{p_.exponent} - 64,
                                              false, 24, kFloatQuantumMin, kFloatOverflow);
            if (r.kind == Kind::infinite) {
                bits |= 0x7F800000u;
            } else if (r.kind == Kind::finite) {
                // kept has 24 bits, or fewer only at the subnormal quantum.
                if (r.kept >= 0x800000u) {
                    const auto biased = static_cast<std::uint32_t>(r.q + 23 + 127);
                    bits |= (biased << 23) | (static_cast<std::uint32_t>(r.kept) & 0x7FFFFFu);
                } else {
                    bits |= static_cast<std::uint32_t>(r.kept);
                }
            }
            break;
        }
    }
    return detail::float_of(bits);
}

double Extended::to_double() const noexcept {
    std::uint64_t bits = p_.negative ? std::uint64_t{1} << 63 : 0u;
    switch (p_.kind) {
        case Kind::zero:
            break;
        case Kind::infinite:
            bits |= 0x7FF0000000000000u;
            break;
        case Kind::nan:
            bits |= 0x7FF8000000000000u;
            break;
        case Kind::finite: {
            const Rounded r = round_magnitude({p_.mantissa, 0}, std::int64_t{p_.exponent} - 64,
                                              false, 53, kDoubleQuantumMin, kDoubleOverflow);
            if (r.kind == Kind::infinite) {
                bits |= 0x7FF0000000000000u;
            } else if (r.kind == Kind::finite) {
                // kept has 53 bits, or fewer only at the subnormal quantum.
                constexpr std::uint64_t kImplicit = std::uint64_t{1} << 52;
                if (r.kept >= kImplicit) {
                    const auto biased = static_cast<std::uint64_t>(r.q + 52 + 1023);
                    bits |= (biased << 52) | (r.kept & (kImplicit - 1));
                } else {
                    bits |= r.kept;
                }
            }
            break;
        }
    }
    return detail::double_of(bits);
}

Extended operator+(const Extended& a, const Extended& b) noexcept {
    const auto& x0 = a.p_;
    const auto& y0 = b.p_;
    if (x0.kind == Kind::nan) return a;
    if (y0.kind == Kind::nan) return b;
    if (x0.kind == Kind::infinite) {
        if (y0.kind == Kind::infinite && y0.negative != x0.negative) return Extended(make_nan());
        return a;
    }
    if (y0.kind == Kind::infinite) return b;
    if (x0.kind == Kind::zero) {
        // +0 + -0 is +0 when rounding to nearest; -0 + -0 is -0.
        if (y0.kind == Kind::zero) return Extended(make_zero(x0.negative && y0.negative));
        return b;
    }
    if (y0.kind == Kind::zero) return a;

    // Both finite: x is the one of larger magnitude.
    const bool swap =
        y0.exponent > x0.exponent || (y0.exponent == x0.exponent && y0.mantissa > x0.mantissa);
    const auto& x = swap ? y0 : x0;
    const auto& y = swap ? x0 : y0;

    bool sticky = false;
    const std::int64_t d = std::int64_t{x.exponent} - y.exponent;
    const U128 ya = shr128_sticky({y.mantissa, 0}, d, sticky);
    std::int64_t e = std::int64_t{x.exponent} - 64;  // value = sig × 2^e

    if (x.negative == y.negative) {
        U128 sum{x.mantissa + ya.hi, ya.lo};
        if (sum.hi < x.mantissa) {  // carry out of bit 127
            const bool low = (sum.lo & 1u) != 0;
            sum = {(sum.hi >> 1) | kTopBit, (sum.lo >> 1) | (sum.hi << 63)};
            sticky = sticky || low;
            ++e;
        }
        return Extended(round_ext(x.negative, sum, e, sticky));
    }

    // x - y, with bits of y lost to the right counted as one more unit taken
    // away and the rest kept as sticky (exact below the 128-bit window).
    U128 diff{x.mantissa - ya.hi, 0 - ya.lo};
    if (ya.lo != 0) --diff.hi;
    if (sticky) {
        if (diff.lo == 0) --diff.hi;
        --diff.lo;
    }
    if (diff.hi == 0 && diff.lo == 0 && !sticky) return Extended(make_zero(false));
    const int lz = clz128(diff);
    return Extended(round_ext(x.negative, shl128(diff, lz), e - lz, sticky));
}

Extended operator-(const Extended& a, const Extended& b) noexcept {
    return a + (-b);
}

Extended operator*(const Extended& a, const Extended& b) noexcept {
    const auto& x = a.p_;
    const auto& y = b.p_;
    const bool neg = x.negative != y.negative;
    if (x.kind == Kind::nan) return a;
    if (y.kind == Kind::nan) return b;
    if (x.kind == Kind::infinite || y.kind == Kind::infinite) {
        if (x.kind == Kind::zero || y.kind == Kind::zero) return Extended(make_nan());
        return Extended(make_inf(neg));
    }
    if (x.kind == Kind::zero || y.kind == Kind::zero) return Extended(make_zero(neg));

    U128 prod = mul_64x64(x.mantissa, y.mantissa);
    std::int64_t e = std::int64_t{x.exponent} + y.exponent;
    if ((prod.hi & kTopBit) == 0) {
        prod = shl128(prod, 1);
        --e;
    }
    return Extended(round_ext(neg, prod, e, false));
}

Extended operator/(const Extended& a, const Extended& b) noexcept {
    const auto& x = a.p_;
    const auto& y = b.p_;
    const bool neg = x.negative != y.negative;
    if (x.kind == Kind::nan) return a;
    if (y.kind == Kind::nan) return b;
    if (x.kind == Kind::infinite) {
        if (y.kind == Kind::infinite) return Extended(make_nan());
        return Extended(make_inf(neg));
    }
    if (y.kind == Kind::infinite) return Extended(make_zero(neg));
    if (y.kind == Kind::zero) {
        if (x.kind == Kind::zero) return Extended(make_nan());
        return Extended(make_inf(neg));  // division by zero
    }
    if (x.kind == Kind::zero) return Extended(make_zero(neg));

    const std::int64_t e = std::int64_t{x.exponent} - y.exponent;
    if (y.mantissa == kTopBit) {
        // A power of two: the quotient is the dividend's mantissa, exact
        // unless it falls below the normal range.
        return Extended(round_ext(neg, {x.mantissa, 0}, e - 63 - 64, false));
    }

    // q = floor(x.mantissa × 2^65 / y.mantissa), 65 or 66 bits: enough for
    // 64 bits, a rounding bit and the remainder as sticky.
    const std::uint64_t top = x.mantissa >= y.mantissa ? 1 : 0;
    std::uint64_t rem = 0;
    const std::uint64_t q64 = div_128_by_64(x.mantissa - top * y.mantissa, 0, y.mantissa, rem);
    // One more quotient bit from twice the remainder (which may need 65 bits).
    const bool carry = (rem & kTopBit) != 0;
    rem <<= 1;
    std::uint64_t last = 0;
    if (carry || rem >= y.mantissa) {
        rem -= y.mantissa;
        last = 1;
    }
    const U128 q{(top << 1) | (q64 >> 63), (q64 << 1) | last};
    const int lz = clz128(q);
    return Extended(round_ext(neg, shl128(q, lz), e - 65 - lz, rem != 0));
}

}  // namespace calc_core
