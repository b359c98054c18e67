// Axis arithmetic of the results chart: tick increments, the number format by axis maximum and
// the formatting of values in those formats.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/ChartScale.h"

namespace {

// Checks functions by tables of inputs and expected results, with no state shared between the
// tests. AxisStepForRange builds on the step NiceAxisStep gives for the span, and
// FormatChartNumber takes format strings such as AxisNumberFormat returns. The steps do not rise
// steadily with the span (100 gives 10, 150 gives 5, 300 gives 50), so each row stands for itself.
TEST(NiceAxisStep, GivesTheIncrementOfEachSpan) {
    const struct {
        double span, step;
    } cases[] = {
        {0.003, 0.0001},
        {0.5, 0.1},
        {1, 0.1},
        {1.5, 0.2},
        {3, 0.5},
        {7, 1},
        {12, 2},
        {20, 2},
        {25, 5},
        {55, 10},
        {100, 10},
        {150, 5},
        {300, 50},
        {500, 5},
        {800, 100},
        {1000, 5},
        {3000, 500},
        {6000, 1000},
        {20000, 5},
        {60000, 10000},
        {300000, 100000},
        {100000000, 10000000},
        {250000000, 30000000},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceAxisStep(c.span), c.step) << "span " << c.span;
}

TEST(NiceAxisStep, SpansWithoutLengthGiveAUsableStep) {
    for (double span : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const double step = NiceAxisStep(span);
        // Only a finite, positive step is asked for, as no other could lead from one tick to the
        // next.
        EXPECT_TRUE(std::isfinite(step) && step > 0) << "span " << span;
    }
}

// Where NiceAxisStep leaves fewer than four ticks on the range, its 5, 2 and 1 steps below do.
TEST(AxisStepForRange, GivesAtLeastFourTicksOnTheRange) {
    // On 0 to 140000 a step of 50000 gives three ticks, so 20000 is taken and gives eight. 0 to
    // 300000 has four at 100000 and keeps it.
    const struct {
        double lo, hi, step;
    } cases[] = {
        {0, 1.4e5, 2e4}, {0, 1.05e5, 2e4}, {0, 1e5, 1e4},    {0, 3.5, 0.5},
        {0, 168, 5},     {1000, 1300, 50}, {0, 300000, 1e5}, {0, 0.012, 0.001},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AxisStepForRange(c.lo, c.hi), c.step) << c.lo << " to " << c.hi;
    // With the lower end at 0 the span equals `hi`, so both functions get the same length.
    for (double hi : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_DOUBLE_EQ(AxisStepForRange(0, hi), NiceAxisStep(hi)) << "an empty range keeps the step of its span";
}

TEST(AxisNumberFormat, ChoosesByTheAxisMaximum) {
    // 0.01 and 100000 still get a plain format, and 10 is the first to be grouped.
    const struct {
        double max;
        const char* format;
    } cases[] = {
        {0.01, "0.0##"},         {9.99, "0.0##"},       {10, "#,##0.###"}, {100000, "#,##0.###"},
        {100000.5, "0.000E+00"}, {0.0099, "0.000E+00"}, {-1, "0.000E+00"},
    };
    for (const auto& c : cases) EXPECT_STREQ(AxisNumberFormat(c.max), c.format) << "maximum " << c.max;
}

TEST(FormatChartNumber, FollowsDigitsGroupingAndExponent) {
    // Rounding can change more than the last digit: -0.00001 loses its sign with its digits, and
    // 9.9996 carries into the exponent as 1.000E+01.
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {0.5, "0.0##", "0.5"},
        {2, "0.0##", "2.0"},
        {1.23456, "0.0##", "1.235"},
        {-0.25, "0.0##", "-0.25"},
        {-0.00001, "0.0##", "0.0"},
        {12345.5, "#,##0.###", "12,345.5"},
        {1234567, "#,##0.###", "1,234,567"},
        {0.5, "#,##0.###", "0.5"},
        {10, "#,##0.###", "10"},
        {0.001234, "0.000E+00", "1.234E-03"},
        {123456, "0.000E+00", "1.235E+05"},
        {9.9996, "0.000E+00", "1.000E+01"},
        {0, "0.000E+00", "0.000E+00"},
        {-2.5e-12, "0.000E+00", "-2.500E-12"},
        {1.5, "0.###", "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatChartNumber(c.value, c.format), c.text) << c.value << " in " << c.format;
}

}  // namespace
