#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/RunContext.h"
#include "engine/RunSetup.h"
#include "engine/Transport.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "model/RunState.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/RunFolder.h"

namespace {

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }
double Largest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Demo with a geomembrane laid straight on the unsaturated zone in every phase. Once the waste
// has drained the head is 0 and the infiltration leaks on through defects that wet nothing, and
// the water balance takes back leakage that the drained waste could not give up: what the
// leakage carries must pass the zone with it, not pile up in it, and the water that flushes the
// layers is the water that carries the mass.
class GeomembraneOnZone : public testing::Test {
protected:
    void SetUp() override {
        m_savedState = GetRandomState();
        ASSERT_TRUE(LoadDemoModel(m_model));
        for (CPhase& phase : m_model.m_phases) phase.m_liner.m_linerType = static_cast<int>(LinerType::Geomembrane);
        // Nothing decays, so what entered a layer is what left it and what it still holds.
        ASSERT_FALSE(m_model.m_unsaturatedDecay || m_model.m_verticalDecay);
    }
    void TearDown() override { SetRandomState(m_savedState); }

    // The realisations one after another, as a serial run calculates them, each checked while
    // its series are in the run.
    void CheckEachRealisation(RunKind kind, int count) {
        CRunContext run;
        CRunStateScope state(run.m_state);
        HeadlessObserver observer;
        m_model.m_runKind = kind;
        m_model.m_deterministicRun = kind == RunKind::Deterministic;
        m_model.m_realisationCount = count;
        ASSERT_TRUE(InitialiseRun(run, m_model, observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }));
        for (int r = 0; r < count; ++r) {
            CalcHydraulics(run, m_model, r, observer);
            CalcTransport(run, m_model, r, observer);
            for (size_t p = 0; p < m_model.m_phases.size(); ++p) CheckPhase(run.Tables(p), p, r);
        }
    }

    // No layer's base holds more than the realisation's strongest source: the water dilutes, it
    // cannot concentrate. By year 20000 every layer has passed on what entered it.
    void CheckPhase(const CPhaseTables& tables, size_t p, int r) {
        const CPhaseValues& values = tables.m_values;
        for (size_t c = 0; c < m_model.m_contaminants.size(); ++c) {
            if (!m_model.m_contaminants[c].m_included) continue;
            const std::string where = "realisation " + std::to_string(r) + " phase " + std::to_string(p + 1) + " " +
                                      m_model.m_contaminants[c].m_name;
            const double source = Largest(values.ByContaminant(SeriesId::SourceConc)[c]);
            const std::pair<const char*, const std::vector<double>*> bases[] = {
                {"liner", &values.ByContaminant(SeriesId::LinerBaseConc)[c]},
                {"unsaturated zone", &values.ByContaminant(SeriesId::UnsatBaseConc)[c]},
                {"vertical pathway", &values.ByContaminant(SeriesId::VerticalBaseConc)[c]}};
            for (const auto& [layer, series] : bases)
                EXPECT_LE(Largest(*series), source * (1 + 1e-9)) << where << " " << layer << " base";

            struct Layer {
                const char* name;
                const std::vector<double>& in;
                const std::vector<double>& out;
            };
            const Layer layers[] = {
                {"unsaturated zone", tables.m_unsaturatedInputTable[c], tables.m_unsaturatedFluxTable[c]},
                {"vertical pathway", tables.m_unsaturatedFluxTable[c], tables.m_verticalInputTable[c]}};
            for (const Layer& layer : layers) {
                const double in = Sum(layer.in);
                ASSERT_GT(in, 0) << where << " " << layer.name;
                EXPECT_NEAR(Sum(layer.out) / in, 1.0, 0.01) << where << " " << layer.name << " mass";
            }
        }
    }

    RunFolder m_folder;
    CLandfillModel m_model;
    uint32_t m_savedState = 0;
};

TEST_F(GeomembraneOnZone, DeterministicLayersPassTheirMassOnWithTheirWater) {
    CheckEachRealisation(RunKind::Deterministic, 1);
}

TEST_F(GeomembraneOnZone, EveryRealisationsLayersPassTheirMassOnWithTheirWater) {
    CheckEachRealisation(RunKind::MonteCarlo, 200);
}

}  // namespace
