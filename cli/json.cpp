#include "json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace cli {

char* write_shortest(char* first, double exact) {
    const float single = static_cast<float>(exact);
    const auto [end, ec] = static_cast<double>(single) == exact
                               ? std::to_chars(first, first + kShortestMax, single)
                               : std::to_chars(first, first + kShortestMax, exact);
    return ec == std::errc() ? end : first;
}

char* write_shortest_double(char* first, double value) {
    const auto [end, ec] = std::to_chars(first, first + kShortestMax, value);
    return ec == std::errc() ? end : first;
}

// Runs of bytes that need no escape are copied whole: most texts have none.
void JsonWriter::put_string(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    put('"');
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && c != '"' && c != '\\') continue;  // UTF-8 passes through
        put(s.substr(run, i - run));
        run = i + 1;
        if (c == '"' || c == '\\') {
            put('\\');
            put(c);
        } else if (c == '\n') {
            put("\\n");
        } else {
            const char escape[] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xFu]};
            put(std::string_view(escape, sizeof escape));
        }
    }
    put(s.substr(run));
    put('"');
}

void JsonWriter::before_item() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (depth_ == 0) return;
    Level& level = levels_[std::min(depth_, kMaxDepth) - 1];
    if (!level.first) put(',');
    if (indented()) {
        if (level.inline_items) {
            if (!level.first) put(' ');
        } else {
            put('\n');
            for (std::size_t i = 0; i < depth_; ++i) put("  ");
        }
    }
    level.first = false;
}

void JsonWriter::open(char bracket, bool inline_items) {
    before_item();
    put(bracket);
    if (depth_ < kMaxDepth) levels_[depth_] = {true, inline_items};
    ++depth_;
}

void JsonWriter::close(char bracket) {
    if (depth_ == 0) return;
    const Level level = levels_[std::min(--depth_, kMaxDepth - 1)];
    if (indented() && !level.inline_items && !level.first) {
        put('\n');
        for (std::size_t i = 0; i < depth_; ++i) put("  ");
    }
    put(bracket);
    if (depth_ == 0) flush();
}

void JsonWriter::begin_object() {
    open('{', false);
}

void JsonWriter::end_object() {
    close('}');
}

void JsonWriter::begin_array(bool inline_items) {
    open('[', inline_items);
}

void JsonWriter::end_array() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    before_item();
    put('"');
    put(name);
    put(indented() ? "\": " : "\":");
    after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
    before_item();
    put_string(text);
}

void JsonWriter::number(double exact) {
    if (!std::isfinite(exact)) return null();
    before_item();
    char* first = room(kShortestMax);
    size_ += static_cast<std::size_t>(write_shortest(first, exact) - first);
}

void JsonWriter::double_number(double value) {
    if (!std::isfinite(value)) return null();
    before_item();
    char* first = room(kShortestMax);
    size_ += static_cast<std::size_t>(write_shortest_double(first, value) - first);
}

void JsonWriter::number_text(std::string_view digits) {
    before_item();
    put(digits);
}

void JsonWriter::null() {
    before_item();
    put("null");
}

}  // namespace cli
