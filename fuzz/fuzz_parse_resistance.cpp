// Any bytes as a resistance ("13k", "4K7", "13 kΩ", "13269 Ohms", "1,0M").
// The parser's value must be the one value_oracle.hpp works out (the nearest
// single to the decimal the text writes, or a refusal), and an accepted
// value, written back as a page names its input (a label, or nine
// significant digits), must read as the same single.
#define FUZZ_CAPACITOR 0
#include "fuzz_parse_value.hpp"
