// Batches as a script feeds them: good, bad, empty and comment lines in both
// output forms, the exit status of the whole, the file forms, and memory
// that stays flat however many lines come.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "../support/splitmix.hpp"
#include "json_check.hpp"
#include "json_expect.hpp"
#include "run.hpp"

namespace {

using cli_test::Invocation;
using cli_test::joined;
using cli_test::Locale;
using cli_test::Outcome;
using cli_test::parse;
using cli_test::split_lines;
using cli_test::Stdout;

#define LQ "\xC2\xAB "
#define RQ " \xC2\xBB"

Outcome batch(const std::string& input, std::vector<std::string> args = {"--lot"},
              Locale locale = Locale::french) {
    return cli_test::run(Invocation{std::move(args), locale, input, Stdout::pipe, {}});
}

std::vector<std::string> page2_lines(float r1, float c1, const char* sep = ",") {
    return calc_core::result_lines(calc_core::frequency_calculation(r1, c1, sep));
}

std::vector<std::string> page1_lines(const std::array<int, 9>& d, int output, float c1,
                                     const char* sep = ",") {
    return calc_core::result_lines(
        calc_core::resistor_calculation(d, static_cast<float>(output), c1, sep));
}

std::string text_of(const json_check::Value& v, const char* key) {
    const json_check::Value* m = v.find(key);
    return m != nullptr && m->type == json_check::Value::Type::string ? m->text : "<none>";
}

const float kNF1 = *calc_core::find_capacitor(" 1nF");
const float kK13 = *calc_core::find_resistor(" 13k");
const std::array<int, 9> k32768{0, 0, 3, 2, 7, 6, 8, 0, 0};
const std::array<int, 9> kZero{};

// Line 1 a comment, 2 good, 3 empty, 4 bad, 5 blanks only, 6 a page that
// shows messages, 7 good with a comment after it, 8 bad twice over.
const std::string kMixed =
    "# R1 et C1 du montage\n"
    "frequences 13k 1nF\n"
    "\n"
    "frequences 13k 0\n"
    "   \t  \n"
    "resistances 0 base 1nF\n"
    "resistances 32768 base 1nF   # le quartz de montre\n"
    "resistances x Q11 1nF\n";

TEST(Batch, LinesGiveBlocksInOrderAndBadLinesOnStandardError) {
    const Outcome r = batch(kMixed);
    EXPECT_EQ(r.status, 2);  // a bad line outweighs a page message
    EXPECT_EQ(r.out, joined(page2_lines(kK13, kNF1)) + "\n" + joined(page1_lines(kZero, 0, kNF1)) +
                         "\n" + joined(page1_lines(k32768, 0, kNF1)));
    const std::vector<std::string> err = split_lines(r.err);
    ASSERT_EQ(err.size(), 7u) << r.err;
    EXPECT_EQ(err[0], "cd4060-calc : ligne 4 : C1 invalide : " LQ "0" RQ);
    EXPECT_TRUE(
        err[1].starts_with("  Formes accept\xC3\xA9"
                           "es : un libell\xC3\xA9"))
        << err[1];
    EXPECT_EQ(err[2], "cd4060-calc : ligne 8 : FREQ invalide : " LQ "x" RQ);
    EXPECT_EQ(err[4], "cd4060-calc : ligne 8 : SORTIE invalide : " LQ "Q11" RQ);
    EXPECT_TRUE(
        err[5].starts_with("  Formes accept\xC3\xA9"
                           "es : Q4, Q5"))
        << err[5];
    EXPECT_EQ(err[6], "Essayez " LQ "cd4060-calc --help" RQ ".");
}

TEST(Batch, JsonLinesGiveOneObjectPerLineWithItsNumber) {
    const Outcome r = batch(kMixed, {"--lot", "--json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = split_lines(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    const std::vector<std::string> expected_lines[] = {
        page2_lines(kK13, kNF1), {}, page1_lines(kZero, 0, kNF1), page1_lines(k32768, 0, kNF1), {}};
    const int numbers[] = {2, 4, 6, 7, 8};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const json_check::Value v = parse(lines[i]);
        const json_check::Value* ligne = v.find("ligne");
        ASSERT_NE(ligne, nullptr);
        EXPECT_EQ(ligne->text, std::to_string(numbers[i]));
        EXPECT_EQ(v.members.front().first, "ligne");
        if (expected_lines[i].empty()) {
            EXPECT_NE(v.find("erreur"), nullptr);
            continue;
        }
        // Each field's text, as the line form writes it.
        for (const std::string& l : expected_lines[i]) {
            const std::size_t colon = l.find(": ");
            EXPECT_EQ(text_of(v, l.substr(0, colon).c_str()), l.substr(colon + 2));
        }
    }
    const std::string one = text_of(parse(lines[1]), "erreur");
    EXPECT_TRUE(one.starts_with("C1 invalide : " LQ "0" RQ "\n  Formes accept\xC3\xA9"
                                "es : un libell\xC3\xA9"))
        << one;
    const std::string both = text_of(parse(lines[4]), "erreur");
    EXPECT_TRUE(both.starts_with("FREQ invalide : " LQ "x" RQ "\n")) << both;
    EXPECT_NE(both.find("\nSORTIE invalide : " LQ "Q11" RQ "\n"), std::string::npos) << both;
}

struct StatusCase {
    const char* name;
    std::string input;
    int status;
};
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(BatchStatus, IsTheWorstOfItsLines) {
    for (const auto& args :
         {std::vector<std::string>{"--lot"}, std::vector<std::string>{"--lot", "--json"}}) {
        const Outcome r = batch(GetParam().input, args);
        EXPECT_EQ(r.status, GetParam().status) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchStatus,
    ::testing::Values(
        StatusCase{"empty_input", "", 0},
        StatusCase{"comments_and_blank_lines_only", "# rien\n\n  \n#\n", 0},
        StatusCase{"every_result_a_number", "frequences 13k 1nF\nresistances 32768 base 1nF\n", 0},
        StatusCase{"one_page_message",
                   "frequences 13k 1nF\nfrequences 1,0k 10pF\nfrequences 13k 1nF\n", 3},
        StatusCase{"zero_frequency", "resistances 0 base 1nF\n", 3},
        StatusCase{"one_bad_line", "frequences 13k 1nF\nfrequences\n", 2},
        StatusCase{"bad_line_and_page_message", "resistances 0 base 1nF\nfrequences 13k 1n F\n",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

// What a line may hold beyond the words of a command line, and what it may
// not.
struct LineCase {
    const char* name;
    std::string input;
    std::string out;  // the whole of standard output, line form
    std::string err;  // found in standard error ("" for none at all)
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(BatchLines, ReadAsThis) {
    const auto& c = GetParam();
    const Outcome r = batch(c.input);
    EXPECT_EQ(r.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

const std::string kPage2 = joined(page2_lines(kK13, kNF1));
const std::string kPage1 = joined(page1_lines(k32768, 0, kNF1));
const std::string kPage1Suggest = [] {
    const auto s = calc_core::suggestions(k32768, 0.0f, kNF1, ",");
    return kPage1 + joined(s.lines);
}();

INSTANTIATE_TEST_SUITE_P(
    Table, BatchLines,
    ::testing::Values(
        LineCase{"crlf_line_ends", "frequences 13k 1nF\r\nfrequences 13k 1nF\r\n",
                 kPage2 + "\n" + kPage2, ""},
        LineCase{"no_final_line_end", "frequences 13k 1nF", kPage2, ""},
        LineCase{"byte_order_mark",
                 "\xEF\xBB\xBF"
                 "frequences 13k 1nF\n",
                 kPage2, ""},
        LineCase{"tabs_and_blanks", "\tfrequences \t 13k\t1nF  \n", kPage2, ""},
        LineCase{"quoted_words", "frequences \"13 k\" \"4,7 nF\"\n",
                 joined(page2_lines(kK13, *calc_core::find_capacitor(" 4,7nF"))), ""},
        LineCase{"empty_quoted_word", "frequences \"\" 1nF\n", "",
                 "ligne 1 : R1 invalide : " LQ RQ},
        LineCase{"unclosed_quote", "frequences \"13 k 1nF\n", "",
                 "ligne 1 : guillemet non ferm\xC3\xA9 : " LQ "\"13 k 1nF" RQ},
        LineCase{"comment_after_the_words", "frequences 13k 1nF #note\n", kPage2, ""},
        LineCase{"suggest_on_its_line", "resistances 32768 base 1nF --suggest\n", kPage1Suggest,
                 ""},
        LineCase{"suggest_on_a_frequences_line", "frequences 13k 1nF --suggest\n", "",
                 "ligne 1 : --suggest ne s'applique qu'\xC3\xA0 la commande resistances."},
        LineCase{"program_option_on_a_line", "--json frequences 13k 1nF\n", "",
                 "ligne 1 : l'option " LQ "--json" RQ " s'\xC3\xA9"
                 "crit sur la ligne de commande, pas dans une ligne du lot."},
        LineCase{"separator_on_a_line", "frequences 13k 1nF --separator=.\n", "",
                 "ligne 1 : l'option " LQ "--separator=." RQ},
        LineCase{"unknown_option_on_a_line", "frequences 13k 1nF --vite\n", "",
                 "ligne 1 : option inconnue : " LQ "--vite" RQ},
        LineCase{"double_dash_on_a_line", "frequences 13k -- 1nF\n", kPage2, ""},
        LineCase{"missing_argument", "resistances 32768 base\n", "",
                 "ligne 1 : argument manquant : C1"},
        LineCase{"unknown_command", "calcule 13k\n", "",
                 "ligne 1 : commande inconnue : " LQ "calcule" RQ},
        // The line after one too long is read, with its own number.
        LineCase{"line_too_long", std::string(5000, 'x') + "\nfrequences 13k 1nF\n", kPage2,
                 "ligne 1 : ligne trop longue : plus de 4096 octets."},
        LineCase{"longest_line_read", "frequences 13k 1nF" + std::string(4096 - 18, ' ') + "\n",
                 kPage2, ""},
        LineCase{"one_byte_too_long", "frequences 13k 1nF" + std::string(4097 - 18, ' ') + "\n", "",
                 "ligne 1 : ligne trop longue"},
        LineCase{"nul_byte_in_a_word", std::string("frequences 13k\0 1nF\n", 20), "",
                 "ligne 1 : R1 invalide : " LQ "13k\\x00" RQ}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, SuggestOnTheCommandLineAppliesToEveryResistancesLine) {
    const Outcome r =
        batch("resistances 32768 base 1nF\nfrequences 13k 1nF\n", {"--suggest", "--lot"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kPage1Suggest + "\n" + kPage2);
}

TEST(Batch, SeparatorOfTheCommandLineAppliesToEveryLine) {
    const Outcome r = batch("frequences 13k 1nF\nfrequences 13k 1nF\n",
                            {"--lot", "--separator", "\xD9\xAB"}, Locale::c);
    const std::string arabic = joined(page2_lines(kK13, kNF1, "\xD9\xAB"));
    EXPECT_EQ(r.out, arabic + "\n" + arabic);
}

TEST(Batch, FileStdinAndDashReadTheSame) {
    const std::string path = std::string(CLI_WORK_DIR) + "/batch_file_test.txt";
    {
        std::ofstream f(path, std::ios::binary);
        f << kMixed;
    }
    const Outcome from_stdin = batch(kMixed, {"--lot", "--json"});
    const Outcome from_dash = batch(kMixed, {"--json", "--lot", "-"});
    const Outcome from_file = batch("", {"--lot", path, "--json"});
    EXPECT_EQ(from_file.status, 2);
    EXPECT_EQ(from_stdin.out, from_dash.out);
    EXPECT_EQ(from_stdin.out, from_file.out);
    EXPECT_EQ(from_dash.status, from_file.status);
    std::remove(path.c_str());
}

TEST(Batch, MissingFileIsBadInput) {
    // In the C locale, whose messages strerror gives here too.
    const Outcome r =
        batch("", {"--lot", std::string(CLI_WORK_DIR) + "/no-such-batch.txt"}, Locale::c);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("impossible d'ouvrir le lot " LQ), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string(RQ " : ") + std::strerror(ENOENT) + "\n"), std::string::npos)
        << r.err;
}

TEST(Batch, OneFileAtMost) {
    const Outcome r = batch("", {"--lot", "a", "b"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("argument en trop : " LQ "b" RQ), std::string::npos) << r.err;
}

TEST(Batch, ReadErrorIsAnInputOutputFailure) {
    // A folder opens, but reading it fails (EISDIR).
    const Outcome r = batch("", {"--lot", CLI_WORK_DIR}, Locale::c);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("erreur de lecture du lot"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::strerror(EISDIR)), std::string::npos) << r.err;
}

// ---------------------------------------------------------------------------
// Random lines against the core, in both forms.

constexpr int kOutputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

struct RandomLine {
    std::string text;
    std::vector<std::string> lines;  // what the core gives, comma separator
};

// Page-1 entries over every magnitude and page-2 pairs from the lists, in
// the forms people type (labels, values with prefixes or blanks).
std::vector<RandomLine> random_lines(std::uint64_t seed, int n) {
    test_support::SplitMix64 rng(seed);
    const auto caps = calc_core::capacitor_catalogue();
    const auto ress = calc_core::resistor_catalogue();
    std::vector<RandomLine> v;
    for (int i = 0; i < n; ++i) {
        const auto& c = caps[rng.below(static_cast<std::uint32_t>(caps.size()))];
        std::string c_text(c.label.substr(1));
        if (rng.below(3) == 0) {  // "4,7 nF", with a blank before the prefix
            const std::size_t prefix = c_text.size() - (c.label.ends_with("\xC2\xB5"
                                                                          "F")
                                                            ? 3
                                                            : 2);
            c_text = "\"" + c_text.insert(prefix, " ") + "\"";
        }
        if (rng.below(2) == 0) {
            std::array<int, 9> d{};
            const int lead = static_cast<int>(rng.below(9));
            for (int k = lead; k < 9; ++k) d[k] = static_cast<int>(rng.below(10));
            const int output = kOutputs[rng.below(11)];
            std::string f;
            for (int k = 0; k < 7; ++k) f.push_back(static_cast<char>('0' + d[k]));
            f += rng.below(2) ? "," : ".";
            f.push_back(static_cast<char>('0' + d[7]));
            f.push_back(static_cast<char>('0' + d[8]));
            v.push_back({"resistances " + f + " " +
                             (output ? "Q" + std::to_string(output) : "base") + " " + c_text,
                         page1_lines(d, output, c.value)});
        } else {
            const auto& r = ress[rng.below(static_cast<std::uint32_t>(ress.size()))];
            std::string r_text(r.label.substr(1));
            if (rng.below(3) == 0) r_text += "\xCE\xA9";
            v.push_back({"frequences " + r_text + " " + c_text, page2_lines(r.value, c.value)});
        }
    }
    return v;
}

TEST(BatchAgreesWithTheCore, LineForm) {
    const auto lines = random_lines(2024, 400);
    std::string input, expected;
    for (const auto& l : lines) {
        input += l.text + "\n";
        if (!expected.empty()) expected += "\n";
        expected += joined(l.lines);
    }
    const Outcome r = batch(input);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
}

TEST(BatchAgreesWithTheCore, JsonForm) {
    const auto lines = random_lines(2025, 400);
    std::string input;
    for (const auto& l : lines) input += l.text + "\n";
    const Outcome r = batch(input, {"--lot", "--json"});
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = split_lines(r.out);
    ASSERT_EQ(out.size(), lines.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(lines[i].text);
        const json_check::Value v = parse(out[i]);
        EXPECT_EQ(v.find("ligne")->text, std::to_string(i + 1));
        for (const std::string& l : lines[i].lines) {
            const std::size_t colon = l.find(": ");
            EXPECT_EQ(text_of(v, l.substr(0, colon).c_str()), l.substr(colon + 2));
        }
    }
}

// ---------------------------------------------------------------------------
// Memory: the program's peak stays the same from a few thousand lines to a
// hundred thousand. AddressSanitizer's quarantine would keep every freed
// block for a while; it is turned off for the child, so that what is
// measured is the program's own memory.

std::string lines_of_both_pages(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += i % 2 ? "frequences 13k 1nF\n" : "resistances 32768 Q4 10nF --suggest\n";
    return s;
}

long peak_kib(int lines, bool json) {
    std::vector<std::string> args{"--lot"};
    if (json) args.push_back("--json");
    Invocation inv{
        args,
        Locale::c,
        lines_of_both_pages(lines),
        Stdout::discarded,
        {"ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0"}};
    inv.measure_memory = true;
    const Outcome r = cli_test::run(inv);
    EXPECT_EQ(r.status, 3) << r.err;  // R1 too low at Q4 with 10 nF
    EXPECT_GT(r.peak_kib, r.launcher_kib) << "the launcher outgrew the program: nothing measured";
    return r.peak_kib;
}

TEST(BatchMemory, StaysFlatFromTwoThousandToOneHundredThousandLines) {
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "JSON Lines" : "blocks of lines");
        const long few = peak_kib(2000, json);
        const long many = peak_kib(100000, json);
        EXPECT_LT(many - few, 512) << few << " KiB for 2,000 lines, " << many << " KiB for 100,000";
    }
}

}  // namespace
