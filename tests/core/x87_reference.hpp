// The host's long double as a reference for the extended type, where it is
// the x87 format and glibc prints it exactly; elsewhere kHaveReference is
// false and the tests that need it say they are skipped.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "extended.hpp"

namespace x87_reference {

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && defined(__GLIBC__)
inline constexpr bool kHaveReference = true;
inline long double to_ld(const calc_core::Extended& e) {
    std::uint16_t se;
    std::uint64_t m;
    e.to_x87(se, m);
    long double v = 0;
    std::memcpy(&v, &m, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
    return v;
}
#else
inline constexpr bool kHaveReference = false;
inline long double to_ld(const calc_core::Extended&) {
    return 0;
}
#endif

}  // namespace x87_reference
