// What reaches a terminal and what a script is told: hostile arguments
// echoed safely, the separator rule, and write failures reported as such.
#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "run.hpp"

namespace {

using cli_test::Invocation;
using cli_test::Locale;
using cli_test::Outcome;
using cli_test::run;
using cli_test::Stdout;

#define LQ "\xC2\xAB "
#define RQ " \xC2\xBB"
#define ELLIPSIS "\xE2\x80\xA6"

// Code points of UTF-8 text; nothing when it is not well-formed UTF-8.
std::optional<std::u32string> decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::size_t n = b0 < 0x80                  ? 1
                        : b0 >= 0xC2 && b0 <= 0xDF ? 2
                        : b0 >= 0xE0 && b0 <= 0xEF ? 3
                        : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                   : 0;
        if (n == 0 || i + n > s.size()) return std::nullopt;
        char32_t cp = n == 1 ? b0 : b0 & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (b & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Standard error as a terminal would take it: well-formed UTF-8, and no
// character that moves, hides or reorders text but the line end.
void expect_terminal_safe(const std::string& err) {
    const auto cps = decode(err);
    ASSERT_TRUE(cps.has_value()) << "standard error is not UTF-8:\n" << err;
    for (char32_t cp : *cps) {
        const bool control = (cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F);
        const bool format = cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
                            (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) ||
                            cp == 0xFEFF;
        EXPECT_FALSE(control || format) << "U+" << std::hex << static_cast<unsigned>(cp) << " in\n"
                                        << err;
    }
}

// The text between the guillemets after `lead` in `err`.
std::string quoted_after(const std::string& err, const std::string& lead) {
    const std::size_t at = err.find(lead + LQ);
    if (at == std::string::npos) return "<" + lead + " not found>";
    const std::size_t start = at + lead.size() + std::strlen(LQ);
    const std::size_t end = err.find(RQ, start);
    return end == std::string::npos ? "<unterminated>" : err.substr(start, end - start);
}

// ---------------------------------------------------------------------------
// Hostile arguments: each is echoed quoted, escaped and cut.

struct QuoteCase {
    const char* name;
    std::vector<std::string> args;
    std::string lead;   // what stands before the quoted text in the message
    std::string shown;  // between the guillemets
};
void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileArguments : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(HostileArguments, AreQuotedEscapedAndCut) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, Locale::french);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(quoted_after(r.err, c.lead), c.shown) << r.err;
    expect_terminal_safe(r.err);
}

std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}

// The largest single argument Linux passes: 128 KiB with its final NUL.
const std::string kHuge(128 * 1024 - 1, 'a');

INSTANTIATE_TEST_SUITE_P(
    Table, HostileArguments,
    ::testing::Values(
        // Would retitle the terminal, ring it and clear it.
        QuoteCase{"escape_sequences",
                  {"frequences", "13k\x1b]0;pwned\a\x1b[2J", "1nF"},
                  "R1 invalide : ",
                  "13k\\x1b]0;pwned\\x07\\x1b[2J"},
        QuoteCase{"right_to_left_override",
                  {"frequences", "13k",
                   "1n\xE2\x80\xAE"
                   "F"},
                  "C1 invalide : ",
                  "1n\\u202eF"},
        QuoteCase{"bidirectional_isolate_and_mark",
                  {"frequences",
                   "\xE2\x81\xA6"
                   "13k\xE2\x80\x8F",
                   "1nF"},
                  "R1 invalide : ",
                  "\\u206613k\\u200f"},
        QuoteCase{"zero_width_space_and_line_separator",
                  {"frequences", "13\xE2\x80\x8Bk\xE2\x80\xA8", "1nF"},
                  "R1 invalide : ",
                  "13\\u200bk\\u2028"},
        QuoteCase{"c1_control_next_line",
                  {"frequences", "13k\xC2\x85", "1nF"},
                  "R1 invalide : ",
                  "13k\\u0085"},
        QuoteCase{"invalid_utf8_byte",
                  {"frequences", "13k", "1nF", "\xFF"},
                  "argument en trop : ",
                  "\\xff"},
        QuoteCase{"truncated_utf8", {"frequences", "13k\xC3", "1nF"}, "R1 invalide : ", "13k\\xc3"},
        QuoteCase{"overlong_utf8_slash",
                  {"frequences",
                   "\xC0\xAF"
                   "13k",
                   "1nF"},
                  "R1 invalide : ",
                  "\\xc0\\xaf13k"},
        QuoteCase{"utf8_surrogate",
                  {"frequences", "\xED\xA0\x80", "1nF"},
                  "R1 invalide : ",
                  "\\xed\\xa0\\x80"},
        // A backslash is shown doubled, so that it cannot pass for an escape.
        QuoteCase{"backslash", {"frequences", "13k\\x1b", "1nF"}, "R1 invalide : ", "13k\\\\x1b"},
        QuoteCase{"accents_pass_as_they_are",
                  {"fr"
                   "\xC3\xA9"
                   "quencex",
                   "13k", "1nF"},
                  "commande inconnue : ",
                  "fr"
                  "\xC3\xA9"
                  "quencex"},
        QuoteCase{"unknown_command_with_escape",
                  {"\x1b[2Jcalcul"},
                  "commande inconnue : ",
                  "\\x1b[2Jcalcul"},
        QuoteCase{"unknown_option_with_escape",
                  {"--\x1b[2J", "frequences", "13k", "1nF"},
                  "option inconnue : ",
                  "--\\x1b[2J"},
        QuoteCase{"separator_with_escape",
                  {"--separator", "\x1b", "frequences", "13k", "1nF"},
                  "--separator invalide : ",
                  "\\x1b"},
        QuoteCase{"batch_file_name_with_escape",
                  {"--lot", "no such \x1b[2J file"},
                  "impossible d'ouvrir le lot ",
                  "no such \\x1b[2J file"},
        // 128 KiB: 79 characters and the ellipsis.
        QuoteCase{"huge_argument",
                  {"frequences", kHuge, "1nF"},
                  "R1 invalide : ",
                  std::string(79, 'a') + ELLIPSIS},
        QuoteCase{"eighty_characters_are_shown_whole",
                  {"frequences", std::string(80, 'b'), "1nF"},
                  "R1 invalide : ",
                  std::string(80, 'b')},
        QuoteCase{"eighty_one_characters_are_cut",
                  {"frequences", std::string(81, 'b'), "1nF"},
                  "R1 invalide : ",
                  std::string(79, 'b') + ELLIPSIS},
        // Characters, not bytes, are counted.
        QuoteCase{"cut_between_characters",
                  {"frequences", repeat("\xC3\xA9", 200), "1nF"},
                  "R1 invalide : ",
                  repeat("\xC3\xA9", 79) + ELLIPSIS},
        // An escape is never split by the cut.
        QuoteCase{"escape_not_split",
                  {"frequences", std::string(77, 'c') + "\x1b\x1b", "1nF"},
                  "R1 invalide : ",
                  std::string(77, 'c') + ELLIPSIS},
        QuoteCase{"huge_invalid_utf8",
                  {"frequences", std::string(100000, '\xFE'), "1nF"},
                  "R1 invalide : ",
                  repeat("\\xfe", 19) + ELLIPSIS}),
    [](const auto& info) { return std::string(info.param.name); });

// A batch line says its hostile words the same way, on standard error or
// in its JSON object.
TEST(HostileBatchLines, AreQuotedInBothForms) {
    const std::string input =
        "frequences 13k\x1b]0;pwned\a 1nF\nresistances 1 Q4 1n\xE2\x80\xAE\xFF\n";
    const Outcome text = run(Invocation{{"--lot"}, Locale::french, input, Stdout::pipe, {}});
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("ligne 1 : R1 invalide : " LQ "13k\\x1b]0;pwned\\x07" RQ),
              std::string::npos)
        << text.err;
    EXPECT_NE(text.err.find("ligne 2 : C1 invalide : " LQ "1n\\u202e\\xff" RQ), std::string::npos)
        << text.err;
    expect_terminal_safe(text.err);

    const Outcome json =
        run(Invocation{{"--lot", "--json"}, Locale::french, input, Stdout::pipe, {}});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.err, "");
    // The escapes are text in the message, their backslashes escaped by JSON.
    EXPECT_NE(json.out.find("R1 invalide : " LQ "13k\\\\x1b]0;pwned\\\\x07" RQ), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("C1 invalide : " LQ "1n\\\\u202e\\\\xff" RQ), std::string::npos)
        << json.out;
    expect_terminal_safe(json.out);
}

// ---------------------------------------------------------------------------
// The separator: one character that cannot be read as part of a number.

struct SeparatorCase {
    const char* name;
    std::string separator;
    std::string shown;   // as the message quotes it
    std::string reason;  // what the message says it is
};
void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedSeparators : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(RefusedSeparators, ExitTwoAndNameTheRule) {
    const auto& c = GetParam();
    const Outcome r = run({"--separator", c.separator, "frequences", "13k", "1nF"}, Locale::french);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("--separator invalide : " LQ + c.shown + RQ " : " + c.reason + ".\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Formes accept\xC3\xA9"
                         "es : un seul caract\xC3\xA8re qui ne se lit pas "
                         "comme une partie d'un nombre"),
              std::string::npos)
        << r.err;
    expect_terminal_safe(r.err);
}

const std::string kLetter =
    "c'est une lettre, lue comme exposant, pr\xC3\xA9"
    "fixe ou unit\xC3\xA9";
const std::string kSign = "c'est un signe ou un tiret";
const std::string kSpace = "c'est une espace";
const std::string kQuote = "c'est un guillemet, une apostrophe ou un s\xC3\xA9parateur de milliers";
const std::string kOperator = "c'est un op\xC3\xA9rateur (fraction, produit, puissance, pour cent)";
const std::string kInvisible = "c'est un caract\xC3\xA8re invisible, de direction ou combinant";
const std::string kDigit = "c'est un chiffre";
const std::string kControl = "c'est un caract\xC3\xA8re de contr\xC3\xB4le";

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedSeparators,
    ::testing::Values(
        // "33444e82 Hertz" reads as 3.3e86.
        SeparatorCase{"exponent_e", "e", "e", kLetter},
        SeparatorCase{"exponent_upper_case", "E", "E", kLetter},
        SeparatorCase{"kilo", "k", "k", kLetter},
        SeparatorCase{"resistor_code_r", "R", "R", kLetter},
        SeparatorCase{"micro_sign", "\xC2\xB5", "\xC2\xB5", kLetter},
        SeparatorCase{"plus", "+", "+", kSign}, SeparatorCase{"minus", "-", "-", kSign},
        SeparatorCase{"minus_sign", "\xE2\x88\x92", "\xE2\x88\x92", kSign},
        SeparatorCase{"en_dash", "\xE2\x80\x93", "\xE2\x80\x93", kSign},
        SeparatorCase{"space", " ", " ", kSpace},
        SeparatorCase{"no_break_space", "\xC2\xA0", "\xC2\xA0", kSpace},
        SeparatorCase{"narrow_no_break_space", "\xE2\x80\xAF", "\xE2\x80\xAF", kSpace},
        SeparatorCase{"apostrophe", "'", "'", kQuote},
        SeparatorCase{"right_single_quote", "\xE2\x80\x99", "\xE2\x80\x99", kQuote},
        SeparatorCase{"double_quote", "\"", "\"", kQuote},
        SeparatorCase{"arabic_thousands_separator", "\xD9\xAC", "\xD9\xAC", kQuote},
        // "33444_82" reads as 3344482 in Python, "33444/82" as a fraction.
        SeparatorCase{"underscore", "_", "_", kQuote}, SeparatorCase{"slash", "/", "/", kOperator},
        SeparatorCase{"division_slash", "\xE2\x88\x95", "\xE2\x88\x95", kOperator},
        SeparatorCase{"per_cent", "%", "%", kOperator},
        SeparatorCase{"times", "\xC3\x97", "\xC3\x97", kOperator},
        SeparatorCase{"zero_width_space", "\xE2\x80\x8B", "\\u200b", kInvisible},
        SeparatorCase{"zero_width_joiner", "\xE2\x80\x8D", "\\u200d", kInvisible},
        SeparatorCase{"right_to_left_override", "\xE2\x80\xAE", "\\u202e", kInvisible},
        SeparatorCase{"left_to_right_mark", "\xE2\x80\x8E", "\\u200e", kInvisible},
        SeparatorCase{"byte_order_mark", "\xEF\xBB\xBF", "\\ufeff", kInvisible},
        SeparatorCase{"combining_acute", "\xCC\x81", "\xCC\x81", kInvisible},
        SeparatorCase{"arabic_indic_digit", "\xD9\xA3", "\xD9\xA3", kDigit},
        SeparatorCase{"fullwidth_digit", "\xEF\xBC\x95", "\xEF\xBC\x95", kDigit},
        SeparatorCase{"superscript_two", "\xC2\xB2", "\xC2\xB2", kDigit},
        SeparatorCase{"ascii_digit", "7", "7", kDigit},
        SeparatorCase{"tab", "\t", "\\x09", kControl},
        SeparatorCase{"next_line_control", "\xC2\x85", "\\u0085", kControl},
        SeparatorCase{"two_characters", ",,", ",,", "il faut un seul caract\xC3\xA8re"},
        SeparatorCase{"empty", "", "", "il est vide"},
        SeparatorCase{"invalid_utf8", "\xC3", "\\xc3",
                      "ce n'est pas un caract\xC3\xA8re UTF-8 valide"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedSeparator {
    const char* name;
    std::string separator;
};
void PrintTo(const AcceptedSeparator& c, std::ostream* os) {
    *os << c.name;
}

class AcceptedSeparators : public ::testing::TestWithParam<AcceptedSeparator> {};

TEST_P(AcceptedSeparators, StandBetweenTheDigits) {
    const std::string& sep = GetParam().separator;
    const Outcome r = run({"frequences", "13k", "1nF", "--separator", sep}, Locale::c);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Fr\xC3\xA9quence de base: 33444" + sep + "82 Hertz\n"), std::string::npos)
        << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedSeparators,
    ::testing::Values(AcceptedSeparator{"comma", ","}, AcceptedSeparator{"point", "."},
                      AcceptedSeparator{"arabic_decimal_separator", "\xD9\xAB"},
                      AcceptedSeparator{"middle_dot", "\xC2\xB7"},
                      AcceptedSeparator{"semicolon", ";"}, AcceptedSeparator{"parenthesis", "("},
                      AcceptedSeparator{"backslash", "\\"},
                      AcceptedSeparator{"decimal_separator_key", "\xE2\x8E\x96"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Writing fails: status 1, and standard error says why.

struct WriteCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
};
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteFailures : public ::testing::TestWithParam<WriteCase> {};

std::string write_error(int error) {
    return std::string(
               "cd4060-calc : erreur d'\xC3\xA9"
               "criture sur la sortie standard : ") +
           std::strerror(error) + ".\n";
}

TEST_P(WriteFailures, FullDeviceGivesOneAndTheReason) {
    const auto& c = GetParam();
    const Outcome r = run(Invocation{c.args, Locale::c, c.input, Stdout::full, {}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, write_error(ENOSPC));
}

TEST_P(WriteFailures, ClosedOutputGivesOneAndTheReason) {
    const auto& c = GetParam();
    const Outcome r = run(Invocation{c.args, Locale::c, c.input, Stdout::closed, {}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, write_error(EBADF));
}

// A batch whose output is far larger than the program's buffer, so that the
// failure comes in the middle of it.
std::string many_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "frequences 13k 1nF\n";
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteFailures,
    ::testing::Values(WriteCase{"page1_lines", {"resistances", "32768", "base", "1nF"}, ""},
                      WriteCase{"page1_shows_a_message", {"resistances", "0", "base", "1nF"}, ""},
                      WriteCase{"page2_json", {"--json", "frequences", "13k", "1nF"}, ""},
                      WriteCase{"help", {"--help"}, ""}, WriteCase{"version", {"--version"}, ""},
                      WriteCase{"batch_lines", {"--lot"}, "frequences 13k 1nF\n"},
                      WriteCase{
                          "batch_json_with_a_bad_line", {"--lot", "--json"}, "frequences x 1nF\n"},
                      WriteCase{"long_batch", {"--lot", "--json", "-"}, many_lines(3000)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Options anywhere before "--".

TEST(Options, StandAnywhereBeforeTheDoubleDash) {
    const Outcome first = run({"--json", "--separator", ".", "frequences", "13k", "1nF"});
    const Outcome between = run({"frequences", "--json", "13k", "--separator=.", "1nF"});
    const Outcome last = run({"frequences", "13k", "1nF", "--separator", ".", "--json"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, between.out);
    EXPECT_EQ(first.out, last.out);
    EXPECT_TRUE(first.out.starts_with("{\n")) << first.out;
}

}  // namespace
