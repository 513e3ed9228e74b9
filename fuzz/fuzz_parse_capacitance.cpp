// Any bytes as a capacitance ("1nF", "4,7 nF", "4N7", "2,2e-9", "1NF").
// The parser's value must be the one value_oracle.hpp works out (the nearest
// single to the decimal the text writes, or a refusal), and an accepted
// value, written back as a page names its input (a label, or nine
// significant digits), must read as the same single.
#define FUZZ_CAPACITOR 1
#include "fuzz_parse_value.hpp"
