// composants and the bands of frequences as a script runs them: the lines and
// the JSON against the core's own answer for the same inputs, every option,
// the exit status, bad options, the pages' ranges of C1 and R1, and batches.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "json_check.hpp"
#include "json_expect.hpp"
#include "run.hpp"

namespace {

using calc_core::PartsQuery;
using calc_core::PartsResult;
using calc_core::Series;
using cli_test::Invocation;
using cli_test::joined;
using cli_test::Locale;
using cli_test::member;
using cli_test::Outcome;
using cli_test::parse;
using cli_test::run;
using cli_test::split_lines;
using cli_test::Stdout;
using json_check::Value;

#define LQ "\xC2\xAB "
#define RQ " \xC2\xBB"
#define E_ACUTE "\xC3\xA9"
#define A_GRAVE "\xC3\xA0"

std::array<int, 9> entry(const char* nine) {
    std::array<int, 9> d{};
    for (std::size_t i = 0; i < 9; ++i) d[i] = nine[i] - '0';
    return d;
}

float cap(const char* label) {
    const auto v = calc_core::find_capacitor(label);
    if (!v) throw std::invalid_argument(label);
    return *v;
}

// What composants asks the core for the same inputs.
PartsQuery query(const char* digits, int output, float c1, Series series = Series::E24,
                 std::optional<int> tr = std::nullopt, int tc = 500, int tp = 1000,
                 std::optional<calc_core::Calibration> cal = std::nullopt) {
    PartsQuery q;
    q.digits = entry(digits);
    q.output = static_cast<float>(output);
    q.c1 = c1;
    q.series = series;
    q.tolerance_r = tr;
    q.tolerance_c = tc;
    q.tolerance_p = tp;
    q.calibration = cal;
    return q;
}

// A JSON number that is the core's double, read back exactly; null for none.
void expect_double(const Value& v, std::optional<double> want, const std::string& what) {
    if (!want) {
        EXPECT_EQ(v.type, Value::Type::null) << what;
        return;
    }
    ASSERT_EQ(v.type, Value::Type::number) << what;
    EXPECT_EQ(v.number, *want) << what << " = " << v.text;
}

// A JSON number that reads back as the core's single.
void expect_single(const Value& v, float want, const std::string& what) {
    ASSERT_EQ(v.type, Value::Type::number) << what;
    EXPECT_EQ(static_cast<float>(v.number), want) << what << " = " << v.text;
}

const float kNF1 = cap(" 1nF");
const float kPF10 = cap(" 10pF");

// ---------------------------------------------------------------------------
// composants: its lines are the core's, its JSON the core's data.

struct PartsCase {
    const char* name;
    std::vector<std::string> args;
    PartsQuery query;
    int status;  // 3 without solution, or with one that has no frequency
    Locale locale = Locale::french;
};
void PrintTo(const PartsCase& c, std::ostream* os) {
    *os << c.name;
}

class Parts : public ::testing::TestWithParam<PartsCase> {};

std::string separator_of(Locale l) {
    return l == Locale::french ? "," : ".";
}

TEST_P(Parts, LinesAreTheCoresLines) {
    const auto& c = GetParam();
    const PartsResult want = calc_core::real_parts(c.query, separator_of(c.locale));
    const Outcome r = run(c.args, c.locale);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, joined(want.lines));
}

TEST_P(Parts, JsonIsTheCoresData) {
    const auto& c = GetParam();
    const PartsResult want = calc_core::real_parts(c.query, separator_of(c.locale));
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--json");
    const Outcome r = run(args, c.locale);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    const Value v = parse(r.out);

    const Value& in = member(v, "entree");
    EXPECT_EQ(member(in, "commande").text, "composants");
    expect_single(member(in, "c1"), c.query.c1, "c1");
    EXPECT_EQ(member(in, "serie").text, calc_core::series_name(want.series));
    expect_double(member(in, "tolerance_r"), want.tolerance_r / 100.0, "tolerance_r");
    expect_double(member(in, "tolerance_c"), want.tolerance_c / 100.0, "tolerance_c");
    expect_double(member(in, "tolerance_ajustable"), want.tolerance_p / 100.0,
                  "tolerance_ajustable");
    EXPECT_EQ(in.find("etalonnage") != nullptr, c.query.calibration.has_value());
    if (c.query.calibration)
        expect_single(member(member(in, "etalonnage"), "r1"), c.query.calibration->r1_fitted,
                      "etalonnage r1");

    if (want.r1_exact) {
        expect_single(member(v, "r1_exacte"), *want.r1_exact, "r1_exacte");
        EXPECT_EQ(member(v, "R1 exacte").text, want.r1_exact_text);
    } else {
        EXPECT_EQ(member(v, "r1_exacte").type, Value::Type::null);
    }
    if (want.r1_corrected) {
        expect_single(member(v, "r1_corrigee"), *want.r1_corrected, "r1_corrigee");
        EXPECT_EQ(member(v, "R1 corrig" E_ACUTE "e").text, want.r1_corrected_text);
    }
    if (want.reason.empty())
        EXPECT_EQ(v.find("raison"), nullptr);
    else
        EXPECT_EQ(member(v, "raison").text, want.reason);

    const Value& solutions = member(v, "solutions");
    ASSERT_EQ(solutions.items.size(), want.solutions.size());
    for (std::size_t i = 0; i < want.solutions.size(); ++i) {
        const calc_core::PartSolution& s = want.solutions[i];
        const Value& o = solutions.items[i];
        SCOPED_TRACE(s.text.line);
        EXPECT_EQ(member(o, "type").text, calc_core::solution_kind_name(s.kind));
        EXPECT_EQ(member(o, "composants").text, s.text.components);
        EXPECT_EQ(member(o, "texte").text, s.text.line);
        const Value& rs = member(o, "resistances");
        ASSERT_EQ(rs.items.size(), s.resistors.size());
        for (std::size_t k = 0; k < rs.items.size(); ++k)
            expect_single(rs.items[k], s.resistors[k], "resistances");
        if (s.trimmer)
            expect_single(member(o, "ajustable"), *s.trimmer, "ajustable");
        else
            EXPECT_EQ(member(o, "ajustable").type, Value::Type::null);
        expect_single(member(o, "r1"), s.r1, "r1");
        auto shown = [&](double x) { return s.has_frequency ? std::optional(x) : std::nullopt; };
        expect_double(member(o, "frequence"), shown(s.frequency), "frequence");
        expect_double(member(o, "ecart"), shown(s.deviation), "ecart");
        expect_double(member(o, "frequence_min"), shown(s.frequency_min), "frequence_min");
        expect_double(member(o, "frequence_max"), shown(s.frequency_max), "frequence_max");
        const bool trimmer = s.kind == calc_core::SolutionKind::ajustable;
        EXPECT_EQ(o.find("frequence_haute") != nullptr, trimmer);
        if (trimmer) {
            expect_double(member(o, "frequence_haute"), s.frequency_high, "frequence_haute");
            expect_double(member(o, "frequence_basse"), s.frequency_low, "frequence_basse");
        }
    }
}

const calc_core::Calibration kFitted13k{13000.0f, entry("003300000")};

INSTANTIATE_TEST_SUITE_P(
    Table, Parts,
    ::testing::Values(
        PartsCase{
            "defaults", {"composants", "32768", "base", "1nF"}, query("003276800", 0, kNF1), 0},
        PartsCase{"c_locale",
                  {"composants", "32768", "base", "1nF"},
                  query("003276800", 0, kNF1),
                  0,
                  Locale::c},
        PartsCase{"e96",
                  {"composants", "32768", "base", "1nF", "--serie", "E96"},
                  query("003276800", 0, kNF1, Series::E96),
                  0},
        // Every option, in its other forms: a lower-case series, "=", a
        // comma, the percent sign, options before the command.
        PartsCase{"every_option",
                  {"--serie=e192", "--tolerance-r", "0,5", "composants", "2048", "Q4", "4,7 nF",
                   "--tolerance-c=2 %", "--tolerance-ajustable", "20%"},
                  query("000204800", 4, cap(" 4,7nF"), Series::E192, 50, 200, 2000),
                  0},
        PartsCase{"zero_tolerances",
                  {"composants", "10", "Q10", "10nF", "--tolerance-r", "0", "--tolerance-c", "0",
                   "--tolerance-ajustable", "0", "--serie", "E6"},
                  query("000001000", 10, cap(" 10nF"), Series::E6, 0, 0, 0),
                  0},
        PartsCase{"largest_tolerances",
                  {"composants", "32768", "base", "1nF", "--tolerance-r", "50", "--tolerance-c",
                   "50", "--tolerance-ajustable", "50"},
                  query("003276800", 0, kNF1, Series::E24, 5000, 5000, 5000),
                  0},
        PartsCase{"calibration",
                  {"composants", "32768", "base", "1nF", "--etalonnage", "13k", "33000"},
                  query("003276800", 0, kNF1, Series::E24, std::nullopt, 500, 1000, kFitted13k),
                  0},
        PartsCase{"calibration_e12_at_q4",
                  {"composants", "2048", "Q4", "1nF", "--etalonnage", "12,7k", "2100,5", "--serie",
                   "E12"},
                  query("000204800", 4, kNF1, Series::E12, std::nullopt, 500, 1000,
                        calc_core::Calibration{12700.0f, entry("000210050")}),
                  0},
        // Page 1 shows an error, or its R1 lies outside 1 kΩ … 1 MΩ: the
        // reason, status 3.
        PartsCase{
            "zero_frequency", {"composants", "0", "base", "1nF"}, query("000000000", 0, kNF1), 3},
        PartsCase{"base_frequency_too_high",
                  {"composants", "9999999,99", "base", "1nF"},
                  query("999999999", 0, kNF1),
                  3},
        PartsCase{"r1_above_one_megohm",
                  {"composants", "1", "base", "1nF"},
                  query("000000100", 0, kNF1),
                  3},
        PartsCase{"r1_below_one_kilohm",
                  {"composants", "1000", "Q4", "100nF"},
                  query("000100000", 4, cap(" 100nF")),
                  3},
        PartsCase{"measured_zero",
                  {"composants", "32768", "base", "1nF", "--etalonnage", "13k", "0"},
                  query("003276800", 0, kNF1, Series::E24, std::nullopt, 500, 1000,
                        calc_core::Calibration{13000.0f, entry("000000000")}),
                  3},
        PartsCase{"corrected_r1_above_one_megohm",
                  {"composants", "32768", "base", "1nF", "--etalonnage", "1G", "32768"},
                  query("003276800", 0, kNF1, Series::E24, std::nullopt, 500, 1000,
                        calc_core::Calibration{1e9f, entry("003276800")}),
                  3},
        // The series value below R1 gives a base frequency page 2 reports
        // too high: that solution shows page 2's message, status 3.
        PartsCase{"a_solution_without_frequency",
                  {"composants", "9990000", "base", "10pF"},
                  query("999000000", 0, kPF10),
                  3}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines themselves, once in full: what a user reads.
TEST(PartsLines, ForTheStartInputs) {
    const Outcome r = run({"composants", "32768", "base", "1nF"}, Locale::french);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(
        r.out,
        joined({"R1 exacte: 13269 Ohms",
                "Valeur en dessous: 13k donne 33444,82 Hertz (+2,07 %), plage 30335,43  " A_GRAVE
                "  37057,97 Hertz",
                "Valeur au-dessus: 15k donne 28985,51 Hertz (-11,54 %), plage 26290,71  " A_GRAVE
                "  32116,91 Hertz",
                "Deux en s" E_ACUTE "rie: 5,1k + 8,2k = 13300 Ohms donne 32690,42 Hertz (-0,24 %), "
                "plage 29651,18  " A_GRAVE "  36222,07 Hertz",
                "Deux en parall\xC3\xA8le: 18k // 51k = 13304 Ohms donne 32679,74 Hertz (-0,27 %), "
                "plage 29641,49  " A_GRAVE "  36210,24 Hertz",
                "Fixe et ajustable: 12k + ajustable 5,0k pour 13269 Ohms donne 32768,00 Hertz "
                "(+0,00 %), plage 29721,54  " A_GRAVE "  36308,03 Hertz, r" E_ACUTE
                "glage 25575,45  " A_GRAVE "  36231,89 Hertz"}));
}

// JSON numbers of the real parts are the core's doubles, even where a double
// is also a single: a reader in double gets the very value.
TEST(PartsJson, DoublesAreWrittenAsDoubles) {
    const Outcome r =
        run({"--json", "composants", "32768", "base", "1nF", "--etalonnage", "13k", "33000"});
    const Value v = parse(r.out);
    const Value& below = member(v, "solutions").items.at(0);
    // 100 × (33000 − 32768) / 32768, exact in a single as in a double.
    EXPECT_EQ(member(below, "ecart").text, "0.7080078125");
}

// ---------------------------------------------------------------------------
// Bad options: status 2, nothing on standard output, the option named.

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> said;  // each in standard error
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadPartsOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPartsOptions, ExitTwoAndSayWhy) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, Locale::french);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    for (const auto& s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
    EXPECT_TRUE(r.err.ends_with("Essayez " LQ "cd4060-calc --help" RQ ".\n")) << r.err;
}

std::vector<std::string> composants(std::vector<std::string> options) {
    std::vector<std::string> args{"composants", "32768", "base", "1nF"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

const std::string kSeriesForms = "Formes accept" E_ACUTE "es : E6, E12, E24, E48, E96 ou E192";
const std::string kToleranceForms = "Formes accept" E_ACUTE "es : de 0 " A_GRAVE " 50 %";

INSTANTIATE_TEST_SUITE_P(
    Table, BadPartsOptions,
    ::testing::Values(
        BadCase{"unknown_series",
                composants({"--serie", "E7"}),
                {"--serie invalide : " LQ "E7" RQ, kSeriesForms}},
        BadCase{"series_missing_value",
                composants({"--serie"}),
                {"valeur manquante apr\xC3\xA8s --serie", kSeriesForms}},
        BadCase{"series_twice",
                composants({"--serie", "E96", "--serie=E24"}),
                {"l'option --serie est donn" E_ACUTE "e deux fois."}},
        BadCase{"tolerance_above_fifty",
                composants({"--tolerance-r", "51"}),
                {"--tolerance-r invalide : " LQ "51" RQ, kToleranceForms}},
        BadCase{"tolerance_three_decimals",
                composants({"--tolerance-c", "0,125"}),
                {"--tolerance-c invalide : " LQ "0,125" RQ, kToleranceForms}},
        BadCase{"tolerance_negative",
                composants({"--tolerance-ajustable", "-1"}),
                {"--tolerance-ajustable invalide : " LQ "-1" RQ}},
        BadCase{
            "tolerance_empty", composants({"--tolerance-r="}), {"--tolerance-r invalide : " LQ RQ}},
        BadCase{"calibration_missing_values",
                composants({"--etalonnage", "13k"}),
                {"valeurs manquantes apr\xC3\xA8s --etalonnage"}},
        BadCase{"calibration_with_equals",
                composants({"--etalonnage=13k", "33000"}),
                {"--etalonnage prend deux valeurs"}},
        BadCase{"calibration_bad_r1",
                composants({"--etalonnage", "13kk", "33000"}),
                {"--etalonnage R1 invalide : " LQ "13kk" RQ}},
        BadCase{"calibration_r1_beyond_range",
                composants({"--etalonnage", "2G", "33000"}),
                {"--etalonnage R1 invalide : " LQ "2G" RQ " est hors de la plage de R1 : de 1 "
                 "\xCE\xA9 " A_GRAVE " 1 G\xCE\xA9."}},
        BadCase{"calibration_bad_frequency",
                composants({"--etalonnage", "13k", "1,234"}),
                {"--etalonnage FREQ_MESUREE invalide : " LQ "1,234" RQ}},
        BadCase{"calibration_twice",
                composants({"--etalonnage", "13k", "33000", "--etalonnage", "13k", "33000"}),
                {"l'option --etalonnage est donn" E_ACUTE "e deux fois."}},
        BadCase{"series_on_resistances",
                {"resistances", "32768", "base", "1nF", "--serie", "E96"},
                {"--serie ne s'applique qu'" A_GRAVE " la commande composants."}},
        BadCase{"tolerance_on_resistances",
                {"resistances", "32768", "base", "1nF", "--tolerance-r", "1"},
                {"--tolerance-r ne s'applique qu'aux commandes composants et frequences."}},
        BadCase{"trimmer_tolerance_on_frequences",
                {"frequences", "13k", "1nF", "--tolerance-ajustable", "5"},
                {"--tolerance-ajustable ne s'applique qu'" A_GRAVE " la commande composants."}},
        BadCase{"calibration_on_frequences",
                {"frequences", "13k", "1nF", "--etalonnage", "13k", "33000"},
                {"--etalonnage ne s'applique qu'" A_GRAVE " la commande composants."}},
        BadCase{"suggest_on_composants",
                composants({"--suggest"}),
                {"--suggest ne s'applique qu'" A_GRAVE " la commande resistances."}},
        BadCase{"missing_capacitor", {"composants", "32768", "base"}, {"argument manquant : C1"}},
        BadCase{"extra_argument", composants({"E96"}), {"argument en trop : " LQ "E96" RQ}},
        BadCase{"every_wrong_word_named",
                {"composants", "x", "Q11", "1nF", "--serie", "E5", "--tolerance-c", "60"},
                {"FREQ invalide : " LQ "x" RQ, "SORTIE invalide : " LQ "Q11" RQ,
                 "--serie invalide : " LQ "E5" RQ, "--tolerance-c invalide : " LQ "60" RQ}},
        // A hostile value is quoted like any argument.
        BadCase{"escape_sequence_in_a_value",
                composants({"--serie", "E9\x1b]0;pwned\a"}),
                {"--serie invalide : " LQ "E9\\x1b]0;pwned\\x07" RQ}},
        BadCase{"unknown_option_lists_the_new_ones",
                composants({"--series", "E96"}),
                {"option inconnue : " LQ "--series" RQ, "pour composants : --serie SERIE"}},
        // With --lot, each line carries its own.
        BadCase{"series_beside_lot",
                {"--lot", "--serie", "E96"},
                {"avec --lot, l'option --serie s'" E_ACUTE "crit dans les lignes du lot"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The pages' ranges: C1 1 pF … 1 F, R1 1 Ω … 1 GΩ, for every command.

struct LimitCase {
    const char* name;
    std::vector<std::string> args;
    int status;        // 2 beyond the range
    std::string said;  // with status 2, in standard error
};
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, EdgesAreTakenAndBeyondIsBadInput) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, Locale::french);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 2) {
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.err, "");
    }
}

const std::string kC1Range = " est hors de la plage de C1 : de 1 pF " A_GRAVE " 1 F.";
const std::string kR1Range = " est hors de la plage de R1 : de 1 \xCE\xA9 " A_GRAVE " 1 G\xCE\xA9.";

INSTANTIATE_TEST_SUITE_P(
    Table, Limits,
    ::testing::Values(
        LimitCase{"smallest_c1_and_largest_r1", {"frequences", "1G", "1p"}, 0, ""},
        LimitCase{"largest_c1_and_smallest_r1", {"frequences", "1", "1F"}, 0, ""},
        LimitCase{"edges_written_otherwise", {"frequences", "1000 Mohm", "0,001nF"}, 0, ""},
        LimitCase{"page1_smallest_c1", {"resistances", "1", "base", "1pF"}, 3, ""},
        LimitCase{"page1_largest_c1", {"resistances", "1", "base", "1F"}, 3, ""},
        LimitCase{"composants_largest_c1", {"composants", "1", "base", "1 F"}, 3, ""},
        LimitCase{
            "c1_above", {"frequences", "13k", "2F"}, 2, "C1 invalide : " LQ "2F" RQ + kC1Range},
        LimitCase{"c1_just_above",
                  {"resistances", "32768", "base", "1.0000001"},
                  2,
                  "C1 invalide : " LQ "1.0000001" RQ + kC1Range},
        LimitCase{"c1_below",
                  {"composants", "32768", "base", "0,5p"},
                  2,
                  "C1 invalide : " LQ "0,5p" RQ + kC1Range},
        LimitCase{"c1_far_below",
                  {"resistances", "32768", "base", "1e-30"},
                  2,
                  "C1 invalide : " LQ "1e-30" RQ + kC1Range},
        LimitCase{
            "r1_above", {"frequences", "1,5G", "1nF"}, 2, "R1 invalide : " LQ "1,5G" RQ + kR1Range},
        LimitCase{
            "r1_below", {"frequences", "0,5", "1nF"}, 2, "R1 invalide : " LQ "0,5" RQ + kR1Range},
        // A malformed value is told the forms, which state the range.
        LimitCase{"forms_state_the_range",
                  {"frequences", "13x", "1nF"},
                  2,
                  "ou une valeur de 1 \xCE\xA9 " A_GRAVE " 1 G\xCE\xA9 en ohms"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, BatchLineBeyondTheRangeIsBad) {
    const Outcome r = run(Invocation{{"--lot", "--json"},
                                     Locale::french,
                                     "frequences 13k 1nF\nfrequences 13k 2F\n",
                                     Stdout::pipe,
                                     {}});
    EXPECT_EQ(r.status, 2);
    const auto lines = split_lines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(member(parse(lines[1]), "erreur").text, "C1 invalide : " LQ "2F" RQ + kC1Range);
}

// ---------------------------------------------------------------------------
// frequences with tolerances: a Plage line per frequency, and "plages".

struct BandCase {
    const char* name;
    std::vector<std::string> args;
    float r1, c1;
    int tolerance_r, tolerance_c;  // as the core is asked, defaults applied
    int status;
};
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class Bands : public ::testing::TestWithParam<BandCase> {};

TEST_P(Bands, LinesAreThePageAndItsBands) {
    const auto& c = GetParam();
    const Outcome r = run(c.args, Locale::french);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> want =
        calc_core::result_lines(calc_core::frequency_calculation(c.r1, c.c1, ","));
    const auto bands = calc_core::page2_bands(c.r1, c.c1, c.tolerance_r, c.tolerance_c, ",");
    want.insert(want.end(), bands.lines.begin(), bands.lines.end());
    EXPECT_EQ(r.out, joined(want));
}

TEST_P(Bands, JsonHasThePlages) {
    const auto& c = GetParam();
    std::vector<std::string> args = c.args;
    args.push_back("--json");
    const Outcome r = run(args, Locale::french);
    EXPECT_EQ(r.status, c.status);
    const Value v = parse(r.out);
    const auto bands = calc_core::page2_bands(c.r1, c.c1, c.tolerance_r, c.tolerance_c, ",");
    const Value& in = member(v, "entree");
    expect_double(member(in, "tolerance_r"), c.tolerance_r / 100.0, "tolerance_r");
    expect_double(member(in, "tolerance_c"), c.tolerance_c / 100.0, "tolerance_c");
    const Value& plages = member(v, "plages");
    ASSERT_EQ(plages.members.size(), 11u);
    const char* const names[] = {"Fr" E_ACUTE "quence de base",
                                 "Q4",
                                 "Q5",
                                 "Q6",
                                 "Q7",
                                 "Q8",
                                 "Q9",
                                 "Q10",
                                 "Q12",
                                 "Q13",
                                 "Q14"};
    for (std::size_t i = 0; i < 11; ++i) {
        const calc_core::FrequencyBand& b = i == 0 ? bands.base : bands.outputs[i - 1];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(plages.members[i].first, names[i]);
        const Value& p = plages.members[i].second;
        if (!bands.reason.empty()) {
            EXPECT_EQ(p.type, Value::Type::null);
            continue;
        }
        ASSERT_EQ(p.items.size(), 2u);
        expect_double(p.items[0], b.min, "min");
        expect_double(p.items[1], b.max, "max");
        EXPECT_EQ(member(v, std::string("Plage ") + names[i]).text, b.text);
    }
    if (bands.reason.empty())
        EXPECT_EQ(v.find("raison"), nullptr);
    else
        EXPECT_EQ(member(v, "raison").text, bands.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Bands,
    ::testing::Values(BandCase{"both_tolerances",
                               {"frequences", "13k", "1nF", "--tolerance-r", "5", "--tolerance-c",
                                "5"},
                               13000.0f,
                               kNF1,
                               500,
                               500,
                               0},
                      // The other tolerance takes its default: t_C 5 %, and for R1 the
                      // usual tolerance of its series (12,7k is E48's: 2 %).
                      BandCase{"capacitor_tolerance_only",
                               {"frequences", "13k", "1nF", "--tolerance-c", "1"},
                               13000.0f,
                               kNF1,
                               500,
                               100,
                               0},
                      BandCase{"resistor_tolerance_only",
                               {"--tolerance-r=0,25", "frequences", "12.7k", "4,7nF"},
                               12700.0f,
                               cap(" 4,7nF"),
                               25,
                               500,
                               0},
                      BandCase{"default_for_an_e48_value",
                               {"frequences", "12,7k", "1nF", "--tolerance-c", "5"},
                               12700.0f,
                               kNF1,
                               200,
                               500,
                               0},
                      BandCase{"too_high_gives_the_reason",
                               {"frequences", "1,0k", "10pF", "--tolerance-r", "1"},
                               1000.0f,
                               kPF10,
                               100,
                               500,
                               3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bands, NoneWithoutATolerance) {
    const Outcome r = run({"--json", "frequences", "13k", "1nF"}, Locale::french);
    const Value v = parse(r.out);
    EXPECT_EQ(v.find("plages"), nullptr);
    EXPECT_EQ(member(v, "entree").find("tolerance_r"), nullptr);
}

// ---------------------------------------------------------------------------
// Batches take composants lines, with their options on the line.

const std::string kPartsBatch =
    "composants 32768 base 1nF --serie E96\n"
    "frequences 13k 1nF --tolerance-c 1\n"
    "composants 1 base 1nF\n"
    "composants 32768 base 1nF --serie E97\n"
    "composants 2048 Q4 1nF --etalonnage \"12,7 k\" 2100\n";

TEST(PartsBatch, LinesInBothForms) {
    const auto e96 = calc_core::real_parts(query("003276800", 0, kNF1, Series::E96), ",");
    const auto none = calc_core::real_parts(query("000000100", 0, kNF1), ",");
    const auto calibrated =
        calc_core::real_parts(query("000204800", 4, kNF1, Series::E24, std::nullopt, 500, 1000,
                                    calc_core::Calibration{12700.0f, entry("000210000")}),
                              ",");
    std::vector<std::string> page2 =
        calc_core::result_lines(calc_core::frequency_calculation(13000.0f, kNF1, ","));
    const auto bands = calc_core::page2_bands(13000.0f, kNF1, 500, 100, ",");
    page2.insert(page2.end(), bands.lines.begin(), bands.lines.end());

    const Outcome lines = run(Invocation{{"--lot"}, Locale::french, kPartsBatch, Stdout::pipe, {}});
    EXPECT_EQ(lines.status, 2);  // line 4
    EXPECT_EQ(lines.out, joined(e96.lines) + "\n" + joined(page2) + "\n" + joined(none.lines) +
                             "\n" + joined(calibrated.lines));
    EXPECT_NE(lines.err.find("cd4060-calc : ligne 4 : --serie invalide : " LQ "E97" RQ),
              std::string::npos)
        << lines.err;

    const Outcome json =
        run(Invocation{{"--lot", "--json"}, Locale::french, kPartsBatch, Stdout::pipe, {}});
    EXPECT_EQ(json.status, 2);
    EXPECT_EQ(json.err, "");
    const auto out = split_lines(json.out);
    ASSERT_EQ(out.size(), 5u);
    const Value first = parse(out[0]);
    EXPECT_EQ(member(first, "ligne").text, "1");
    EXPECT_EQ(member(member(first, "entree"), "serie").text, "E96");
    EXPECT_EQ(member(first, "solutions").items.size(), e96.solutions.size());
    EXPECT_NE(parse(out[1]).find("plages"), nullptr);
    EXPECT_EQ(member(parse(out[2]), "raison").text, none.reason);
    EXPECT_NE(member(parse(out[3]), "erreur").text.find("--serie invalide"), std::string::npos);
    expect_single(member(parse(out[4]), "r1_corrigee"), *calibrated.r1_corrected, "r1_corrigee");
}

TEST(PartsBatch, NoSolutionMakesStatusThree) {
    for (const auto& args :
         {std::vector<std::string>{"--lot"}, std::vector<std::string>{"--lot", "--json"}}) {
        const Outcome r = run(Invocation{args,
                                         Locale::french,
                                         "composants 32768 base 1nF\ncomposants 0 base 1nF\n",
                                         Stdout::pipe,
                                         {}});
        EXPECT_EQ(r.status, 3);
        const Outcome good =
            run(Invocation{args, Locale::french, "composants 32768 base 1nF\n", Stdout::pipe, {}});
        EXPECT_EQ(good.status, 0);
    }
}

// ---------------------------------------------------------------------------
// The help, and the schema's hold on composants documents.

TEST(PartsHelp, NamesTheCommandAndItsOptions) {
    const Outcome r = run({"--help", "composants"}, Locale::french);
    EXPECT_EQ(r.status, 0);
    for (const char* s : {"  cd4060-calc [options] composants FREQ SORTIE C1\n", "--serie SERIE",
                          "--tolerance-r T", "--tolerance-c T", "--tolerance-ajustable T",
                          "--etalonnage R1 FREQ_MESUREE", "pour composants, aucune solution"})
        EXPECT_NE(r.out.find(s), std::string::npos) << s;
}

TEST(PartsSchema, CatchesDocumentsThatBreakIt) {
    const Outcome good = run({"--json", "composants", "32768", "base", "1nF"});
    ASSERT_EQ(good.status, 0);
    std::string error;
    std::string schema_text;
    {
        std::FILE* f = std::fopen(CLI_SCHEMA_PATH, "rb");
        char buf[4096];
        for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            schema_text.append(buf, n);
        if (f) std::fclose(f);
    }
    const auto schema = json_check::parse(schema_text, error);
    ASSERT_TRUE(schema) << error;
    const auto doc = json_check::parse(good.out, error);
    ASSERT_TRUE(doc) << error;
    EXPECT_TRUE(json_check::check(*schema, *doc).empty());

    auto at = [](Value& v, const std::string& key) -> Value& {
        for (auto& [k, m] : v.members)
            if (k == key) return m;
        throw std::runtime_error("no " + key);
    };
    auto broken = [&](auto change) {
        Value d = *doc;
        change(d);
        return !json_check::check(*schema, d).empty();
    };
    auto solution = [&](Value& d, std::size_t i) -> Value& {
        return at(d, "solutions").items.at(i);
    };
    EXPECT_TRUE(broken([&](Value& d) { at(solution(d, 0), "type").text = "seule"; }))
        << "an unknown type";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& r = at(solution(d, 2), "resistances");
        r.items.push_back(r.items[0]);
    })) << "a pair of three";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& s = solution(d, 4);
        s.members.erase(s.members.end() - 1);
    })) << "a trimmer without its low end";
    EXPECT_TRUE(broken([&](Value& d) {
        solution(d, 0).members.push_back({"frequence_haute", Value{}});
    })) << "a single value with a trimmer's end";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& e = at(solution(d, 1), "ecart");
        e.type = Value::Type::string;
        e.text = "-11,54 %";
    })) << "a text where a number is due";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& a = at(solution(d, 4), "ajustable");
        a = Value{};
    })) << "a trimmer solution without its trimmer";
    EXPECT_TRUE(broken([&](Value& d) {
        Value& t = at(at(d, "entree"), "tolerance_r");
        t.number = 60;
        t.text = "60";
    })) << "a tolerance above 50 %";
    EXPECT_TRUE(broken([&](Value& d) { at(at(d, "entree"), "serie").text = "E7"; }))
        << "an unknown series";
    EXPECT_TRUE(broken([&](Value& d) {
        d.members.push_back({"valeurs", Value{}});
    })) << "a member of the pages";
}

}  // namespace
