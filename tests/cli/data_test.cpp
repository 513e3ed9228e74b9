// The output as data: exit status 3 for every message a page shows, and
// JSON numbers that are the core's values, with a point in any locale,
// written as the shortest decimal that reads back as that value.
#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "../support/splitmix.hpp"
#include "json_check.hpp"
#include "json_expect.hpp"
#include "run.hpp"

namespace {

using cli_test::Invocation;
using cli_test::Locale;
using cli_test::member;
using cli_test::Outcome;
using cli_test::parse;
using cli_test::run;
using cli_test::split_lines;
using cli_test::Stdout;
using json_check::Value;
namespace msg = calc_core::messages;

// ---------------------------------------------------------------------------
// Every message a page shows gives status 3, in both forms, the texts
// written as they are.

struct MessageCase {
    // Becomes the test's suffix through the lambda of INSTANTIATE_TEST_SUITE_P, so it must be
    // unique and made of letters, digits and underscores.
    const char* name;
    // The command line without --json; the test runs it as it is, then again with the flag
    // appended.
    std::vector<std::string> args;
    std::map<std::string, std::string> messages;  // field → its message, every one
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of a dump of the
// struct's bytes.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageMessages : public ::testing::TestWithParam<MessageCase> {};

// The label both forms use for the base frequency, its é spelled as two UTF-8 bytes. It serves as
// a key in "valeurs" and "erreurs", so it must match byte for byte.
const std::string kBase = "Fr\xC3\xA9quence de base";
// Runs parallel to the calculations' `outputs` and to calc_core::kOutputNumbers:
// expect_frequencies uses one index for all three. There is no Q11 in the sequence.
const char* const kOutputs[] = {"Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q12", "Q13", "Q14"};

// The map for a failed base frequency: the base field carries the reason, and the ten outputs
// derived from it show kNoValue.
std::map<std::string, std::string> every_frequency(std::string_view base) {
    std::map<std::string, std::string> m{{kBase, std::string(base)}};
    for (const char* q : kOutputs) m[q] = std::string(msg::kNoValue);
    return m;
}

std::map<std::string, std::string> with(std::map<std::string, std::string> m,
                                        std::map<std::string, std::string> more) {
    // insert keeps the entry already present when a key occurs in both maps, so `more` can add
    // fields but not replace a message.
    m.insert(more.begin(), more.end());
    return m;
}

// Runs the case twice, as text and as JSON, and holds both to the same table of messages. The
// French locale is set for both runs.
TEST_P(PageMessages, ExitThreeWithTheTextsAsTheyAre) {
    const auto& c = GetParam();
    const Outcome lines = run(c.args, Locale::french);
    EXPECT_EQ(lines.status, 3);
    EXPECT_EQ(lines.err, "");
    // The newline put before the output lets the first line match like the others. With a newline
    // at both ends, a field matches as a whole line, not as the tail of a longer one.
    for (const auto& [field, text] : c.messages)
        EXPECT_NE(("\n" + lines.out).find("\n" + field + ": " + text + "\n"), std::string::npos)
            << field << "\n"
            << lines.out;

    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const Outcome json = run(args, Locale::french);
    EXPECT_EQ(json.status, 3);
    const Value v = parse(json.out);
    // "erreurs" holds exactly the fields that show a message, and "valeurs"
    // has null there and a number (or R2's range) everywhere else.
    const Value& errors = member(v, "erreurs");
    // Comparing whole maps catches an unexpected error as well as a missing or altered one.
    std::map<std::string, std::string> got;
    for (const auto& [k, e] : errors.members) got[k] = e.text;
    EXPECT_EQ(got, c.messages);
    // Null and message must go together in both directions: a null without a message fails, and so
    // does a number beside one.
    for (const auto& [field, value] : member(v, "valeurs").members) {
        const bool message = c.messages.count(field) != 0;
        EXPECT_EQ(value.type == Value::Type::null, message) << field;
        if (message) {
            // The top level of the document repeats the displayed text under the field's own name,
            // so the message is due there too.
            EXPECT_EQ(member(v, field).text, c.messages.at(field));
        }
    }
}

// The output chosen scales the entry: 700 at Q14 asks for a base of 700 × 2^14 = 11 468 800 Hz,
// which is too high although 700 itself is small. When R1 is out of range the frequencies stay
// valid, so those cases list R1 and R2 alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PageMessages,
    ::testing::Values(
        MessageCase{"zero_frequency",
                    {"resistances", "0", "base", "1nF"},
                    with(every_frequency(msg::kZeroFrequency),
                         {{"R1", std::string(msg::kError)}, {"R2", std::string(msg::kError)}})},
        MessageCase{"base_frequency_too_high",
                    {"resistances", "9999999,99", "base", "1nF"},
                    with(every_frequency(msg::kBaseTooHigh),
                         {{"R1", std::string(msg::kError)}, {"R2", std::string(msg::kError)}})},
        MessageCase{"base_frequency_too_high_at_q14",
                    {"resistances", "700", "Q14", "1nF"},
                    with(every_frequency(msg::kBaseTooHigh),
                         {{"R1", std::string(msg::kError)}, {"R2", std::string(msg::kError)}})},
        // 1 Hz with 1 nF needs 434 MΩ.
        MessageCase{"r1_too_high",
                    {"resistances", "1", "base", "1nF"},
                    {{"R1", std::string(msg::kR1TooHigh)}, {"R2", std::string(msg::kChangeC1)}}},
        // 16 kHz with 100 nF needs 272 Ω.
        MessageCase{"r1_too_low",
                    {"resistances", "1000", "Q4", "100nF"},
                    {{"R1", std::string(msg::kR1TooLow)}, {"R2", std::string(msg::kChangeC1)}}},
        MessageCase{"page2_base_frequency_too_high",
                    {"frequences", "1,0k", "10pF"},
                    every_frequency(msg::kBaseTooHigh)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Numbers: the core's values, shortest.

std::uint32_t bits(float f) {
    // Comparing bit patterns demands the very same float, with no tolerance, and tells 0 from -0.
    return std::bit_cast<std::uint32_t>(f);
}

// Significant digits of a JSON number's mantissa: "26000" has 2, "1e-09" 1.
int significant_digits(const std::string& text) {
    // Collects the mantissa's digits, dropping sign and point, then measures from the first
    // nonzero digit to the last. "0.00120" gives "000120", hence 2.
    std::string digits;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    const std::size_t first = digits.find_first_not_of('0');
    // Zero has no nonzero digit but still takes one to write; returning 1 keeps the loop in
    // expect_shortest running once.
    if (first == std::string::npos) return 1;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

std::optional<float> read_single(const std::string& text) {
    float f = 0;
    // from_chars ignores the locale and accepts a point as the decimal mark, so a number written
    // with a comma stops early and is refused by the next check.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return f;
}

// digits × 10^exp10 (digits without leading zeros) in the two forms
// std::to_chars chooses from: plain ("816659968", "0.001") and with an
// exponent of at least two digits ("8.1666e+08", "1e-09").
std::string plain_form(const std::string& digits, int exp10) {
    // A positive exponent appends zeros: "26" with 3 gives "26000". A negative one places the
    // point: "125" with -1 gives "12.5".
    if (exp10 >= 0) return digits + std::string(static_cast<std::size_t>(exp10), '0');
    const auto frac = static_cast<std::size_t>(-exp10);
    std::string s = digits;
    // Pads until one digit is left before the point: "1" with -3 becomes "0001", then "0.001".
    if (s.size() <= frac) s.insert(0, frac - s.size() + 1, '0');
    s.insert(s.size() - frac, ".");
    return s;
}
std::string exponent_form(const std::string& digits, int exp10) {
    // Moving the point behind the first digit raises the exponent by the digits that follow it:
    // "81666" with 4 gives 4 + 5 - 1 = 8, so "8.1666e+08".
    const int e = exp10 + static_cast<int>(digits.size()) - 1;
    std::string s = digits.substr(0, 1);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    return s + buf;
}

// `text` reads back as `want`, and no shorter text does, in either form:
// for every count k of significant digits up to that of `text`, the two
// k-digit decimals on either side of `want` (the only ones that can read
// back as it) are tried.
void expect_shortest(const std::string& text, float want, const std::string& what) {
    // Names the value in failures from here down, including those raised inside the loop.
    SCOPED_TRACE(what + " = " + text);
    EXPECT_EQ(text.find(','), std::string::npos);
    const auto got = read_single(text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(bits(*got), bits(want));
    // The count of `text` itself is included because the same digits can be shorter in the other
    // form: "1000000" has one significant digit, and "1e+06" beats it.
    for (int k = 1; k <= significant_digits(text); ++k) {
        char buf[64];
        // k - 1 decimals make k significant digits. Widening a float to double is exact, so the
        // rounding is that of `want` itself.
        std::snprintf(buf, sizeof buf, "%.*e", k - 1, static_cast<double>(want));
        const std::string nearest = buf;  // d.ddde±x, correctly rounded
        const std::size_t e = nearest.find('e');
        std::string digits;
        for (char c : nearest.substr(0, e))
            if (c != '.') digits.push_back(c);
        const long long n = std::stoll(digits);
        // Rescales the exponent so that n is an integer: 26000 at k = 2 prints "2.6e+04", giving n
        // = 26 and 4 - 1 = 3, that is 26 × 10^3.
        const int exp10 = std::stoi(nearest.substr(e + 1)) - (k - 1);
        // n is the nearest k-digit decimal and may lie on either side of `want`; trying both
        // neighbours covers the other side whichever it is.
        for (long long m : {n - 1, n, n + 1}) {
            // At k = 1 with n = 1 the lower neighbour is 0, which is no candidate.
            if (m <= 0) continue;
            std::string d = std::to_string(m);
            int x = exp10;
            // A neighbour can carry into a new digit, as 9 + 1 = 10 does, and n can end in zeros.
            // Moving them into the exponent gives "1" and x + 1, the shortest spelling of that
            // decimal.
            while (d.size() > 1 && d.back() == '0') {
                d.pop_back();
                ++x;
            }
            const auto back = read_single(exponent_form(d, x));
            if (!back || bits(*back) != bits(want)) continue;
            // Equal length is accepted, so a tie between the two forms, or between two decimals of
            // the same length, is no failure.
            for (const std::string& form : {plain_form(d, x), exponent_form(d, x)})
                EXPECT_GE(form.size(), text.size()) << form << " is shorter and reads back too";
        }
    }
}

void expect_number(const Value& v, float want, const std::string& what) {
    // ASSERT leaves this helper but not its caller, so the remaining fields of the document are
    // still checked.
    ASSERT_EQ(v.type, Value::Type::number) << what;
    expect_shortest(v.text, want, what);
}

bool is_message(std::string_view text) {
    // Compares whole texts with the seven messages. A field whose text is none of them is taken to
    // show a value, and the callers then expect a number in the JSON.
    for (std::string_view m : {msg::kZeroFrequency, msg::kBaseTooHigh, msg::kError, msg::kNoValue,
                               msg::kR1TooHigh, msg::kR1TooLow, msg::kChangeC1})
        if (text == m) return true;
    return false;
}

// The frequency fields of `values`: base, then base / 2^n, or null where
// the text is a message.
template <class Texts>
void expect_frequencies(const Value& values, const Texts& t) {
    // Works on the result of either calculation, since it needs no more than `base`, `freq` and
    // `outputs`.
    const Value& base = member(values, kBase);
    if (is_message(t.base))
        EXPECT_EQ(base.type, Value::Type::null);
    else
        expect_number(base, t.freq, kBase);
    // Scaling by a power of two changes just the float's exponent, so the expected value is exact
    // and can be compared bit for bit: 26000 at Q4 is 26000 / 16 = 1625.
    for (std::size_t i = 0; i < t.outputs.size(); ++i) {
        const Value& q = member(values, kOutputs[i]);
        if (is_message(t.outputs[i]))
            EXPECT_EQ(q.type, Value::Type::null);
        else
            expect_number(q, std::ldexp(t.freq, -calc_core::kOutputNumbers[i]), kOutputs[i]);
    }
}

// R2 spans 2 to 8 times R1, so 1000 gives 2000 and 8000. Both factors are powers of two, which
// keeps the products exact.
void expect_range(const Value& v, float r1) {
    ASSERT_EQ(v.type, Value::Type::array);
    ASSERT_EQ(v.items.size(), 2u);
    expect_number(v.items[0], 2.0f * r1, "R2 min");
    expect_number(v.items[1], 8.0f * r1, "R2 max");
}

// One generated command together with the inputs it stands for, so that expect_line can ask the
// core for the same calculation.
struct Line {
    std::string text;
    enum { page1, page2 } page;
    // The frequency entry, most significant digit first: seven before the decimal mark and two
    // after. Used by page 1 lines.
    std::array<int, 9> digits{};
    // The number of the Q output, with 0 for the base; negated, it also serves as the power of two
    // in expect_proposals.
    int output = 0;
    // c1 is filled for both pages, r1 for page 2 lines.
    float c1 = 0, r1 = 0;
};

// Values off the lists too, written in several forms, so that every digit
// count and exponent of the output comes up.
std::vector<Line> random_lines(std::uint64_t seed, int n) {
    // A fixed seed repeats the same lines from run to run of a build, so a failure can be
    // reproduced.
    test_support::SplitMix64 rng(seed);
    const auto caps = calc_core::capacitor_catalogue();
    const auto ress = calc_core::resistor_catalogue();
    // The draws below use literal bounds, 11 here and 5 for the two prefix tables, which must
    // follow any change to these arrays.
    const int outputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};
    const char* const c_prefixes[] = {"p", "n", "u", "NF", " nF"};
    const char* const r_prefixes[] = {"", "k", "K", "M", " k"};
    std::vector<Line> v;
    for (int i = 0; i < n; ++i) {
        Line l;
        std::string c_text;
        if (rng.below(2) == 0) {
            // Catalogue labels begin with a space, which substr(1) drops; the find_capacitor and
            // find_resistor calls put it back.
            c_text = std::string(
                caps[rng.below(static_cast<std::uint32_t>(caps.size()))].label.substr(1));
        } else {
            // The integer part runs from 1 to 999, so the capacitance is not zero. The fraction is
            // not padded: a draw of 7 gives ".7", not ".007".
            c_text = std::to_string(1 + rng.below(999)) + "." + std::to_string(rng.below(1000)) +
                     c_prefixes[rng.below(5)];
        }
        // Parsed before the quotes go on: they belong to the syntax of the batch line, where they
        // keep a value with a space in one argument. The dereference relies on the generated form
        // being one the core accepts.
        l.c1 = *calc_core::parse_capacitance(c_text);
        if (c_text.find(' ') != std::string::npos) c_text = "\"" + c_text + "\"";
        if (rng.below(2) == 0) {
            l.page = Line::page1;
            // Leaves 0 to 8 leading zeros, which spreads the entries over all magnitudes instead
            // of crowding them near the maximum. The drawn digits can still all be 0, so an entry
            // of zero is possible.
            const int lead = static_cast<int>(rng.below(9));
            for (int k = lead; k < 9; ++k) l.digits[k] = static_cast<int>(rng.below(10));
            l.output = outputs[rng.below(11)];
            std::string f;
            for (int k = 0; k < 7; ++k) f.push_back(static_cast<char>('0' + l.digits[k]));
            // Digits 0 0 0 1 2 0 0 5 0 are written "0001200,50": the leading zeros stay in the
            // text.
            f += "," + std::to_string(l.digits[7]) + std::to_string(l.digits[8]);
            l.text = "resistances " + f + " " +
                     (l.output ? "Q" + std::to_string(l.output) : std::string("base")) + " " +
                     c_text + " --suggest";
        } else {
            l.page = Line::page2;
            std::string r_text;
            if (rng.below(2) == 0) {
                r_text = std::string(
                    ress[rng.below(static_cast<std::uint32_t>(ress.size()))].label.substr(1));
            } else {
                // The decimal mark is a comma here and a point in the capacitances, so both marks
                // reach the program.
                r_text = std::to_string(1 + rng.below(999)) + "," + std::to_string(rng.below(100)) +
                         r_prefixes[rng.below(5)];
            }
            l.r1 = *calc_core::parse_resistance(r_text);
            if (r_text.find(' ') != std::string::npos) r_text = "\"" + r_text + "\"";
            l.text = "frequences " + r_text + " " + c_text;
        }
        v.push_back(l);
    }
    return v;
}

// The entry d1 … d9 as an exact decimal, for comparison with "frequence".
double entry_value(const std::array<int, 9>& d) {
    // Accumulates in integers and divides once, so the result is the double nearest to the decimal
    // entered: 0 0 0 1 2 0 0 5 0 gives 120050 / 100 = 1200.5.
    long long hundredths = 0;
    for (int x : d) hundredths = hundredths * 10 + x;
    return static_cast<double>(hundredths) / 100.0;
}

// The deviation of a suggestion line, "(+2,07 %)", as a number.
std::optional<double> deviation_in(const std::string& line) {
    // Searches from the end, since the deviation closes the sentence. No parenthesis, or another
    // ending, means that the sentence gives no deviation, and the result is empty.
    const std::size_t open = line.rfind(" (");
    if (open == std::string::npos || !line.ends_with(" %)")) return std::nullopt;
    // Cuts the two characters of " (" in front and the three of " %)" behind, leaving "+2,07".
    std::string d = line.substr(open + 2, line.size() - open - 5);
    // from_chars accepts a minus sign but not a plus, so the plus must go first.
    if (d.starts_with('+')) d.erase(0, 1);
    for (char& c : d)
        if (c == ',') c = '.';
    double x = 0;
    std::from_chars(d.data(), d.data() + d.size(), x);
    return x;
}

// Pairs sentence i with object i, so the order counts. The sentence supplies the type, labels and
// deviation; the numbers behind the labels come from the catalogue and a fresh frequency
// calculation.
void expect_proposals(const Value& v, const Line& l, const calc_core::Suggestions& s) {
    const Value& props = member(v, "propositions");
    ASSERT_EQ(props.items.size(), s.lines.size());
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const std::string& line = s.lines[i];
        const Value& p = props.items[i];
        SCOPED_TRACE(line);
        const bool best = line.starts_with("Meilleur couple du catalogue: R1 ");
        const std::string type = member(p, "type").text;
        EXPECT_EQ(type, best                                               ? "meilleur_couple"
                        : line.starts_with("R1 du catalogue en dessous: ") ? "en_dessous"
                                                                           : "au_dessus");
        // The labels of the sentence, as listed values.
        const std::size_t lead = best ? 33 : line.find(": ") + 2;
        const std::size_t gives = line.find(" donne ");
        std::string r1_label = line.substr(lead, gives - lead), c1_label;
        // A sentence about R1 alone keeps the capacitor entered; the best pair names its own and
        // replaces it below.
        float c1 = l.c1;
        if (best) {
            // Splits "<R1>, C1 <C1>" at the separator, whose five characters are skipped to reach
            // the second label.
            const std::size_t comma = r1_label.find(", C1 ");
            c1_label = r1_label.substr(comma + 5);
            r1_label = r1_label.substr(0, comma);
            c1 = *calc_core::find_capacitor(" " + c1_label);
        }
        const float r1 = *calc_core::find_resistor(" " + r1_label);
        expect_number(member(p, "r1"), r1, "r1");
        expect_number(member(p, "c1"), c1, "c1");
        const auto page2 = calc_core::frequency_calculation(r1, c1, ",");
        const auto deviation = deviation_in(line);
        if (!deviation) {  // page 2 shows a message for this pair
            EXPECT_EQ(member(p, "frequence").type, Value::Type::null);
            EXPECT_EQ(member(p, "ecart").type, Value::Type::null);
            continue;
        }
        // Page 2 yields the base frequency of the pair, while "frequence" is the one at the output
        // asked for, hence the division by 2^output; for the base the shift is 0.
        expect_number(member(p, "frequence"), std::ldexp(page2.freq, -l.output), "frequence");
        const Value& ecart = member(p, "ecart");
        ASSERT_EQ(ecart.type, Value::Type::number);
        // The percentage expected is the rounded one printed in the sentence, not one recomputed
        // from the frequencies.
        EXPECT_EQ(ecart.number, *deviation);
        // A fraction must not end in 0: "2.5", not "2.50". An integer such as "10" has no point
        // and passes.
        EXPECT_FALSE(ecart.text.find('.') != std::string::npos && ecart.text.ends_with('0'))
            << ecart.text;
    }
}

// Recalculates the line through the core from the inputs random_lines recorded, then compares the
// echoed "entree" and the "valeurs" with that result.
void expect_line(const Value& v, const Line& l) {
    const Value& in = member(v, "entree");
    const Value& values = member(v, "valeurs");
    expect_number(member(in, "c1"), l.c1, "entree c1");
    if (l.page == Line::page2) {
        const auto t = calc_core::frequency_calculation(l.r1, l.c1, ",");
        EXPECT_EQ(member(in, "commande").text, "frequences");
        expect_number(member(in, "r1"), l.r1, "entree r1");
        expect_range(member(values, "R2"), l.r1);
        expect_frequencies(values, t);
        // Page 2 lines are generated without --suggest, so there are no proposals to compare.
        return;
    }
    const float output = static_cast<float>(l.output);
    const auto t = calc_core::resistor_calculation(l.digits, output, l.c1, ",");
    EXPECT_EQ(member(in, "commande").text, "resistances");
    // The entry is echoed as the decimal typed, so it is compared as a double and not as the
    // shortest form of a float.
    EXPECT_EQ(member(in, "frequence").number, entry_value(l.digits));
    EXPECT_EQ(member(in, "sortie").text, l.output ? "Q" + std::to_string(l.output) : "base");
    expect_frequencies(values, t);
    // R2 is derived from R1, so the two are null together; r1_ohms is dereferenced only once R1 is
    // known to have a value.
    if (is_message(t.r1)) {
        EXPECT_EQ(member(values, "R1").type, Value::Type::null);
        EXPECT_EQ(member(values, "R2").type, Value::Type::null);
    } else {
        expect_number(member(values, "R1"), *t.r1_ohms, "R1");
        expect_range(member(values, "R2"), *t.r1_ohms);
    }
    expect_proposals(v, l, calc_core::suggestions(l.digits, output, l.c1, ","));
}

// In the French locale, whose decimal mark is a comma: the texts carry the
// comma, the numbers a point.
TEST(JsonNumbers, AreTheCoresValuesShortestWithAPoint) {
    const auto lines = random_lines(4060, 600);
    std::string input;
    for (const auto& l : lines) input += l.text + "\n";
    // One process handles all the lines as a batch and answers with one JSON document per line, in
    // input order.
    const Outcome r = run(Invocation{{"--lot", "--json"}, Locale::french, input, Stdout::pipe, {}});
    EXPECT_EQ(r.err, "");
    const auto out = split_lines(r.out);
    // Stops here on a mismatch, because the loop indexes `lines` by the position of the output.
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(lines[i].text);
        expect_line(parse(out[i]), lines[i]);
    }
}

// A neighbour whose base frequency page 2 reports too high: its sentence
// shows the message, its object no frequency.
TEST(JsonNumbers, NeighbourTooHighHasNoFrequency) {
    Line l;
    l.text = "resistances 9900000 base 10pF --suggest";
    l.page = Line::page1;
    // Must spell the frequency in the command below, 9900000,00, because the expected sentences
    // are computed from these digits.
    l.digits = {9, 9, 0, 0, 0, 0, 0, 0, 0};
    l.c1 = *calc_core::find_capacitor(" 10pF");
    const Outcome r = run({"--json", "resistances", "9900000", "base", "10pF", "--suggest"});
    // A message inside a suggestion does not count as one the page shows, so the status stays 0.
    EXPECT_EQ(r.status, 0);
    const Value v = parse(r.out);
    const auto s = calc_core::suggestions(l.digits, 0.0f, l.c1, ".");
    ASSERT_FALSE(s.lines.empty());
    // Makes sure the inputs still produce the case. Without a message in the sentence,
    // expect_proposals would pass through its ordinary branch and the null one would go untested.
    ASSERT_NE(s.lines[0].find(msg::kBaseTooHigh), std::string::npos) << s.lines[0];
    expect_proposals(v, l, calc_core::suggestions(l.digits, 0.0f, l.c1, ","));
}

// A refused value is quoted in its line's "erreur" as the text form quotes it
// on stderr, whatever JSON must escape in it and wherever that falls in the
// text: quotes and backslashes at every offset from the message's start, and
// the message's own line breaks. Each line's decoded "erreur" is the text
// form's complaint for that line, word for word.
TEST(JsonStrings, ErrorsReadBackAsTheTextFormWritesThem) {
    std::vector<std::string> values;
    // Seventeen prefix lengths, 0 to 16, move the characters to be escaped through successive
    // offsets. The second value holds two backslashes, an n and two quotes, with 0 to 4 digits
    // behind them.
    for (std::size_t k = 0; k < 17; ++k) {
        values.push_back(std::string(k, '1') + "n\"x");
        values.push_back(std::string(k, '2') + "\\\\n\"\"" + std::string(k % 5, '7'));
    }
    values.push_back("\"");
    values.push_back("\\");
    std::string input;
    // One value per line in order, so value i stands on line i + 1; the checks at the end rely on
    // this.
    for (const auto& v : values) input += "resistances 12 Q4 " + v + "\n";

    const Outcome text = run(Invocation{{"--lot"}, Locale::french, input, Stdout::pipe, {}});
    const Outcome json =
        run(Invocation{{"--lot", "--json"}, Locale::french, input, Stdout::pipe, {}});
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(json.status, 2);
    // With --json the complaints belong in the documents on stdout, so nothing may be left on
    // stderr.
    EXPECT_EQ(json.err, "");
    // The text form's complaints, line by line ("cd4060-calc : ligne N : …").
    std::map<long, std::string> complaints;
    // 0 means that no complaint has begun yet; input lines count from 1.
    long line = 0;
    for (const auto& l : split_lines(text.err)) {
        const std::string head = "cd4060-calc : ligne ";
        if (l.rfind(head, 0) == 0) {
            const std::size_t colon = l.find(" : ", head.size());
            ASSERT_NE(colon, std::string::npos) << l;
            line = std::stol(l.substr(head.size(), colon - head.size()));
            std::string& c = complaints[line];
            // Several complaints about the same input line are joined by a newline, without their
            // repeated head.
            c += (c.empty() ? "" : "\n") + l.substr(colon + 3);
        } else if (l.rfind("Essayez ", 0) != 0) {  // the closing hint aside
            // A line without the head continues the complaint before it, so one must have started.
            ASSERT_NE(line, 0) << l;
            complaints[line] += "\n" + l;
        }
    }
    const auto out = split_lines(json.out);
    ASSERT_EQ(out.size(), values.size());
    // Each value must be refused and complained about; this also means the lookup by line number
    // below does not quietly compare with an entry it has just created.
    ASSERT_EQ(complaints.size(), values.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(values[i]);
        const Value v = parse(out[i]);
        EXPECT_EQ(member(v, "ligne").number, static_cast<double>(i + 1));
        EXPECT_EQ(member(v, "erreur").text, complaints[static_cast<long>(i + 1)]);
        std::string shown;  // as quoted: a backslash doubled
        // Quotes are expected unchanged and a backslash twice, so a value of one backslash is
        // searched for as two.
        for (const char c : values[i]) shown += c == '\\' ? std::string("\\\\") : std::string(1, c);
        EXPECT_NE(member(v, "erreur").text.find(shown), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// The schema and what the documentation says.

std::string file_text(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    std::string s;
    char buf[4096];
    // With a null `f` the loop ends at once, the text stays empty and the expectation below
    // reports the path. An empty file is reported the same way.
    for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    if (f) std::fclose(f);
    EXPECT_FALSE(s.empty()) << "cannot read " << path;
    return s;
}

// The program's own member names (the field names aside) and the values
// of "type", wherever the schema has them.
void own_names(const Value& schema, std::set<std::string>& names) {
    // Walks the schema recursively and adds to `names`; the set absorbs names that several
    // subschemas share.
    if (const Value* props = schema.find("properties")) {
        for (const auto& [name, sub] : props->members) {
            // Lower-case names are the program's own; "R1", "Q4" and the base frequency label
            // contain other characters and drop out.
            if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") ==
                std::string::npos)
                names.insert(name);
        }
    }
    if (const Value* e = schema.find("enum")) {
        for (const Value& v : e->items) {
            // The underscore picks out values such as "meilleur_couple"; enum words without one
            // are left aside.
            if (v.type == Value::Type::string && v.text.find('_') != std::string::npos)
                names.insert(v.text);
        }
    }
    // Descends into all members and items whatever the keyword, so definitions and alternatives
    // are reached as well.
    for (const auto& [k, sub] : schema.members) own_names(sub, names);
    for (const Value& item : schema.items) own_names(item, names);
}

TEST(Documentation, NamesEveryMemberOfTheSchema) {
    std::string error;
    const auto schema = json_check::parse(file_text(CLI_SCHEMA_PATH), error);
    ASSERT_TRUE(schema) << error;
    std::set<std::string> names;
    own_names(*schema, names);
    EXPECT_GE(names.size(), 15u);  // ligne, entree, valeurs, …: the walk reached them
    const std::string man = file_text(CLI_MAN_PAGE_PATH);
    const std::string doc = file_text(CLI_DOC_PATH);
    for (const std::string& n : names) {
        // \(dq is roff's escape for a double quote. Searching with the quotes on keeps a name from
        // matching inside ordinary prose.
        EXPECT_NE(man.find("\\(dq" + n + "\\(dq"), std::string::npos)
            << n << " not in the man page";
        EXPECT_NE(doc.find("\"" + n + "\""), std::string::npos) << n << " not in command-line.md";
    }
}

// ---------------------------------------------------------------------------
// The checker itself: documents that break the schema are caught.

TEST(SchemaCheck, CatchesDocumentsThatBreakIt) {
    const Outcome good = run({"--json", "frequences", "13k", "1nF"});
    ASSERT_EQ(good.status, 0);
    std::string error;
    const auto schema_text = [] {
        std::FILE* f = std::fopen(CLI_SCHEMA_PATH, "rb");
        std::string s;
        char buf[4096];
        for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        if (f) std::fclose(f);
        return s;
    }();
    const auto schema = json_check::parse(schema_text, error);
    ASSERT_TRUE(schema) << error;
    const auto doc = json_check::parse(good.out, error);
    ASSERT_TRUE(doc) << error;
    // The unchanged document must pass first; otherwise the cases below would seem caught whatever
    // their change did.
    EXPECT_TRUE(json_check::check(*schema, *doc).empty());

    // Applies one change to a fresh copy, so the cases do not add up, and tells whether the
    // checker complained.
    auto broken = [&](auto change) {
        Value d = *doc;
        change(d);
        return !json_check::check(*schema, d).empty();
    };
    // Returns a reference into the copy so that the change takes effect there. A missing key
    // throws, so a case cannot pass without having made its change.
    auto at = [](Value& v, const std::string& key) -> Value& {
        for (auto& [k, m] : v.members)
            if (k == key) return m;
        throw std::runtime_error("no " + key);
    };
    EXPECT_TRUE(broken([&](Value& d) { d.members.pop_back(); })) << "a required member missing";
    EXPECT_TRUE(broken([&](Value& d) {
        d.members.push_back({"R1", Value{}});
    })) << "a member page 2 does not have";
    EXPECT_TRUE(broken([&](Value& d) {
        at(at(d, "valeurs"), "R2").items.push_back(at(at(d, "valeurs"), "R2").items[0]);
    })) << "R2 with three ends";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& c1 = at(at(d, "entree"), "c1");
        c1.type = Value::Type::string;
        c1.text = "1nF";
    })) << "a text where a number is due";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& q4 = at(at(d, "valeurs"), "Q4");
        // `number` and `text` hold the same value in two forms, so both are changed to keep them
        // consistent.
        q4.number = -1;
        q4.text = "-1";
    })) << "a negative frequency";
    // Everything else keeps the shape of page 2, so this is caught only if the schema ties the
    // command's name to the members that go with it.
    EXPECT_TRUE(broken([&](Value& d) { at(at(d, "entree"), "commande").text = "resistances"; }))
        << "page 2 named page 1";
    EXPECT_TRUE(broken([&](Value& d) {
        at(d, "erreurs").members.push_back({"Q4", Value{}});
    })) << "an error that is no text";

    // The reader is strict.
    for (const char* text : {"{\"a\": 1,5}", "{\"a\": 1, \"a\": 2}", "{\"a\": 01}", "[1, 2,]",
                             "{\"a\": \"\xFF\"}", "{\"a\": \"\x01\"}", "{\"a\": .5}", "{} {}"})
        EXPECT_FALSE(json_check::parse(text, error)) << text;
}

}  // namespace
