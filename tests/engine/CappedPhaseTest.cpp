#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Random.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

// Demo with phase 1 capped in year 20: no infiltration after it, so the flow through the
// unsaturated zone falls by two orders and the molecular term of the dispersion comes to
// matter. The zone's base follows the time-domain solution of its five sub-layers, each fed
// the interval masses of the one above as the engine feeds them.
TEST(CappedPhase, UnsaturatedZoneFollowsTheTimeDomainSolution) {
    const uint32_t saved = GetRandomState();
    RunFolder folder;
    CLandfillModel model;
    ASSERT_TRUE(LoadDemoModel(model));
    model.m_unsaturatedNoSorption = true;
    CPhase& phase = model.m_phases[0];
    phase.m_infiltrationChangeYear = 20;
    phase.m_infiltration.m_distribution.SetSingle(0);
    phase.m_infiltrationRamp = false;
    HeadlessObserver observer;
    auto run = std::make_unique<CRunContext>();
    ASSERT_EQ(RunOutcome::Completed, RunCalculationIn(model, RunKind::Deterministic, observer, *run));
    const CPhaseTables& tables = run->Tables(0);
    SetRandomState(saved);

    const auto chloride = std::find_if(model.m_contaminants.begin(), model.m_contaminants.end(),
                                       [](const CContaminant& c) { return c.m_name == "Chloride"; });
    ASSERT_NE(chloride, model.m_contaminants.end());
    const size_t c = static_cast<size_t>(chloride - model.m_contaminants.begin());
    const std::vector<int>& times = model.m_outputTimes;
    std::vector<double> velocity(times.size());
    for (size_t i = 0; i < times.size(); ++i) velocity[i] = tables.m_unsatVelocityTable[i][0];
    const double slowest = *std::min_element(velocity.begin() + 40, velocity.end());
    const double fastest = *std::max_element(velocity.begin(), velocity.end());
    ASSERT_GT(fastest / slowest, 50) << "the cap slows the flow";

    // A deterministic run takes the best estimates.
    CPathwayLayer& zone = phase.m_unsaturatedZone.m_layer;
    const TimeDomainLayer sub{zone.m_thickness.m_distribution.Sample(true) / 5,
                              zone.m_dispersivity.m_distribution.Sample(true), 0, 1};
    std::vector<double> series = tables.m_unsaturatedInputTable[c];
    const double in = static_cast<double>(Total(series));
    std::vector<long double> expected;
    for (int k = 0; k < 5; ++k) {
        expected = TimeDomainOutflow(times, series, velocity, sub).outflow;
        series.assign(expected.begin(), expected.end());
    }
    const std::vector<double>& output = tables.m_unsaturatedFluxTable[c];
    int year = 0;
    EXPECT_LE(WorstOfPeak(times, output, expected, &year), 0.02) << "year " << year;
    EXPECT_NEAR(static_cast<double>(Total(output) / Total(expected)), 1.0, 0.01)
        << "exact out / in " << static_cast<double>(Total(expected)) / in;
}

}  // namespace
