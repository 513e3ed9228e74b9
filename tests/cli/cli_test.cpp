// cd4060-calc as a user runs it: tables of command lines with the exact
// output and exit status they give, every kind of bad input, both decimal
// separators, and the program's lines against the core's for seeded random
// inputs.
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

#include "../support/splitmix.hpp"
#include "run.hpp"

namespace {

using cli_test::joined;
using cli_test::Locale;
using cli_test::Outcome;
using cli_test::run;

// Every test here needs the generated French locale; say so plainly if it
// is not there.
TEST(FrenchLocale, WasGenerated) {
    EXPECT_TRUE(std::filesystem::exists(CLI_LOCALE_DIR "/fr_FR.UTF-8/LC_NUMERIC"))
        << "localedef did not generate fr_FR.UTF-8 in " CLI_LOCALE_DIR;
}

// ---------------------------------------------------------------------------
// Good command lines and what they print

#define E_ACUTE "\xC3\xA9"
#define A_GRAVE "\xC3\xA0"
#define MICRO "\xC2\xB5"

const std::vector<std::string> kPage1Initial{"Fr" E_ACUTE "quence de base: 32768,0000 Hertz",
                                             "Q4: 2048,0000 Hertz",
                                             "Q5: 1024,0000 Hertz",
                                             "Q6: 512,0000 Hertz",
                                             "Q7: 256,0000 Hertz",
                                             "Q8: 128,0000 Hertz",
                                             "Q9: 64,0000 Hertz",
                                             "Q10: 32,0000 Hertz",
                                             "Q12: 8,0000 Hertz",
                                             "Q13: 4,0000 Hertz",
                                             "Q14: 2,0000 Hertz",
                                             "R1: 13269 Ohms",
                                             "R2: 26537  " A_GRAVE "  106148 Ohms"};

const std::vector<std::string> kPage1InitialPoint{"Fr" E_ACUTE "quence de base: 32768.0000 Hertz",
                                                  "Q4: 2048.0000 Hertz",
                                                  "Q5: 1024.0000 Hertz",
                                                  "Q6: 512.0000 Hertz",
                                                  "Q7: 256.0000 Hertz",
                                                  "Q8: 128.0000 Hertz",
                                                  "Q9: 64.0000 Hertz",
                                                  "Q10: 32.0000 Hertz",
                                                  "Q12: 8.0000 Hertz",
                                                  "Q13: 4.0000 Hertz",
                                                  "Q14: 2.0000 Hertz",
                                                  "R1: 13269 Ohms",
                                                  "R2: 26537  " A_GRAVE "  106148 Ohms"};

const std::vector<std::string> kInitialSuggestions{
    "R1 du catalogue en dessous: 13k donne 33444,82 Hertz (+2,07 %)",
    "R1 du catalogue au-dessus: 15k donne 28985,51 Hertz (-11,54 %)",
    "Meilleur couple du catalogue: R1 240k, C1 56pF donne 32349,90 Hertz (-1,28 %)"};

const std::vector<std::string> kPage2Initial{"R2: 26000  " A_GRAVE "  104000 Ohms",
                                             "Fr" E_ACUTE "quence de base: 33444,82 Hertz",
                                             "Q4: 2090,30 Hertz",
                                             "Q5: 1045,15 Hertz",
                                             "Q6: 522,58 Hertz",
                                             "Q7: 261,29 Hertz",
                                             "Q8: 130,64 Hertz",
                                             "Q9: 65,32 Hertz",
                                             "Q10: 32,66 Hertz",
                                             "Q12: 8,17 Hertz",
                                             "Q13: 4,08 Hertz",
                                             "Q14: 2,04 Hertz"};

std::vector<std::string> page1_outcome(const std::string& base, const std::string& outputs,
                                       const std::string& r1, const std::string& r2) {
    std::vector<std::string> l{"Fr" E_ACUTE "quence de base: " + base};
    for (const char* q : {"Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q12", "Q13", "Q14"})
        l.push_back(std::string(q) + ": " + outputs);
    l.push_back("R1: " + r1);
    l.push_back("R2: " + r2);
    return l;
}

const std::vector<std::string> kPage1Zero =
    page1_outcome("Erreur: Fr" E_ACUTE "quence nulle!", "? ...", "ERREUR !", "ERREUR !");
const std::vector<std::string> kPage1TooHigh =
    page1_outcome("Fr" E_ACUTE "quence de base trop " E_ACUTE "lev" E_ACUTE "e!", "? ...",
                  "ERREUR !", "ERREUR !");

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected lines written with a comma; `with_point` turns the decimal
// commas of numbers into points (labels such as 4,7k keep theirs).
std::vector<std::string> with_point(std::vector<std::string> lines) {
    for (auto& l : lines) {
        for (std::size_t i = 1; i + 1 < l.size(); ++i) {
            const bool digits_around = std::isdigit(static_cast<unsigned char>(l[i - 1])) &&
                                       std::isdigit(static_cast<unsigned char>(l[i + 1]));
            // A label's comma is followed by one digit and a unit letter.
            const bool label =
                i + 2 < l.size() && std::isalpha(static_cast<unsigned char>(l[i + 2]));
            if (l[i] == ',' && digits_around && !label) l[i] = '.';
        }
    }
    return lines;
}

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    Locale locale;
    std::string out;  // the whole standard output
    int status = 0;   // 3 where the page shows one of its messages
};
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

class GoodCommandLines : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLines, PrintExactlyThis) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, c.locale);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
}

const char* kJsonPage1Initial =
    "{\n"
    "  \"Fr" E_ACUTE
    "quence de base\": \"32768,0000 Hertz\",\n"
    "  \"Q4\": \"2048,0000 Hertz\",\n"
    "  \"Q5\": \"1024,0000 Hertz\",\n"
    "  \"Q6\": \"512,0000 Hertz\",\n"
    "  \"Q7\": \"256,0000 Hertz\",\n"
    "  \"Q8\": \"128,0000 Hertz\",\n"
    "  \"Q9\": \"64,0000 Hertz\",\n"
    "  \"Q10\": \"32,0000 Hertz\",\n"
    "  \"Q12\": \"8,0000 Hertz\",\n"
    "  \"Q13\": \"4,0000 Hertz\",\n"
    "  \"Q14\": \"2,0000 Hertz\",\n"
    "  \"R1\": \"13269 Ohms\",\n"
    "  \"R2\": \"26537  " A_GRAVE
    "  106148 Ohms\",\n"
    "  \"suggestions\": [\n"
    "    \"R1 du catalogue en dessous: 13k donne 33444,82 Hertz (+2,07 %)\",\n"
    "    \"R1 du catalogue au-dessus: 15k donne 28985,51 Hertz (-11,54 %)\",\n"
    "    \"Meilleur couple du catalogue: R1 240k, C1 56pF donne 32349,90 Hertz (-1,28 %)\"\n"
    "  ],\n"
    "  \"entree\": {\n"
    "    \"commande\": \"resistances\",\n"
    "    \"frequence\": 32768,\n"
    "    \"sortie\": \"base\",\n"
    "    \"c1\": 1e-09\n"
    "  },\n"
    "  \"valeurs\": {\n"
    "    \"Fr" E_ACUTE
    "quence de base\": 32768,\n"
    "    \"Q4\": 2048,\n"
    "    \"Q5\": 1024,\n"
    "    \"Q6\": 512,\n"
    "    \"Q7\": 256,\n"
    "    \"Q8\": 128,\n"
    "    \"Q9\": 64,\n"
    "    \"Q10\": 32,\n"
    "    \"Q12\": 8,\n"
    "    \"Q13\": 4,\n"
    "    \"Q14\": 2,\n"
    "    \"R1\": 13268.513,\n"
    "    \"R2\": [26537.025, 106148.1]\n"
    "  },\n"
    "  \"erreurs\": {},\n"
    "  \"propositions\": [\n"
    "    {\n"
    "      \"type\": \"en_dessous\",\n"
    "      \"r1\": 13000,\n"
    "      \"c1\": 1e-09,\n"
    "      \"frequence\": 33444.816,\n"
    "      \"ecart\": 2.07\n"
    "    },\n"
    "    {\n"
    "      \"type\": \"au_dessus\",\n"
    "      \"r1\": 15000,\n"
    "      \"c1\": 1e-09,\n"
    "      \"frequence\": 28985.508,\n"
    "      \"ecart\": -11.54\n"
    "    },\n"
    "    {\n"
    "      \"type\": \"meilleur_couple\",\n"
    "      \"r1\": 240000,\n"
    "      \"c1\": 5.6e-11,\n"
    "      \"frequence\": 32349.896,\n"
    "      \"ecart\": -1.28\n"
    "    }\n"
    "  ]\n"
    "}\n";

const char* kJsonPage1Zero =
    "{\n"
    "  \"Fr" E_ACUTE "quence de base\": \"Erreur: Fr" E_ACUTE
    "quence nulle!\",\n"
    "  \"Q4\": \"? ...\",\n"
    "  \"Q5\": \"? ...\",\n"
    "  \"Q6\": \"? ...\",\n"
    "  \"Q7\": \"? ...\",\n"
    "  \"Q8\": \"? ...\",\n"
    "  \"Q9\": \"? ...\",\n"
    "  \"Q10\": \"? ...\",\n"
    "  \"Q12\": \"? ...\",\n"
    "  \"Q13\": \"? ...\",\n"
    "  \"Q14\": \"? ...\",\n"
    "  \"R1\": \"ERREUR !\",\n"
    "  \"R2\": \"ERREUR !\",\n"
    "  \"suggestions\": [],\n"
    "  \"raison\": \"Aucune suggestion : fr" E_ACUTE
    "quence nulle.\",\n"
    "  \"entree\": {\n"
    "    \"commande\": \"resistances\",\n"
    "    \"frequence\": 0,\n"
    "    \"sortie\": \"base\",\n"
    "    \"c1\": 1e-09\n"
    "  },\n"
    "  \"valeurs\": {\n"
    "    \"Fr" E_ACUTE
    "quence de base\": null,\n"
    "    \"Q4\": null,\n"
    "    \"Q5\": null,\n"
    "    \"Q6\": null,\n"
    "    \"Q7\": null,\n"
    "    \"Q8\": null,\n"
    "    \"Q9\": null,\n"
    "    \"Q10\": null,\n"
    "    \"Q12\": null,\n"
    "    \"Q13\": null,\n"
    "    \"Q14\": null,\n"
    "    \"R1\": null,\n"
    "    \"R2\": null\n"
    "  },\n"
    "  \"erreurs\": {\n"
    "    \"Fr" E_ACUTE "quence de base\": \"Erreur: Fr" E_ACUTE
    "quence nulle!\",\n"
    "    \"Q4\": \"? ...\",\n"
    "    \"Q5\": \"? ...\",\n"
    "    \"Q6\": \"? ...\",\n"
    "    \"Q7\": \"? ...\",\n"
    "    \"Q8\": \"? ...\",\n"
    "    \"Q9\": \"? ...\",\n"
    "    \"Q10\": \"? ...\",\n"
    "    \"Q12\": \"? ...\",\n"
    "    \"Q13\": \"? ...\",\n"
    "    \"Q14\": \"? ...\",\n"
    "    \"R1\": \"ERREUR !\",\n"
    "    \"R2\": \"ERREUR !\"\n"
    "  },\n"
    "  \"propositions\": []\n"
    "}\n";

// A separator that JSON must escape: the backslash (a quote may not be one,
// it reads as part of a number).
const char* kJsonPage2Backslash =
    "{\n"
    "  \"R2\": \"26000  " A_GRAVE
    "  104000 Ohms\",\n"
    "  \"Fr" E_ACUTE
    "quence de base\": \"33444\\\\82 Hertz\",\n"
    "  \"Q4\": \"2090\\\\30 Hertz\",\n"
    "  \"Q5\": \"1045\\\\15 Hertz\",\n"
    "  \"Q6\": \"522\\\\58 Hertz\",\n"
    "  \"Q7\": \"261\\\\29 Hertz\",\n"
    "  \"Q8\": \"130\\\\64 Hertz\",\n"
    "  \"Q9\": \"65\\\\32 Hertz\",\n"
    "  \"Q10\": \"32\\\\66 Hertz\",\n"
    "  \"Q12\": \"8\\\\17 Hertz\",\n"
    "  \"Q13\": \"4\\\\08 Hertz\",\n"
    "  \"Q14\": \"2\\\\04 Hertz\",\n"
    "  \"entree\": {\n"
    "    \"commande\": \"frequences\",\n"
    "    \"r1\": 13000,\n"
    "    \"c1\": 1e-09\n"
    "  },\n"
    "  \"valeurs\": {\n"
    "    \"R2\": [26000, 104000],\n"
    "    \"Fr" E_ACUTE
    "quence de base\": 33444.816,\n"
    "    \"Q4\": 2090.301,\n"
    "    \"Q5\": 1045.1505,\n"
    "    \"Q6\": 522.57526,\n"
    "    \"Q7\": 261.28763,\n"
    "    \"Q8\": 130.64381,\n"
    "    \"Q9\": 65.32191,\n"
    "    \"Q10\": 32.660954,\n"
    "    \"Q12\": 8.165238,\n"
    "    \"Q13\": 4.082619,\n"
    "    \"Q14\": 2.0413096\n"
    "  },\n"
    "  \"erreurs\": {}\n"
    "}\n";

std::string arabic_separator(std::string s) {  // U+066B ARABIC DECIMAL SEPARATOR
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ',' && i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
            out.append("\xD9\xAB");
        else
            out.push_back(s[i]);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GoodCommandLines,
    ::testing::Values(
        GoodCase{"page1_french_locale",
                 {"resistances", "32768", "base", "1nF"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"page1_c_locale",
                 {"resistances", "32768", "base", "1nF"},
                 Locale::c,
                 joined(kPage1InitialPoint)},
        GoodCase{"page1_entry_and_label_as_the_window_shows_them",
                 {"resistances", "0032768,00", "base", " 1nF"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"page1_two_hertz_at_q14",
                 {"resistances", "2", "Q14", "1nF"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"page1_point_entry",
                 {"resistances", "32768.0", "base", "1nF"},
                 Locale::french,
                 joined(kPage1Initial)},
        // Values that are not labels are read to the nearest single: 1e-9
        // written any way is the listed 1 nF.
        GoodCase{"capacitance_as_value",
                 {"resistances", "32768", "base", "1e-9"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"capacitance_in_picofarads",
                 {"resistances", "32768", "base", "1000pF"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"capacitance_in_farads",
                 {"resistances", "32768", "base", "0,000000001"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"page1_zero_entry",
                 {"resistances", "0", "Q4", "10pF"},
                 Locale::french,
                 joined(kPage1Zero),
                 3},
        GoodCase{"page1_largest_entry_too_high",
                 {"resistances", "9999999,99", "base", "1nF"},
                 Locale::french,
                 joined(kPage1TooHigh),
                 3},
        GoodCase{"page1_entry_rounded_to_single",
                 {"resistances", "1234567,89", "base", "1nF"},
                 Locale::french,
                 joined({"Fr" E_ACUTE "quence de base: 1234567,8750 Hertz", "Q4: 77160,4922 Hertz",
                         "Q5: 38580,2461 Hertz", "Q6: 19290,1230 Hertz", "Q7: 9645,0615 Hertz",
                         "Q8: 4822,5308 Hertz", "Q9: 2411,2654 Hertz", "Q10: 1205,6327 Hertz",
                         "Q12: 301,4082 Hertz", "Q13: 150,7041 Hertz", "Q14: 75,3520 Hertz",
                         "R1: ERREUR!   Valeur trop faible.", "R2: ... Changez la valeur de C1."}),
                 3},
        GoodCase{"page1_suggest",
                 {"resistances", "32768", "base", "1nF", "--suggest"},
                 Locale::french,
                 joined(kPage1Initial + kInitialSuggestions)},
        GoodCase{"page1_suggest_option_first",
                 {"--suggest", "resistances", "32768", "base", "1nF"},
                 Locale::french,
                 joined(kPage1Initial + kInitialSuggestions)},
        GoodCase{"page1_suggest_c_locale",
                 {"resistances", "32768", "base", "1nF", "--suggest"},
                 Locale::c,
                 joined(kPage1InitialPoint + with_point(kInitialSuggestions))},
        GoodCase{"page1_suggest_zero_gives_the_reason",
                 {"resistances", "0", "base", "1nF", "--suggest"},
                 Locale::french,
                 joined(kPage1Zero +
                        std::vector<std::string>{"Aucune suggestion : fr" E_ACUTE "quence nulle."}),
                 3},
        GoodCase{"page1_suggest_too_high_gives_the_reason",
                 {"resistances", "32768", "Q14", "1nF", "--suggest"},
                 Locale::french,
                 joined(kPage1TooHigh + std::vector<std::string>{"Aucune suggestion : fr" E_ACUTE
                                                                 "quence de base trop " E_ACUTE
                                                                 "lev" E_ACUTE "e."}),
                 3},
        GoodCase{"page2_french_locale",
                 {"frequences", "13k", "1nF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_c_locale",
                 {"frequences", "13k", "1nF"},
                 Locale::c,
                 joined(with_point(kPage2Initial))},
        GoodCase{"page2_values_not_labels",
                 {"frequences", "13000", "1n"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_prefix_as_mark",
                 {"frequences", "13k0", "1nF"},
                 Locale::french,
                 joined(kPage2Initial)},
        // Units as people write them, read by the core's parsers.
        GoodCase{"page2_upper_case_prefixes",
                 {"frequences", "13K", "1NF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_ohm_sign_and_lower_case_farad",
                 {"frequences", "13k\xCE\xA9", "1nf"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_blank_before_prefix",
                 {"frequences", "13 k", "1 nF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_unit_words",
                 {"frequences", "13000 ohms", "1000 pF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page1_capacitor_with_blank",
                 {"resistances", "32768", "base", "1 NF"},
                 Locale::french,
                 joined(kPage1Initial)},
        GoodCase{"accented_command_names",
                 {"fr" E_ACUTE "quences", "13k", "1nF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"page2_too_high",
                 {"frequences", "1,0k", "10pF"},
                 Locale::french,
                 joined({"R2: 2000  " A_GRAVE "  8000 Ohms",
                         "Fr" E_ACUTE "quence de base: Fr" E_ACUTE "quence de base trop " E_ACUTE
                         "lev" E_ACUTE "e!",
                         "Q4: ? ...", "Q5: ? ...", "Q6: ? ...", "Q7: ? ...", "Q8: ? ...",
                         "Q9: ? ...", "Q10: ? ...", "Q12: ? ...", "Q13: ? ...", "Q14: ? ..."}),
                 3},
        GoodCase{
            "page2_largest_parts_micro_as_u",
            {"frequences", "1,0M", "10uF"},
            Locale::french,
            joined({"R2: 2000000  " A_GRAVE "  8000000 Ohms",
                    "Fr" E_ACUTE "quence de base: 0,04 Hertz", "Q4: 0,00 Hertz", "Q5: 0,00 Hertz",
                    "Q6: 0,00 Hertz", "Q7: 0,00 Hertz", "Q8: 0,00 Hertz", "Q9: 0,00 Hertz",
                    "Q10: 0,00 Hertz", "Q12: 0,00 Hertz", "Q13: 0,00 Hertz", "Q14: 0,00 Hertz"})},
        // --separator wins over the locale, either way.
        GoodCase{"separator_point_over_french_locale",
                 {"--separator", ".", "resistances", "32768", "base", "1nF"},
                 Locale::french,
                 joined(kPage1InitialPoint)},
        GoodCase{"separator_comma_over_c_locale",
                 {"frequences", "13k", "1nF", "--separator=,"},
                 Locale::c,
                 joined(kPage2Initial)},
        GoodCase{"separator_of_two_bytes",
                 {"--separator", "\xD9\xAB", "frequences", "13k", "1nF"},
                 Locale::c,
                 arabic_separator(joined(kPage2Initial))},
        GoodCase{"arguments_after_double_dash",
                 {"--", "frequences", "13k", "1nF"},
                 Locale::french,
                 joined(kPage2Initial)},
        GoodCase{"json_page1_with_suggestions",
                 {"--json", "resistances", "32768", "base", "1nF", "--suggest"},
                 Locale::french,
                 kJsonPage1Initial},
        GoodCase{"json_page1_no_suggestions_reason",
                 {"--json", "--suggest", "resistances", "0", "base", "1nF"},
                 Locale::french,
                 kJsonPage1Zero,
                 3},
        GoodCase{"json_escapes_the_separator",
                 {"--json", "--separator", "\\", "frequences", "13k", "1nF"},
                 Locale::french,
                 kJsonPage2Backslash},
        GoodCase{
            "version", {"--version"}, Locale::french, "cd4060-calc " CLI_EXPECTED_VERSION "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, UsageOnStandardOutput) {
    // -h is --help; the arguments beside it are not read. A wrong option
    // beside it is bad input (BadCommandLines).
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                             std::vector<std::string>{"resistances", "--help"},
                             std::vector<std::string>{"frequences", "x", "-h", "--json"}}) {
        const Outcome r = run(args, Locale::french);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(
            r.out.starts_with("Usage :\n"
                              "  cd4060-calc [options] resistances FREQ SORTIE C1\n"
                              "  cd4060-calc [options] frequences R1 C1\n"))
            << r.out;
        for (const char* option : {"--suggest", "--json", "--separator SEP", "--version",
                                   "--lot [FICHIER]", "-h, --help"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        // The exit statuses, each with what it means.
        for (const char* status :
             {"  0  tous les r" E_ACUTE "sultats sont des nombres",
              "  1  erreur d'" E_ACUTE "criture", "  2  entr" E_ACUTE "e incorrecte",
              "  3  entr" E_ACUTE "es correctes, mais la page montre"})
            EXPECT_NE(r.out.find(status), std::string::npos) << status;
    }
}

// ---------------------------------------------------------------------------
// Bad input: status 2, nothing on standard output, and standard error names
// each wrong argument and what it accepts.

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> said;  // each must appear in standard error
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, ExitTwoAndSayWhy) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, Locale::french);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    for (const auto& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
    EXPECT_TRUE(r.err.ends_with("Essayez \xC2\xAB cd4060-calc --help \xC2\xBB.\n")) << r.err;
}

#define LQ "\xC2\xAB "
#define RQ " \xC2\xBB"
const std::string kFreqForms = "Formes accept" E_ACUTE "es : de 0 " A_GRAVE " 9999999,99 hertz";
const std::string kOutputForms =
    "Formes accept" E_ACUTE "es : Q4, Q5, Q6, Q7, Q8, Q9, Q10, Q12, Q13, Q14 ou base";
const std::string kC1Forms = "Formes accept" E_ACUTE "es : un libell" E_ACUTE
                             " de la liste, avec ou sans son blanc initial (" LQ "1nF" RQ;
const std::string kR1Forms = "Formes accept" E_ACUTE "es : un libell" E_ACUTE
                             " de la liste, avec ou sans son blanc initial (" LQ "13k" RQ;
const std::string kSeparatorForms = "Formes accept" E_ACUTE
                                    "es : un seul caract"
                                    "\xC3\xA8"
                                    "re";

std::vector<std::string> bad(const char* name, const char* text, const std::string& forms) {
    return {std::string(name) + " invalide : " LQ + text + RQ, forms};
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLines,
    ::testing::Values(
        BadCase{
            "no_arguments", {}, {"commande manquante : resistances, frequences ou composants."}},
        BadCase{"unknown_command", {"calcul", "1"}, {"commande inconnue : " LQ "calcul" RQ}},
        BadCase{"frequency_malformed",
                {"resistances", "12a", "base", "1nF"},
                bad("FREQ", "12a", kFreqForms)},
        BadCase{"frequency_empty", {"resistances", "", "base", "1nF"}, bad("FREQ", "", kFreqForms)},
        BadCase{"frequency_out_of_range",
                {"resistances", "10000000", "base", "1nF"},
                bad("FREQ", "10000000", kFreqForms)},
        BadCase{"frequency_three_decimals",
                {"resistances", "1,234", "base", "1nF"},
                bad("FREQ", "1,234", kFreqForms)},
        BadCase{"frequency_negative",
                {"resistances", "-5", "base", "1nF"},
                bad("FREQ", "-5", kFreqForms)},
        BadCase{"frequency_not_finite",
                {"resistances", "inf", "base", "1nF"},
                bad("FREQ", "inf", kFreqForms)},
        BadCase{"frequency_not_a_number",
                {"resistances", "nan", "base", "1nF"},
                bad("FREQ", "nan", kFreqForms)},
        BadCase{"output_q11",
                {"resistances", "32768", "Q11", "1nF"},
                bad("SORTIE", "Q11", kOutputForms)},
        BadCase{
            "output_q3", {"resistances", "32768", "Q3", "1nF"}, bad("SORTIE", "Q3", kOutputForms)},
        BadCase{"output_misspelt",
                {"resistances", "32768", "bas", "1nF"},
                bad("SORTIE", "bas", kOutputForms)},
        BadCase{
            "capacitance_zero", {"resistances", "32768", "base", "0"}, bad("C1", "0", kC1Forms)},
        BadCase{"capacitance_zero_with_unit",
                {"resistances", "32768", "base", "0nF"},
                bad("C1", "0nF", kC1Forms)},
        BadCase{"capacitance_negative",
                {"resistances", "32768", "base", "-1n"},
                bad("C1", "-1n", kC1Forms)},
        BadCase{"capacitance_not_finite",
                {"resistances", "32768", "base", "inf"},
                bad("C1", "inf", kC1Forms)},
        BadCase{"capacitance_overflows_single",
                {"resistances", "32768", "base", "1e39"},
                bad("C1", "1e39", kC1Forms)},
        BadCase{"capacitance_malformed",
                {"resistances", "32768", "base", "4,7xF"},
                bad("C1", "4,7xF", kC1Forms)},
        BadCase{"page2_capacitance_zero", {"frequences", "13k", "0pF"}, bad("C1", "0pF", kC1Forms)},
        BadCase{"resistance_zero", {"frequences", "0k", "1nF"}, bad("R1", "0k", kR1Forms)},
        BadCase{"resistance_negative", {"frequences", "-13k", "1nF"}, bad("R1", "-13k", kR1Forms)},
        BadCase{"resistance_not_finite", {"frequences", "nan", "1nF"}, bad("R1", "nan", kR1Forms)},
        BadCase{"resistance_malformed", {"frequences", "13kk", "1nF"}, bad("R1", "13kk", kR1Forms)},
        BadCase{"every_wrong_argument_named",
                {"resistances", "x", "Q11", "0"},
                bad("FREQ", "x", kFreqForms) + bad("SORTIE", "Q11", kOutputForms) +
                    bad("C1", "0", kC1Forms)},
        BadCase{"unknown_option",
                {"--verbose", "frequences", "13k", "1nF"},
                {"option inconnue : " LQ "--verbose" RQ, "--suggest, --json, --separator SEP"}},
        BadCase{"misspelt_option",
                {"resistances", "32768", "base", "1nF", "--sugest"},
                {"option inconnue : " LQ "--sugest" RQ}},
        BadCase{"missing_capacitor",
                {"resistances", "32768", "base"},
                {"argument manquant : C1", kC1Forms}},
        BadCase{
            "missing_every_argument",
            {"resistances"},
            {"argument manquant : FREQ", "argument manquant : SORTIE", "argument manquant : C1"}},
        BadCase{"page2_missing_capacitor", {"frequences", "13k"}, {"argument manquant : C1"}},
        BadCase{
            "extra_argument", {"frequences", "13k", "1nF", "2"}, {"argument en trop : " LQ "2" RQ}},
        BadCase{"suggest_on_page2",
                {"frequences", "13k", "1nF", "--suggest"},
                {"--suggest ne s'applique qu'" A_GRAVE " la commande resistances."}},
        BadCase{"separator_missing_value",
                {"frequences", "13k", "1nF", "--separator"},
                {"valeur manquante apr"
                 "\xC3\xA8"
                 "s --separator",
                 kSeparatorForms}},
        BadCase{"separator_empty",
                {"--separator=", "frequences", "13k", "1nF"},
                bad("--separator", "", kSeparatorForms)},
        BadCase{"separator_two_characters",
                {"--separator", "ab", "frequences", "13k", "1nF"},
                bad("--separator", "ab", kSeparatorForms)},
        BadCase{"separator_digit",
                {"--separator", "5", "frequences", "13k", "1nF"},
                bad("--separator", "5", kSeparatorForms)},
        BadCase{"separator_control_character",
                {"--separator", "\t", "frequences", "13k", "1nF"},
                bad("--separator", "\\x09", kSeparatorForms)},
        BadCase{"separator_not_utf8",
                {"--separator", "\xFF", "frequences", "13k", "1nF"},
                bad("--separator", "\\xff", kSeparatorForms)},
        BadCase{"help_beside_an_unknown_option",
                {"--help", "--bogus"},
                {"option inconnue : " LQ "--bogus" RQ}},
        BadCase{"short_help_beside_an_unknown_option",
                {"--bogus", "-h"},
                {"option inconnue : " LQ "--bogus" RQ}},
        BadCase{"help_beside_an_unknown_command",
                {"--help", "bogus"},
                {"commande inconnue : " LQ "bogus" RQ}},
        BadCase{"version_beside_an_unknown_option",
                {"--version", "--verbose"},
                {"option inconnue : " LQ "--verbose" RQ}},
        BadCase{"help_beside_a_refused_separator",
                {"--help", "--separator", "e"},
                bad("--separator", "e", kSeparatorForms)},
        BadCase{"option_after_double_dash_is_an_argument",
                {"frequences", "13k", "--", "1nF", "--json"},
                {"argument en trop : " LQ "--json" RQ}},
        BadCase{"capacitor_mega_prefix",
                {"resistances", "32768", "base", "1MF"},
                bad("C1", "1MF", kC1Forms)},
        BadCase{"resistor_milli_prefix", {"frequences", "1m", "1nF"}, bad("R1", "1m", kR1Forms)},
        BadCase{"two_blanks_before_prefix",
                {"frequences", "13  k", "1nF"},
                bad("R1", "13  k", kR1Forms)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The program's lines against the core's, for seeded random inputs written
// in the forms a user may type.

constexpr int kOutputs[] = {0, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14};

// d1 … d9 as text: leading zeros dropped or kept, a comma or a point, the
// decimals written or left out when they are zero.
std::string frequency_text(const std::array<int, 9>& d, bool keep_zeros, bool comma,
                           bool short_decimals) {
    std::string s;
    for (int i = 0; i < 7; ++i) s.push_back(static_cast<char>('0' + d[i]));
    if (!keep_zeros) {
        const std::size_t first = s.find_first_not_of('0');
        s = first == std::string::npos ? "0" : s.substr(first);
    }
    if (short_decimals && d[7] == 0 && d[8] == 0) return s;
    s.push_back(comma ? ',' : '.');
    s.push_back(static_cast<char>('0' + d[7]));
    if (!(short_decimals && d[8] == 0)) s.push_back(static_cast<char>('0' + d[8]));
    return s;
}

std::string output_text(int n) {
    return n == 0 ? "base" : "Q" + std::to_string(n);
}

// A label as a user may type it: with or without its blank, "u" for "µ".
std::string label_text(std::string_view label, std::uint32_t form) {
    std::string s(form % 2 == 0 ? label : label.substr(1));
    if (form / 2 % 2 == 1) {
        if (const auto mu = s.find("\xC2\xB5"); mu != std::string::npos) s.replace(mu, 2, "u");
    }
    return s;
}

// Whether any field shows one of the page's messages: the program then
// exits with 3.
template <class Texts>
bool shows_message(const Texts& t) {
    namespace m = calc_core::messages;
    for (const auto& f : calc_core::result_fields(t)) {
        for (std::string_view msg : {m::kZeroFrequency, m::kBaseTooHigh, m::kError, m::kNoValue,
                                     m::kR1TooHigh, m::kR1TooLow, m::kChangeC1})
            if (f.text == msg) return true;
    }
    return false;
}

TEST(LinesAgreeWithTheCore, Page1WithSuggestions) {
    const auto caps = calc_core::capacitor_catalogue();
    test_support::SplitMix64 rng(4060);
    for (int i = 0; i < 120; ++i) {
        std::array<int, 9> digits{};
        const int lead = static_cast<int>(rng.below(9));
        for (int d = lead; d < 9; ++d) digits[d] = static_cast<int>(rng.below(10));
        const int output = kOutputs[rng.below(11)];
        const auto& c = caps[rng.below(static_cast<std::uint32_t>(caps.size()))];
        const std::uint32_t form = rng.below(8);
        // Leading blank kept or not, µ written u or not.
        const std::uint32_t labelForm = rng.below(4);
        const bool french = rng.below(2) == 1;
        const std::string freq =
            frequency_text(digits, form % 2 == 1, form / 2 % 2 == 1, form / 4 % 2 == 1);
        const std::vector<std::string> args{"resistances", freq, output_text(output),
                                            label_text(c.label, labelForm), "--suggest"};
        SCOPED_TRACE(freq + " " + args[2] + " " + args[3]);

        const std::string sep = french ? "," : ".";
        const auto page1 =
            calc_core::resistor_calculation(digits, static_cast<float>(output), c.value, sep);
        const auto s = calc_core::suggestions(digits, static_cast<float>(output), c.value, sep);
        std::vector<std::string> expected = calc_core::result_lines(page1);
        if (s.lines.empty())
            expected.push_back(s.reason);
        else
            expected.insert(expected.end(), s.lines.begin(), s.lines.end());

        const Outcome r = run(args, french ? Locale::french : Locale::c);
        ASSERT_EQ(r.status, shows_message(page1) ? 3 : 0) << r.err;
        EXPECT_EQ(r.out, joined(expected));
    }
}

TEST(LinesAgreeWithTheCore, Page2) {
    const auto caps = calc_core::capacitor_catalogue();
    const auto ress = calc_core::resistor_catalogue();
    test_support::SplitMix64 rng(1904);
    for (int i = 0; i < 60; ++i) {
        const auto& r1 = ress[rng.below(static_cast<std::uint32_t>(ress.size()))];
        const auto& c1 = caps[rng.below(static_cast<std::uint32_t>(caps.size()))];
        const std::uint32_t form = rng.below(8);
        const std::vector<std::string> args{"frequences", label_text(r1.label, form % 2),
                                            label_text(c1.label, form / 2)};
        SCOPED_TRACE(args[1] + " " + args[2]);
        const auto page2 = calc_core::frequency_calculation(r1.value, c1.value, ",");
        const Outcome r = run(args, Locale::french);
        ASSERT_EQ(r.status, shows_message(page2) ? 3 : 0) << r.err;
        EXPECT_EQ(r.out, joined(calc_core::result_lines(page2)));
    }
}

}  // namespace
