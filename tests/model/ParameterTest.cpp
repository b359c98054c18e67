// A parameter caches one draw per realisation; best estimates and fresh draws bypass the cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/Exception.h"
#include "model/CompFile.h"
#include "model/Parameter.h"
#include "model/Random.h"
#include "model/TempFile.h"

namespace {

class ParameterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = GetRandomState();
        m_stamp = CurrentRunState().m_samplingStamp;
        m_best = CurrentRunState().m_useBestEstimates;
        SetRandomState(1);
        SetSamplingStamp(0);
        CurrentRunState().m_useBestEstimates = false;
    }
    void TearDown() override {
        SetRandomState(m_state);
        SetSamplingStamp(m_stamp);
        CurrentRunState().m_useBestEstimates = m_best;
    }
    static CParameter Make(const char* text) {
        CParameter p;
        p.m_distribution.Parse(text);
        return p;
    }
    // The value the distribution's next draw would give, without touching the generator.
    static double NextDraw(const CParameter& p) {
        uint32_t state = GetRandomState();
        CDistribution copy = p.m_distribution;
        double v = copy.Sample(false);
        SetRandomState(state);
        return v;
    }

    uint32_t m_state = 1;
    int m_stamp = 0;
    bool m_best = false;
};

TEST_F(ParameterTest, NewParameter) {
    CParameter p;
    EXPECT_EQ(p.m_stamp, -1);
    EXPECT_EQ(p.m_distribution.m_type, UNDEFINED);
    EXPECT_EQ(p.Value(), 0);  // UNDEFINED gives its current value
    EXPECT_FALSE(p.IsValid());
}

TEST_F(ParameterTest, OneDrawPerRealisation) {
    CParameter p = Make("UNIFORM(1, 3)");
    double expected = NextDraw(p);
    double first = p.Value();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(p.m_stamp, 0);
    uint32_t afterDraw = GetRandomState();
    EXPECT_EQ(p.Value(), first);
    EXPECT_EQ(GetRandomState(), afterDraw);

    SetSamplingStamp(1);
    expected = NextDraw(p);
    EXPECT_EQ(p.Value(), expected);
    EXPECT_NE(expected, first);
    EXPECT_EQ(p.m_stamp, 1);
}

TEST_F(ParameterTest, FreshDrawsLeaveTheCacheAlone) {
    CParameter p = Make("UNIFORM(1, 3)");
    double cached = p.Value();
    double fresh = p.Value(true);
    EXPECT_NE(fresh, cached);
    EXPECT_EQ(p.m_stamp, 0);
    // The fresh draw became the current value: a later cached read returns it.
    EXPECT_EQ(p.Value(), fresh);
    EXPECT_NE(p.Value(true), fresh);
}

TEST_F(ParameterTest, BestEstimatesReplaceDraws) {
    CurrentRunState().m_useBestEstimates = true;
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"TRIANGULAR(0, 0.1, 2)", 0.1}, {"LOGUNIFORM(1, 100)", 10}, {"BOOLEAN(1)", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CParameter p = Make(c.text);
        EXPECT_DOUBLE_EQ(p.Value(), c.value);
        EXPECT_DOUBLE_EQ(p.Value(true), c.value);
        EXPECT_EQ(p.m_stamp, -1);
    }
    EXPECT_EQ(GetRandomState(), 1u);
}

TEST_F(ParameterTest, RunSetUpInvalidatesCachedValues) {
    CParameter p = Make("UNIFORM(1, 3)");
    double monteCarlo = p.Value();
    // A deterministic run leaves the best estimate as the current value, at the same stamp.
    CurrentRunState().m_useBestEstimates = true;
    EXPECT_EQ(p.Value(), 2);
    CurrentRunState().m_useBestEstimates = false;
    // The next run starts again at realisation 0.
    InvalidateParameterCaches();
    SetSamplingStamp(0);
    double expected = NextDraw(p);
    double first = p.Value();
    EXPECT_EQ(first, expected);
    EXPECT_NE(first, 2);
    EXPECT_NE(first, monteCarlo);
    EXPECT_EQ(p.Value(), first);
}

TEST_F(ParameterTest, AFailedDrawIsNotCached) {
    CParameter p = Make("POISSON(0)");
    p.m_distribution.m_name = "Defects per hectare";
    EXPECT_THROW(p.Value(), _Exception);
    EXPECT_EQ(p.m_stamp, -1);
    EXPECT_THROW(p.Value(), _Exception);
}

TEST_F(ParameterTest, ValidityFollowsTheLastParse) {
    CParameter p = Make("TRIANGULAR(0, 0.1, 2)");
    EXPECT_TRUE(p.IsValid());
    EXPECT_FALSE(p.m_distribution.Parse("abc"));
    EXPECT_FALSE(p.IsValid());
    EXPECT_FALSE(p.IsValid());
    p.m_distribution.SetSingle(2);
    EXPECT_TRUE(p.IsValid());
    p.m_distribution.m_upperLimit = 1;
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.m_distribution.m_errorBits, 1 << 23);
}

TEST_F(ParameterTest, CopiesKeepTheCacheAndCompareByDistribution) {
    CParameter p = Make("NORMAL(10, 2)");
    p.m_spare = 17;
    double v = p.Value();
    CParameter copy(p);
    EXPECT_EQ(copy.m_stamp, 0);
    EXPECT_EQ(copy.m_spare, 17);
    EXPECT_EQ(copy.Value(), v);
    CParameter assigned;
    assigned = p;
    EXPECT_EQ(assigned.Value(), v);
    EXPECT_TRUE(assigned == p);

    CParameter other = Make("NORMAL(10, 2)");
    EXPECT_TRUE(other == p);  // stamps, spare and cached values do not count
    other.m_distribution.SetNormal(10, 3);
    EXPECT_TRUE(other != p);
    EXPECT_EQ(other.GetText(), "NORMAL(10,3)");
}

TEST_F(ParameterTest, ScaleConvertsTheDistribution) {
    CParameter p = Make("UNIFORM(1, 3)");
    p.Scale(1000);
    EXPECT_EQ(p.GetText(), "UNIFORM(1000,3000)");
}

TEST_F(ParameterTest, StreamFormIsTheDistributionThenTheSpare) {
    std::string path = CTempFile::TempFolder() + "/parameter-stream-test.bin";
    {
        CompFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "w"));
        f << std::string("");
        for (double v : {4.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}) f << v;
        f << short(0);
        f << 0.0 << 0.0;
        f << short(SINGLE);
        f << 0.0 << 1e30;
        f << 0 << 99;
        f.Close();
    }
    CParameter p;
    p.m_stamp = 5;
    CompFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "r"));
    f >> p;
    f.Close();
    std::remove(path.c_str());
    EXPECT_EQ(p.GetText(), "SINGLE(4.5)");
    EXPECT_EQ(p.m_spare, 99);
    EXPECT_EQ(p.m_stamp, 5);
}

}  // namespace
