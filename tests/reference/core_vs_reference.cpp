// calc_core against the independent model: catalogues, every page-2 pair, and
// the page-1 entries where roundings and limits change the outcome.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "calc_core/calc_core.hpp"
#include "compare.hpp"
#include "entries.hpp"
#include "reference.hpp"
#include "searches.hpp"

namespace {

using reference::Page1Input;
using reference::Page2Input;
using reference_tests::digits_of;
using reference_tests::kChoosableOutputs;
using reference_tests::kLargestEntry;
using reference_tests::kSeparators;
using reference_tests::largest_accepted;
using reference_tests::r1_crossings;
using reference_tests::R1Crossings;
using reference_tests::too_high;

// Comparing bit patterns is stricter than ==: 0.0f and -0.0f count as different, and two NaNs with
// the same pattern count as equal.
std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

// Collects reports; prints the first few in full and the count of the rest.
class Tally {
  public:
    explicit Tally(std::string name) : name_(std::move(name)) {}
    // The summary line is printed when the Tally goes out of scope, so it appears once per test,
    // after the closing expectation on mismatches(), and also when a test returns early.
    ~Tally() {
        std::cout << "[ compared ] " << name_ << ": " << compared_ << " cases, " << mismatches_
                  << " mismatches\n";
    }
    // An empty report means both sides agreed. Every call counts as a case, so call this once per
    // comparison even when there is nothing to report.
    void add(const std::string& report) {
        ++compared_;
        if (report.empty()) return;
        // The counter goes up before the test, so mismatches 1 to 20 are printed and the 21st
        // onwards are only counted. The EXPECT_EQ on mismatches() at the end of a test then shows
        // the full total.
        if (++mismatches_ <= 20) ADD_FAILURE() << report;
    }
    long mismatches() const { return mismatches_; }

  private:
    std::string name_;
    long compared_ = 0;
    long mismatches_ = 0;
};

// --- catalogues -------------------------------------------------------------

TEST(CoreVsReference, CatalogueEntriesInOrder) {
    const auto core_caps = calc_core::capacitor_catalogue();
    const auto ref_caps = reference::capacitors();
    // The sizes must match before the loop, which runs over the reference's length and indexes the
    // core's list with the same i; ASSERT leaves the test here if they differ.
    ASSERT_EQ(core_caps.size(), ref_caps.size());
    for (std::size_t i = 0; i < ref_caps.size(); ++i) {
        EXPECT_EQ(core_caps[i].label, ref_caps[i].label) << "capacitor row " << i;
        EXPECT_EQ(bits(core_caps[i].value), bits(ref_caps[i].value)) << ref_caps[i].label;
    }
    const auto core_res = calc_core::resistor_catalogue();
    const auto ref_res = reference::resistors();
    ASSERT_EQ(core_res.size(), ref_res.size());
    for (std::size_t i = 0; i < ref_res.size(); ++i) {
        EXPECT_EQ(core_res[i].label, ref_res[i].label) << "resistor row " << i;
        EXPECT_EQ(bits(core_res[i].value), bits(ref_res[i].value)) << ref_res[i].label;
    }
}

TEST(CoreVsReference, DropDownItems) {
    // ASSERT_EQ returns from the lambda only, not from the test, so a length mismatch in one list
    // still lets the other lists be compared. It also requires the lambda to return void.
    auto same = [](std::span<const std::string_view> core, std::span<const std::string_view> ref,
                   const char* list) {
        ASSERT_EQ(core.size(), ref.size()) << list;
        for (std::size_t i = 0; i < ref.size(); ++i) {
            EXPECT_EQ(core[i], ref[i]) << list << " item " << i;
        }
    };
    same(calc_core::page1_capacitor_items(), reference::page1_capacitor_items(), "page-1 C1");
    same(calc_core::page2_capacitor_items(), reference::page2_capacitor_items(), "page-2 C1");
    same(calc_core::page2_resistor_items(), reference::page2_resistor_items(), "page-2 R1");
}

TEST(CoreVsReference, LookupOfEveryItemAndOfNearMisses) {
    std::vector<std::string> texts;
    for (auto list : {reference::page1_capacitor_items(), reference::page2_resistor_items()}) {
        for (std::string_view item : list) {
            const std::string s(item);
            texts.push_back(s);
            // An empty item is looked up as it stands but gets no variants: substr(1) on an empty
            // string throws std::out_of_range.
            if (s.empty()) continue;
            // Near misses of a real label: each must be "not found".
            texts.push_back(s.substr(1));                // leading blank dropped
            texts.push_back(s + " ");                    // trailing blank
            texts.push_back(" " + s);                    // two leading blanks
            texts.push_back(s.substr(0, s.size() - 1));  // unit cut short
            std::string upper = s;
            // The cast to unsigned char matters for bytes above 0x7F, which are negative where
            // char is signed; passing a negative value other than EOF to toupper is undefined.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            texts.push_back(upper);
            std::string point = s;
            for (char& c : point)
                if (c == ',') c = '.';
            texts.push_back(point);
            // The string(1, '\0') form makes the text one byte longer, whereas appending the
            // literal "\0" would add nothing. A lookup that stopped at the first NUL would wrongly
            // match here.
            texts.push_back(s + std::string(1, '\0'));
        }
    }
    // The literal is split before F because a hex escape takes in every hex digit that follows it,
    // so F would become part of \xBC.
    texts.push_back(
        " 1\xCE\xBC"
        "F");  // Greek mu
    texts.push_back(" 1k");
    texts.push_back(" 1 nF");

    Tally tally("catalogue lookups");
    // Every text goes through both lookups, so capacitor labels are also tried as resistors and
    // the other way round. The expected answer is whatever the reference's find returns.
    for (const std::string& t : texts) {
        const auto want_c = reference::find(reference::capacitors(), t);
        const auto want_r = reference::find(reference::resistors(), t);
        const auto got_c = calc_core::find_capacitor(t);
        const auto got_r = calc_core::find_resistor(t);
        std::string report;
        // Presence is compared first. Once both sides agree on it and want_c holds a value, got_c
        // holds one too, so both can be dereferenced.
        if (want_c.has_value() != got_c.has_value() || (want_c && bits(*want_c) != bits(*got_c))) {
            report += "find_capacitor(\"" + reference::printable(t) + "\") differs";
        }
        if (want_r.has_value() != got_r.has_value() || (want_r && bits(*want_r) != bits(*got_r))) {
            report += "find_resistor(\"" + reference::printable(t) + "\") differs";
        }
        // Both lookups share one report, so a text that fails in both counts as one mismatch.
        tally.add(report);
    }
    EXPECT_EQ(tally.mismatches(), 0);
}

// --- page 2 -----------------------------------------------------------------

TEST(CoreVsReference, Page2EveryPairWithEverySeparator) {
    Tally tally("page-2 pairs");
    for (std::string_view sep : kSeparators) {
        for (const auto& c : reference::capacitors()) {
            for (const auto& r : reference::resistors()) {
                tally.add(reference::compare_page2(Page2Input{r.value, c.value, sep}));
            }
        }
    }
    EXPECT_EQ(tally.mismatches(), 0);
}

// --- page 1 -----------------------------------------------------------------

void compare_entries(Tally& tally, const std::vector<std::uint32_t>& entries,
                     const std::vector<int>& outputs) {
    // Runs the full product of entries, outputs, capacitors and separators, so each extra entry
    // adds a case for every combination of the other three.
    for (std::uint32_t e : entries) {
        for (int out : outputs) {
            for (const auto& c : reference::capacitors()) {
                for (std::string_view sep : kSeparators) {
                    // The cast to float is required: brace initialisation rejects a narrowing
                    // conversion from a non-constant int.
                    tally.add(reference::compare_page1(
                        Page1Input{digits_of(e), static_cast<float>(out), c.value, sep}));
                }
            }
        }
    }
}

const std::vector<int> kAllOutputs(kChoosableOutputs.begin(), kChoosableOutputs.end());

TEST(CoreVsReference, Page1FixedBoundaries) {
    std::vector<std::uint32_t> entries = {
        0,
        1,
        2,
        99,
        100,
        101,  // zero, 0,01 Hz, about one hertz
        200,
        6103500 / 100,
        7000000 / 100,  // 610,35 Hz and 700,00 Hz at Q14: either side of 10 MHz
        3276800,
        3276801,
        10000000,
        123456789,  // 32768,00 Hz, 32768,01 Hz, 100000 Hz, 1234567,89 Hz (held as ,875)
        99999999,
        100000000,
        999999998,
        kLargestEntry,
    };
    for (std::uint32_t p = 24; p <= 29; ++p) {  // 2^24 hundredths and above: spacing grows
        const std::uint32_t c = 1u << p;
        // A single has 24 significant bits, so 16777217 (2^24 + 1) is the first whole number it
        // cannot hold. Three entries on each side of each power cover the change in spacing.
        for (std::uint32_t e = c - 3; e <= c + 3 && e <= kLargestEntry; ++e) entries.push_back(e);
    }
    Tally tally("page-1 fixed boundaries");
    compare_entries(tally, entries, kAllOutputs);
    EXPECT_EQ(tally.mismatches(), 0);
}

TEST(CoreVsReference, Page1TenMegahertzEdgeAtEveryOutput) {
    Tally tally("page-1 ten-megahertz edges");
    for (int out : kChoosableOutputs) {
        const std::uint32_t edge = largest_accepted(out);
        // The trace lasts until the end of this iteration, so failures reported through the tally
        // below also name the output and its edge.
        SCOPED_TRACE("output " + std::to_string(out) + ", largest accepted entry " +
                     std::to_string(edge));
        EXPECT_FALSE(too_high(edge, out));
        // When the edge is already the largest entry, there is no higher one to be refused.
        if (edge < kLargestEntry) {
            EXPECT_TRUE(too_high(edge + 1, out));
        }
        std::vector<std::uint32_t> near;
        // The arithmetic is unsigned, so this needs an edge of at least 2; a smaller one would
        // wrap round and the loop would run no cases.
        for (std::uint32_t e = edge - 2; e <= edge + 2 && e <= kLargestEntry; ++e)
            near.push_back(e);
        compare_entries(tally, near, {out});
    }
    // At Q14, 610,35 Hz (base just under 10 MHz, accepted) and 700,00 Hz (too
    // high) bracket the edge.
    const std::uint32_t q14 = largest_accepted(14);
    // Bounds are in hundredths of a hertz: 610,35 × 16384 is about 9 999 974 Hz, while 700,00 ×
    // 16384 is 11 468 800 Hz.
    EXPECT_GE(q14, 61035u);
    EXPECT_LT(q14, 70000u);
    EXPECT_LT(largest_accepted(0), kLargestEntry);  // 9999999,99 accumulates to 1e7
    EXPECT_EQ(tally.mismatches(), 0);
}

TEST(CoreVsReference, Page1R1LimitsForEveryCapacitorAndOutput) {
    Tally tally("page-1 R1 limits");
    int crossings = 0;
    for (int out : kChoosableOutputs) {
        const std::uint32_t last = largest_accepted(out);
        for (const auto& c : reference::capacitors()) {
            const R1Crossings found = r1_crossings(out, c.value, last);
            for (const auto& edge : {found.to_accepted, found.to_too_low}) {
                if (!edge) continue;  // this limit is not crossed below ten megahertz
                ++crossings;
                // Covers two entries before the crossing, the crossing itself and two after it,
                // stopping at the last entry that is not too high.
                for (std::uint32_t e = *edge - 2; e <= *edge + 2 && e <= last; ++e) {
                    for (std::string_view sep : kSeparators) {
                        tally.add(reference::compare_page1(
                            Page1Input{digits_of(e), static_cast<float>(out), c.value, sep}));
                    }
                }
            }
        }
    }
    std::cout << "[ compared ] R1 limit crossings found: " << crossings << "\n";
    EXPECT_EQ(tally.mismatches(), 0);
}

TEST(CoreVsReference, Page1OtherOutputNumbersCountAsBase) {
    Tally tally("page-1 other output numbers");
    // The values probe how an output is matched: 4.5 truncated or 13.999999 rounded to an integer
    // would pass for a real output, -0.0 equals 0 under ==, and NaN equals nothing.
    const float others[] = {1.0f, 2.0f,       3.0f,  11.0f, 15.0f,    16.0f,     -4.0f,
                            4.5f, 13.999999f, -0.0f, 1e30f, INFINITY, -INFINITY, NAN};
    for (float out : others) {
        for (std::uint32_t e : {1u, 3276800u, 123456789u, kLargestEntry}) {
            for (const auto& c : reference::capacitors()) {
                tally.add(reference::compare_page1(Page1Input{digits_of(e), out, c.value, ","}));
            }
        }
    }
    EXPECT_EQ(tally.mismatches(), 0);
}

}  // namespace
