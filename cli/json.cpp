#include "json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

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

namespace {

// Whether any of the eight bytes of `w` must be escaped in a JSON string: a
// control (below 0x20), a quote or a backslash. The word tests "has a byte
// below n" and "has a zero byte" (after an exclusive or with the byte looked
// for): a byte's borrow can only flag bytes above a byte that is flagged
// anyway, so the answer for the word as a whole is exact. Bytes of 0x80 and
// more (UTF-8 past ASCII) are never flagged.
constexpr bool any_to_escape(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const std::uint64_t quote = w ^ (kOnes * '"');
    const std::uint64_t backslash = w ^ (kOnes * '\\');
    const std::uint64_t flagged = ((w - kOnes * 0x20) & ~w) | ((quote - kOnes) & ~quote) |
                                  ((backslash - kOnes) & ~backslash);
    return (flagged & kHigh) != 0;
}

constexpr bool to_escape(unsigned char b) {
    return b < 0x20 || b == '"' || b == '\\';
}

}  // namespace

// Runs of bytes that need no escape are copied whole, and looked at eight at
// a time: a batch line writes some 300 bytes of texts, and most texts have
// nothing to escape.
void JsonWriter::put_string(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    put('"');
    const char* const end = s.data() + s.size();
    const char* run = s.data();  // start of the bytes not yet copied
    const char* p = run;
    while (p != end) {
        // The last bytes fill a word of 'A's, which has nothing to escape.
        const auto left = static_cast<std::size_t>(end - p);
        std::uint64_t word = 0x4141414141414141u;
        std::memcpy(&word, p, left < sizeof word ? left : sizeof word);
        if (!any_to_escape(word)) {
            p += left < sizeof word ? left : sizeof word;
            continue;
        }
        const char c = *p;
        const auto b = static_cast<unsigned char>(c);
        ++p;
        if (!to_escape(b)) continue;
        put(std::string_view(run, static_cast<std::size_t>(p - 1 - run)));
        run = p;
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
    put(std::string_view(run, static_cast<std::size_t>(end - run)));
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

// In one copy: a batch line writes some thirty member names.
void JsonWriter::key(std::string_view name) {
    before_item();
    const std::size_t size = name.size() + (indented() ? 4 : 3);
    if (size > buf_.size()) {
        put('"');
        put(name);
        put(indented() ? "\": " : "\":");
    } else {
        char* p = room(size);
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p++ = ':';
        if (indented()) *p = ' ';
        size_ += size;
    }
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
