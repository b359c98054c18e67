#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/PathwayLayers.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/LinerType.h"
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

// One layer of a phase's chain to the compliance point: its equation's coefficients at the
// best estimates, R 1 and no decay for chloride, and its velocity of every output time.
struct ChainLayer {
    TimeDomainLayer layer;
    std::vector<double> velocity;
    int count;  // equal sub-layers in series
};

double Best(const CParameter& p) { return p.m_distribution.Sample(true); }

// Liner, the unsaturated zone's five sub-layers, the vertical pathway and the aquifer to the
// compliance point, the velocities made from the tables as the water balance left them: the
// recorded leakage over theta and its area, the zone's and the aquifer's own.
std::vector<ChainLayer> ChainToCompliancePoint(const CLandfillModel& model, size_t p, const CPhaseTables& t) {
    const size_t n = model.m_outputTimes.size();
    const CPhase& phase = model.m_phases[p];
    auto leakage = [&](double theta) {
        std::vector<double> v(n, 0.0);
        for (size_t i = 0; i < n; ++i) {
            const double rate = t.m_leakageRateTable[i][0], area = t.m_leakageAreaTable[i][0];
            if (rate >= 1e-11 && area >= 1e-11) v[i] = rate / area / theta;
        }
        return v;
    };
    auto column = [&](const ResultTable& table) {
        std::vector<double> v(n);
        for (size_t i = 0; i < n; ++i) v[i] = table[i][0];
        return v;
    };
    std::vector<ChainLayer> chain;
    const LinerType type = phase.m_liner.Type();
    if (HasMineralLayer(type)) {
        const CPathwayLayer& upper = phase.m_liner.m_mineralLayers[0];
        const CPathwayLayer& path = HasLowerMineralLayer(type) ? phase.m_liner.m_mineralLayers[1] : upper;
        chain.push_back(
            {{Best(path.m_thickness), Best(upper.m_dispersivity), 0, 1}, leakage(Best(upper.m_porosity)), 1});
    }
    const CPathwayLayer& zone = phase.m_unsaturatedZone.m_layer;
    chain.push_back({{Best(zone.m_thickness) / 5, Best(zone.m_dispersivity), 0, 1}, column(t.m_unsatVelocityTable), 5});
    if (model.m_hasVerticalPathway) {
        const CPathwayLayer& vertical = model.m_verticalPathway;
        chain.push_back(
            {{Best(vertical.m_thickness), Best(vertical.m_dispersivity), 0, 1}, leakage(Best(vertical.m_porosity)), 1});
    }
    chain.push_back(
        {{model.m_planPoints.front().m_x - phase.m_x, Best(model.m_aquifer.m_longitudinalDispersivity), 0, 1},
         column(t.m_aquiferFluxTable),
         1});
    return chain;
}

// The masses the chain passes to the compliance point by the reference at one refinement, each
// layer fed the one before's, spread across the flow as the engine spreads them.
std::vector<long double> ReferenceAtPoint(const CLandfillModel& model, size_t p, const CPhaseTables& t, size_t c,
                                          const std::vector<ChainLayer>& chain, int refinement) {
    const std::vector<int>& times = model.m_outputTimes;
    std::vector<double> series = t.m_linerFluxTable[c];
    std::vector<long double> out;
    for (const ChainLayer& l : chain) {
        for (int k = 0; k < l.count; ++k) {
            out = ConvergedOutflow(times, series, l.velocity, l.layer, refinement).outflow;
            series.assign(out.begin(), out.end());
        }
    }
    const CPhase& phase = model.m_phases[p];
    std::vector<double> share(times.size(), 1.0);
    SpreadAcrossFlow(model, phase, chain.back().velocity, chain.back().layer.length, model.m_planPoints.front().m_y,
                     share);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= share[i];
    return out;
}

// Richardson's extrapolation of a second-order solution from refinements r and 2 r.
std::vector<long double> Extrapolated(const std::vector<long double>& coarse, const std::vector<long double>& fine) {
    std::vector<long double> e(fine.size());
    for (size_t i = 0; i < fine.size(); ++i) e[i] = fine[i] + (fine[i] - coarse[i]) / 3;
    return e;
}

// The same capped demo at the compliance point: chloride rises there until the end of the run,
// the far edge of a front through liner, unsaturated zone, vertical pathway and 700 to 1600 m of
// aquifer. Each phase's masses there, and the compliance point's concentration, follow the
// converged solution of that chain: the reference at refinements 2, 4 and 8, extrapolated from
// 4 and 8, its error bounded by the extrapolation from 2 and 4.
TEST(CappedPhase, CompliancePointFollowsTheConvergedSolution) {
    const uint32_t saved = GetRandomState();
    RunFolder folder;
    CLandfillModel model;
    ASSERT_TRUE(LoadDemoModel(model));
    model.m_linerNoSorption = model.m_unsaturatedNoSorption = true;
    model.m_verticalNoSorption = model.m_aquiferNoSorption = true;
    ASSERT_FALSE(model.m_linerDecay || model.m_unsaturatedDecay || model.m_verticalDecay || model.m_aquiferDecay);
    for (CPhase& phase : model.m_phases) {
        phase.m_infiltrationChangeYear = 20;
        phase.m_infiltration.m_distribution.SetSingle(0);
        phase.m_infiltrationRamp = false;
    }
    const auto found = std::find_if(model.m_contaminants.begin(), model.m_contaminants.end(),
                                    [](const CContaminant& c) { return c.m_name == "Chloride"; });
    ASSERT_NE(found, model.m_contaminants.end());
    found->m_addBackground = false;
    const size_t c = static_cast<size_t>(found - model.m_contaminants.begin());
    HeadlessObserver observer;
    auto run = std::make_unique<CRunContext>();
    ASSERT_EQ(RunOutcome::Completed, RunCalculationIn(model, RunKind::Deterministic, observer, *run));
    SetRandomState(saved);

    const std::vector<int>& times = model.m_outputTimes;
    const size_t n = times.size();
    std::vector<long double> referenceSum(n, 0.0L), engineSum(n, 0.0L);
    std::vector<std::future<std::array<std::vector<long double>, 3>>> refined;
    for (size_t p = 0; p < model.m_phases.size(); ++p) {
        refined.push_back(std::async(std::launch::async, [&, p] {
            const CPhaseTables& t = run->Tables(p);
            const std::vector<ChainLayer> chain = ChainToCompliancePoint(model, p, t);
            std::array<std::vector<long double>, 3> r;
            for (int k = 0; k < 3; ++k) r[static_cast<size_t>(k)] = ReferenceAtPoint(model, p, t, c, chain, 2 << k);
            return r;
        }));
    }
    for (size_t p = 0; p < model.m_phases.size(); ++p) {
        const std::array<std::vector<long double>, 3> r = refined[p].get();
        const std::vector<long double> rough = Extrapolated(r[0], r[1]), reference = Extrapolated(r[1], r[2]);
        const std::vector<double>& engine = run->Tables(p).m_receptorTable[c];
        const std::string what = "phase " + std::to_string(p + 1);
        int year = 0;
        EXPECT_LE(WorstOfPeak(times, rough, reference, &year), 0.001) << what << ": the reference, year " << year;
        EXPECT_NEAR(static_cast<double>(Total(rough) / Total(reference)), 1.0, 0.0005) << what << ": the reference";
        EXPECT_LE(WorstOfPeak(times, engine, reference, &year), 0.01) << what << ", year " << year;
        EXPECT_NEAR(static_cast<double>(Total(engine) / Total(reference)), 1.0, 0.005) << what;
        for (size_t i = 0; i < n; ++i) {
            referenceSum[i] += reference[i];
            engineSum[i] += engine[i];
        }
    }
    // The compliance point's concentration is the masses of all phases in the mixing zone's flow.
    const std::vector<double>& conc = run->m_pointConc.front()[c];
    long double peak = 0, referencePeak = 0;
    for (size_t i = 0; i < n; ++i) {
        peak = std::max<long double>(peak, conc[i]);
        if (engineSum[i] > 0) referencePeak = std::max(referencePeak, conc[i] * referenceSum[i] / engineSum[i]);
    }
    ASSERT_GT(referencePeak, 0);
    EXPECT_NEAR(static_cast<double>(peak / referencePeak), 1.0, 0.005)
        << "compliance point: " << static_cast<double>(peak) << " mg/l, converged "
        << static_cast<double>(referencePeak);
}

}  // namespace
