/*
 * Computes both pages' results in x87 extended precision, rounding to single at chosen steps, and
 * turns them into text. page1() goes from entered digits to a base frequency, a period and a
 * resistance; page2() goes from a resistance and a capacitance to a frequency. Both pass
 * intermediate values through store() where a rounding belongs and leave the rest wide, so moving,
 * merging or adding a store can change the last bits. All numbers become text in fixed(), which
 * does its own decimal rounding. The catalogues are constant tables, and the functions share no
 * mutable state.
 */
#include "reference.hpp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// A 113-bit quad format has the same exponent limit, so the mantissa width is what rules it out.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the reference model needs the x87 80-bit long double");

namespace reference {
namespace {

// Nominal values are written as float literals: the compiler rounds each
// decimal constant once, to the nearest single.
constexpr Entry kCapacitors[] = {
    {" 10pF", 1e-11f},    {" 22pF", 2.2e-11f},  {" 33pF", 3.3e-11f},  {" 47pF", 4.7e-11f},
    {" 56pF", 5.6e-11f},  {" 68pF", 6.8e-11f},  {" 100pF", 1e-10f},   {" 220pF", 2.2e-10f},
    {" 330pF", 3.3e-10f}, {" 470pF", 4.7e-10f}, {" 560pF", 5.6e-10f}, {" 680pF", 6.8e-10f},
    {" 1nF", 1e-9f},      {" 2,2nF", 2.2e-9f},  {" 3,3nF", 3.3e-9f},  {" 4,7nF", 4.7e-9f},
    {" 5,6nF", 5.6e-9f},  {" 6,8nF", 6.8e-9f},  {" 10nF", 1e-8f},     {" 22nF", 2.2e-8f},
    {" 33nF", 3.3e-8f},   {" 47nF", 4.7e-8f},   {" 56nF", 5.6e-8f},   {" 68nF", 6.8e-8f},
    {" 100nF", 1e-7f},    {" 220nF", 2.2e-7f},  {" 330nF", 3.3e-7f},  {" 470nF", 4.7e-7f},
    {" 560nF", 5.6e-7f},  {" 680nF", 6.8e-7f},  {" 1µF", 1e-6f},      {" 2,2µF", 2.2e-6f},
    {" 3,3µF", 3.3e-6f},  {" 4,7µF", 4.7e-6f},  {" 5,6µF", 5.6e-6f},  {" 6,8µF", 6.8e-6f},
    {" 10µF", 1e-5f},
};

// Labels are lookup keys, including the leading space and the decimal comma, whatever separator
// the results use. These values are whole numbers below 2^24, so a single holds them exactly.
constexpr Entry kResistors[] = {
    {" 1,0k", 1000.0f},    {" 1,1k", 1100.0f},   {" 1,2k", 1200.0f},   {" 1,3k", 1300.0f},
    {" 1,5k", 1500.0f},    {" 1,6k", 1600.0f},   {" 1,8k", 1800.0f},   {" 2,0k", 2000.0f},
    {" 2,2k", 2200.0f},    {" 2,4k", 2400.0f},   {" 2,7k", 2700.0f},   {" 3,0k", 3000.0f},
    {" 3,3k", 3300.0f},    {" 3,6k", 3600.0f},   {" 3,9k", 3900.0f},   {" 4,3k", 4300.0f},
    {" 4,7k", 4700.0f},    {" 5,1k", 5100.0f},   {" 5,6k", 5600.0f},   {" 6,2k", 6200.0f},
    {" 6,8k", 6800.0f},    {" 7,5k", 7500.0f},   {" 8,2k", 8200.0f},   {" 9,1k", 9100.0f},
    {" 10k", 10000.0f},    {" 11k", 11000.0f},   {" 12k", 12000.0f},   {" 13k", 13000.0f},
    {" 15k", 15000.0f},    {" 16k", 16000.0f},   {" 18k", 18000.0f},   {" 20k", 20000.0f},
    {" 22k", 22000.0f},    {" 24k", 24000.0f},   {" 27k", 27000.0f},   {" 30k", 30000.0f},
    {" 33k", 33000.0f},    {" 36k", 36000.0f},   {" 39k", 39000.0f},   {" 43k", 43000.0f},
    {" 47k", 47000.0f},    {" 51k", 51000.0f},   {" 56k", 56000.0f},   {" 62k", 62000.0f},
    {" 68k", 68000.0f},    {" 75k", 75000.0f},   {" 82k", 82000.0f},   {" 91k", 91000.0f},
    {" 100k", 100000.0f},  {" 110k", 110000.0f}, {" 120k", 120000.0f}, {" 130k", 130000.0f},
    {" 150k", 150000.0f},  {" 160k", 160000.0f}, {" 180k", 180000.0f}, {" 200k", 200000.0f},
    {" 220k", 220000.0f},  {" 240k", 240000.0f}, {" 270k", 270000.0f}, {" 300k", 300000.0f},
    {" 330k", 330000.0f},  {" 360k", 360000.0f}, {" 390k", 390000.0f}, {" 430k", 430000.0f},
    {" 470k", 470000.0f},  {" 510k", 510000.0f}, {" 560k", 560000.0f}, {" 620k", 620000.0f},
    {" 680k", 680000.0f},  {" 750k", 750000.0f}, {" 820k", 820000.0f}, {" 910k", 910000.0f},
    {" 1,0M", 1000000.0f},
};

// Copies the labels in table order and puts the tail last, so the drop-down lists follow any
// change to the tables.
template <std::size_t N, std::size_t Extra>
constexpr std::array<std::string_view, N + Extra> items_of(
    const Entry (&entries)[N], std::array<std::string_view, Extra> tail) {
    std::array<std::string_view, N + Extra> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = entries[i].label;
    for (std::size_t i = 0; i < Extra; ++i) out[N + i] = tail[i];
    return out;
}

constexpr auto kPage1Capacitors = items_of(kCapacitors, std::array<std::string_view, 1>{""});
constexpr auto kPage2Capacitors = items_of(kCapacitors, std::array<std::string_view, 0>{});
constexpr auto kPage2Resistors = items_of(kResistors, std::array<std::string_view, 1>{" "});

// Each store goes through this: the x87 value is written to a 32-bit memory
// slot, which rounds it once to the nearest single. The volatile keeps the
// compiler from carrying the wider register value past the store.
float store(long double x) {
    volatile float slot = static_cast<float>(x);
    return slot;
}

// Widening is exact; it makes the arithmetic that follows run in extended precision.
long double wide(float x) {
    return static_cast<long double>(x);
}

std::string frequency_text(long double v, int decimals, std::string_view sep) {
    return fixed(v, decimals, sep) + std::string(text::kHertz);
}

std::string resistance_text(long double v, std::string_view sep) {
    return fixed(v, 0, sep) + std::string(text::kOhms);
}

// Works from the unrounded r1, not its printed text: 13268.5126953125 gives 26537 and 106148,
// while doubling the displayed 13269 would give 26538.
std::string range_text(float r1, std::string_view sep) {
    // Both products are exact in extended precision and stay unrounded.
    const long double low = wide(r1) * 2.0L;
    const long double high = wide(r1) * 8.0L;
    return fixed(low, 0, sep) + std::string(text::kJoiner) + fixed(high, 0, sep) +
           std::string(text::kOhms);
}

// Adds one unit in the last place of a decimal digit string.
void increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached when every digit was 9: "999" has become "000" and now grows to "1000".
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::span<const Entry> capacitors() noexcept {
    return kCapacitors;
}
std::span<const Entry> resistors() noexcept {
    return kResistors;
}

// Compares bytes without trimming or normalising, so a missing space or another encoding of the
// micro sign yields nullopt.
std::optional<float> find(std::span<const Entry> catalogue, std::string_view label) noexcept {
    for (const Entry& e : catalogue) {
        if (e.label == label) return e.value;
    }
    return std::nullopt;
}

std::span<const std::string_view> page1_capacitor_items() noexcept {
    return kPage1Capacitors;
}
std::span<const std::string_view> page2_capacitor_items() noexcept {
    return kPage2Capacitors;
}
std::span<const std::string_view> page2_resistor_items() noexcept {
    return kPage2Resistors;
}

long double k_osc() noexcept {
    // 0x9333333333333333 has 64 significant bits, so the conversion is exact;
    // exponent word 0x4000 puts the binary point one place after the top bit.
    return std::ldexp(static_cast<long double>(0x9333333333333333ULL), -62);
}

// Rounds twice, first to 18 significant digits and then to the wanted decimals. For 0.03125 with 4
// decimals the digits are 3125 followed by zeros and the exponent is -2, so keep is 3; "312" is
// followed by 5 and becomes "313", is padded to "00313" and splits into "0" and "0313".
std::string fixed(long double v, int decimals, std::string_view separator) {
    if (!std::isfinite(v)) throw std::domain_error("fixed(): value is not finite");
    if (decimals < 0 || decimals > 4) throw std::invalid_argument("fixed(): decimals");

    // "%.17Le" gives d.ddddddddddddddddde±x: 18 significant digits of the
    // exact binary value, correctly rounded (ties to even).
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.17Le", v);
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) throw std::runtime_error("snprintf");
    const char* p = buf;
    const bool negative = (*p == '-');
    if (negative) ++p;
    std::string digits;
    digits.push_back(*p++);
    // The C library takes this character from the LC_NUMERIC locale, so under a decimal-comma
    // locale the function throws here.
    if (*p++ != '.') throw std::runtime_error("unexpected %Le form");
    while (*p >= '0' && *p <= '9') digits.push_back(*p++);
    if (digits.size() != 18 || *p != 'e') throw std::runtime_error("unexpected %Le form");
    const int exponent = std::atoi(p + 1);

    // digits holds D0.D1…D17 × 10^exponent. Keep the digits down to the last
    // wanted decimal; the first dropped one decides, half away from zero.
    const long keep = static_cast<long>(exponent) + 1 + decimals;
    std::string scaled;  // |v| × 10^decimals, as an integer digit string
    // With keep at 0 the leading digit is the first one dropped: at 4 decimals 0.000061 gives "1"
    // and 0.0000305 gives "0". Below 0 the value is under a tenth of the last place and gives
    // zero.
    if (keep <= 0) {
        const bool up = (keep == 0 && digits[0] >= '5');
        scaled = up ? "1" : "0";
    } else if (keep >= 18) {
        scaled = digits + std::string(static_cast<std::size_t>(keep - 18), '0');
    } else {
        scaled = digits.substr(0, static_cast<std::size_t>(keep));
        // The carry may lengthen the string: 9.99996 at 4 decimals turns "99999" into "100000".
        // The split below therefore counts from the right.
        if (digits[static_cast<std::size_t>(keep)] >= '5') increment(scaled);
    }

    const std::size_t width = static_cast<std::size_t>(decimals) + 1;
    if (scaled.size() < width) scaled.insert(0, width - scaled.size(), '0');
    std::string integer = scaled.substr(0, scaled.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = scaled.substr(scaled.size() - static_cast<std::size_t>(decimals));
    const std::size_t first = integer.find_first_not_of('0');
    integer = (first == std::string::npos) ? "0" : integer.substr(first);

    std::string out;
    // The sign is kept only if a non-zero digit survives: -0.00001 at 4 decimals prints without
    // it.
    if (negative && scaled.find_first_not_of('0') != std::string::npos) out = "-";
    out += integer;
    if (decimals > 0) {
        out += separator;
        out += fraction;
    }
    return out;
}

Page1 page1(const std::array<int, 9>& digits, float output, float c1, std::string_view sep) {
    static constexpr long double kWeights[9] = {
        100000000.0L, 10000000.0L, 1000000.0L, 100000.0L, 10000.0L, 1000.0L, 100.0L, 10.0L, 1.0L};
    Page1 r;

    // Entered hundredths, one digit at a time, each sum rounded to single.
    float freq = store(digits[0] * kWeights[0]);
    // Rounding after each digit is part of the result. For 123456789 the sum 123456700 is stored
    // as 123456704, then the last two digits give 123456784 and 123456792.
    for (std::size_t i = 1; i < 9; ++i) freq = store(digits[i] * kWeights[i] + wide(freq));
    r.freq = freq;

    auto fail_all = [&r](std::string_view base) {
        r.base = base;
        for (std::string& o : r.outputs) o = text::kNoOutput;
        r.r1 = text::kError;
        r.r2 = text::kError;
    };

    // Tested before the output factor and the reciprocal: a zero entry fails whatever the output
    // number, and 1/freq is never taken of zero. The period and r1_ohms stay empty.
    if (freq == 0.0f) {
        fail_all(text::kZero);
        return r;
    }

    freq = store(wide(freq) / 100.0L);
    r.freq = freq;

    for (int n : kOutputs) {
        // Exact match only: 4.5, 11 or NaN fit no entry, and the entered value is then taken as
        // the base frequency.
        if (output == static_cast<float>(n)) {
            freq = store(wide(freq) * std::ldexp(1.0L, n));
            break;
        }
    }
    r.freq = freq;

    // Compares the rounded single, so the entry 999999999, which has become 10000000, is rejected
    // too.
    if (freq >= 10000000.0f) {
        fail_all(text::kTooHigh);
        return r;
    }

    r.base = frequency_text(wide(freq), 4, sep);
    for (std::size_t i = 0; i < kOutputs.size(); ++i) {
        r.outputs[i] = frequency_text(wide(freq) / std::ldexp(1.0L, kOutputs[i]), 4, sep);
    }

    // The period is rounded to single before the division, while the product kc stays wide.
    // Folding both into one expression would drop a rounding and could change r1.
    const float period = store(1.0L / wide(freq));
    r.period = period;
    const long double kc = k_osc() * wide(c1);
    const float r1 = store(wide(period) / kc);
    r.r1_ohms = r1;

    // Both limits themselves are accepted. At 1 nF, 1 Hz needs about 435 megohms and is too high;
    // at 10 nF, 100 kHz needs about 435 ohms and is too low. r1_ohms keeps the value in either
    // case.
    if (r1 > 1000000.0f) {
        r.r1 = text::kR1High;
        r.r2 = text::kChangeC1;
    } else if (r1 < 1000.0f) {
        r.r1 = text::kR1Low;
        r.r2 = text::kChangeC1;
    } else {
        r.r1 = resistance_text(wide(r1), sep);
        r.r2 = range_text(r1, sep);
    }
    return r;
}

Page2 page2(float r1, float c1, std::string_view sep) {
    Page2 r;
    // Set before the frequency check, so the range is present even when the frequency is too high.
    r.r2 = range_text(r1, sep);

    const long double kr = k_osc() * wide(r1);
    const long double krc = kr * wide(c1);
    // The only rounding to single on this page; both products above stay wide, unlike page 1 with
    // its stored period.
    const float freq = store(1.0L / krc);
    r.freq = freq;

    // Singles this large are whole numbers, so this is the same edge as the test for 10000000 on
    // page 1.
    if (freq > 9999999.0f) {
        r.base = text::kTooHigh;
        for (std::string& o : r.outputs) o = text::kNoOutput;
        return r;
    }
    r.base = frequency_text(wide(freq), 2, sep);
    for (std::size_t i = 0; i < kOutputs.size(); ++i) {
        r.outputs[i] = frequency_text(wide(freq) / std::ldexp(1.0L, kOutputs[i]), 2, sep);
    }
    return r;
}

}  // namespace reference
