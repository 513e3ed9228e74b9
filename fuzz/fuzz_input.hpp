// Reading fuzz inputs and reporting a broken promise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// Fixed-size little-endian fields from the front; missing bytes read as 0, so
// every input, however short, maps to one call.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t byte = pos_ < size_ ? data_[pos_] : 0;
            ++pos_;
            v |= byte << (8 * i);
        }
        return v;
    }
    std::int32_t i32() {
        const std::uint32_t u = u32();
        std::int32_t v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    float f32() {
        const std::uint32_t u = u32();
        float v;
        std::memcpy(&v, &u, sizeof v);
        return v;
    }
    // Whatever is left.
    std::string_view rest() const {
        if (pos_ >= size_) return {};
        return {reinterpret_cast<const char*>(data_ + pos_), size_ - pos_};
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Prints what was wrong and aborts, which libFuzzer records as a crash with
// the input that caused it.
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "\nBROKEN PROMISE: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
