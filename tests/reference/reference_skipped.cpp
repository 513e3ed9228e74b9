// Stands in for the model comparisons where long double is not the x87
// format: CTest shows the comparisons as skipped instead of silently absent.
#include <cstdio>

int main() {
    std::puts(
        "long double is not the x87 extended format here: the reference-model "
        "comparisons are skipped (the fixed case table is still checked)");
    return 77;
}
