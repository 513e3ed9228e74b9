// Unsigned integers of a fixed capacity, for the exact conversions between
// binary and decimal (the digits of large and tiny extended values, decimal
// text to the nearest single). Little-endian 32-bit limbs; only the limbs in
// use are ever read, so nothing is cleared up front. No allocation.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace calc_core::detail {

template <int Limbs>
class BigUint {
  public:
    static constexpr int kLimbs = Limbs;

    explicit BigUint(std::uint64_t v = 0) noexcept {
        limb_[0] = static_cast<std::uint32_t>(v);
        limb_[1] = static_cast<std::uint32_t>(v >> 32);
        size_ = limb_[1] != 0 ? 2 : 1;
    }

    // this = this × factor + add. Precondition, here and below: the result
    // fits in kLimbs limbs.
    void mul_add(std::uint32_t factor, std::uint32_t add = 0) noexcept {
        std::uint64_t carry = add;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t cur = std::uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(cur);
            carry = cur >> 32;
        }
        if (carry != 0) limb_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // this × 10^n, nine digits at a time.
    void mul_pow10(int n) noexcept {
        for (; n >= 9; n -= 9) mul_add(1000000000u);
        std::uint32_t rest = 1;
        for (; n > 0; --n) rest *= 10;
        mul_add(rest);
    }

    void shift_left(int n) noexcept {
        const int words = n / 32, bits = n % 32;
        if (bits != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t v = limb_[i];
                limb_[i] = (v << bits) | carry;
                carry = v >> (32 - bits);
            }
            if (carry != 0) limb_[size_++] = carry;
        }
        if (words != 0) {
            for (int i = size_ - 1; i >= 0; --i) limb_[i + words] = limb_[i];
            for (int i = 0; i < words; ++i) limb_[i] = 0;
            size_ += words;
        }
    }

    void shift_right_1() noexcept {
        for (int i = 0; i < size_; ++i) {
            const std::uint32_t next = i + 1 < size_ ? limb_[i + 1] : 0;
            limb_[i] = (limb_[i] >> 1) | (next << 31);
        }
        trim();
    }

    // Divides by 10^9 and returns the remainder; the constant divisor lets
    // the compiler use a multiply instead of a division.
    std::uint32_t div_1e9() noexcept {
        std::uint64_t rem = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t cur = (rem << 32) | limb_[i];
            limb_[i] = static_cast<std::uint32_t>(cur / 1000000000u);
            rem = cur % 1000000000u;
        }
        trim();
        return static_cast<std::uint32_t>(rem);
    }

    int bit_length() const noexcept {
        if (is_zero()) return 0;
        return 32 * size_ - std::countl_zero(limb_[size_ - 1]);
    }

    bool is_zero() const noexcept { return size_ == 1 && limb_[0] == 0; }

    friend bool operator>=(const BigUint& a, const BigUint& b) noexcept {
        if (a.size_ != b.size_) return a.size_ > b.size_;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limb_[i] != b.limb_[i]) return a.limb_[i] > b.limb_[i];
        }
        return true;
    }

    // Precondition: *this >= b.
    void subtract(const BigUint& b) noexcept {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t sub = std::uint64_t{i < b.size_ ? b.limb_[i] : 0u} + borrow;
            const std::uint64_t cur = limb_[i];
            limb_[i] = static_cast<std::uint32_t>(cur - sub);
            borrow = cur < sub ? 1 : 0;
        }
        trim();
    }

  private:
    void trim() noexcept {
        while (size_ > 1 && limb_[size_ - 1] == 0) --size_;
    }

    std::array<std::uint32_t, Limbs> limb_;
    int size_;
};

}  // namespace calc_core::detail
