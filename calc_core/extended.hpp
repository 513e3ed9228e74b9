// A portable 80-bit x87-style extended value: sign, 64-bit mantissa, wide
// exponent, every operation rounded to nearest, ties to even.
//
// The calculations round through this format between single-precision stores
// so that every host gives the same digits, whatever its `long double` is
// (x87 on x86-64 GCC, IEEE quad on aarch64 Linux, plain double on MSVC).
// Only the standard library is used: no __int128, no host long double.
#pragma once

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
    static Extended from_x87(std::uint16_t sign_exponent, std::uint64_t mantissa) noexcept;

    // The same value in x87 encoding; NaNs come out as the default quiet NaN
    // with their sign kept.
    void to_x87(std::uint16_t& sign_exponent, std::uint64_t& mantissa) const noexcept;

    // Nearest single, ties to even, with single subnormals and overflow to
    // infinity: what an x87 `fstp dword` does in round-to-nearest mode.
    float to_float() const noexcept;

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
    constexpr explicit Extended(const Parts& p) noexcept : p_(p) {}
    Parts p_{Kind::zero, false, 0, 0};
};

// 2.3 rounded to extended: sign and exponent word 0x4000, mantissa
// 0x9333333333333333 (the value a 10-byte constant of 2.3 holds).
extern const Extended K_OSC;

}  // namespace calc_core
