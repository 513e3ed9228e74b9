// The portable extended type against the x87 FPU: a fixed table of hard
// cases that runs everywhere, and, where long double is the x87 format,
// millions of random operands compared bit for bit with the hardware.
#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "extended.hpp"

namespace {

using calc_core::Extended;

struct X87 {
    std::uint16_t se;
    std::uint64_t m;
    bool operator==(const X87&) const = default;
};

X87 bits_of(const Extended& e) {
    X87 x{};
    e.to_x87(x.se, x.m);
    return x;
}

bool is_nan(const X87& x) {
    return (x.se & 0x7FFF) == 0x7FFF && (x.m << 1) != 0;
}

std::string show(const X87& x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{0x%04X, 0x%016llX}", x.se,
                  static_cast<unsigned long long>(x.m));
    return buf;
}

enum class Op { mul, div, add, sub };

struct HardCase {
    const char* name;
    Op op;
    X87 a, b, result;
    std::uint32_t single;
};

constexpr HardCase kHardCases[] = {
#include "x87_cases.inc"
};

Extended apply(Op op, const Extended& a, const Extended& b) {
    switch (op) {
        case Op::mul:
            return a * b;
        case Op::div:
            return a / b;
        case Op::add:
            return a + b;
        case Op::sub:
            return a - b;
    }
    return {};
}

TEST(ExtendedHardCases, MatchTheFpuOnEveryHost) {
    int index = 0;
    for (const HardCase& c : kHardCases) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(index++));
        const Extended r =
            apply(c.op, Extended::from_x87(c.a.se, c.a.m), Extended::from_x87(c.b.se, c.b.m));
        EXPECT_EQ(show(bits_of(r)), show(c.result));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r.to_float()), c.single);
    }
}

TEST(ExtendedHardCases, OscillatorConstantIsTwoPointThreeRounded) {
    EXPECT_EQ(show(bits_of(calc_core::K_OSC)), show({0x4000, 0x9333333333333333u}));
    // Correctly rounded: 2.3 = 0x9333333333333333.33… × 2^-62.
    EXPECT_EQ(calc_core::K_OSC.to_float(), 2.3f);
}

// Conversions that need no hardware to check.
struct ConversionCase {
    const char* name;
    X87 value;
    std::uint32_t single;
};
// Test names carry the row's name; gtest prints it instead of the bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtendedToFloat : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ExtendedToFloat, RoundsOnceToNearestEven) {
    const auto& c = GetParam();
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Extended::from_x87(c.value.se, c.value.m).to_float()),
              c.single);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedToFloat,
    ::testing::Values(
        ConversionCase{"one", {0x3FFF, 0x8000000000000000u}, 0x3F800000u},
        ConversionCase{"tie_goes_to_even_down", {0x3FFF, 0x8000008000000000u}, 0x3F800000u},
        ConversionCase{"tie_goes_to_even_up", {0x3FFF, 0x8000018000000000u}, 0x3F800002u},
        ConversionCase{"just_above_tie", {0x3FFF, 0x8000008000000001u}, 0x3F800001u},
        ConversionCase{"just_below_tie", {0x3FFF, 0x800000BFFFFFFFFFu}, 0x3F800001u},
        ConversionCase{"carry_into_exponent", {0x3FFF, 0xFFFFFF8000000000u}, 0x40000000u},
        ConversionCase{"largest_finite_single", {0x407E, 0xFFFFFF0000000000u}, 0x7F7FFFFFu},
        ConversionCase{
            "overflow_at_half_ulp_above_max", {0x407E, 0xFFFFFF8000000000u}, 0x7F800000u},
        ConversionCase{"smallest_subnormal", {0x3F6A, 0x8000000000000000u}, 0x00000001u},
        ConversionCase{
            "half_smallest_subnormal_ties_to_zero", {0x3F69, 0x8000000000000000u}, 0x00000000u},
        ConversionCase{"over_half_smallest_subnormal", {0x3F69, 0x8000000000000001u}, 0x00000001u},
        ConversionCase{"subnormal_tie_to_even_down", {0x3F6B, 0xA000000000000000u}, 0x00000002u},
        ConversionCase{"subnormal_tie_to_even_up", {0x3F6B, 0xE000000000000000u}, 0x00000004u},
        ConversionCase{"negative_zero", {0x8000, 0}, 0x80000000u},
        ConversionCase{"negative_infinity", {0xFFFF, 0x8000000000000000u}, 0xFF800000u},
        ConversionCase{"extended_denormal_to_zero", {0x0000, 0x0000000000000001u}, 0x00000000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtendedSpecialValues, FollowTheFpuRules) {
    const Extended inf = Extended::from_float(INFINITY);
    const Extended zero = Extended::from_int64(0);
    const Extended one = Extended::from_int64(1);
    EXPECT_EQ(Extended(inf - inf).kind(), Extended::Kind::nan);
    EXPECT_EQ(Extended(inf * zero).kind(), Extended::Kind::nan);
    EXPECT_EQ(Extended(zero / zero).kind(), Extended::Kind::nan);
    EXPECT_EQ(Extended(inf / inf).kind(), Extended::Kind::nan);
    EXPECT_EQ(Extended(one / zero).kind(), Extended::Kind::infinite);
    EXPECT_TRUE(Extended(-one / zero).negative());
    EXPECT_EQ(Extended(one / inf).kind(), Extended::Kind::zero);
    EXPECT_FALSE(Extended(one - one).negative());  // x - x is +0
    EXPECT_TRUE(Extended(-zero + -zero).negative());
    EXPECT_EQ(Extended::from_int64(INT64_MIN).to_float(), -9223372036854775808.0f);
}

// ---------------------------------------------------------------------------
// Random operands against the hardware, where long double is the x87 format.

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool kHaveX87 = true;

long double to_ld(const X87& x) {
    long double v = 0;
    std::memcpy(&v, &x.m, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &x.se, 2);
    return v;
}
X87 from_ld(long double v) {
    X87 x{};
    std::memcpy(&x.m, &v, 8);
    std::memcpy(&x.se, reinterpret_cast<const char*>(&v) + 8, 2);
    return x;
}
#else
constexpr bool kHaveX87 = false;
long double to_ld(const X87&) {
    return 0;
}
X87 from_ld(long double) {
    return {};
}
#endif

// Operands of every kind the arithmetic must handle, drawn one random
// number per statement so that the sequence is the same on every compiler.
class OperandSource {
  public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    X87 next() {
        const std::uint64_t kind = rng_() % 16;
        const std::uint64_t r = rng_();
        const std::uint64_t m = rng_() | 0x8000000000000000u;
        const std::uint16_t sign = (r & 1u) != 0 ? 0x8000 : 0;
        const auto near = [&](int lo, int span) {
            return static_cast<std::uint16_t>(sign | (lo + static_cast<int>((r >> 1) % span)));
        };
        switch (kind) {
            case 0:  // anywhere in the normal range
                return {near(1, 0x7FFE), m};
            case 1:  // around and below the smallest normal
                if (((r >> 20) & 3u) == 0) return {sign, m >> (1 + (r >> 24) % 63)};
                return {near(1, 70), m};
            case 2:  // around overflow
                return {near(0x7FFE - 70, 70), m};
            case 3: {  // a single widened
                float f;
                const auto u = static_cast<std::uint32_t>(m);
                std::memcpy(&f, &u, 4);
                if (f != f || f - f != 0) f = 1.5f;  // keep it finite here
                return bits_of(Extended::from_float(f));
            }
            case 4:  // few mantissa bits: exact sums and products
                return {near(0x3FFF - 40, 80), m & 0xFFFFFF0000000000u};
            case 5:  // next to the previous operand: cancellation
                return {static_cast<std::uint16_t>((last_.se & 0x7FFF) | sign),
                        (last_.m & 0x8000000000000000u) != 0 ? last_.m ^ (r >> 40) : m};
            case 6:  // specials
                switch ((r >> 8) % 4) {
                    case 0:
                        return {sign, 0};
                    case 1:
                        return {static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000u};
                    case 2:
                        return {0x7FFF, 0xC000000000000000u};
                    default:
                        return {sign, 1};
                }
            default:  // the magnitudes the calculations use
                return last_ = X87{near(0x3FFF - 60, 120), m};
        }
    }

  private:
    std::mt19937_64 rng_;
    X87 last_{0x3FFF, 0x8000000000000000u};
};

constexpr int kRandomCases = 1'200'000;

void compare_random(Op op, std::uint64_t seed) {
    if (!kHaveX87) GTEST_SKIP() << "long double is not the x87 format here";
    OperandSource src(seed);
    int mismatches = 0;
    for (int i = 0; i < kRandomCases && mismatches < 10; ++i) {
        const X87 a = src.next();
        const X87 b = src.next();
        const long double la = to_ld(a), lb = to_ld(b);
        volatile long double hw = 0;
        switch (op) {
            case Op::mul:
                hw = la * lb;
                break;
            case Op::div:
                hw = la / lb;
                break;
            case Op::add:
                hw = la + lb;
                break;
            case Op::sub:
                hw = la - lb;
                break;
        }
        const X87 expected = from_ld(hw);
        const X87 got =
            bits_of(apply(op, Extended::from_x87(a.se, a.m), Extended::from_x87(b.se, b.m)));
        const bool same = is_nan(expected) ? is_nan(got) : got == expected;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "a=" << show(a) << " b=" << show(b) << " fpu=" << show(expected)
                          << " ours=" << show(got);
        }
    }
}

TEST(ExtendedVersusFpu, Multiply) {
    compare_random(Op::mul, 1);
}
TEST(ExtendedVersusFpu, Divide) {
    compare_random(Op::div, 2);
}
TEST(ExtendedVersusFpu, Add) {
    compare_random(Op::add, 3);
}
TEST(ExtendedVersusFpu, Subtract) {
    compare_random(Op::sub, 4);
}

TEST(ExtendedVersusFpu, StoreToSingle) {
    if (!kHaveX87) GTEST_SKIP() << "long double is not the x87 format here";
    OperandSource src(5);
    int mismatches = 0;
    for (int i = 0; i < kRandomCases && mismatches < 10; ++i) {
        X87 a = src.next();
        // Bring most values into and around the single range.
        if ((a.se & 0x7FFF) != 0x7FFF && (i & 1) == 0)
            a.se = static_cast<std::uint16_t>((a.se & 0x8000) | (0x3FFF - 160 + (a.m >> 20) % 300));
        volatile float hw = static_cast<float>(to_ld(a));
        const float ours = Extended::from_x87(a.se, a.m).to_float();
        const float h = hw;
        const bool same =
            h != h ? ours != ours
                   : std::bit_cast<std::uint32_t>(h) == std::bit_cast<std::uint32_t>(ours);
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "a=" << show(a) << " fpu=" << std::bit_cast<std::uint32_t>(h)
                          << " ours=" << std::bit_cast<std::uint32_t>(ours);
        }
    }
}

TEST(ExtendedVersusFpu, StoreToDouble) {
    if (!kHaveX87) GTEST_SKIP() << "long double is not the x87 format here";
    OperandSource src(6);
    int mismatches = 0;
    for (int i = 0; i < kRandomCases && mismatches < 10; ++i) {
        X87 a = src.next();
        // Bring most values into and around the double range, its subnormals
        // and its overflow included.
        if ((a.se & 0x7FFF) != 0x7FFF && (i & 1) == 0)
            a.se =
                static_cast<std::uint16_t>((a.se & 0x8000) | (0x3FFF - 1100 + (a.m >> 20) % 2200));
        volatile double hw = static_cast<double>(to_ld(a));
        const double ours = Extended::from_x87(a.se, a.m).to_double();
        const double h = hw;
        const bool same =
            h != h ? ours != ours
                   : std::bit_cast<std::uint64_t>(h) == std::bit_cast<std::uint64_t>(ours);
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << "a=" << show(a) << " fpu=" << std::bit_cast<std::uint64_t>(h)
                          << " ours=" << std::bit_cast<std::uint64_t>(ours);
        }
    }
}

TEST(ExtendedVersusFpu, WidenAndEncodeRoundTrip) {
    if (!kHaveX87) GTEST_SKIP() << "long double is not the x87 format here";
    std::mt19937 rng(6);
    for (int i = 0; i < kRandomCases; ++i) {
        const std::uint32_t u = rng();
        float f;
        std::memcpy(&f, &u, 4);
        if (f != f) continue;
        ASSERT_EQ(show(bits_of(Extended::from_float(f))),
                  show(from_ld(static_cast<long double>(f))))
            << u;
        const auto n = static_cast<std::int64_t>(static_cast<std::uint64_t>(rng()) << (u % 40));
        ASSERT_EQ(show(bits_of(Extended::from_int64(n))),
                  show(from_ld(static_cast<long double>(n))));
    }
}

}  // namespace
