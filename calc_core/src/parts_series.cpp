// The resistor series of IEC 60063 from 1 kΩ to 1 MΩ, the trimmers, the
// resistor labels and the tolerances: constant tables and their texts.
#include <algorithm>
#include <array>
#include <cstdint>

#include <calc_core/parts.hpp>

namespace calc_core {
namespace {

// Each series' values in one decade, as three significant digits (100 is
// 1,00). E24 and its subsets keep their own historical values (2,7 and not
// the formula's 2,6, …); E48 and E96 are every second value of the next
// series; E192 has 920 where the formula rounds to 919.
constexpr std::array<std::uint16_t, 24> kE24{100, 110, 120, 130, 150, 160, 180, 200,
                                             220, 240, 270, 300, 330, 360, 390, 430,
                                             470, 510, 560, 620, 680, 750, 820, 910};

constexpr std::array<std::uint16_t, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// Every `step`-th value of a decade.
template <std::size_t N, std::size_t Step>
constexpr std::array<std::uint16_t, N / Step> every(const std::array<std::uint16_t, N>& decade) {
    std::array<std::uint16_t, N / Step> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = decade[i * Step];
    return out;
}

// Three decades from 1 kΩ (a decade value d gives d × 10, × 100, × 1000
// ohms), then 1 MΩ. Whole numbers below 2^24: exact singles.
template <std::size_t N>
constexpr std::array<float, 3 * N + 1> ohms(const std::array<std::uint16_t, N>& decade) {
    std::array<float, 3 * N + 1> out{};
    std::uint32_t scale = 10;
    for (std::size_t d = 0; d < 3; ++d, scale *= 10) {
        for (std::size_t i = 0; i < N; ++i)
            out[d * N + i] = static_cast<float>(std::uint32_t{decade[i]} * scale);
    }
    out[3 * N] = 1000000.0f;
    return out;
}

constexpr auto kE6Ohms = ohms(every<24, 4>(kE24));
constexpr auto kE12Ohms = ohms(every<24, 2>(kE24));
constexpr auto kE24Ohms = ohms(kE24);
constexpr auto kE48Ohms = ohms(every<192, 4>(kE192));
constexpr auto kE96Ohms = ohms(every<192, 2>(kE192));
constexpr auto kE192Ohms = ohms(kE192);

static_assert(kE6Ohms[1] == 1500.0f && kE6Ohms[5] == 6800.0f);
static_assert(kE12Ohms[11] == 8200.0f);
static_assert(kE48Ohms[47] == 953.0f * 10 && kE96Ohms[95] == 976.0f * 10);
static_assert(kE192Ohms[185] == 9200.0f);

constexpr std::array<float, 13> kTrimmers{100.0f,    200.0f,    500.0f,    1000.0f,  2000.0f,
                                          5000.0f,   10000.0f,  20000.0f,  50000.0f, 100000.0f,
                                          200000.0f, 500000.0f, 1000000.0f};

struct SeriesRow {
    std::string_view name;
    std::span<const float> values;
    int tolerance;  // hundredths of a percent
};

constexpr std::array<SeriesRow, 6> kSeriesRows{{
    {"E6", kE6Ohms, 2000},
    {"E12", kE12Ohms, 1000},
    {"E24", kE24Ohms, 500},
    {"E48", kE48Ohms, 200},
    {"E96", kE96Ohms, 100},
    {"E192", kE192Ohms, 50},
}};

const SeriesRow& row(Series s) noexcept {
    const auto i = static_cast<std::size_t>(s);
    return kSeriesRows[i < kSeriesRows.size() ? i : static_cast<std::size_t>(kDefaultSeries)];
}

constexpr std::array<int, 8> kToleranceChoices{10, 25, 50, 100, 200, 500, 1000, 2000};

// Appends `whole` then, when `frac` (of `places` digits) is nonzero or
// `one_decimal` asks for it, a comma and the digits without trailing zeros
// (at least one).
void append_number(std::string& out, std::uint64_t whole, std::uint64_t frac, int places,
                   bool one_decimal) {
    out += std::to_string(whole);
    if (frac == 0 && !one_decimal) return;
    std::string digits(static_cast<std::size_t>(places), '0');
    for (int i = places - 1; i >= 0; --i, frac /= 10)
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + frac % 10);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    out += ',';
    out += digits;
}

}  // namespace

std::string_view series_name(Series s) noexcept {
    return row(s).name;
}

std::optional<Series> parse_series(std::string_view text) noexcept {
    if (text.size() < 2 || (text[0] != 'E' && text[0] != 'e')) return std::nullopt;
    for (Series s : kSeries) {
        if (text.substr(1) == row(s).name.substr(1)) return s;
    }
    return std::nullopt;
}

std::span<const float> series_values(Series s) noexcept {
    return row(s).values;
}

std::span<const float> trimmer_values() noexcept {
    return kTrimmers;
}

int default_tolerance(Series s) noexcept {
    return row(s).tolerance;
}

std::optional<int> parse_tolerance(std::string_view text) noexcept {
    if (text.ends_with(" %"))
        text.remove_suffix(2);
    else if (text.ends_with("%"))
        text.remove_suffix(1);
    int whole = 0, whole_digits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (++whole_digits > 3)
            return std::nullopt;  // 0 … 50: leading zeros allowed, within reason
        whole = whole * 10 + (text[i] - '0');
    }
    int hundredths = whole * 100;
    int decimals = 0;
    if (i < text.size() && (text[i] == ',' || text[i] == '.')) {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (++decimals > 2) return std::nullopt;
            hundredths += (text[i] - '0') * (decimals == 1 ? 10 : 1);
        }
        if (decimals == 0 && whole_digits == 0) return std::nullopt;  // "," or "."
    }
    if (i != text.size() || (whole_digits == 0 && decimals == 0)) return std::nullopt;
    if (hundredths > kMaxTolerance) return std::nullopt;
    return hundredths;
}

std::string tolerance_text(int hundredths) {
    if (hundredths < 0 || hundredths > kMaxTolerance) return {};
    std::string s;
    append_number(s, static_cast<std::uint64_t>(hundredths / 100),
                  static_cast<std::uint64_t>(hundredths % 100), 2, false);
    s += " %";
    return s;
}

std::span<const int> tolerance_choices() noexcept {
    return kToleranceChoices;
}

int page2_default_tolerance(float r1) noexcept {
    const auto list = resistor_catalogue();
    if (std::any_of(list.begin(), list.end(),
                    [r1](const CatalogueEntry& e) { return e.value == r1; }))
        return kListedResistorTolerance;
    // A whole number of ohms as three significant digits, whatever its decade.
    if (!(r1 >= 1.0f && r1 <= 1e9f)) return kListedResistorTolerance;
    auto v = static_cast<std::uint32_t>(r1);
    if (static_cast<float>(v) != r1) return kListedResistorTolerance;
    while (v >= 1000 && v % 10 == 0) v /= 10;
    while (v < 100) v *= 10;
    if (v >= 1000) return kListedResistorTolerance;  // four significant digits or more
    auto in = [v](std::span<const std::uint16_t> decade) {
        return std::binary_search(decade.begin(), decade.end(), static_cast<std::uint16_t>(v));
    };
    if (in(kE24)) return row(Series::E24).tolerance;
    for (std::size_t step : {4u, 2u, 1u}) {  // E48, E96, E192
        for (std::size_t i = 0; i < kE192.size(); i += step) {
            if (kE192[i] == v)
                return step == 4   ? row(Series::E48).tolerance
                       : step == 2 ? row(Series::E96).tolerance
                                   : row(Series::E192).tolerance;
        }
    }
    return kListedResistorTolerance;
}

}  // namespace calc_core
