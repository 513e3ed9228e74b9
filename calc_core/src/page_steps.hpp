// The steps of both calculations that the tooltips and the suggested parts
// repeat: page 1 from the entered digits to the base frequency, page 2's base
// frequency of a pair. Every store is rounded to single exactly as the page
// rounds it, so that what is derived from these agrees with the page's own
// texts digit for digit.
#pragma once

#include <array>

#include "extended.hpp"

namespace calc_core::steps {

struct Page1Frequency {
    enum class Outcome { zero, too_high, ok };
    Outcome outcome;
    float hundredths;  // the entry as accumulated, in hundredths of a hertz
    float wanted;      // the entry in hertz (0 for the zero outcome)
    float base;        // the base frequency in hertz (0 for the zero outcome)
    int shift;         // n for output Qn, 0 for the base frequency
};

// digits d1 … d9 and the output number as resistor_calculation takes them.
Page1Frequency page1_frequency(const std::array<int, 9>& digits, float output) noexcept;

// Page 1's period and R1 from its base frequency (a finite, positive single
// below ten megahertz) and C1 in farads.
struct Page1R1 {
    float period;  // P1PERIODE, seconds
    float r1;      // P1R1, ohms
};
Page1R1 page1_r1(float base, float c1) noexcept;

// n when `output` is exactly one of the output numbers, else 0.
int output_shift(float output) noexcept;

// P2FREQ = 1 / ((K_OSC × r1) × c1), rounded to single.
float page2_base_frequency(float r1, float c1) noexcept;

// What page 2 reports as too high instead of showing frequencies.
bool page2_too_high(float base) noexcept;

// 2^n, exact; 0 <= n <= 62.
Extended pow2(int n) noexcept;

}  // namespace calc_core::steps
