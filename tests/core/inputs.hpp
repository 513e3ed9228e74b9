// Inputs as a user gives them, for the core's tests: the nine digits of the
// page-1 entry as a string, and list labels looked up in the catalogues.
#pragma once

#include <gtest/gtest.h>

#include <calc_core/calc_core.hpp>

#include <array>

namespace test_inputs {

inline std::array<int, 9> entry(const char* nine_digits) {
    std::array<int, 9> d{};
    for (int i = 0; i < 9; ++i) d[i] = nine_digits[i] - '0';
    return d;
}

// A label missing from its list fails the test and stands in as 1 nF / 13 kΩ.
inline float cap(const char* label) {
    const auto v = calc_core::find_capacitor(label);
    EXPECT_TRUE(v.has_value()) << label;
    return v.value_or(1e-9f);
}

inline float res(const char* label) {
    const auto v = calc_core::find_resistor(label);
    EXPECT_TRUE(v.has_value()) << label;
    return v.value_or(13000.0f);
}

}  // namespace test_inputs
