#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "base/Units.h"
#include "engine/AquiferFlow.h"
#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/PlumePoints.h"
#include "engine/RunContext.h"
#include "engine/RunSetup.h"
#include "engine/Transport.h"
#include "model/LandfillModel.h"
#include "model/PhasePlacement.h"
#include "model/Random.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/RunFolder.h"

namespace {

// Plume passes over demo's three phases (centres at x 700, 1150 and 1600, along y 1000), for
// chloride in year 300, one point at a time.
class PlumeDilution : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedState = GetRandomState();
        ASSERT_TRUE(LoadDemoModel(m_model));
        for (size_t c = 0; c < m_model.m_contaminants.size(); ++c)
            if (m_model.m_contaminants[c].m_name == "Chloride") m_chloride = c;
        ASSERT_LT(m_chloride, m_model.m_contaminants.size());
        ASSERT_EQ(3u, m_model.PhaseListSize());
        m_model.m_deterministicRun = 1;
        m_model.m_plumeState = PlumeState::FirstPoint;
        m_model.m_plumeContaminant = static_cast<int>(m_chloride);
        m_model.m_plumeYear = kYear;
        ASSERT_TRUE(
            InitialiseRun(m_run, m_model, m_observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }));
        const auto& times = m_run.m_outputTimes;
        m_at = static_cast<size_t>(std::find(times.begin(), times.end(), kYear) - times.begin());
        ASSERT_LT(m_at, times.size());
        m_model.m_plumeTimeIndex = static_cast<int>(m_at);
        CalcHydraulics(m_run, m_model, 0, m_observer);
    }
    void TearDown() override { SetRandomState(m_savedState); }

    // The plume pass's value at (x, y); the first pass also makes the source and the layers.
    double ValueAt(double x, double y) {
        m_run.Workspace().m_plumePoint = {x, y};
        CalcTransport(m_run, m_model, 0, m_observer);
        m_model.m_plumeState = PlumeState::LaterPoints;
        return ComplianceValue(m_run, m_chloride);
    }

    // Mass arriving in the interval over the aquifer water of the mixing zone and the leachate
    // of the phases upstream of the point, which is what carries the mass there.
    double Balance(double x) {
        double mass = 0, depthSum = 0, leachate = 0;
        int mixing = 0;
        for (size_t i = 0; i < m_model.PhaseListSize(); ++i) {
            const CPhasePlacement& p = m_model.PhasePlacement(i);
            const CPhaseTables& tables = m_run.Tables(i);
            mass += tables.m_receptorTable[m_chloride][m_at];
            depthSum += m_run.PhaseRun(i).m_mixingDepth;
            if (m_run.PhaseRun(i).m_mixingDepth > 0) ++mixing;
            if (p.m_x < x) leachate += tables.m_values.Over(SeriesId::EbsLeakage)[m_at] * kDaysPerYear;
        }
        const double area = depthSum / mixing * OverallWidth(m_model);
        const double aquifer = AquiferDarcyFlux(m_model.m_aquifer) * area * kSecondsPerYear * 1000;
        const auto& times = m_run.m_outputTimes;
        return mass / ((times[m_at] - times[m_at - 1]) * (aquifer + leachate));
    }

    static constexpr int kYear = 300;
    RunFolder m_folder;
    HeadlessObserver m_observer;
    CRunContext m_run;
    CLandfillModel m_model;
    size_t m_chloride = 0;
    size_t m_at = 0;
    uint32_t m_savedState = 0;
};

// Between the phases a point is diluted by the leachate of the phases whose mass reaches it
// only: the leachate of a phase downstream enters the aquifer beyond it.
TEST_F(PlumeDilution, PointTakesTheLeachateOfThePhasesUpstreamOfIt) {
    for (const std::array<double, 2> p : {std::array<double, 2>{925, 1000}, {1375, 1000}, {1825, 1000}}) {
        const double value = ValueAt(p[0], p[1]);
        ASSERT_GT(value, 0) << p[0];
        EXPECT_NEAR(value / Balance(p[0]), 1.0, 0.01) << p[0];
    }
}

// More leachate from the phases downstream of a point changes nothing there.
TEST_F(PlumeDilution, DownstreamLeakageLeavesThePointAlone) {
    const double before = ValueAt(925, 1000);
    for (size_t k = 1; k < m_model.PhaseListSize(); ++k)
        for (double& leakage : m_run.Tables(k).m_values.Over(SeriesId::EbsLeakage)) leakage *= 10;
    EXPECT_EQ(before, ValueAt(925, 1000));
}

}  // namespace
