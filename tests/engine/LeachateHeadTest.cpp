/*
 * Checks the leachate head over a barrier, and the drain and slope helpers around it, against
 * values worked out by hand. The head tests take a phase and its run state from the fixture,
 * change the drainage inputs under test and call CalcLeachateHead, which reads the path length
 * from the run state and keeps its random factor in the context's workspace. For piped drainage
 * the head also goes through CheckDrainGeometry, which turns failed drains into the fractions a
 * and b or stops the run. The path length and head reduction tests need no run context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Exception.h"
#include "base/Units.h"
#include "engine/LeachateHead.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using namespace hydraulics_test;

class LeachateHeadTest : public DeterministicRun {
protected:
    // 300 mm a year on 5000 m2 of the fixture's 100 m by 50 m cell.
    static double Flux() { return 300 * 0.001 * 5000 / kSecondsPerYear; }
};

// Blanket drainage, layout 0 over 100 m by 50 m (path 62.5 m), k = 1e-3 m/s, base slope 2,
// drain radius 1 m; the random factor's best estimate is 1.
TEST_F(LeachateHeadTest, BlanketHeadByHand) {
    CPhase p = MakePhase(0);
    CPhaseRun ps = MakeState(0);
    p.m_drainage.m_calculateHead = true;
    DrainagePathLength(p, ps);
    // An assertion, because the heads below are worked out for this path length and would mean
    // nothing with another.
    ASSERT_EQ(62.5, ps.m_drainagePathLength);
    EXPECT_TRUE(Near(0.1674131891, CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, true), 1e-9));
    // Kind 2 reads its conductivity from the second pipe parameter.
    p.m_drainage.m_drainageKind = CDrainageRecord::kBlanket;
    // The second parameter stays as MakePhase sets it, so an unchanged head shows that this 1 m/s
    // in the first one is no longer read.
    Set(p.m_drainage.m_pipeParam1, 1);
    EXPECT_TRUE(Near(0.1674131891, CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, true), 1e-9));
}

TEST_F(LeachateHeadTest, ManagedHeadWithoutDesignUnlessTheCallerWantsTheDesign) {
    CPhase p = MakePhase(0);
    CPhaseRun ps = MakeState(0);
    Set(p.m_drainage.m_managedHead, 0.7);
    EXPECT_EQ(0.7, CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, true));
    // With the last argument false the managed head of 0.7 is passed over and the design head
    // comes back, though m_calculateHead was not set here.
    EXPECT_TRUE(Near(0.1674131891, CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, false), 1e-9));
}

// The random factor TRIANGULAR(0.5, 1, 2) is set afresh on the workspace's parameter, which
// keeps its draw of the realisation.
TEST_F(LeachateHeadTest, RandomFactorIsTheWorkspacesTriangularFactor) {
    CPhase p = MakePhase(0);
    CPhaseRun ps = MakeState(0);
    p.m_drainage.m_calculateHead = true;
    CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, true);
    // Read after the call, since it is CalcLeachateHead that sets the distribution.
    const CDistribution& d = m_context.Workspace().m_headFactorParam.m_distribution;
    EXPECT_EQ(TRIANGULAR, d.m_type);
    EXPECT_EQ(0.5, d.GetMin());
    EXPECT_EQ(1, d.GetMode());
    EXPECT_EQ(2, d.GetMax());
}

TEST_F(LeachateHeadTest, DegenerateGeometryGivesNoHeadRatherThanNaN) {
    struct Case {
        double length, pathLength, pipe, k;
    };
    // In turn: no path and no drain radius, no path with a radius, a cell without area, and a
    // drainage layer that conducts nothing.
    for (const Case& c :
         {Case{100, 0, 0, 1e-3}, Case{100, 0, 1, 1e-3}, Case{0, 62.5, 1, 1e-3}, Case{100, 62.5, 1, 0}}) {
        CPhase p = MakePhase(0);
        CPhaseRun ps = MakeState(0);
        p.m_geometry.m_cellLength = c.length;
        ps.m_drainagePathLength = c.pathLength;
        p.m_drainage.m_pipeValue1 = c.pipe;
        Set(p.m_drainage.m_pipeParam1, c.k);
        const double h = CalcLeachateHead(m_context, Flux(), p, ps, p.m_drainage, false);
        EXPECT_TRUE(std::isfinite(h)) << c.length << " " << c.pathLength;
        // Holds just for zero, of either sign.
        EXPECT_LE(std::fabs(h), 0.0) << c.length << " " << c.pathLength;
    }
}

// Piped drainage on a 90 m by 50 m cell, drains 10 m apart failing with probability 0.5:
// n = 18 drains, m = 9, k = trunc(4 x 0.5) = 2, so a = 0.5 and b = 0.3, and the head is
// y sqrt(q/k) 10 x (2a + 3b + 1) + 150 x 0.0003.
TEST_F(LeachateHeadTest, PipedHeadByHand) {
    struct Case {
        int option;
        double slope, k, head;
    };
    // First row traced: q = 1e-5 / (90 x 50) = 2.22e-9 and r = q/k = 0.0222, so lg r + 2 = 0.347
    // and y = 0.3575 + 0.347 x 0.13 = 0.4026. The head is 0.4026 x 0.1491 x 10 x 2.9 + 0.045 =
    // 1.785. In the last row the first term is only about 0.0001, which leaves little more than
    // the constant 0.045.
    const Case cases[] = {
        {0, 3.0, 1e-7, 1.7853896692086817},   // 0.395 - 0.0375 + (lg r + 2) 0.13
        {1, 3.0, 1e-5, 0.1613577455625603},   // 0.63 - 0.055 + (lg r + 2) 0.185
        {0, 0.5, 1e-5, 0.19201981219274572},  // 0.63 - 0.15 x
        {1, 5.0, 1e-5, 0.12677322751056355},  // 0.52 - 0.025
        {0, 1.5, 1e-9, 21.66032378249797},    // clamped to 0.5
        {0, 5.0, 0.1, 0.04510807661891249},   // clamped to 0.025
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(0);
        CPhaseRun ps = MakeState(0);
        p.m_geometry.m_cellLength = 90;
        CDrainageRecord& d = p.m_drainage;
        d.m_calculateHead = true;
        d.m_drainageKind = CDrainageRecord::kPiped;
        d.m_drainOption = c.option;
        d.m_resultantSlope = c.slope;
        d.m_baseSlope = 99;  // not read by piped drainage
        d.m_drainSpacing = 10;
        d.m_drainFailureProbability = 0.5;
        Set(d.m_pipeParam2, c.k);
        EXPECT_TRUE(Near(c.head, CalcLeachateHead(m_context, 1e-5, p, ps, d, true))) << c.option << " " << c.slope;
    }
}

class DrainGeometryTest : public DeterministicRun {
protected:
    CPhase Phase(double length, double spacing, double p) {
        CPhase phase = MakePhase(0);
        phase.m_geometry.m_cellLength = length;
        phase.m_drainage.m_drainSpacing = spacing;
        phase.m_drainage.m_drainFailureProbability = p;
        return phase;
    }
};

// The expected values follow a = 2(m - 2k)/(n + 2) and b = 3k/(n + 2). For 90 m at 10 m spacing, n
// = 18, m = 9 and k = 2 give 10/20 and 6/20.
TEST_F(DrainGeometryTest, FailedDrainFractions) {
    struct Case {
        double length, spacing, p, a, b;
    };
    const Case cases[] = {
        {90, 10, 0.5, 0.5, 0.3},                                  // a + b = 0.8 exactly is accepted
        {100, 10, 0, 0, 0},                                       // nothing fails
        {100, 10, 0.4, 0.5454545454545454, 0.13636363636363635},  // n 20, m 8, k 1: 2 x 6/22, 3/22
        {100, 0, 0.5, 0, 0},                                      // no spacing, no drains
        {100, -5, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        CPhase p = Phase(c.length, c.spacing, c.p);
        CPhaseRun ps = MakeState(0);
        // Starting at -1 shows that both results are written even where the expected fractions are
        // 0.
        double a = -1, b = -1;
        CheckDrainGeometry(m_context, p, &a, &b);
        EXPECT_TRUE(Near(c.a, a)) << c.length << " " << c.spacing << " " << c.p;
        EXPECT_TRUE(Near(c.b, b)) << c.length << " " << c.spacing << " " << c.p;
    }
}

TEST_F(DrainGeometryTest, TooManyFailedDrainsStopTheRun) {
    CPhase p = Phase(70, 10, 0.5);  // n 14, m 7, k 1: 10/16 + 3/16 = 0.8125
    CPhaseRun ps = MakeState(0);
    double a = 0, b = 0;
    // Caught by hand rather than with EXPECT_THROW, because the show flag and the message matter
    // too. The sum 0.8125 lies just above the 0.8 that is still accepted.
    try {
        CheckDrainGeometry(m_context, p, &a, &b);
        FAIL() << "no exception";
    } catch (const _Exception& e) {
        EXPECT_TRUE(e.show);
        EXPECT_EQ("T402001", e.message);
    }
    // The piped head reaches the check through the phase's drainage.
    p.m_drainage.m_calculateHead = true;
    p.m_drainage.m_drainageKind = CDrainageRecord::kPiped;
    EXPECT_THROW(CalcLeachateHead(m_context, 1e-5, p, ps, p.m_drainage, true), _Exception);
}

TEST_F(DrainGeometryTest, BinomialTrialsStayWithinTheirField) {
    // Two drains per spacing would make 2e9 here, far beyond a 16-bit count, so the trials must
    // stop at 32767.
    CPhase p = Phase(1e6, 1e-3, 0.1);
    CPhaseRun ps = MakeState(0);
    double a = 0, b = 0;
    CheckDrainGeometry(m_context, p, &a, &b);
    EXPECT_EQ(INT16_MAX, m_context.Workspace().m_drainCountParam.m_distribution.m_trials);
    EXPECT_TRUE(std::isfinite(a + b));
}

TEST(DrainagePathLengthTest, ByLayout) {
    struct Case {
        int layout;
        double length;
    };
    const double diagonal = std::sqrt(100.0 * 100 + 50 * 50);
    for (const Case& c : {Case{0, 62.5}, Case{1, (diagonal + 50) / 2}, Case{2, (diagonal + 50) / 4}, Case{3, -7}}) {
        CPhase p = MakePhase(0);
        CPhaseRun ps = MakeState(0);
        p.m_drainage.m_layout = c.layout;
        // A marker no layout yields: layout 3 must leave it in place, while layouts 0 to 2
        // overwrite it.
        ps.m_drainagePathLength = -7;
        DrainagePathLength(p, ps);
        EXPECT_DOUBLE_EQ(c.length, ps.m_drainagePathLength) << c.layout;
    }
}

TEST(HeadReductionFactorTest, LowerLinerHeadByKindAndSlope) {
    struct Case {
        int kind;
        double slope, factor;
    };
    // The upper end of a slope band belongs to that band: for kind 1, slope 2 still gives 0.3 and
    // 2.5 gives 0.23. A negative slope gets the factor of the steepest band, and kind 0 is not
    // reduced.
    const Case cases[] = {
        {1, 0, 0.3},   {1, 2, 0.3}, {1, 2.5, 0.23}, {1, 4, 0.23}, {1, 6, 0.05}, {1, 6.5, 0.03},
        {1, -1, 0.03}, {2, 0, 0.8}, {2, 3, 0.4},    {2, 5, 0.2},  {2, 7, 0.1},  {0, 3, 1},
    };
    for (const Case& c : cases) {
        CDrainageRecord d;
        d.m_drainageKind = c.kind;
        d.m_baseSlope = c.slope;
        EXPECT_DOUBLE_EQ(2 * c.factor, HeadReductionFactor(2, d, false, false)) << c.kind << " " << c.slope;
        EXPECT_DOUBLE_EQ(2 * c.factor, HeadReductionFactor(2, d, true, true)) << c.kind << " " << c.slope;
        // With the flags true and false the head comes back unreduced, whatever the kind and
        // slope; the two calls above, with equal flags, scale it, for example 2 x 0.23 = 0.46.
        EXPECT_EQ(2, HeadReductionFactor(2, d, true, false)) << c.kind << " " << c.slope;
    }
}

}  // namespace
