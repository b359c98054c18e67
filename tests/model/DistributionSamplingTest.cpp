// Draws and best estimates: exact values from a known generator state, the uniform numbers each
// type consumes, and the statistics of many draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Exception.h"
#include "model/Distribution.h"
#include "model/Random.h"

namespace {

class SamplingTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = GetRandomState(); }
    void TearDown() override { SetRandomState(m_saved); }

    static CDistribution Make(const char* text) {
        CDistribution d;
        d.Parse(text);  // some texts here are deliberately invalid
        return d;
    }
    // Generator state after n numbers from state 1.
    static uint32_t StateAfter(int n) {
        SetRandomState(1);
        for (int i = 0; i < n; ++i) KelmoraRand();
        return GetRandomState();
    }

    uint32_t m_saved = 1;
};

// The first draw of each type from a fresh generator (state 1, first numbers 41, 18467, 6334,
// 26500, ...), and how many numbers it took.
TEST_F(SamplingTest, FirstDrawsFromAFreshGenerator) {
    struct Case {
        const char* text;
        double value;
        int numbers;
    } cases[] = {
        {"SINGLE(5)", 5.0, 0},
        {"UNIFORM(1, 3)", 1.0025025177770317, 1},
        {"LOGUNIFORM(1, 100)", 1.0057788938832326, 1},
        {"TRIANGULAR(0, 1, 4)", 0.0707462759024356, 1},
        {"TRIANGULAR(0, 0, 2)", 0.001251650545788019, 1},
        {"LOGTRIANGULAR(1, 10, 1000)", 1.1515109500584357, 1},
        {"NORMAL(10, 2)", 11.05742092345574, 4},  // first pair lies outside the unit circle
        {"LOGNORMAL(10, 2)", 10.888222708718121, 4},
        {"POISSON(10)", 5.0, 6},
        {"BINOMIAL(5, 0.5)", 2.0, 5},
        {"BINOMIAL(0, 0.5)", 0.0, 0},
        {"EXPONENTIAL(5)", 0.0062602118327149195, 1},
        {"BOOLEAN(0.3)", 0.0, 1},
        {"UNIFORM(-1, 1)", 0.12717062898648024, 2},  // the negative first draw is repeated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A draw writes nothing: it is made from a const record.
        const CDistribution d = Make(c.text);
        SetRandomState(1);
        double v = d.Sample(false);
        EXPECT_DOUBLE_EQ(v, c.value);
        EXPECT_EQ(GetRandomState(), StateAfter(c.numbers));
    }
}

TEST_F(SamplingTest, SamplersTakeTheirNumbersInOrder) {
    // NORMAL: a from the first number of a pair, b from the second; result uses b.
    CDistribution d = Make("NORMAL(0, 1)");
    SetRandomState(StateAfter(2));  // numbers 6334, 26500: inside the circle
    double a = 2 * (6334 * 3.051850947599719e-05) - 1;
    double b = 2 * (26500 * 3.051850947599719e-05) - 1;
    double s = a * a + b * b;
    EXPECT_DOUBLE_EQ(d.SampleNormal(), b * std::sqrt(-2 * std::log(s) / s));
    // Explicit mu and sigma replace the record's.
    SetRandomState(StateAfter(2));
    EXPECT_DOUBLE_EQ(d.SampleNormal(100, 10), 100 + 10 * b * std::sqrt(-2 * std::log(s) / s));
}

TEST_F(SamplingTest, ExponentialDrawsAgainWhenTheUniformNumberIsOne) {
    CDistribution d = Make("EXPONENTIAL(5)");
    const uint32_t beforeOne = 0xf01bf641;  // its next number is 32767
    SetRandomState(beforeOne);
    ASSERT_EQ(KelmoraRand(), 32767);
    uint32_t afterOne = GetRandomState();
    int next = KelmoraRand();
    SetRandomState(beforeOne);
    double v = d.Sample(false);
    const uint32_t afterDraw = GetRandomState();
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(v, -std::log(1 - next * 3.051850947599719e-05) * 5);
    // The 32767 and the one after it: two numbers.
    SetRandomState(afterOne);
    KelmoraRand();
    EXPECT_EQ(afterDraw, GetRandomState());
}

TEST_F(SamplingTest, TriangularEndsAndDegenerateCases) {
    const uint32_t beforeOne = 0xf01bf641;
    CDistribution d = Make("TRIANGULAR(1, 2, 3)");
    SetRandomState(beforeOne);
    EXPECT_EQ(d.SampleTriangular(), 3);  // U = 1 gives max
    CDistribution flat;
    flat.SetTriangular(2, 7, 2);
    EXPECT_EQ(flat.SampleTriangular(), 7);  // min = max gives the mode
    CDistribution logFlat;
    logFlat.SetLogTriangular(5, 6, 5);
    EXPECT_EQ(logFlat.SampleLogTriangular(), 6);
}

TEST_F(SamplingTest, BestEstimates) {
    struct Case {
        const char* text;
        double estimate;
    } cases[] = {
        {"SINGLE(5)", 5},          {"UNIFORM(1, 3)", 2},           {"LOGUNIFORM(1, 100)", 10},
        {"LOGUNIFORM(0, 100)", 0}, {"TRIANGULAR(0, 0.1, 2)", 0.1}, {"LOGTRIANGULAR(1, 10, 1000)", 10},
        {"NORMAL(10, 2)", 10},     {"LOGNORMAL(4, 2)", 4},         {"EXPONENTIAL(5)", 5},
        {"POISSON(3.5)", 3.5},     {"BINOMIAL(10, 0.3)", 3},       {"BOOLEAN(0.9)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDistribution d = Make(c.text);
        SetRandomState(1);
        EXPECT_DOUBLE_EQ(d.Sample(true), c.estimate);
        EXPECT_DOUBLE_EQ(d.BestEstimate(), c.estimate);
        EXPECT_EQ(GetRandomState(), 1u);
    }
}

TEST_F(SamplingTest, UndefinedKeepsItsCurrentValue) {
    CDistribution d;
    EXPECT_EQ(d.Sample(false), 0);
    d.m_current = 4.5;
    EXPECT_EQ(d.Sample(false), 4.5);
    EXPECT_EQ(d.Sample(true), 4.5);
    d.m_type = static_cast<DistributionType>(42);  // a value no type has
    EXPECT_EQ(d.Sample(false), 4.5);
    EXPECT_EQ(GetRandomState(), m_saved);
}

TEST_F(SamplingTest, NegativeDrawsAreRepeated) {
    CDistribution d = Make("UNIFORM(-1, 1)");
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        double v = d.Sample(false);
        ASSERT_GE(v, 0);
        sum += v;
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
}

// A spread near the largest double overflows most draws to infinity; those are drawn again.
TEST_F(SamplingTest, InfiniteDrawsAreRepeated) {
    CDistribution d = Make("NORMAL(1, 1E308)");
    SetRandomState(1);
    for (int i = 0; i < 200; ++i) {
        const double v = d.Sample(false);
        ASSERT_TRUE(std::isfinite(v) && v >= 0) << v;
    }
}

TEST_F(SamplingTest, BooleanWithCertaintyGivesOne) {
    CDistribution d = Make("BOOLEAN(1)");
    SetRandomState(1);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(d.Sample(false), 1);
}

// A distribution that cannot give a value of 0 or more fails with a message instead of hanging.
TEST_F(SamplingTest, ImpossibleDistributionsFailWithAMessage) {
    const char* const texts[] = {"POISSON(0)", "POISSON(-2)", "SINGLE(-1)", "UNIFORM(-3, -1)", "LOGUNIFORM(0, 1)",
                                 "TRIANGULAR(-3, -2, -1)",
                                 // every draw is infinite or not a number
                                 "UNIFORM(-1.7E308, 1.7E308)"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        CDistribution d = Make(text);
        d.m_name = "Drain spacing";
        d.m_current = 0.25;
        try {
            d.Sample(false);
            ADD_FAILURE() << "no exception";
        } catch (const _Exception& e) {
            EXPECT_TRUE(e.show);
            EXPECT_NE(e.message.find("Drain spacing"), std::string::npos) << e.message;
            EXPECT_NE(e.message.find(d.Format()), std::string::npos) << e.message;
        }
        EXPECT_EQ(d.m_current, 0.25);
        EXPECT_EQ(d.Sample(true), d.BestEstimate());  // the best estimate needs no draw
    }
}

struct Moments {
    double mean = 0;
    double sd = 0;
};

Moments Measure(CDistribution& d, int n, bool logarithm = false) {
    double sum = 0, sum2 = 0;
    for (int i = 0; i < n; ++i) {
        double v = d.Sample(false);
        if (logarithm) v = std::log10(v);
        sum += v;
        sum2 += v * v;
    }
    Moments m;
    m.mean = sum / n;
    m.sd = std::sqrt(sum2 / n - m.mean * m.mean);
    return m;
}

TEST_F(SamplingTest, ManyDrawsHaveTheAnalyticMeanAndSpread) {
    struct Case {
        const char* text;
        double mean;
        double sd;
        bool logarithm;  // moments of log10 of the draws
    } cases[] = {
        {"UNIFORM(1, 3)", 2, std::sqrt(1.0 / 3), false},
        {"LOGUNIFORM(1, 100)", 99 / std::log(100.0),
         std::sqrt((100 * 100 - 1) / (2 * std::log(100.0)) - std::pow(99 / std::log(100.0), 2)), false},
        {"TRIANGULAR(0, 1, 4)", 5.0 / 3, std::sqrt(13.0 / 18), false},
        {"LOGTRIANGULAR(1, 10, 100)", 1, std::sqrt(1.0 / 6), true},
        {"NORMAL(10, 2)", 10, 2, false},
        {"LOGNORMAL(10, 2)", 10, 2, false},
        {"POISSON(3)", 3, std::sqrt(3.0), false},
        {"BINOMIAL(10, 0.3)", 3, std::sqrt(2.1), false},
        {"EXPONENTIAL(5)", 5, 5, false},
        {"BOOLEAN(0.4)", 0.7, std::sqrt(0.7 * 0.3), false},
        {"BOOLEAN(0)", 0.5, 0.5, false},
    };
    const int n = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDistribution d = Make(c.text);
        SetRandomState(1);
        Moments m = Measure(d, n, c.logarithm);
        // Five standard errors of the mean; the spread to within 3 %.
        EXPECT_NEAR(m.mean, c.mean, 5 * c.sd / std::sqrt(double(n)));
        EXPECT_NEAR(m.sd, c.sd, 0.03 * c.sd);
    }
}

}  // namespace
