// Texts from the user on their way to a terminal: arguments echoed in
// messages, and the one character that may stand as the decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The longest text quoted() shows, in characters, "…" included.
inline constexpr std::size_t kQuotedMax = 80;

// "« text »", safe to write to a terminal: control characters, invisible
// and bidirectional format characters and line separators are written as
// escapes ("\x1b", "\u202e", "\u2028"), each byte of invalid UTF-8 as "\xff",
// and the backslash as "\\", so that every escape reads back unambiguously.
// The text between the guillemets is cut to kQuotedMax characters, the last
// of them "…", counting an escape as the characters it shows; only the part
// shown is read, whatever the length of `text`.
std::string quoted(std::string_view text);

// Why `text` cannot be the decimal separator of the results, or nothing
// when it can: it must be one well-formed UTF-8 character that nobody reads
// as part of a number (no digit of any script, sign, dash, letter, space,
// quote or apostrophe, digit-group separator, operator such as the slash
// of a fraction, control, invisible, combining, bidirectional or
// private-use character). A separator read as part of a
// number would change the number: "e" turns 33444,82 into 33444e82.
std::optional<std::string_view> separator_refusal(std::string_view text);

}  // namespace cli
