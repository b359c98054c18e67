#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Random.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/RunFolder.h"

namespace {

// Demo with a geomembrane laid straight on the unsaturated zone in every phase. Once the waste
// has drained the head is 0 and the infiltration leaks on through defects that wet nothing: what
// it carries must pass the zone with it, not pile up in it.
class GeomembraneOnZone : public testing::Test {
protected:
    void SetUp() override {
        m_savedState = GetRandomState();
        ASSERT_TRUE(LoadDemoModel(m_model));
        for (CPhase& phase : m_model.m_phases) phase.m_liner.m_linerType = static_cast<int>(LinerType::Geomembrane);
    }
    void TearDown() override { SetRandomState(m_savedState); }
    RunOutcome Run(RunKind kind) {
        HeadlessObserver observer;
        m_run = std::make_unique<CRunContext>();
        return RunCalculationIn(m_model, kind, observer, *m_run);
    }
    RunFolder m_folder;
    CLandfillModel m_model;
    uint32_t m_savedState = 0;
    // The last run's, with the phases' series.
    std::unique_ptr<CRunContext> m_run;
};

double Median(const CResultStats& s) { return s.GetPercentile(3); }
double Highest(const CResultStats& s) { return s.GetMax(); }

// No layer's base holds more than the strongest source: the water dilutes, it cannot concentrate.
// A base is the interval's mass over the leakage at its end, which may be below the interval's
// mean, so `margin` allows for that.
void ExpectBasesBelowSources(const CLandfillModel& model, double (*value)(const CResultStats&), double margin) {
    for (size_t p = 0; p < model.m_phases.size(); ++p) {
        const CPhase& phase = model.m_phases[p];
        for (size_t c = 0; c < model.m_contaminants.size(); ++c) {
            if (!model.m_contaminants[c].m_included) continue;
            double source = 0;
            for (const CResultStats& s : phase.m_sourceConcStats[c]) source = std::max(source, value(s));
            const std::pair<const char*, const std::vector<CResultStats>*> layers[] = {
                {"liner", &phase.m_linerBaseConcStats[c]},
                {"unsaturated zone", &phase.m_unsatBaseConcStats[c]},
                {"vertical pathway", &phase.m_verticalBaseConcStats[c]}};
            for (const auto& [layer, series] : layers) {
                double base = 0;
                for (const CResultStats& s : *series) base = std::max(base, value(s));
                EXPECT_LE(base, source * margin)
                    << "phase " << p + 1 << " " << model.m_contaminants[c].m_name << " " << layer;
            }
        }
    }
}

TEST_F(GeomembraneOnZone, DeterministicLayersPassTheirMassOn) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    ExpectBasesBelowSources(m_model, Median, 1 + 1e-9);
    // Chloride neither sorbs nor decays: by year 20000 all that entered a layer has left it.
    const auto chloride = std::find_if(m_model.m_contaminants.begin(), m_model.m_contaminants.end(),
                                       [](const CContaminant& c) { return c.m_name == "Chloride"; });
    ASSERT_NE(chloride, m_model.m_contaminants.end());
    const size_t c = static_cast<size_t>(chloride - m_model.m_contaminants.begin());
    auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    for (size_t p = 0; p < m_model.m_phases.size(); ++p) {
        const CPhaseTables& phase = m_run->Tables(p);
        const double in = sum(phase.m_unsaturatedInputTable[c]);
        ASSERT_GT(in, 0) << "phase " << p + 1;
        EXPECT_NEAR(sum(phase.m_unsaturatedFluxTable[c]) / in, 1.0, 0.01) << "phase " << p + 1 << " zone";
        EXPECT_NEAR(sum(phase.m_verticalInputTable[c]) / in, 1.0, 0.01) << "phase " << p + 1 << " vertical";
    }
}

TEST_F(GeomembraneOnZone, MonteCarloLayerBasesStayBelowTheSources) {
    m_model.m_realisationCount = 200;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    ExpectBasesBelowSources(m_model, Highest, 2);
}

}  // namespace
