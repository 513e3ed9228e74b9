// Forced into every translation unit of the WebAssembly build only. The C++
// library that ships with Debian 12's emscripten (3.1.6) predates std::bit_cast,
// which the core uses to reach the bits of a single; clang's builtin is the
// same operation. With a library that has it, this header adds nothing.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From)) [[nodiscard]] constexpr To
    bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
