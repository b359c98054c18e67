#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/RepeatedSum.h"

namespace {

double LoopSum(double x, double h, long long n) {
    for (long long i = 0; i < n; ++i) x += h;
    return x;
}

uint64_t Bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Cases where the rounding is delicate: ties that parity decides, terms below half a spacing,
// sums that pass several powers of two, and values the shortcut must leave to the loop.
TEST(AddRepeatedlyTest, EveryRoundingIsThatOfTheLoop) {
    const double u1 = std::ldexp(1.0, -52);  // spacing of the doubles in [1, 2)
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x, h;
        long long n;
    } cases[] = {
        {0, 0.3, 1000},
        {0, 1e-300, 50},
        {1, 1.5 * u1, 4000},       // a tie on every step
        {1 + u1, 1.5 * u1, 4000},  // ties that round up and down by turns
        {1, 0.5 * u1, 4000},       // a tie that even parity drops
        {1, 2.5 * u1, 4000},
        {1, 0.49 * u1, 4000},  // too small to change the sum
        {1, 0.51 * u1, 4000},
        {1, u1, 100000},
        {1.75, 0.75 * u1 + u1, 100000},
        {0.1, 0.1, 100000},
        {1e6, 3.3e-11, 100000},
        {3, 5, 1000},
        {DBL_MIN / 4, DBL_MIN / 8, 100},  // subnormal sums
        {1, -0.25, 20},                   // a falling sum
        {1, inf, 3},
        {1, std::nan(""), 3},
        {0.5, 0.0, 5},
        {7, 0.9, 0},
    };
    for (const auto& c : cases) {
        const double want = LoopSum(c.x, c.h, c.n);
        const double got = AddRepeatedly(c.x, c.h, c.n);
        EXPECT_TRUE(Bits(want) == Bits(got) || (std::isnan(want) && std::isnan(got)))
            << c.x << " + " << c.h << " x " << c.n << ": " << got << " instead of " << want;
    }
}

// Terms and counts of the sizes a liner's defects give, drawn widely.
TEST(AddRepeatedlyTest, ManyDrawnSumsMatchTheLoopBitForBit) {
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int i = 0; i < 3000; ++i) {
        const double x = next() < 0.2 ? 0 : std::ldexp(next(), static_cast<int>(next() * 60) - 30);
        const double h = std::ldexp(next(), static_cast<int>(next() * 60) - 40);
        const long long n = static_cast<long long>(next() * 3000);
        ASSERT_EQ(Bits(LoopSum(x, h, n)), Bits(AddRepeatedly(x, h, n))) << x << " + " << h << " x " << n;
    }
}

}  // namespace
