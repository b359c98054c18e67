/*
 * Checks the leachate concentration of a depleting source, and the mean of seven draws that serves
 * as a parameter's value for a realisation. The fixture supplies one phase of known waste mass and
 * a one-cell table of leachate, which the depletion cases overwrite before each call. The sampling
 * tests work through shared state instead: the best-estimate flag, the sampling stamp and the
 * random state, which is saved and replayed to predict the draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/SourceTerm.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/EngineModel.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using hydraulics_test::Near;

class SourceTerm : public EngineModel {
protected:
    void SetUp() override {
        EngineModel::SetUp();
        AddContaminants({7});
        // A waste mass of 1 x 10 x (5000 + 4000) x 1 x 500 = 4.5e7.
        m_phase = hydraulics_test::MakePhase(0);
        SetValue(m_phase.m_geometry.m_wasteDensity, 1);
        m_cumulative = {{0}};
        m_model.m_deterministicRun = 1;
        CurrentRunState().m_useBestEstimates = true;
    }
    // The run state is not a member of the fixture, so the flag would otherwise carry over into
    // later tests.
    void TearDown() override { CurrentRunState().m_useBestEstimates = false; }

    // A phase fetches its texts as it is made.
    struct LanguageFirst {
        LanguageFirst() { hydraulics_test::EnsureTestLanguage(); }
    } m_language;
    // Must stay declared after m_language: members are constructed in declaration order, and the
    // phase needs the language in place.
    CPhase m_phase;
    ResultTable m_cumulative;  // [t][r] litres of leachate that have left the phase
};

TEST_F(SourceTerm, DepletionCases) {
    constexpr double kMass = 4.5e7;
    struct Case {
        const char* what;
        int useKappa;
        bool exponential;
        double kappaC, kappaM;
        double source, density;
        int offset, year;
        double leached;  // litres up to the output time
        double expected;
    };
    // With kappa, the expected value is c0 exp(-(leached / mass) (kappaM ln(1000 c0) + kappaC)).
    // For c0 = 2 and twice the mass leached, the bracket is 0.2 x 7.601 + 0.1 = 1.620, giving 2
    // exp(-3.240), about 0.078. With a half-life, only years since the offset count: year 50 less
    // 30 is two half-lives of 10, so 100 falls to 25.
    const Case cases[] = {
        {"before the phase starts", 0, false, 0, 0, 100, 1, 100, 99, 0, 0},
        {"from the phase's start", 0, false, 0, 0, 100, 1, 100, 100, 0, 100},
        {"no depletion without the switch", 0, true, 0, 0, 100, 1, 0, 20, kMass, 100},
        {"half after one half-life", 1, true, 0, 0, 100, 1, 0, 10, 0, 50},
        {"a quarter after two, counted from the start", 1, true, 0, 0, 100, 1, 30, 50, 0, 25},
        {"kappa m of 0 leaves kappa c", 1, false, 0.5, 0, 100, 1, 0, 10, kMass, 100 * std::exp(-0.5)},
        {"kappa from the source itself", 1, false, 0.1, 0.2, 2, 1, 0, 10, 2 * kMass,
         2 * std::exp(-2 * (0.2 * std::log(2000.0) + 0.1))},
        {"a negative kappa does not enrich", 1, false, -3, 0.2, 1, 1, 0, 10, kMass, 1},
        {"a source of 0 stays 0", 1, false, 0.5, 0, 0, 1, 0, 10, kMass, 0},
        {"a source of 0 with kappa m", 1, false, 0.5, 0.2, 0, 1, 0, 10, kMass, 0},
        {"no waste to deplete", 1, false, 0.5, 0.2, 100, 0, 0, 10, 0, 0},
        {"below 1e-30 is 0", 0, false, 0, 0, 5e-31, 1, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        m_model.m_useKappa = c.useKappa;
        CContaminant& contaminant = m_model.m_contaminants[0];
        contaminant.m_exponentialDepletion = c.exponential;
        contaminant.m_depletionHalfLife = 10;
        contaminant.m_kappaC = c.kappaC;
        contaminant.m_kappaM = c.kappaM;
        SetValue(m_phase.m_sourceConcentrations[7], c.source);
        SetValue(m_phase.m_geometry.m_wasteDensity, c.density);
        m_phase.m_timeOffset = c.offset;
        m_cumulative[0][0] = c.leached;
        const double conc = SourceConcentration(m_model, m_phase, m_cumulative, contaminant, c.year, 0, 0);
        EXPECT_FALSE(std::isnan(conc)) << c.what;
        // Zero is compared exactly, so a leftover as small as 5e-31 fails.
        if (c.expected == 0)
            EXPECT_EQ(0, conc) << c.what;
        else
            EXPECT_TRUE(Near(c.expected, conc, 1e-9)) << c.what;
    }
}

TEST_F(SourceTerm, MeanOfSevenDrawsIsKeptForTheRealisation) {
    // SetUp chose best estimates, so both switches must be turned off before anything is drawn.
    m_model.m_deterministicRun = 0;
    CurrentRunState().m_useBestEstimates = false;
    InvalidateParameterCaches();
    SetSamplingStamp(3);
    CParameter p;
    p.m_distribution.SetUniform(10, 20);

    // The seven draws are taken here first, then the state is put back so that MeanOfDraws meets
    // the same numbers.
    const uint32_t state = GetRandomState();
    double sum = 0;
    for (int k = 0; k < 7; ++k) sum += 10 + 10 * UniformRandom();
    SetRandomState(state);

    EXPECT_TRUE(Near(sum / 7, MeanOfDraws(m_model, p, true), 1e-14));
    const uint32_t after = GetRandomState();
    EXPECT_EQ(MeanOfDraws(m_model, p, true), p.Value()) << "the mean is the realisation's value";
    EXPECT_EQ(after, GetRandomState()) << "no draw within the same realisation";

    // A new stamp starts another realisation, so the kept mean no longer serves and a fresh draw
    // is made from the state in after.
    SetSamplingStamp(4);
    const double single = MeanOfDraws(m_model, p, false);
    SetRandomState(after);
    EXPECT_EQ(10 + 10 * UniformRandom(), single) << "without the mean, one draw";
}

// SetUp leaves the run deterministic, so even with the mean asked for, neither call may move the
// random state.
TEST_F(SourceTerm, DeterministicMeanIsTheBestEstimate) {
    CParameter p;
    p.m_distribution.SetTriangular(0.1, 0.7, 1.3);
    const double best = p.m_distribution.BestEstimate();
    const uint32_t state = GetRandomState();
    EXPECT_EQ(best, MeanOfDraws(m_model, p, true));
    EXPECT_EQ(best, MeanOfDraws(m_model, p, true));
    EXPECT_EQ(state, GetRandomState());
}

}  // namespace
