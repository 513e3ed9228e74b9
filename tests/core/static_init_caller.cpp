// Results computed while the program's globals are being initialised, before
// main() and before any guarantee about the order of the library's own
// globals. Another file of this test program reads them.
#include <calc_core/calc_core.hpp>

#include "static_init_caller.hpp"

namespace {

const calc_core::Page1Texts kPage1AtStart = calc_core::resistor_calculation(
    {0, 0, 3, 2, 7, 6, 8, 0, 0}, 0.0f, *calc_core::find_capacitor(" 1nF"), ",");
const calc_core::Page2Texts kPage2AtStart = calc_core::frequency_calculation(
    *calc_core::find_resistor(" 13k"), *calc_core::find_capacitor(" 1nF"), ",");

}  // namespace

const calc_core::Page1Texts& page1_computed_before_main() {
    return kPage1AtStart;
}
const calc_core::Page2Texts& page2_computed_before_main() {
    return kPage2AtStart;
}
