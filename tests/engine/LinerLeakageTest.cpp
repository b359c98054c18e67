#include <gtest/gtest.h>

#include "base/Units.h"
#include "engine/Defects.h"
#include "engine/LinerLeakage.h"
#include "engine/RunWarnings.h"
#include "engine/WaterBalance.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using namespace hydraulics_test;

// One year of a phase as the yearly loop runs it, with no leakage recorded for it to take back.
double RunYear(CRunContext& context, CPhase& p, CPhaseRun& ps, int year) {
    UpdateInfiltrationFlux(context, p, ps, year);
    std::vector<double> recorded;
    const double leak = CalcLinerLeakage(context, p, ps, year, recorded);
    ps.m_leakageRate = leak;
    ps.m_leakageVolume = p.m_geometry.m_cellCount * leak * kSecondsPerYear;
    return leak;
}

// Infiltration of the fixture: 300 mm a year on 5000 m2, in m3/s.
const double kF = 300 * 0.001 * 5000 / kSecondsPerYear;

class LinerLeakageTest : public DeterministicRun {};

// Year 5, inside the management period: head 0.3 m, contact factor 1.05 (the mean of 0.1 and
// 2.0). Values worked out independently from the equations:
//  0: (2 + 0.3)/2 x 5000 x 5e-9 (unsaturated zone)
//  1: (0.5 + 0.3)/0.5 x 5000 x 1e-9
//  2: the head on the lower layer is 0.8 x the blanket head for 8e-6 m3/s on k = 1e-5
//  3: the one 100 mm2 defect on 0.5 m of soil at k = 1e-9
//  4: the same defect on 2 m of unsaturated zone at k = 5e-9
//  5: the defect at k = 1e-5 over 0.3 m leaks less than the infiltration; the liner drainage
//     then builds 2.29 m on the same geomembrane, which passes all of it
//  6: the upper defect's 3.3e-8 m3/s builds 0.031 m on the 200 mm2 lower defect
TEST_F(LinerLeakageTest, EveryLinerTypeInTheManagedPeriod) {
    struct Case {
        int type;
        double leak, area;
    };
    const Case cases[] = {
        {0, 2.875e-05, 5000},
        {1, 8.000000000000001e-06, 5000},
        {2, 6.932543442334256e-06, 5000},
        {3, 3.285033398067067e-08, 18.75425572741326},
        {4, 1.0350001517079103e-07, 12.341491046890988},
        {5, 3.104496063348242e-05, 1.710408450745354},
        {6, 4.345773993889329e-09, 2.615016120034164},
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(c.type);
        CPhaseRun ps = MakeState(c.type);
        EXPECT_TRUE(Near(c.leak, RunYear(m_context, p, ps, 5), 1e-10)) << c.type;
        EXPECT_TRUE(Near(c.area, ps.m_leakageArea, 1e-10)) << c.type;
        EXPECT_EQ(0.3, ps.m_head);
    }
}

// Years 9 to 11 around the end of management in year 10. The head comes from the waste body
// from year 10 on; type 2 drops its lower layer in year 10, types 5 and 6 their upper
// geomembrane only from year 11, when the liner drainage sees the head on the barrier.
TEST_F(LinerLeakageTest, AfterTheManagementPeriod) {
    struct Case {
        int type, year;
        double head, leak, area;
    };
    const Case cases[] = {
        {1, 10, 1.819181244974179, 2.3191812449741793e-05, 5000},
        {1, 11, 2.7276974098020217, 3.227697409802022e-05, 5000},
        {2, 10, 1.8594380839783753, 9.64859520994594e-06, 5000},
        {2, 11, 3.2638868559758523, 1.3159717139939631e-05, 5000},
        {3, 10, 2.1187171246945398, 2.5060450827934916e-07, 108.9322272798333},
        {3, 11, 3.854252753262017, 5.223558026700655e-07, 186.65381744885659},
        {5, 10, 0.940439116248881, 4.753213172104341e-05, 4.782867178922357},
        {5, 11, 0.940439116248881, 4.753213172104341e-05, 4.782867178922357},
        {6, 10, 2.1197849683525964, 1.5096453252842012e-08, 8.916353205314165},
        {6, 11, 3.8637509225663873, 5.616276572975265e-07, 200.49424611525484},
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(c.type);
        CPhaseRun ps = MakeState(c.type);
        double leak = 0;
        for (int y = 9; y <= c.year; ++y) leak = RunYear(m_context, p, ps, y);
        EXPECT_TRUE(Near(c.head, ps.m_head, 1e-10)) << c.type << " " << c.year;
        EXPECT_TRUE(Near(c.leak, leak, 1e-10)) << c.type << " " << c.year;
        EXPECT_TRUE(Near(c.area, ps.m_leakageArea, 1e-10)) << c.type << " " << c.year;
    }
}

// A thousand 10000 mm2 defects in each geomembrane of type 6: the mineral layers bound the
// flow, by (2 + hr2)/2 x 5000 x 1e-9 with hr2 = 0.8 x the head that 8e-6 m3/s builds in the
// blanket liner drainage, which works with its own drain radius.
TEST_F(LinerLeakageTest, MineralLayersBoundALeakyDoubleComposite) {
    CPhase p = MakePhase(6);
    CPhaseRun ps = MakeState(6);
    for (size_t g = 0; g < 2; ++g) {
        ps.m_defectCounts[g][0] = 1000;
        Set(p.m_liner.m_geomembranes[g].m_populations[0].m_size, 10000);
    }
    EXPECT_TRUE(Near(7.059034548740992e-06, RunYear(m_context, p, ps, 5), 1e-10));
}

TEST_F(LinerLeakageTest, LeakageIsCappedByInfiltrationWhileManagedAndByTenTimesItAfter) {
    for (int type : {0, 1, 2}) {
        CPhase p = MakePhase(type);
        CPhaseRun ps = MakeState(type);
        Set(p.m_liner.m_mineralLayers[0].m_hydraulicConductivity, 1e-3);
        Set(p.m_unsaturatedZone.m_layer.m_hydraulicConductivity, 1e-3);
        EXPECT_DOUBLE_EQ(kF, RunYear(m_context, p, ps, 5)) << type;
        for (int y = 6; y < 10; ++y) RunYear(m_context, p, ps, y);
        EXPECT_DOUBLE_EQ(10 * kF, RunYear(m_context, p, ps, 10)) << type;
    }
}

// With no head on the barrier the infiltration passes, unless a geomembrane has no defect.
TEST_F(LinerLeakageTest, NoHeadOnTheBarrier) {
    struct Case {
        int type;
        bool upperDefects, lowerDefects;
        double leak;
    };
    const Case cases[] = {
        {0, true, true, kF},     {1, true, true, kF},     {2, true, true, kF},  {3, true, true, kF},
        {3, false, true, 1e-15}, {4, false, true, 1e-15}, {5, true, false, kF}, {6, true, true, kF},
        {6, true, false, 1e-15}, {6, false, true, 1e-15},
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(c.type);
        CPhaseRun ps = MakeState(c.type);
        Set(p.m_drainage.m_managedHead, 0);
        if (!c.upperDefects) ps.m_defectCounts[0][0] = 0;
        if (!c.lowerDefects) ps.m_defectCounts[1][1] = 0;
        EXPECT_DOUBLE_EQ(c.leak, RunYear(m_context, p, ps, 5)) << c.type << c.upperDefects << c.lowerDefects;
    }
}

TEST_F(LinerLeakageTest, GeomembraneWithoutDefectsHoldsEverythingUnderAHead) {
    for (int type : {3, 4, 5}) {
        CPhase p = MakePhase(type);
        CPhaseRun ps = MakeState(type);
        ps.m_defectCounts[0][0] = 0;
        EXPECT_EQ(0, RunYear(m_context, p, ps, 5)) << type;
        EXPECT_EQ(0, ps.m_leakageArea) << type;
    }
}

TEST_F(LinerLeakageTest, DefectsAreResampledOnTheSchedule) {
    CPhase p = MakePhase(3);
    CPhaseRun ps = MakeState(3);
    ps.m_defectCounts[0][0] = 0;
    p.m_liner.m_geomembranes[0].m_populations[0].m_density.m_distribution.SetTriangular(4, 4, 4);  // 2 on 0.5 ha
    ps.m_defectSchedule = {5, 6, 7, 8, 9};
    ps.m_nextDefectYear = 5;
    RunYear(m_context, p, ps, 5);
    EXPECT_EQ(2, ps.m_defectCounts[0][0]);
    EXPECT_EQ(6, ps.m_nextDefectYear);
    // Liner types without a geomembrane leave the counts alone.
    CPhase q = MakePhase(1);
    CPhaseRun qs = MakeState(1);
    qs.m_defectSchedule = {5, 6, 7, 8, 9};
    qs.m_nextDefectYear = 5;
    qs.m_defectCounts[0][0] = 0;
    RunYear(m_context, q, qs, 5);
    EXPECT_EQ(0, qs.m_defectCounts[0][0]);
    EXPECT_EQ(5, qs.m_nextDefectYear);
}

TEST_F(LinerLeakageTest, HeadWarnings) {
    struct Case {
        const char* what;
        int type;
        int drainageKind;  // of the drainage above the barrier, with a design
        double headLimit;  // of that drainage
        int linerDrainageKind;
        double lowerLimit;  // of the liner drainage
        bool upperDefects, lowerDefects;
        bool barrierWarning, lowerWarning;
    };
    const Case cases[] = {
        {"head 0.3 over 0.2", 1, 2, 0.2, 2, 1, true, true, true, false},
        {"head 0.3 under 0.5", 1, 2, 0.5, 2, 1, true, true, false, false},
        {"drainage of kind 0", 1, 0, 0.2, 2, 1, true, true, false, false},
        {"defects see the head", 3, 1, 0.2, 2, 1, true, true, true, false},
        {"no defect, no mean head", 3, 1, 0.2, 2, 1, false, true, false, false},
        {"lower layer 0.77 over 0.5", 2, 0, 1, 2, 0.5, true, true, false, true},
        {"lower layer under 1", 2, 0, 1, 2, 1, true, true, false, false},
        {"liner drainage of kind 0", 2, 0, 1, 0, 0.5, true, true, false, false},
        {"lower stage 2.29 over 1", 5, 0, 1, 2, 1, true, true, false, true},
        {"lower stage without defects", 5, 0, 1, 2, 1, false, true, false, false},
        {"lower stage 0.031 under 1", 6, 0, 1, 2, 1, true, true, false, false},
        {"lower stage 0.031 over 0.01", 6, 0, 1, 2, 0.01, true, true, false, true},
        {"lower geomembrane without defects", 6, 0, 1, 2, 0.01, true, false, false, false},
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(c.type);
        CPhaseRun ps = MakeState(c.type);
        p.m_drainage.m_calculateHead = true;
        p.m_drainage.m_drainageKind = c.drainageKind;
        p.m_drainage.m_pipeValue2 = c.headLimit;
        Set(p.m_drainage.m_pipeParam2, 1e-3);
        p.m_linerDrainage.m_drainageKind = c.linerDrainageKind;
        p.m_linerDrainage.m_pipeValue2 = c.lowerLimit;
        Set(p.m_linerDrainage.m_pipeParam1, 1e-5);  // kind 0 reads the first parameter
        if (!c.upperDefects) ps.m_defectCounts[0][0] = 0;
        if (!c.lowerDefects) ps.m_defectCounts[1][1] = 0;
        m_context.m_runWarnings = {};
        RunYear(m_context, p, ps, 5);
        EXPECT_EQ(c.barrierWarning, m_context.m_runWarnings[kWarnBarrierHeadLimit]) << c.what;
        EXPECT_EQ(c.lowerWarning, m_context.m_runWarnings[kWarnLowerLinerHeadLimit]) << c.what;
    }
}

TEST_F(LinerLeakageTest, ARunLeavesTheUsersInputsAsTheyStand) {
    for (int type : {2, 3, 5, 6}) {
        CPhase p = MakePhase(type);
        CPhaseRun ps = MakeState(type);
        p.m_linerDrainage.m_drainageKind = CDrainageRecord::kNone;
        Set(p.m_linerDrainage.m_pipeParam1, 1e-5);
        ps.m_defectSchedule = {0, 4, 8, 12, 16};
        ps.m_nextDefectYear = 0;
        const CDrainageRecord linerDrainage = p.m_linerDrainage;
        const CLinerRecord liner = p.m_liner;
        for (int y = 0; y < 14; ++y) RunYear(m_context, p, ps, y);
        EXPECT_TRUE(linerDrainage == p.m_linerDrainage) << type;
        EXPECT_EQ(linerDrainage.m_layout, p.m_linerDrainage.m_layout) << type;
        EXPECT_EQ(linerDrainage.m_pipeValue1, p.m_linerDrainage.m_pipeValue1) << type;
        EXPECT_EQ(linerDrainage.m_calculateHead, p.m_linerDrainage.m_calculateHead) << type;
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < CGeomembrane::kPopulationCount; ++i)
                EXPECT_EQ(liner.m_geomembranes[g].m_populations[i].m_density.m_distribution,
                          p.m_liner.m_geomembranes[g].m_populations[i].m_density.m_distribution)
                    << type;
    }
}

class LinerLeakageMonteCarloTest : public MonteCarloRun {};

// The contact factor is drawn once per realisation: re-setting its distribution every year
// keeps the realisation's draw.
TEST_F(LinerLeakageMonteCarloTest, ContactFactorIsOneDrawPerRealisation) {
    CPhase p = MakePhase(3);
    CPhaseRun ps = MakeState(3);
    const double first = RunYear(m_context, p, ps, 5);
    const double c = m_context.Workspace().m_linerFactorParam.CurrentDraw().value_or(-1);
    EXPECT_TRUE(InClosedRange(c, 0.1, 2.0));
    for (int y = 6; y < 9; ++y) EXPECT_EQ(first, RunYear(m_context, p, ps, y)) << y;
    SetSamplingStamp(1);
    EXPECT_NE(first, RunYear(m_context, p, ps, 9));
    EXPECT_NE(c, m_context.Workspace().m_linerFactorParam.CurrentDraw().value_or(-1));
}

}  // namespace
