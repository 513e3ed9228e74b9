#pragma once

#include <calc_core/calc_core.hpp>

// Both pages' start inputs (0032768,00 Hz at the base frequency with 1 nF;
// 13k with 1 nF), computed by a global's initialiser in another file.
const calc_core::Page1Texts& page1_computed_before_main();
const calc_core::Page2Texts& page2_computed_before_main();
