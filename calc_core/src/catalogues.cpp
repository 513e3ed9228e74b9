// The component catalogues and the drop-down lists built from them.
//
// Values are the nominal value of each label rounded to the nearest single
// (the compiler rounds a float literal once, correctly). Every resistor is a
// whole number of ohms and exact; no capacitor is. Labels are UTF-8: "µ" is
// the MICRO SIGN U+00B5, not the Greek letter mu.
#include <algorithm>
#include <array>

#include <calc_core/calc_core.hpp>

#include "bits.hpp"

namespace calc_core {
namespace {

constexpr std::array<CatalogueEntry, 37> kCapacitors{{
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
}};

constexpr std::array<CatalogueEntry, 73> kResistors{{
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
}};

template <std::size_t N, std::size_t Extra>
constexpr std::array<std::string_view, N + Extra> list_items(
    const std::array<CatalogueEntry, N>& catalogue, std::array<std::string_view, Extra> tail) {
    std::array<std::string_view, N + Extra> items{};
    for (std::size_t i = 0; i < N; ++i) items[i] = catalogue[i].label;
    for (std::size_t i = 0; i < Extra; ++i) items[N + i] = tail[i];
    return items;
}

// The page-1 list ends with an empty item and the R1 list with a lone blank:
// neither is a label, so picking them keeps the value already chosen.
constexpr auto kPage1CapacitorItems = list_items(kCapacitors, std::array<std::string_view, 1>{""});
constexpr auto kPage2CapacitorItems = list_items(kCapacitors, std::array<std::string_view, 0>{});
constexpr auto kPage2ResistorItems = list_items(kResistors, std::array<std::string_view, 1>{" "});

template <std::size_t N>
std::optional<float> find(const std::array<CatalogueEntry, N>& catalogue,
                          std::string_view label) noexcept {
    const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                                 [label](const CatalogueEntry& e) { return e.label == label; });
    if (it == catalogue.end()) return std::nullopt;
    return it->value;
}

// Compared by bits: every listed value is a positive normal single, so this
// is equality, and no NaN or zero can match.
template <std::size_t N>
std::optional<std::string_view> label_of(const std::array<CatalogueEntry, N>& catalogue,
                                         float value) noexcept {
    const auto it =
        std::find_if(catalogue.begin(), catalogue.end(), [value](const CatalogueEntry& e) {
            return detail::bits_of(e.value) == detail::bits_of(value);
        });
    if (it == catalogue.end()) return std::nullopt;
    return it->label;
}

}  // namespace

std::span<const CatalogueEntry> capacitor_catalogue() noexcept {
    return kCapacitors;
}
std::span<const CatalogueEntry> resistor_catalogue() noexcept {
    return kResistors;
}

std::optional<float> find_capacitor(std::string_view label) noexcept {
    return find(kCapacitors, label);
}
std::optional<float> find_resistor(std::string_view label) noexcept {
    return find(kResistors, label);
}

std::optional<std::string_view> listed_capacitor_label(float farads) noexcept {
    return label_of(kCapacitors, farads);
}
std::optional<std::string_view> listed_resistor_label(float ohms) noexcept {
    return label_of(kResistors, ohms);
}

std::span<const std::string_view> page1_capacitor_items() noexcept {
    return kPage1CapacitorItems;
}
std::span<const std::string_view> page2_capacitor_items() noexcept {
    return kPage2CapacitorItems;
}
std::span<const std::string_view> page2_resistor_items() noexcept {
    return kPage2ResistorItems;
}

}  // namespace calc_core
