// The bits of a single (and of a double) and back. Through memcpy rather than std::bit_cast:
// the C++ library of Debian 12's emscripten predates std::bit_cast, and the
// core must build there unchanged.
#pragma once

#include <cstdint>
#include <cstring>

namespace calc_core::detail {

inline std::uint32_t bits_of(float f) noexcept {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

inline float float_of(std::uint32_t bits) noexcept {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

inline std::uint64_t bits_of(double d) noexcept {
    static_assert(sizeof(double) == sizeof(std::uint64_t));
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

inline double double_of(std::uint64_t bits) noexcept {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace calc_core::detail
