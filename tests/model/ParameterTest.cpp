// A parameter draws once per realisation, the draw kept in the calling thread's run state;
// best estimates and fresh draws bypass it.
#include <gtest/gtest.h>

#include <cstdio>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Exception.h"
#include "base/TempFile.h"
#include "model/CompFile.h"
#include "model/Parameter.h"
#include "model/Random.h"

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
    EXPECT_FALSE(p.CurrentDraw());
    EXPECT_EQ(p.m_distribution.m_type, UNDEFINED);
    EXPECT_EQ(p.Value(), 0);  // UNDEFINED gives its current value
    EXPECT_FALSE(p.IsValid());
}

TEST_F(ParameterTest, OneDrawPerRealisation) {
    CParameter p = Make("UNIFORM(1, 3)");
    double expected = NextDraw(p);
    double first = p.Value();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(p.CurrentDraw(), first);
    uint32_t afterDraw = GetRandomState();
    EXPECT_EQ(p.Value(), first);
    EXPECT_EQ(GetRandomState(), afterDraw);

    SetSamplingStamp(1);
    expected = NextDraw(p);
    EXPECT_EQ(p.Value(), expected);
    EXPECT_NE(expected, first);
    EXPECT_EQ(p.CurrentDraw(), expected);
}

TEST_F(ParameterTest, FreshDrawsLeaveTheCacheAlone) {
    CParameter p = Make("UNIFORM(1, 3)");
    double cached = p.Value();
    double fresh = p.Value(true);
    EXPECT_NE(fresh, cached);
    EXPECT_TRUE(p.CurrentDraw());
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
        EXPECT_FALSE(p.CurrentDraw());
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
    EXPECT_FALSE(p.CurrentDraw());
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

// A copy is a parameter of its own: made after a draw, it draws again, from the same stream.
TEST_F(ParameterTest, CopiesDrawOnTheirOwnAndCompareByDistribution) {
    CParameter p = Make("NORMAL(10, 2)");
    p.m_spare = 17;
    const double v = p.Value();
    CParameter copy(p);
    EXPECT_FALSE(copy.CurrentDraw());
    EXPECT_EQ(copy.m_spare, 17);
    double expected = NextDraw(copy);
    EXPECT_EQ(copy.Value(), expected);
    EXPECT_NE(expected, v);
    EXPECT_EQ(p.Value(), v) << "the copy's draw is not the original's";
    CParameter assigned = Make("UNIFORM(1, 3)");
    assigned.Value();
    assigned = p;
    EXPECT_FALSE(assigned.CurrentDraw()) << "an assigned parameter keeps no draw of its old distribution";
    expected = NextDraw(assigned);
    EXPECT_EQ(assigned.Value(), expected);
    EXPECT_EQ(p.Value(), v);
    EXPECT_TRUE(assigned == p);

    // Moved, as in a growing vector, it is the same parameter with its draw.
    std::vector<CParameter> moved;
    moved.push_back(copy);
    moved.front().CacheDraw(4.25);
    moved.reserve(moved.capacity() + 8);
    EXPECT_EQ(moved.front().CurrentDraw(), 4.25);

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
    CompFile f;
    ASSERT_TRUE(f.Open(path.c_str(), "r"));
    f >> p;
    f.Close();
    std::remove(path.c_str());
    EXPECT_EQ(p.GetText(), "SINGLE(4.5)");
    EXPECT_EQ(p.m_spare, 99);
}

// A parameter that takes the place of one gone is a new one: it holds none of the old one's draws.
TEST_F(ParameterTest, AParameterInThePlaceOfAnotherDrawsAnew) {
    std::optional<CParameter> slot;
    slot.emplace(Make("UNIFORM(1, 3)"));
    const double first = slot->Value();
    const CParameter* place = &*slot;
    slot.reset();
    slot.emplace(Make("UNIFORM(100, 300)"));
    ASSERT_EQ(&*slot, place);
    EXPECT_FALSE(slot->CurrentDraw());
    const double expected = NextDraw(*slot);
    EXPECT_EQ(slot->Value(), expected);
    EXPECT_NE(expected, first);
}

// A copy of a run state gives the draws made under the original, and from then on each state
// keeps its own.
TEST_F(ParameterTest, ACopiedRunStateTakesTheDrawsWithIt) {
    const CParameter p = Make("UNIFORM(1, 3)");
    CRunState run;
    CRunStateScope scope(run);
    SetSamplingStamp(2);
    const double v = p.Value();
    CRunState worker = run;
    {
        CRunStateScope inner(worker);
        const uint32_t state = GetRandomState();
        EXPECT_EQ(p.Value(), v);
        EXPECT_EQ(GetRandomState(), state);
        SetSamplingStamp(3);
        EXPECT_NE(p.Value(), v);
    }
    EXPECT_EQ(CurrentRunState().m_samplingStamp, 2);
    EXPECT_EQ(p.Value(), v);
    InvalidateParameterCaches();
    EXPECT_FALSE(p.CurrentDraw());
}

// A worker of a run reads the parameters the calling thread drew, under the same keys: it takes
// the run's settings but none of those draws, which may be a forecast of the very realisation the
// worker calculates, so it draws from its own stream.
TEST_F(ParameterTest, AWorkerStateTakesTheSettingsButNotTheDraws) {
    const CParameter p = Make("UNIFORM(1, 3)");
    for (bool bestEstimates : {false, true}) {
        CRunState run;
        run.m_useBestEstimates = bestEstimates;
        CRunStateScope scope(run);
        SetSamplingStamp(2);
        p.CacheDraw(2.5);
        CRunState worker = WorkerRunState(run);
        EXPECT_EQ(worker.m_useBestEstimates, bestEstimates);
        EXPECT_EQ(worker.m_samplingStamp, 2);
        CRunStateScope inner(worker);
        EXPECT_FALSE(p.CurrentDraw());
        if (bestEstimates) continue;
        const uint32_t state = GetRandomState();
        EXPECT_NE(p.Value(), 2.5);
        EXPECT_NE(GetRandomState(), state) << "the worker took the calling thread's draw";
    }
}

// Threads that read one parameter at once, each with a run state and a stream of its own, each
// get the draws of their own stream and stamps: reading writes nothing the other thread sees.
TEST_F(ParameterTest, ThreadsReadOneParameterWithTheirOwnDraws) {
    const CParameter p = Make("LOGNORMAL(10, 2)");
    constexpr int kRealisations = 100000;
    constexpr uint32_t kSeeds[2] = {7, 1234567};
    std::vector<double> expected[2];
    for (int t = 0; t < 2; ++t) {
        const CDistribution& d = p.m_distribution;
        SetRandomState(kSeeds[t]);
        for (int r = 0; r < kRealisations; ++r) expected[t].push_back(d.Sample(false));
    }
    int wrong[2] = {0, 0};
    std::latch start(2);
    auto read = [&](int t) {
        CRunState own;
        CRunStateScope scope(own);
        SetRandomState(kSeeds[t]);
        start.arrive_and_wait();
        for (int r = 0; r < kRealisations; ++r) {
            // Both threads at the same stamps: a draw kept in the parameter would be taken for
            // the other thread's.
            SetSamplingStamp(r);
            for (int k = 0; k < 3; ++k)
                if (p.Value() != expected[t][static_cast<size_t>(r)]) ++wrong[t];
        }
    };
    std::thread a(read, 0);
    std::thread b(read, 1);
    a.join();
    b.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

}  // namespace
