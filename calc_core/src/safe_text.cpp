// Character classes as constexpr tables of code-point ranges, each in
// increasing order. The decimal digits are Unicode 14's Nd category; the
// format characters its Cf category.
#include <calc_core/calc_core.hpp>

#include <algorithm>
#include <array>
#include <span>

namespace calc_core {
namespace {

struct Range {
    char32_t first, last;
};

bool in(std::span<const Range> table, char32_t cp) {
    return std::any_of(table.begin(), table.end(),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

constexpr Range kControls[] = {{0x00, 0x1F}, {0x7F, 0x9F}};

// Invisible characters that may reorder or hide what follows: soft hyphen,
// Arabic and Syriac marks, zero-width spaces and joiners, the bidirectional
// embeddings, overrides and isolates, the byte-order mark, tags.
constexpr Range kFormat[] = {{0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},
                             {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},
                             {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},
                             {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
                             {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
                             {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3},
                             {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};

constexpr Range kLineSeparators[] = {{0x2028, 0x2029}};

// Decimal digits of every script (ASCII first), and the superscript and
// subscript digits that compatibility normalisation turns into digits.
constexpr Range kDigits[] = {
    {0x30, 0x39},       {0xB2, 0xB3},       {0xB9, 0xB9},       {0x660, 0x669},
    {0x6F0, 0x6F9},     {0x7C0, 0x7C9},     {0x966, 0x96F},     {0x9E6, 0x9EF},
    {0xA66, 0xA6F},     {0xAE6, 0xAEF},     {0xB66, 0xB6F},     {0xBE6, 0xBEF},
    {0xC66, 0xC6F},     {0xCE6, 0xCEF},     {0xD66, 0xD6F},     {0xDE6, 0xDEF},
    {0xE50, 0xE59},     {0xED0, 0xED9},     {0xF20, 0xF29},     {0x1040, 0x1049},
    {0x1090, 0x1099},   {0x17E0, 0x17E9},   {0x1810, 0x1819},   {0x1946, 0x194F},
    {0x19D0, 0x19D9},   {0x1A80, 0x1A89},   {0x1A90, 0x1A99},   {0x1B50, 0x1B59},
    {0x1BB0, 0x1BB9},   {0x1C40, 0x1C49},   {0x1C50, 0x1C59},   {0x2070, 0x2079},
    {0x2080, 0x2089},   {0xA620, 0xA629},   {0xA8D0, 0xA8D9},   {0xA900, 0xA909},
    {0xA9D0, 0xA9D9},   {0xA9F0, 0xA9F9},   {0xAA50, 0xAA59},   {0xABF0, 0xABF9},
    {0xFF10, 0xFF19},   {0x104A0, 0x104A9}, {0x10D30, 0x10D39}, {0x11066, 0x1106F},
    {0x110F0, 0x110F9}, {0x11136, 0x1113F}, {0x111D0, 0x111D9}, {0x112F0, 0x112F9},
    {0x11450, 0x11459}, {0x114D0, 0x114D9}, {0x11650, 0x11659}, {0x116C0, 0x116C9},
    {0x11730, 0x11739}, {0x118E0, 0x118E9}, {0x11950, 0x11959}, {0x11C50, 0x11C59},
    {0x11D50, 0x11D59}, {0x11DA0, 0x11DA9}, {0x16A60, 0x16A69}, {0x16AC0, 0x16AC9},
    {0x16B50, 0x16B59}, {0x1D7CE, 0x1D7FF}, {0x1E140, 0x1E149}, {0x1E2F0, 0x1E2F9},
    {0x1E950, 0x1E959}, {0x1FBF0, 0x1FBF9}};

// Plus and minus signs, and the dashes typography sets for a minus.
constexpr Range kSigns[] = {{'+', '+'},       {'-', '-'},       {0xB1, 0xB1},     {0x2010, 0x2015},
                            {0x2052, 0x2052}, {0x207A, 0x207B}, {0x208A, 0x208B}, {0x2212, 0x2213},
                            {0x2795, 0x2796}, {0xFE58, 0xFE58}, {0xFE62, 0xFE63}, {0xFF0B, 0xFF0B},
                            {0xFF0D, 0xFF0D}};

// Letters a number may carry: Latin ones (exponent e or E, prefixes k, K, M,
// n, p …, the R of resistor codes like 4R7), full-width ones, the micro and
// ohm signs, and the exponent signs of calculators.
constexpr Range kLetters[] = {
    {'A', 'Z'},       {'a', 'z'},       {0xB5, 0xB5},     {0x3A9, 0x3A9},   {0x3BC, 0x3BC},
    {0x1D07, 0x1D07}, {0x2126, 0x2126}, {0x23E8, 0x23E8}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}};

constexpr Range kSpaces[] = {{0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680},
                             {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
                             {0x205F, 0x205F}, {0x3000, 0x3000}};

// Quotes, apostrophes and primes (the apostrophe groups thousands in
// Switzerland, and digits in C++), the underscore (which groups digits in
// Python, Java or Rust: "33444_82" reads there as 3344482), and the Arabic
// thousands separator.
constexpr Range kQuotes[] = {{'"', '"'},       {'\'', '\''},     {'_', '_'},       {'`', '`'},
                             {0xAB, 0xAB},     {0xB4, 0xB4},     {0xBB, 0xBB},     {0x2B9, 0x2BC},
                             {0x66C, 0x66C},   {0x2018, 0x201F}, {0x2032, 0x2037}, {0x2039, 0x203A},
                             {0xFF02, 0xFF02}, {0xFF07, 0xFF07}};

// Operators that make a number of what stands around them: "33444/82" is a
// fraction, and so are the division and fraction slashes; times, power,
// per cent and per mille signs.
constexpr Range kOperators[] = {{'%', '%'},       {'*', '*'},       {'/', '/'},
                                {'^', '^'},       {0xD7, 0xD7},     {0xF7, 0xF7},
                                {0x2030, 0x2031}, {0x2044, 0x2044}, {0x2215, 0x2215},
                                {0x2217, 0x2217}, {0xFF05, 0xFF05}, {0xFF0F, 0xFF0F}};

// Marks that combine with the character before them, fillers that show
// nothing, variation selectors, private use and noncharacters.
constexpr Range kShapeless[] = {
    {0x300, 0x36F},   {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0x3164, 0x3164}, {0xE000, 0xF8FF},   {0xFDD0, 0xFDEF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFFA0, 0xFFA0}, {0xE0100, 0xE01EF}, {0xF0000, 0x10FFFF}};

bool is_noncharacter(char32_t cp) {
    return (cp & 0xFFFEu) == 0xFFFEu;
}

// One UTF-8 character from the front of `s`, strictly (no overlong form, no
// surrogate, nothing beyond U+10FFFF): its code point and length, or length
// 0 when the first byte does not start one.
struct Decoded {
    char32_t cp = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return {b0, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        if (b0 == 0xE0) low = 0xA0;   // overlong
        if (b0 == 0xED) high = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        if (b0 == 0xF0) low = 0x90;   // overlong
        if (b0 == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return {};
    }
    if (s.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {};
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return {cp, length};
}

constexpr char kHex[] = "0123456789abcdef";

void append_hex(std::string& out, char32_t v, int digits) {
    for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(v >> (4 * i)) & 0xFu]);
}

// The escape that shows code point `cp`: "\x1b" below U+0080, "\u0085" in
// the basic plane, "\U000e0001" beyond it.
void append_escape(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.append("\\x");
        append_hex(out, cp, 2);
    } else if (cp <= 0xFFFF) {
        out.append("\\u");
        append_hex(out, cp, 4);
    } else {
        out.append("\\U");
        append_hex(out, cp, 8);
    }
}

bool needs_escape(char32_t cp) {
    return in(kControls, cp) || in(kFormat, cp) || in(kLineSeparators, cp) || is_noncharacter(cp);
}

}  // namespace

std::string quoted(std::string_view text, std::size_t max_chars) {
    if (max_chars < 1) max_chars = 1;
    std::string body;
    std::size_t count = 0;  // characters in body
    std::size_t keep = 0;   // size of body while it holds at most max_chars - 1 characters
    bool cut = false;
    std::string unit;
    for (std::size_t pos = 0; pos < text.size();) {
        unit.clear();
        std::size_t shown = 1;  // characters the unit shows
        const Decoded d = decode(text.substr(pos));
        if (d.length == 0) {  // a byte of invalid UTF-8
            unit.append("\\x");
            append_hex(unit, static_cast<unsigned char>(text[pos]), 2);
            shown = 4;
            pos += 1;
        } else {
            if (d.cp == '\\') {
                unit.append("\\\\");
                shown = 2;
            } else if (needs_escape(d.cp)) {
                append_escape(unit, d.cp);
                shown = unit.size();  // an escape is ASCII
            } else {
                unit.append(text.substr(pos, d.length));
            }
            pos += d.length;
        }
        if (count + shown > max_chars) {
            cut = true;
            break;
        }
        body.append(unit);
        count += shown;
        if (count <= max_chars - 1) keep = body.size();
    }
    if (cut) {
        body.resize(keep);
        body.append("…");  // "…"
    }
    return "« " + body + " »";  // « … »
}

std::optional<std::string_view> separator_refusal(std::string_view text) {
    if (text.empty()) return "il est vide";
    const Decoded d = decode(text);
    if (d.length == 0) return "ce n'est pas un caractère UTF-8 valide";
    if (d.length != text.size()) return "il faut un seul caractère";
    const char32_t cp = d.cp;
    if (in(kControls, cp)) return "c'est un caractère de contrôle";
    if (in(kDigits, cp)) return "c'est un chiffre";
    if (in(kSigns, cp)) return "c'est un signe ou un tiret";
    if (in(kLetters, cp)) return "c'est une lettre, lue comme exposant, préfixe ou unité";
    if (in(kSpaces, cp)) return "c'est une espace";
    if (in(kQuotes, cp)) return "c'est un guillemet, une apostrophe ou un séparateur de milliers";
    if (in(kOperators, cp)) return "c'est un opérateur (fraction, produit, puissance, pour cent)";
    if (in(kFormat, cp) || in(kShapeless, cp) || is_noncharacter(cp))
        return "c'est un caractère invisible, de direction ou combinant";
    return std::nullopt;
}

}  // namespace calc_core
