/*
 * Checks the statistics computed from a set of samples: percentiles, moments, extremes and the
 * reduced list of sorted points, and then their storage in a stream. Results are compared with
 * values worked out by hand. Several tests compute twice on one object, because some members are
 * replaced by a computation and others survive it. The stream tests require that a failed read
 * leaves the earlier statistics in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "model/ResultStats.h"
#include "tests/model/StreamFixture.h"

namespace {

using Values = std::vector<double>;

// Gives first, first + 1 and so on, already sorted, which lets a test read the index of a chosen
// element from its value.
std::vector<double> Iota(int n, double first = 0) {
    std::vector<double> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), first);
    return v;
}

TEST(ResultStats, ConstructorStartsEmpty) {
    CResultStats s("head");
    EXPECT_EQ(s.m_name, "head");
    EXPECT_EQ(s.m_percentiles, Values(7, 0.0));
    EXPECT_EQ(s.GetPointCount(), 0);
    const int* p = CResultStats::GetPercentiles();
    EXPECT_EQ(std::vector<int>(p, p + 7), (std::vector<int>{1, 5, 10, 50, 90, 95, 99}));
}

TEST(ResultStats, PercentileIndexIsEvaluatedLeftToRight) {
    struct Case {
        int n, p;
        double expected;  // samples are 1..n, so the element's index + 1
    };
    const Case cases[] = {
        {1000, 95, 950},  // n * (p * 0.01) would round up to element 950
        {1000, 1, 10},   {100, 50, 50}, {100, 1, 1}, {2, 50, 1},
        {2, 90, 2},      {10, 90, 9},   {1, 99, 1},  {5, 0, 1},  // index -1 clamps to the first element
        {5, 150, 5},                                             // past the end clamps to the last
    };
    // The position n * p * 0.01 is rounded up to a whole element: 90 percent of 2 samples is 1.8
    // and selects the second, 90 percent of 10 is exactly 9 and selects the ninth.
    for (const Case& c : cases)
        EXPECT_EQ(CResultStats::Percentile(Iota(c.n, 1), c.p), c.expected) << c.n << " at " << c.p;
}

TEST(ResultStats, ComputesPercentilesAndMoments) {
    struct Case {
        Values samples;
        Values percentiles;
        double mean, variance;
    };
    // The variance divides by n - 1: for 3, 1, 2 the squared deviations sum to 2, and 2 / 2 gives
    // 1. A single sample has no such divisor and is expected to give 0.
    const Case cases[] = {
        {{4, 9, 1, 7, 3, 10, 2, 8, 6, 5}, {1, 1, 1, 5, 9, 10, 10}, 5.5, 55.0 / 6.0},
        {{3, 1, 2}, {1, 1, 1, 2, 3, 3, 3}, 2, 1},
        {{2, 1}, {1, 1, 1, 1, 2, 2, 2}, 1.5, 0.5},
        {{7.5}, {7.5, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5}, 7.5, 0},
    };
    for (const Case& c : cases) {
        CResultStats s;
        s.ComputeFromSamples(c.samples, false);
        EXPECT_EQ(s.m_percentiles, c.percentiles);
        EXPECT_DOUBLE_EQ(s.GetMean(), c.mean);
        EXPECT_DOUBLE_EQ(s.GetVariance(), c.variance);
        EXPECT_DOUBLE_EQ(s.GetSD(), std::sqrt(c.variance));
        // The samples are passed unsorted, and with so few of them every one is kept as a point,
        // so the points must equal the sorted copy.
        Values sorted = c.samples;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(s.GetMin(), sorted.front());
        EXPECT_EQ(s.GetMax(), sorted.back());
        EXPECT_EQ(s.m_points, sorted);
        EXPECT_DOUBLE_EQ(s.m_sum, std::accumulate(sorted.begin(), sorted.end(), 0.0));
    }
}

TEST(ResultStats, SamplePointsFollowTheRunningSum) {
    CResultStats s;
    s.ComputeFromSamples(Iota(100), false);
    ASSERT_EQ(s.GetPointCount(), 50);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s.GetPoint(i), 2 * i);

    // Step 1.2: after ten steps the sum lies just below 12, so the eleventh point is 11.
    s.ComputeFromSamples(Iota(60), false);
    ASSERT_EQ(s.GetPointCount(), 50);
    // Each index is the running sum cut to a whole number: 2.4 gives 2, 3.6 gives 3 and 4.8 gives
    // 4. The indices 5 and 12 are passed over.
    const Values head = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14};
    EXPECT_EQ(Values(s.m_points.begin(), s.m_points.begin() + 13), head);
    EXPECT_EQ(s.GetPoint(48), 57);
    EXPECT_EQ(s.GetPoint(49), 58);

    // A later computation with fewer samples replaces the points.
    s.ComputeFromSamples({5, 4}, false);
    EXPECT_EQ(s.m_points, (Values{4, 5}));
}

TEST(ResultStats, NoSamplesKeepPercentilesAndPoints) {
    CResultStats s;
    s.ComputeFromSamples({3, 1, 2}, false);
    // An empty set clears the moments and extremes to 0 but leaves percentiles and points from the
    // computation before, so the two groups no longer describe the same samples.
    s.ComputeFromSamples({}, false);
    EXPECT_EQ(s.m_percentiles, (Values{1, 1, 1, 2, 3, 3, 3}));
    EXPECT_EQ(s.m_points, (Values{1, 2, 3}));
    for (double v : {s.GetMin(), s.GetMax(), s.GetMean(), s.GetVariance(), s.GetSD()}) EXPECT_EQ(v, 0);
}

TEST(ResultStats, DeterministicRunKeepsTheFirstSampleAsMedian) {
    CResultStats s;
    s.ComputeFromSamples({3, 1, 2}, false);
    // The samples are not sorted here: 8 comes first and goes to slot 3, the 50 percent entry,
    // while the other percentiles and all moments become 0. The points are those of the earlier
    // computation.
    s.ComputeFromSamples({8, 1, 9}, true);
    EXPECT_EQ(s.m_percentiles, (Values{0, 0, 0, 8, 0, 0, 0}));
    for (double v : {s.GetMin(), s.GetMax(), s.GetMean(), s.GetVariance(), s.GetSD()}) EXPECT_EQ(v, 0);
    EXPECT_EQ(s.m_points, (Values{1, 2, 3}));
}

TEST(ResultStats, NaNCountsAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CResultStats s;
    // The replacement happens before sorting, so the set acts as 0, 1, 2 with mean 1. The
    // deterministic case below replaces a NaN in the first sample likewise.
    s.ComputeFromSamples({2, nan, 1}, false);
    EXPECT_EQ(s.m_percentiles, (Values{0, 0, 0, 1, 2, 2, 2}));
    EXPECT_EQ(s.GetMin(), 0);
    EXPECT_DOUBLE_EQ(s.GetMean(), 1);
    EXPECT_EQ(s.m_points, (Values{0, 1, 2}));

    s.ComputeFromSamples({nan, 4}, true);
    EXPECT_EQ(s.GetPercentile(3), 0);
}

// Equal samples have no spread, whatever the rounding: n Q - S^2 came out negative for each
// of the first three (a variance of -1.2e-14 for 100 samples of 2.3). Samples near the
// largest double must not overflow the sums either.
TEST(ResultStats, VarianceIsNeverNegativeAndFiniteSamplesGiveFiniteStatistics) {
    const double big = 1.7e308;
    const struct {
        Values samples;
        double mean, variance, sd;
    } cases[] = {
        {Values(3, 3.7), 3.7, 0, 0},
        {Values(7, 0.7), 0.7, 0, 0},
        {Values(100, 2.3), 2.3, 0, 0},
        {{1, 2, 3, 4}, 2.5, 5.0 / 3, std::sqrt(5.0 / 3)},
        {Values(5, 1e300), 1e300, 0, 0},
        {Values(2, big), big, 0, 0},
        // sd = sqrt(2) 1e300; the variance 2e600 is beyond any double, so it is the largest.
        {{-1e300, 1e300}, 0, std::numeric_limits<double>::max(), std::sqrt(2.0) * 1e300},
    };
    for (const auto& c : cases) {
        CResultStats s;
        s.ComputeFromSamples(c.samples, false);
        SCOPED_TRACE(c.samples.front());
        // The tolerance scales with the mean, so for an expected mean of 0 it is 0 and the result
        // has to be exact.
        EXPECT_NEAR(c.mean, s.GetMean(), 1e-14 * std::fabs(c.mean));
        EXPECT_DOUBLE_EQ(c.variance, s.GetVariance());
        EXPECT_DOUBLE_EQ(c.sd, s.GetSD());
        // Two samples of 1.7e308 add up to more than a double can hold, about 1.8e308, yet the
        // stored sum must stay finite.
        EXPECT_TRUE(std::isfinite(s.m_sum));
    }
}

// By hand: equal samples have their value as the mean and no spread at all; samples 1e9 + 0.25,
// + 0.5, + 0.75 (exact in binary) have the mean 1e9 + 0.5, variance (2 x 0.25^2) / 2 = 0.0625
// and sd 0.25, with no rounding of the large sum in them.
TEST(ResultStats, EqualSamplesAreExactAndAnOffsetCostsNoAccuracy) {
    const struct {
        Values samples;
        double mean, variance, sd;
    } cases[] = {
        {Values(1001, 0.1), 0.1, 0, 0},
        {Values(1001, 783.44), 783.44, 0, 0},
        {Values(20, 1.0 / 3), 1.0 / 3, 0, 0},
        {{1e9 + 0.25, 1e9 + 0.5, 1e9 + 0.75}, 1e9 + 0.5, 0.0625, 0.25},
        {{1e15 + 1, 1e15 + 2, 1e15 + 3, 1e15 + 4}, 1e15 + 2.5, 5.0 / 3, std::sqrt(5.0 / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples.front());
        CResultStats s;
        s.ComputeFromSamples(c.samples, false);
        // Compared without tolerance, since the purpose is that not even the last bit is lost to a
        // large offset or to many equal samples.
        EXPECT_EQ(s.GetMean(), c.mean);
        EXPECT_EQ(s.GetVariance(), c.variance);
        EXPECT_EQ(s.GetSD(), c.sd);
    }
}

TEST(ResultStats, DivisorDoesNotOverflowForManySamples) {
    // (n - 1) n passes 2^31 here; the variance of 0..n-1 is n (n + 1) / 12.
    const int n = 70000;
    CResultStats s;
    s.ComputeFromSamples(Iota(n), false);
    // The term 1.0 makes the product a double, so the test does not overflow either. The tolerance
    // is 4900 against a variance of about 4.08e8.
    EXPECT_NEAR(s.GetVariance(), n * (n + 1.0) / 12.0, 1e-6 * n * n);
}

TEST(ResultStats, StreamKeepsStatisticsButNotName) {
    CResultStats s("leakage");
    s.ComputeFromSamples({4, 9, 1, 7, 3, 10, 2, 8, 6, 5}, false);

    StreamFixture f;
    f.Writer() << s << kSentinel;
    CResultStats back("other");
    f.Reader() >> back;
    EXPECT_TRUE(f.SentinelFollows());
    EXPECT_EQ(back.m_name, "other");
    // The samples add up to 55, so 0 shows that the sum is not carried by the stream; like the
    // name, it stays as the receiving object had it.
    EXPECT_EQ(back.m_sum, 0);
    EXPECT_EQ(back.m_percentiles, s.m_percentiles);
    EXPECT_EQ(back.m_points, s.m_points);
    EXPECT_EQ(back.GetMin(), s.GetMin());
    EXPECT_EQ(back.GetMax(), s.GetMax());
    EXPECT_EQ(back.GetSD(), s.GetSD());
    EXPECT_EQ(back.GetMean(), s.GetMean());
    EXPECT_EQ(back.GetVariance(), s.GetVariance());
}

TEST(ResultStats, ImpossibleCountsFailAndKeepTheRecord) {
    struct Case {
        int percentileCount, pointCount;
    };
    // Seven percentiles and at most 50 points are the accepted sizes; 8 and 51 are the first
    // values beyond them.
    const Case cases[] = {{-1, 0}, {8, 0}, {0x7FFFFFFF, 0}, {7, -1}, {7, 51}, {7, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        StreamFixture f;
        CompFile& w = f.Writer();
        w << c.percentileCount;
        for (int i = 0; i < 7; ++i) w << 1.0;
        for (int i = 0; i < 5; ++i) w << 2.0;
        w << c.pointCount << 3.0;

        CResultStats s;
        s.ComputeFromSamples({3, 1, 2}, false);
        // A copy for comparison. The stream offers 1.0 for each percentile and 3.0 as a point,
        // which would show if a failing read wrote straight into the object.
        const CResultStats before = s;
        EXPECT_THROW(f.Reader() >> s, CompFileException) << c.percentileCount << ", " << c.pointCount;
        EXPECT_EQ(s.m_percentiles, before.m_percentiles);
        EXPECT_EQ(s.m_points, before.m_points);
        EXPECT_EQ(s.GetMean(), before.GetMean());
    }
}

TEST(ResultStats, TruncatedStreamFails) {
    StreamFixture f;
    CResultStats s;
    s.ComputeFromSamples({3, 1, 2}, false);
    // Seven percentiles are announced but the data ends after two.
    f.Writer() << 7 << 1.0 << 2.0;
    EXPECT_THROW(f.Reader() >> s, CompFileException);
}

}  // namespace
