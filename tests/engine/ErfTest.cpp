#include <gtest/gtest.h>

#include <cmath>

#include "engine/Erf.h"

namespace {

// The lateral spreading uses the three-term approximation, not the exact function: at 0.5
// they differ by 1.2e-5.
TEST(ErfTest, IsTheThreeTermApproximation) {
    struct Case {
        double x;
        double expected;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5, 0.5204876049}, Case{-0.5, -0.5204876049}, Case{-6, -1}})
        EXPECT_NEAR(Erf(c.x), c.expected, 1e-10) << "x = " << c.x;
    EXPECT_EQ(Erf(0), 0.0);
}

TEST(ErfTest, StaysWithinItsErrorBoundOfTheExactFunction) {
    for (double x = -4; x <= 4; x += 0.01) {
        EXPECT_NEAR(Erf(x), std::erf(x), 2.5e-5) << "x = " << x;
        EXPECT_EQ(Erf(-x), -Erf(x));
    }
}

}  // namespace
