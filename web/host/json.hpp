// JSON output of the host programs and of the module's answers.
#pragma once

#include <string>
#include <string_view>

namespace web_host {

// Appends `text` as a JSON string literal. The texts are UTF-8 and pass
// through unchanged; quotes, backslashes and control characters are escaped,
// and so is '<', so that the output stays inert wherever a script is embedded.
inline void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    // Runs of plain bytes in one append: the texts hardly ever hold a byte
    // to escape.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && ch != '"' && ch != '\\' && ch != '<') continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else {
            // By hand: printf would add some 12 KB to the web module.
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

inline std::string quoted(std::string_view text) {
    std::string out;
    append_quoted(out, text);
    return out;
}

}  // namespace web_host
