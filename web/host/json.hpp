// JSON output of the host programs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace web_host {

// A JSON string literal. The texts are UTF-8 and pass through unchanged;
// quotes, backslashes and control characters are escaped, and so is '<', so
// that the output stays inert wherever a script is embedded.
inline std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (byte < 0x20 || ch == '<') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace web_host
