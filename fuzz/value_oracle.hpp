// What a component value text means, worked out another way than the
// parser reads it: from its end (the unit, then the prefix, then one
// blank), the text is rewritten as one plain decimal with an exponent
// ("4k7" as "4.7e3", "4,7 nF" as "4.7e-9", " 1,0M" as "1.0e6") and read by
// std::from_chars, which rounds correctly to the nearest single.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

struct Rewritten {
    std::string decimal;          // "4.7e-9"
    std::size_t significant = 0;  // digits from the first nonzero to the last nonzero one
};

struct OraclePrefix {
    std::string_view text;
    int exp10;
};
inline constexpr std::array<OraclePrefix, 8> kOracleCapacitorPrefixes{{{"p", -12},
                                                                       {"P", -12},
                                                                       {"n", -9},
                                                                       {"N", -9},
                                                                       {"u", -6},
                                                                       {"U", -6},
                                                                       {"\xC2\xB5", -6},
                                                                       {"m", -3}}};
inline constexpr std::array<OraclePrefix, 4> kOracleResistorPrefixes{
    {{"k", 3}, {"K", 3}, {"M", 6}, {"G", 9}}};

inline bool ends_with_any_case(std::string_view s, std::string_view lower_word) {
    if (s.size() < lower_word.size()) return false;
    const std::string_view end = s.substr(s.size() - lower_word.size());
    for (std::size_t i = 0; i < lower_word.size(); ++i) {
        char c = end[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

inline bool all_digits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// "digits[mark digits][e[sign]digits]" (a mark needs digits after it, and
// something must come before the exponent), scaled by 10^extra.
inline std::optional<Rewritten> number_form(std::string_view s, int extra) {
    const std::size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view x = s.substr(e + 1);
        bool negative = false;
        if (!x.empty() && (x[0] == '+' || x[0] == '-')) {
            negative = x[0] == '-';
            x.remove_prefix(1);
        }
        if (x.empty() || !all_digits(x)) return std::nullopt;
        for (char c : x)
            exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1000000000000000);
        if (negative) exponent = -exponent;
    }
    const std::size_t mark = mantissa.find_first_of(",.");
    const std::string_view whole = mantissa.substr(0, mark);
    const std::string_view frac =
        mark == std::string_view::npos ? std::string_view{} : mantissa.substr(mark + 1);
    if (!all_digits(whole) || !all_digits(frac)) return std::nullopt;
    if (mark != std::string_view::npos && frac.empty()) return std::nullopt;  // "4."
    if (whole.empty() && frac.empty()) return std::nullopt;
    Rewritten r;
    const std::string digits = std::string(whole) + std::string(frac);
    const std::size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) r.significant = digits.find_last_not_of('0') - first + 1;
    r.decimal = (whole.empty() ? std::string("0") : std::string(whole)) + "." +
                (frac.empty() ? std::string("0") : std::string(frac)) + "e" +
                std::to_string(exponent + extra);
    return r;
}

// The text as a plain decimal, or nothing where the parser must refuse it
// whatever its value.
inline std::optional<Rewritten> rewrite(std::string_view s, bool capacitor) {
    if (s.starts_with(' ')) s.remove_prefix(1);  // as a label starts
    const auto prefixes = [&]() -> std::span<const OraclePrefix> {
        if (capacitor) return kOracleCapacitorPrefixes;
        return kOracleResistorPrefixes;
    }();

    // The unit at the end.
    bool unit = false, lower_f = false;
    if (capacitor) {
        if (s.ends_with('F') || s.ends_with('f')) {
            unit = true;
            lower_f = s.ends_with('f');
            s.remove_suffix(1);
        }
    } else {
        for (std::string_view u : {"\xE2\x84\xA6", "\xCE\xA9"}) {
            if (!unit && s.ends_with(u)) {
                s.remove_suffix(u.size());
                unit = true;
            }
        }
        for (std::string_view w : {"ohms", "ohm"}) {
            if (!unit && ends_with_any_case(s, w)) {
                s.remove_suffix(w.size());
                unit = true;
            }
        }
    }
    const auto strip_blank = [](std::string_view& t) {
        for (std::string_view b : {" ", "\xC2\xA0", "\xE2\x80\xAF"}) {
            if (t.ends_with(b)) {
                t.remove_suffix(b.size());
                return;
            }
        }
    };

    // A prefix at the end: "4,7 n", "1e3k".
    for (const OraclePrefix& p : prefixes) {
        if (!s.ends_with(p.text)) continue;
        std::string_view number = s.substr(0, s.size() - p.text.size());
        strip_blank(number);
        if (auto r = number_form(number, p.exp10)) return r;
    }
    // A prefix as the mark: "4k7", "4n7F"; no blank, mark or exponent.
    for (const OraclePrefix& p : prefixes) {
        const std::size_t at = s.find(p.text);
        if (at == std::string_view::npos || at == 0) continue;
        const std::string_view head = s.substr(0, at), tail = s.substr(at + p.text.size());
        if (all_digits(head) && all_digits(tail))
            return number_form(std::string(head) + "." + std::string(tail.empty() ? "0" : tail),
                               p.exp10);
    }
    // No prefix: "2200", "1 F", "13269 Ohms".
    if (lower_f) return std::nullopt;  // "f" only after a prefix
    if (unit) strip_blank(s);
    return number_form(s, 0);
}

// The nearest single to a rewritten text when it is normal, finite and
// positive, with at most `max_significant` significant digits: what the
// parser must give; nothing where it must refuse.
inline std::optional<float> nearest_normal(const Rewritten& r, std::size_t max_significant) {
    if (r.significant == 0 || r.significant > max_significant) return std::nullopt;
    float f = 0.0f;
    const char* first = r.decimal.data();
    const char* last = first + r.decimal.size();
    const auto [end, ec] = std::from_chars(first, last, f);
    if (ec != std::errc() || end != last) return std::nullopt;
    if (!std::isnormal(f) || f <= 0.0f) return std::nullopt;
    return f;
}

}  // namespace fuzz
