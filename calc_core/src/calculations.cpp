// The two calculations. Every working value is a single; every operation
// between two stores rounds to extended and each store rounds to single,
// step by step as the original program did: the digits shown depend on it.
#include <cstdint>

#include <calc_core/calc_core.hpp>
#include "extended.hpp"
#include "format.hpp"

namespace calc_core {
namespace {

using E = Extended;

E ext(float f) noexcept {
    return E::from_float(f);
}

// Weights of the nine entry digits, in hundredths of a hertz.
constexpr std::array<std::int64_t, 9> kDigitWeights{100000000, 10000000, 1000000, 100000, 10000,
                                                    1000,      100,      10,      1};

constexpr float kMaxBaseFrequency = 10000000.0f;  // page 1: from ten megahertz up is refused
constexpr float kPage2Limit = 9999999.0f;         // page 2: the same edge, as written there
constexpr float kMaxR1 = 1000000.0f;              // ohms, inclusive
constexpr float kMinR1 = 1000.0f;                 // ohms, inclusive

E pow2(int n) noexcept {
    return E::from_int64(std::int64_t{1} << n);
}

void fill_outputs(std::array<std::string, 10>& outputs, std::string_view text) {
    for (auto& o : outputs) o.assign(text);
}

// Output n shows base / 2^n, the quotient kept in extended (exact).
void output_texts(std::array<std::string, 10>& outputs, float base, int decimals,
                  std::string_view separator) {
    for (std::size_t i = 0; i < kOutputNumbers.size(); ++i)
        outputs[i] = frequency_text(ext(base) / pow2(kOutputNumbers[i]), decimals, separator);
}

}  // namespace

Page1Texts resistor_calculation(const std::array<int, 9>& digits, float output, float c1,
                                std::string_view decimal_separator) {
    Page1Texts t;

    // Entered hundredths: each digit's exact product added in extended and
    // stored; past 2^24 hundredths the stores start to drop digits.
    float freq = E::from_int64(std::int64_t{digits[0]} * kDigitWeights[0]).to_float();
    for (std::size_t i = 1; i < digits.size(); ++i)
        freq = (E::from_int64(std::int64_t{digits[i]} * kDigitWeights[i]) + ext(freq)).to_float();
    t.freq = freq;

    if (freq == 0.0f) {
        t.base = messages::kZeroFrequency;
        fill_outputs(t.outputs, messages::kNoValue);
        t.r1 = t.r2 = messages::kError;
        return t;
    }

    freq = (ext(freq) / E::from_int64(100)).to_float();  // hertz
    for (int n : kOutputNumbers) {
        if (output == static_cast<float>(n)) {
            freq = (ext(freq) * pow2(n)).to_float();  // base frequency
            break;
        }
    }
    t.freq = freq;

    if (freq >= kMaxBaseFrequency) {
        t.base = messages::kBaseTooHigh;
        fill_outputs(t.outputs, messages::kNoValue);
        t.r1 = t.r2 = messages::kError;
        return t;
    }

    t.base = frequency_text(ext(freq), 4, decimal_separator);
    output_texts(t.outputs, freq, 4, decimal_separator);

    const float period = (E::from_int64(1) / ext(freq)).to_float();
    const float r1 = (ext(period) / (K_OSC * ext(c1))).to_float();
    t.period = period;
    t.r1_ohms = r1;

    if (r1 > kMaxR1) {
        t.r1 = messages::kR1TooHigh;
        t.r2 = messages::kChangeC1;
    } else if (r1 < kMinR1) {
        t.r1 = messages::kR1TooLow;
        t.r2 = messages::kChangeC1;
    } else {
        t.r1 = resistance_text(ext(r1));
        t.r2 = r2_range_text(r1);
    }
    return t;
}

Page2Texts frequency_calculation(float r1, float c1, std::string_view decimal_separator) {
    Page2Texts t;
    t.r2 = r2_range_text(r1);  // depends on R1 alone: shown in every outcome

    const float freq = (E::from_int64(1) / ((K_OSC * ext(r1)) * ext(c1))).to_float();
    t.freq = freq;
    if (freq > kPage2Limit) {
        t.base = messages::kBaseTooHigh;
        fill_outputs(t.outputs, messages::kNoValue);
        return t;
    }
    t.base = frequency_text(ext(freq), 2, decimal_separator);
    output_texts(t.outputs, freq, 2, decimal_separator);
    return t;
}

}  // namespace calc_core
