#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/ConvergedReference.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/HistoryCases.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/SolverReference.h"
#include "tests/engine/TimeDomainReference.h"

namespace {

using namespace solver_test;

// Demo with every phase capped in year 20: no infiltration after it, so the flow through the
// unsaturated zones falls by two orders and more and the molecular term of the dispersion comes
// to matter. Each zone's base follows the converged solution in time of its five sub-layers,
// each fed the interval masses of the one above as the engine feeds them, for chloride and
// ammoniacal nitrogen (nickel reaches the zones at rates near the output floor): within 0.01 of
// the peak in every interval and 0.5 % in mass.
TEST(CappedPhase, UnsaturatedZoneFollowsTheConvergedSolution) {
    const uint32_t saved = GetRandomState();
    RunFolder folder;
    CLandfillModel model;
    ASSERT_TRUE(LoadDemoModel(model));
    model.m_unsaturatedNoSorption = true;
    ASSERT_FALSE(model.m_unsaturatedDecay);
    for (CPhase& phase : model.m_phases) {
        phase.m_infiltrationChangeYear = 20;
        phase.m_infiltration.m_distribution.SetSingle(0);
        phase.m_infiltrationRamp = false;
    }
    HeadlessObserver observer;
    auto run = std::make_unique<CRunContext>();
    ASSERT_EQ(RunOutcome::Completed, RunCalculationIn(model, RunKind::Deterministic, observer, *run));
    SetRandomState(saved);

    const std::vector<int>& times = model.m_outputTimes;
    // Ammoniacal nitrogen passes 1.6 % of its input by the end, the far edge of its front.
    for (const char* name : {"Chloride", "Ammoniacal nitrogen"}) {
        const auto found = std::find_if(model.m_contaminants.begin(), model.m_contaminants.end(),
                                        [&](const CContaminant& c) { return c.m_name == name; });
        ASSERT_NE(found, model.m_contaminants.end()) << name;
        const size_t c = static_cast<size_t>(found - model.m_contaminants.begin());
        for (size_t p = 0; p < model.m_phases.size(); ++p) {
            const CPhaseTables& tables = run->Tables(p);
            std::vector<double> velocity(times.size());
            for (size_t i = 0; i < times.size(); ++i) velocity[i] = tables.m_unsatVelocityTable[i][0];
            const double slowest = *std::min_element(velocity.begin() + 40, velocity.end());
            const double fastest = *std::max_element(velocity.begin(), velocity.end());
            ASSERT_GT(fastest / slowest, 50) << "the cap slows the flow";

            // A deterministic run takes the best estimates.
            const CPathwayLayer& zone = model.m_phases[p].m_unsaturatedZone.m_layer;
            const TimeDomainLayer sub{zone.m_thickness.m_distribution.Sample(true) / 5,
                                      zone.m_dispersivity.m_distribution.Sample(true), 0, 1};
            // The five sub-layers by the reference at refinements 1 and 2: their difference
            // bounds the finer one's error (it converges at second order).
            std::vector<long double> coarse, fine;
            for (int refinement : {1, 2}) {
                std::vector<double> series = tables.m_unsaturatedInputTable[c];
                for (int k = 0; k < 5; ++k) {
                    (refinement == 1 ? coarse : fine) =
                        ConvergedOutflow(times, series, velocity, sub, refinement).outflow;
                    const std::vector<long double>& out = refinement == 1 ? coarse : fine;
                    series.assign(out.begin(), out.end());
                }
            }
            int year = 0;
            const std::string what = std::string(name) + ", phase " + std::to_string(p + 1);
            EXPECT_LE(WorstOfPeak(times, coarse, fine, &year) / 3, 0.001) << what << ": the reference, year " << year;
            const std::vector<double>& output = tables.m_unsaturatedFluxTable[c];
            EXPECT_LE(WorstOfPeak(times, output, fine, &year), 0.01) << what << ", year " << year;
            EXPECT_NEAR(static_cast<double>(Total(output) / Total(fine)), 1.0, 0.005)
                << what << ": in " << static_cast<double>(Total(tables.m_unsaturatedInputTable[c])) << ", out "
                << static_cast<double>(Total(output)) << ", exact " << static_cast<double>(Total(fine));
        }
    }
}

}  // namespace
