// 128-bit helpers built from 64-bit halves, for the extended arithmetic and
// the decimal conversion (portable: no __int128).
#pragma once

#include <bit>
#include <cstdint>

namespace calc_core::detail {

struct U128 {
    std::uint64_t hi, lo;
};

// Full 64 × 64 → 128-bit product from 32-bit halves.
inline constexpr U128 mul_64x64(std::uint64_t a, std::uint64_t b) noexcept {
    const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32;
    const std::uint64_t b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
    const std::uint64_t ll = a_lo * b_lo;
    const std::uint64_t lh = a_lo * b_hi;
    const std::uint64_t hl = a_hi * b_lo;
    const std::uint64_t hh = a_hi * b_hi;
    // Middle column: cannot overflow (each term < 2^64 - 2^33 + 1, sum of
    // the halves fits).
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
}

inline constexpr int clz128(U128 v) noexcept {
    return v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
}

inline constexpr U128 shl128(U128 v, int n) noexcept {  // 0 <= n < 128
    if (n == 0) return v;
    if (n >= 64) return {v.lo << (n - 64), 0};
    return {(v.hi << n) | (v.lo >> (64 - n)), v.lo << n};
}

}  // namespace calc_core::detail
