// A portable 80-bit x87-style extended value: sign, 64-bit mantissa, wide
// exponent, every operation rounded to nearest, ties to even.
//
// The calculations round through this format between single-precision stores
// so that every host gives the same digits, whatever its `long double` is
// (x87 on x86-64 GCC, IEEE quad on aarch64 Linux, plain double on MSVC).
// Only the standard library is used: no __int128, no host long double.
#pragma once

#include <bit>
#include <cstdint>

namespace calc_core {

class Extended {
  public:
    enum class Kind : std::uint8_t { zero, finite, infinite, nan };

    // The value of `finite` numbers is mantissa × 2^exponent with the top bit
    // of the mantissa set. Numbers below the x87 normal range (2^-16382) keep
    // this normalised form but carry fewer significant bits, exactly as the
    // hardware's denormals do: their lowest set bit is never below 2^-16445.
    struct Parts {
        Kind kind;
        bool negative;
        std::int32_t exponent;
        std::uint64_t mantissa;
    };

    constexpr Extended() noexcept = default;

    static Extended from_float(float f) noexcept;
    // Exact: every int64 fits in a 64-bit mantissa.
    static Extended from_int64(std::int64_t i) noexcept;
    // The raw x87 encoding: the 16-bit sign-and-exponent word and the 64-bit
    // mantissa with its explicit integer bit (as stored in memory). Encodings
    // the hardware rejects (unnormals, pseudo-denormals) are read as it reads
    // them where that is defined, else as NaN.
    // Constant-evaluable, so that constants built with it are in place before
    // any dynamic initialiser runs.
    static constexpr Extended from_x87(std::uint16_t sign_exponent,
                                       std::uint64_t mantissa) noexcept;

    // The same value in x87 encoding; NaNs come out as the default quiet NaN
    // with their sign kept.
    void to_x87(std::uint16_t& sign_exponent, std::uint64_t& mantissa) const noexcept;

    // Nearest single, ties to even, with single subnormals and overflow to
    // infinity: what an x87 `fstp dword` does in round-to-nearest mode.
    float to_float() const noexcept;

    // Nearest double, ties to even, with double subnormals and overflow to
    // infinity, by integer operations only (no host rounding, whose precision
    // differs between machines): what an x87 `fstp qword` does in
    // round-to-nearest mode.
    double to_double() const noexcept;

    constexpr const Parts& parts() const noexcept { return p_; }
    constexpr Kind kind() const noexcept { return p_.kind; }
    constexpr bool is_finite() const noexcept {
        return p_.kind == Kind::zero || p_.kind == Kind::finite;
    }
    constexpr bool negative() const noexcept { return p_.negative; }

    friend Extended operator+(const Extended& a, const Extended& b) noexcept;
    friend Extended operator-(const Extended& a, const Extended& b) noexcept;
    friend Extended operator*(const Extended& a, const Extended& b) noexcept;
    friend Extended operator/(const Extended& a, const Extended& b) noexcept;
    constexpr Extended operator-() const noexcept {
        Extended r = *this;
        r.p_.negative = !r.p_.negative;
        return r;
    }

  private:
    static constexpr std::int32_t kX87Bias = 16383;
    static constexpr std::int32_t kQuantumMin = -16382 - 63;  // lowest bit of a denormal

    constexpr explicit Extended(const Parts& p) noexcept : p_(p) {}
    Parts p_{Kind::zero, false, 0, 0};
};

constexpr Extended Extended::from_x87(std::uint16_t sign_exponent,
                                      std::uint64_t mantissa) noexcept {
    constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
    const bool neg = (sign_exponent & 0x8000u) != 0;
    const std::int32_t biased = sign_exponent & 0x7FFF;
    const bool integer_bit = (mantissa & top_bit) != 0;
    if (biased == 0x7FFF) {
        if (integer_bit && (mantissa << 1) == 0) return Extended({Kind::infinite, neg, 0, 0});
        return Extended({Kind::nan, neg, 0, 0});
    }
    if (biased == 0) {
        // Denormals and pseudo-denormals alike weigh mantissa × 2^-16445.
        if (mantissa == 0) return Extended({Kind::zero, neg, 0, 0});
        const int lz = std::countl_zero(mantissa);
        return Extended({Kind::finite, neg, kQuantumMin - lz, mantissa << lz});
    }
    if (!integer_bit) return Extended({Kind::nan, neg, 0, 0});  // unnormal: invalid
    return Extended({Kind::finite, neg, biased - kX87Bias - 63, mantissa});
}

// 2.3 rounded to extended: sign and exponent word 0x4000, mantissa
// 0x9333333333333333 (the value a 10-byte constant of 2.3 holds). Constant-
// initialised: the calculations may run from another file's global initialiser.
inline constexpr Extended K_OSC = Extended::from_x87(0x4000, 0x9333333333333333u);

}  // namespace calc_core
