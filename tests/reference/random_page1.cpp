// Seeded random page-1 entries, spread evenly over every magnitude, with a
// random output and capacitor, each compared between calc_core and the model.
//
// usage: reference_random SEED COUNT
// Prints one summary line; exits 1 on any mismatch (the first reports in full).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compare.hpp"
#include "entries.hpp"
#include "reference.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED COUNT\n", argv[0]);
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const long count = std::strtol(argv[2], nullptr, 10);

    using namespace reference_tests;
    Random rng(seed);
    const auto caps = reference::capacitors();
    long mismatches = 0;
    for (long i = 0; i < count; ++i) {
        const std::uint32_t entry = random_entry(rng);
        const std::uint32_t out = rng.below(kChoosableOutputs.size());
        const std::uint32_t cap = rng.below(static_cast<std::uint32_t>(caps.size()));
        const std::uint32_t sep = rng.below(kSeparators.size());
        const std::string report = reference::compare_page1(
            reference::Page1Input{digits_of(entry), static_cast<float>(kChoosableOutputs[out]),
                                  caps[cap].value, kSeparators[sep]});
        if (!report.empty() && ++mismatches <= 20) {
            std::printf("MISMATCH (seed %llu, case %ld)\n%s\n",
                        static_cast<unsigned long long>(seed), i, report.c_str());
        }
    }
    std::printf("seed %llu: compared %ld random page-1 cases, %ld mismatches\n",
                static_cast<unsigned long long>(seed), count, mismatches);
    return mismatches == 0 ? 0 : 1;
}
