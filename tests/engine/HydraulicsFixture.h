#pragma once
// A one-cell phase with every input the yearly hydraulics reads, and the run modes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/RunContext.h"
#include "model/Parameter.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/support/TestLanguage.h"

namespace hydraulics_test {

inline void Set(CParameter& p, double v) { p.m_distribution.SetSingle(v); }

// Phases fetch their default justification texts; errors fetch theirs.
inline void EnsureTestLanguage() {
    static const bool installed = (InstallTestLanguage(), true);
    (void)installed;
}

// A deterministic run: every input and internal factor takes its best estimate.
class DeterministicRun : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestLanguage();
        m_saved = CurrentRunState().m_useBestEstimates;
        CurrentRunState().m_useBestEstimates = true;
        m_context.m_resampleInternals = true;
    }
    void TearDown() override { CurrentRunState().m_useBestEstimates = m_saved; }

    CRunContext m_context;
    bool m_saved = false;
};

// A Monte Carlo run at realisation 0, with the random source at a known state.
class MonteCarloRun : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestLanguage();
        m_saved = CurrentRunState().m_useBestEstimates;
        m_savedState = GetRandomState();
        CurrentRunState().m_useBestEstimates = false;
        m_context.m_resampleInternals = false;
        InvalidateParameterCaches();
        SetSamplingStamp(0);
        SetRandomState(12345);
    }
    void TearDown() override {
        CurrentRunState().m_useBestEstimates = m_saved;
        SetRandomState(m_savedState);
    }

    CRunContext m_context;
    bool m_saved = false;
    uint32_t m_savedState = 0;
};

// Cell 100 m by 50 m on a 4000 m2 base under a 5000 m2 top, 10 m of waste, 300 mm a year of
// infiltration, a managed head of 0.3 m until year 10; a blanket liner drainage (k 1e-5 m/s)
// and one 100 mm2 defect in the upper geomembrane, one 200 mm2 defect in the lower one.
inline CPhase MakePhase(int linerType) {
    EnsureTestLanguage();
    CPhase p;
    p.m_provisionYears = 10;
    CGeometryRecord& g = p.m_geometry;
    g.m_cellCount = 1;
    g.m_cellBaseArea = 4000;
    g.m_cellTopArea = 5000;
    g.m_cellLength = 100;
    g.m_cellWidth = 50;
    g.m_planArea = 0.5;
    Set(g.m_breakoutHead, 5);
    Set(g.m_porosity, 0.3);
    Set(p.m_waste.m_wasteThickness, 10);
    Set(p.m_waste.m_fieldCapacity, 0.1);
    Set(p.m_infiltration, 300);
    Set(p.m_infiltrationEarly, 100);
    Set(p.m_infiltrationLate, 50);

    CDrainageRecord& d = p.m_drainage;
    d.m_drainageKind = CDrainageRecord::kNone;
    d.m_layout = 0;
    d.m_baseSlope = 2;
    d.m_pipeValue1 = 1;
    d.m_pipeValue2 = 1;
    Set(d.m_pipeParam1, 1e-3);
    Set(d.m_pipeParam2, 1e-3);
    Set(d.m_managedHead, 0.3);

    CDrainageRecord& ld = p.m_linerDrainage;
    ld.m_drainageKind = CDrainageRecord::kBlanket;
    ld.m_layout = 2;
    ld.m_baseSlope = 2;
    ld.m_pipeValue1 = 0.5;
    ld.m_pipeValue2 = 1;
    Set(ld.m_pipeParam1, 1e-3);
    Set(ld.m_pipeParam2, 1e-5);
    Set(ld.m_managedHead, 0);

    CLinerRecord& l = p.m_liner;
    l.m_linerType = linerType;
    Set(l.m_mineralLayers[0].m_thickness, 0.5);
    Set(l.m_mineralLayers[0].m_hydraulicConductivity, 1e-9);
    Set(l.m_mineralLayers[1].m_thickness, 2);
    Set(l.m_mineralLayers[1].m_hydraulicConductivity, 1e-6);  // never read: K1 serves both layers
    Set(p.m_unsaturatedZone.m_layer.m_thickness, 2);
    Set(p.m_unsaturatedZone.m_layer.m_hydraulicConductivity, 5e-9);
    for (CGeomembrane& gm : l.m_geomembranes)
        for (CDefectPopulation& pop : gm.m_populations) Set(pop.m_size, 50);
    Set(l.m_geomembranes[0].m_populations[0].m_size, 100);
    Set(l.m_geomembranes[1].m_populations[1].m_size, 200);
    return p;
}

// The engine's state of MakePhase(linerType) after the run's set-up, with its two defects drawn.
inline CPhaseRun MakeState(int linerType) {
    CPhaseRun s;
    s.m_drainagePathLength = 62.5;  // layout 0: (50/2 + 100)/2
    s.m_hasGeomembrane = linerType >= 3;
    s.m_nextDefectYear = -1;  // these counts stay
    s.m_defectCounts[0][0] = 1;
    s.m_defectCounts[1][1] = 1;
    return s;
}

// Relative comparison for values worked out independently of the code.
inline ::testing::AssertionResult Near(double expected, double actual, double rel = 1e-12) {
    if (std::fabs(actual - expected) <= rel * std::fabs(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

}  // namespace hydraulics_test
