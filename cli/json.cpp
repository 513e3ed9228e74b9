#include "json.hpp"

#include <charconv>
#include <cmath>

namespace cli {

void append_shortest(std::string& out, double exact) {
    char buf[32];
    const float single = static_cast<float>(exact);
    const auto [end, ec] = static_cast<double>(single) == exact
                               ? std::to_chars(buf, buf + sizeof buf, single)
                               : std::to_chars(buf, buf + sizeof buf, exact);
    if (ec == std::errc()) out.append(buf, end);
}

namespace {

void append_string(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out.append("\\n");
        } else if (b < 0x20) {
            out.append("\\u00");
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xFu]);
        } else {
            out.push_back(c);  // UTF-8 passes through
        }
    }
    out.push_back('"');
}

}  // namespace

void JsonWriter::before_item() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.first) out_.push_back(',');
    if (indented()) {
        if (level.inline_items) {
            if (!level.first) out_.push_back(' ');
        } else {
            out_.push_back('\n');
            out_.append(2 * levels_.size(), ' ');
        }
    }
    level.first = false;
}

void JsonWriter::close(char bracket) {
    const Level level = levels_.back();
    levels_.pop_back();
    if (indented() && !level.inline_items && !level.first) {
        out_.push_back('\n');
        out_.append(2 * levels_.size(), ' ');
    }
    out_.push_back(bracket);
}

void JsonWriter::begin_object() {
    before_item();
    out_.push_back('{');
    levels_.push_back({});
}

void JsonWriter::end_object() {
    close('}');
}

void JsonWriter::begin_array(bool inline_items) {
    before_item();
    out_.push_back('[');
    levels_.push_back({true, inline_items});
}

void JsonWriter::end_array() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    before_item();
    append_string(out_, name);
    out_.append(indented() ? ": " : ":");
    after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
    before_item();
    append_string(out_, text);
}

void JsonWriter::number(double exact) {
    if (!std::isfinite(exact)) return null();
    before_item();
    append_shortest(out_, exact);
}

void JsonWriter::number_text(std::string_view digits) {
    before_item();
    out_.append(digits);
}

void JsonWriter::null() {
    before_item();
    out_.append("null");
}

}  // namespace cli
