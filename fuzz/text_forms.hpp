// The shapes a result text may take when the inputs meet the core's
// preconditions. The separator is whatever the caller passed, so the number
// is read from both ends: the suffix, then exactly `decimals` digits, then
// the separator, then the integer digits.
#pragma once

#include <string_view>

namespace fuzz {

// Plain decimal digits, at least one, no leading zero unless the number is 0.
inline bool is_integer(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return s.size() == 1 || s[0] != '0';
}

inline bool strip_suffix(std::string_view& s, std::string_view suffix) {
    if (s.size() < suffix.size() || s.substr(s.size() - suffix.size()) != suffix) return false;
    s.remove_suffix(suffix.size());
    return true;
}

// Non-negative fixed-decimal number with `decimals` digits after `sep`.
inline bool is_fixed(std::string_view s, int decimals, std::string_view sep) {
    if (decimals == 0) return is_integer(s);
    const std::size_t d = static_cast<std::size_t>(decimals);
    if (s.size() < d + sep.size() + 1) return false;
    for (char c : s.substr(s.size() - d)) {
        if (c < '0' || c > '9') return false;
    }
    s.remove_suffix(d);
    if (!strip_suffix(s, sep)) return false;
    return is_integer(s);
}

inline bool is_frequency(std::string_view s, int decimals, std::string_view sep) {
    return strip_suffix(s, " Hertz") && is_fixed(s, decimals, sep);
}

inline bool is_resistance(std::string_view s) {
    return strip_suffix(s, " Ohms") && is_integer(s);
}

inline bool is_range(std::string_view s) {
    if (!strip_suffix(s, " Ohms")) return false;
    constexpr std::string_view kJoiner = "  à  ";
    const std::size_t joiner = s.find(kJoiner);
    if (joiner == std::string_view::npos) return false;
    return is_integer(s.substr(0, joiner)) && is_integer(s.substr(joiner + kJoiner.size()));
}

}  // namespace fuzz
