// The two calculations. Every working value is a single; every operation
// between two stores rounds to extended and each store rounds to single,
// step by step as the original program did: the digits shown depend on it.
#include <bit>
#include <cstdint>

#include <calc_core/calc_core.hpp>
#include "bits.hpp"
#include "extended.hpp"
#include "format.hpp"
#include "page_steps.hpp"

namespace calc_core {

namespace steps {
namespace {

// Weights of the nine entry digits, in hundredths of a hertz.
constexpr std::array<std::int64_t, 9> kDigitWeights{100000000, 10000000, 1000000, 100000, 10000,
                                                    1000,      100,      10,      1};

constexpr float kMaxBaseFrequency = 10000000.0f;  // page 1: from ten megahertz up is refused
constexpr float kPage2Limit = 9999999.0f;         // page 2: the same edge, as written there

}  // namespace

Extended pow2(int n) noexcept {
    return Extended::from_int64(std::int64_t{1} << n);
}

int output_shift(float output) noexcept {
    for (int n : kOutputNumbers) {
        if (output == static_cast<float>(n)) return n;
    }
    return 0;
}

Page1Frequency page1_frequency(const std::array<int, 9>& digits, float output) noexcept {
    using E = Extended;
    Page1Frequency f{Page1Frequency::Outcome::zero, 0.0f, 0.0f, 0.0f, output_shift(output)};

    // Entered hundredths: each digit's exact product added in extended and
    // stored; past 2^24 hundredths the stores start to drop digits.
    float freq = E::from_int64(std::int64_t{digits[0]} * kDigitWeights[0]).to_float();
    for (std::size_t i = 1; i < digits.size(); ++i)
        freq = (E::from_int64(std::int64_t{digits[i]} * kDigitWeights[i]) + E::from_float(freq))
                   .to_float();
    f.hundredths = freq;
    if (freq == 0.0f) return f;

    freq = (E::from_float(freq) / E::from_int64(100)).to_float();  // hertz
    f.wanted = freq;
    if (f.shift != 0) freq = (E::from_float(freq) * pow2(f.shift)).to_float();  // base frequency
    f.base = freq;
    f.outcome =
        freq >= kMaxBaseFrequency ? Page1Frequency::Outcome::too_high : Page1Frequency::Outcome::ok;
    return f;
}

Page1R1 page1_r1(float base, float c1) noexcept {
    using E = Extended;
    const float period = (E::from_int64(1) / E::from_float(base)).to_float();
    const float r1 = (E::from_float(period) / (K_OSC * E::from_float(c1))).to_float();
    return {period, r1};
}

float page2_base_frequency(float r1, float c1) noexcept {
    using E = Extended;
    return (E::from_int64(1) / ((K_OSC * E::from_float(r1)) * E::from_float(c1))).to_float();
}

bool page2_too_high(float base) noexcept {
    return base > kPage2Limit;
}

}  // namespace steps

namespace {

using E = Extended;
using steps::pow2;
using Outcome = steps::Page1Frequency::Outcome;

E ext(float f) noexcept {
    return E::from_float(f);
}

constexpr float kMaxR1 = 1000000.0f;  // ohms, inclusive
constexpr float kMinR1 = 1000.0f;     // ohms, inclusive

void fill_outputs(std::array<std::string, 10>& outputs, std::string_view text) {
    for (auto& o : outputs) o.assign(text);
}

// Output n shows base / 2^n, the quotient kept in extended (exact).
void output_texts(std::array<std::string, 10>& outputs, float base, int decimals,
                  std::string_view separator) {
    for (std::size_t i = 0; i < kOutputNumbers.size(); ++i)
        outputs[i] = frequency_text(ext(base) / pow2(kOutputNumbers[i]), decimals, separator);
}

// The period of each frequency a page shows: base, then base / 2^n.
template <class Periods>
Periods periods_of(float base, std::string_view separator) {
    Periods p;
    p.base = period_text(ext(base), separator);
    for (std::size_t i = 0; i < kOutputNumbers.size(); ++i)
        p.outputs[i] = period_text(ext(base) / pow2(kOutputNumbers[i]), separator);
    return p;
}

}  // namespace

Page1Texts resistor_calculation(const std::array<int, 9>& digits, float output, float c1,
                                std::string_view decimal_separator) {
    Page1Texts t;
    const steps::Page1Frequency f = steps::page1_frequency(digits, output);

    if (f.outcome == Outcome::zero) {
        t.freq = f.hundredths;
        t.base = messages::kZeroFrequency;
        fill_outputs(t.outputs, messages::kNoValue);
        t.r1 = t.r2 = messages::kError;
        return t;
    }

    const float freq = f.base;
    t.freq = freq;
    if (f.outcome == Outcome::too_high) {
        t.base = messages::kBaseTooHigh;
        fill_outputs(t.outputs, messages::kNoValue);
        t.r1 = t.r2 = messages::kError;
        return t;
    }

    t.base = frequency_text(ext(freq), 4, decimal_separator);
    output_texts(t.outputs, freq, 4, decimal_separator);

    const auto [period, r1] = steps::page1_r1(freq, c1);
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

    const float freq = steps::page2_base_frequency(r1, c1);
    t.freq = freq;
    if (steps::page2_too_high(freq)) {
        t.base = messages::kBaseTooHigh;
        fill_outputs(t.outputs, messages::kNoValue);
        return t;
    }
    t.base = frequency_text(ext(freq), 2, decimal_separator);
    output_texts(t.outputs, freq, 2, decimal_separator);
    return t;
}

Page1Periods page1_periods(const std::array<int, 9>& digits, float output, float c1,
                           std::string_view decimal_separator) {
    (void)c1;  // the frequencies of page 1 do not depend on C1
    const steps::Page1Frequency f = steps::page1_frequency(digits, output);
    if (f.outcome != Outcome::ok) return {};  // messages in every frequency field
    return periods_of<Page1Periods>(f.base, decimal_separator);
}

Page2Periods page2_periods(float r1, float c1, std::string_view decimal_separator) {
    const float freq = steps::page2_base_frequency(r1, c1);
    if (steps::page2_too_high(freq)) return {};
    return periods_of<Page2Periods>(freq, decimal_separator);
}

namespace {

constexpr std::string_view kBaseName = "Fr\xC3\xA9quence de base";  // "Fréquence de base"
constexpr std::array<std::string_view, 10> kOutputNames{"Q4", "Q5",  "Q6",  "Q7",  "Q8",
                                                        "Q9", "Q10", "Q12", "Q13", "Q14"};

void add_outputs(std::vector<ResultField>& fields, const std::array<std::string, 10>& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i)
        fields.push_back({kOutputNames[i], outputs[i]});
}

std::vector<std::string> lines_of(const std::vector<ResultField>& fields) {
    std::vector<std::string> lines;
    lines.reserve(fields.size());
    for (const auto& f : fields) {
        std::string line;
        line.reserve(f.name.size() + 2 + f.text.size());
        line.append(f.name).append(": ").append(f.text);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

std::vector<ResultField> result_fields(const Page1Texts& texts) {
    std::vector<ResultField> fields;
    fields.reserve(13);
    fields.push_back({kBaseName, texts.base});
    add_outputs(fields, texts.outputs);
    fields.push_back({"R1", texts.r1});
    fields.push_back({"R2", texts.r2});
    return fields;
}

std::vector<ResultField> result_fields(const Page2Texts& texts) {
    std::vector<ResultField> fields;
    fields.reserve(12);
    fields.push_back({"R2", texts.r2});
    fields.push_back({kBaseName, texts.base});
    add_outputs(fields, texts.outputs);
    return fields;
}

std::vector<std::string> result_lines(const Page1Texts& texts) {
    return lines_of(result_fields(texts));
}

std::vector<std::string> result_lines(const Page2Texts& texts) {
    return lines_of(result_fields(texts));
}

namespace {

// A listed value's label without its blank; a value within the page's range
// in the list's label form ("15nF", "12,7k"); anything else, which only the
// core's own callers can pass, as nine significant digits: enough for any
// single to read back as itself.
std::string value_text(std::span<const CatalogueEntry> catalogue, float value, float min, float max,
                       std::string (*label)(float)) {
    for (const CatalogueEntry& e : catalogue) {
        if (detail::bits_of(e.value) == detail::bits_of(value))
            return std::string(e.label.substr(1));
    }
    if (value >= min && value <= max) return label(value);
    std::string text;
    append_decimal(text, significant_digits(ext(value), 9), ".");
    return text;
}

std::string entry_text(const std::array<int, 9>& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == 7) text += ',';
        const int d = digits[i];
        text += static_cast<char>('0' + (d >= 0 && d <= 9 ? d : 0));
    }
    return text;
}

std::string_view output_text(float output) {
    for (std::size_t i = 0; i < kOutputNumbers.size(); ++i) {
        if (output == static_cast<float>(kOutputNumbers[i])) return kOutputNames[i];
    }
    return "base";
}

}  // namespace

std::vector<ResultField> input_fields(const std::array<int, 9>& digits, float output, float c1) {
    return {{"Fr\xC3\xA9quence voulue", entry_text(digits)},  // "Fréquence voulue"
            {"Sortie", std::string(output_text(output))},
            {"C1", value_text(capacitor_catalogue(), c1, kTypedCapacitanceMin, kTypedCapacitanceMax,
                              capacitor_label)}};
}

std::vector<ResultField> input_fields(float r1, float c1) {
    return {{"R1", value_text(resistor_catalogue(), r1, kTypedResistanceMin, kTypedResistanceMax,
                              resistor_label)},
            {"C1", value_text(capacitor_catalogue(), c1, kTypedCapacitanceMin, kTypedCapacitanceMax,
                              capacitor_label)}};
}

std::vector<std::string> input_lines(const std::array<int, 9>& digits, float output, float c1) {
    return lines_of(input_fields(digits, output, c1));
}

std::vector<std::string> input_lines(float r1, float c1) {
    return lines_of(input_fields(r1, c1));
}

}  // namespace calc_core
