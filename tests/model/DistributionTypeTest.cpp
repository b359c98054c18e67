// Every row of the distribution type table, through the three ways a type is used: its code in
// the model file, its text form and its sampler. The cases come from the table, the expectations
// from switches of this file that name every type, so a type added without them does not compile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/Distribution.h"
#include "model/Random.h"
#include "tests/model/StreamFixture.h"

namespace {

// A value for each kind that every type taking it accepts.
double Example(DistributionValue v) {
    switch (v) {
    case DistributionValue::Value: return 4;
    case DistributionValue::Minimum: return 2;
    case DistributionValue::Mode: return 3;
    case DistributionValue::Maximum: return 8;
    case DistributionValue::Mean: return 5;
    case DistributionValue::Deviation: return 1.5;
    case DistributionValue::Rate: return 3;
    case DistributionValue::Trials: return 10;
    case DistributionValue::SuccessProbability: return 0.3;
    case DistributionValue::TrueProbability: return 0.4;
    }
    return 0;
}

constexpr double kCurrent = 7;

// The mean of each type with the example values, worked out by hand; UNDEFINED gives its current
// value.
double ClosedFormMean(DistributionType type) {
    const double a = 2, c = 3, b = 8;  // minimum, mode, maximum
    switch (type) {
    case UNDEFINED: return kCurrent;
    case SINGLE: return 4;
    case UNIFORM: return (a + b) / 2;
    case LOGUNIFORM: return (b - a) / std::log(b / a);
    case TRIANGULAR: return (a + c + b) / 3;
    case LOGTRIANGULAR: {
        // E[e^(tX)] of X triangular on (la, lc, lb), with t = ln 10.
        const double la = std::log10(a), lc = std::log10(c), lb = std::log10(b), t = std::log(10.0);
        return 2 * ((lb - lc) * std::exp(t * la) - (lb - la) * std::exp(t * lc) + (lc - la) * std::exp(t * lb)) /
               ((lb - la) * (lc - la) * (lb - lc) * t * t);
    }
    case NORMAL:
    case LOGNORMAL:
    case EXPONENTIAL: return 5;
    case POISSON: return 3;
    case BINOMIAL: return 10 * 0.3;
    case BOOLEAN: return (1 + 0.4) / 2;
    }
    return NAN;
}

CDistribution ExampleOf(const DistributionTypeInfo& row) {
    CDistribution d;
    d.m_name = row.name;
    d.m_current = kCurrent;
    std::vector<double> values;
    for (DistributionValue v : row.Values()) values.push_back(Example(v));
    d.Set(row.type, values);
    return d;
}

class DistributionTypeTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = GetRandomState(); }
    void TearDown() override { SetRandomState(m_saved); }
    uint32_t m_saved = 1;
};

TEST_F(DistributionTypeTest, EveryTypesCodeReadsBackAsTheType) {
    for (const DistributionTypeInfo& row : DistributionTypes()) {
        SCOPED_TRACE(row.name);
        const CDistribution written = ExampleOf(row);
        StreamFixture stream;
        WriteDistribution(stream.Writer(), written);
        CDistribution read;
        stream.Reader() >> read;
        EXPECT_EQ(read.m_type, row.type);
        EXPECT_EQ(static_cast<short>(read.m_type), row.code) << "what a writer stores again";
        EXPECT_EQ(read, written);
        EXPECT_EQ(DistributionTypeOfCode(row.code), row.type);
    }
}

// Read as no type, which every check refuses with the message of an undefined distribution.
TEST_F(DistributionTypeTest, ACodeThatNoTypeHasReadsAsNoTypeAndIsRefused) {
    const int past = static_cast<int>(DistributionTypes().size());
    for (int code : {-1, past, past + 1, 300, 32767}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DistributionTypeOfCode(code), std::nullopt);
        CDistribution written = ExampleOf(DistributionTypes()[1]);
        written.m_type = static_cast<DistributionType>(code);
        StreamFixture stream;
        WriteDistribution(stream.Writer(), written);
        CDistribution read;
        stream.Reader() >> read;
        EXPECT_EQ(read.m_type, UNDEFINED);
        EXPECT_FALSE(read.Validate());
        EXPECT_EQ(read.m_errorBits, 1 << 2) << "the distribution is undefined";
        EXPECT_EQ(read.Format(), "UNDEFINED");
    }
}

TEST_F(DistributionTypeTest, EveryTypesTextReadsBackAsTheSameDistribution) {
    for (const DistributionTypeInfo& row : DistributionTypes()) {
        SCOPED_TRACE(row.name);
        for (double unitFactor : {0.0, 1000.0}) {
            CDistribution d;
            d.m_unitFactor = unitFactor;
            std::vector<double> values;
            for (DistributionValue v : row.Values()) values.push_back(Example(v));
            d.Set(row.type, values);
            for (DistributionValue v : row.Values()) EXPECT_DOUBLE_EQ(d.Shown(v), Example(v)) << "shown as set";
            const std::string text = d.Format();
            EXPECT_EQ(text.rfind(row.name, 0), 0u) << text;
            CDistribution back;
            back.m_unitFactor = unitFactor;
            EXPECT_EQ(back.Parse(text.c_str()), row.type != UNDEFINED) << text;
            if (row.type == UNDEFINED) continue;
            EXPECT_EQ(back.m_type, row.type);
            EXPECT_EQ(back, d) << text;
            EXPECT_EQ(back.Format(), text);
        }
    }
}

TEST_F(DistributionTypeTest, EveryTypesDrawsHaveItsClosedFormMean) {
    const int n = 40000;
    for (const DistributionTypeInfo& row : DistributionTypes()) {
        SCOPED_TRACE(row.name);
        CDistribution d = ExampleOf(row);
        if (row.type != UNDEFINED) {
            ASSERT_TRUE(d.Validate()) << d.Format();
        }
        SetRandomState(1);
        double sum = 0, sum2 = 0;
        for (int i = 0; i < n; ++i) {
            const double x = d.Sample(false);
            sum += x;
            sum2 += x * x;
        }
        const double mean = sum / n;
        const double sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
        // Five standard errors; a type without spread gives its value exactly.
        EXPECT_NEAR(mean, ClosedFormMean(row.type), 5 * sd / std::sqrt(double(n)) + 1e-12);
        EXPECT_EQ(row.sampler == nullptr, row.type == UNDEFINED) << "only no type draws nothing";
    }
}

}  // namespace
