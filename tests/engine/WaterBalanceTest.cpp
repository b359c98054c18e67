#include <gtest/gtest.h>

#include <cmath>

#include "base/Units.h"
#include "engine/RunWarnings.h"
#include "engine/WaterBalance.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using namespace hydraulics_test;

class InfiltrationTest : public DeterministicRun {};

// Offset 100, change after 20 years, ramp from 250 to 1000 years after the offset:
// early 100, then 300, falling to 50.
TEST_F(InfiltrationTest, PeriodsAndRamp) {
    struct Case {
        bool ramp;
        double year, mm;
    };
    const Case cases[] = {
        {false, 0, 100},   {false, 119, 100},
        {false, 120, 300}, {false, 5000, 300},
        {true, 119, 100},  {true, 120, 300},
        {true, 349, 300},  {true, 350, 300},
        {true, 725, 175},  {true, 1099, 300 - 250 * (749.0 / 750)},
        {true, 1100, 50},  {true, 20000, 50},
    };
    for (const Case& c : cases) {
        CPhase p = MakePhase(0);
        CPhaseRun ps = MakeState(0);
        p.m_timeOffset = 100;
        p.m_infiltrationChangeYear = 20;
        p.m_infiltrationRamp = c.ramp;
        EXPECT_DOUBLE_EQ(c.mm, InfiltrationAt(p, c.year)) << c.ramp << " " << c.year;
    }
}

TEST_F(InfiltrationTest, FluxNeverFallsBelowOneThousandthOfAMillimetre) {
    for (double mm : {0.0, -20.0, 0.001}) {
        CPhase p = MakePhase(0);
        CPhaseRun ps = MakeState(0);
        Set(p.m_infiltration, mm);
        UpdateInfiltrationFlux(m_context, p, ps, 3);
        EXPECT_DOUBLE_EQ(1e-6 * 5000 / kSecondsPerYear, ps.m_infiltrationFlux) << mm;
    }
    CPhase p = MakePhase(0);
    CPhaseRun ps = MakeState(0);
    UpdateInfiltrationFlux(m_context, p, ps, 3);
    EXPECT_DOUBLE_EQ(0.3 * 5000 / kSecondsPerYear, ps.m_infiltrationFlux);
}

TEST(WasteBodyHeadTest, LevelOfTheDrainableWaterInAWideningBody) {
    // 4000 m2 base, 5000 m2 top, 10 m thick, porosity 0.3, field capacity 0.1, 1000 m3 stored.
    EXPECT_TRUE(Near(1.231056256, WasteBodyHead(4000, 5000, 10, 0.2, 1000), 1e-9));
    // Upright walls: the water stands D / (drainable x area) high.
    EXPECT_DOUBLE_EQ(1.25, WasteBodyHead(4000, 4000, 10, 0.2, 1000));
    EXPECT_EQ(0, WasteBodyHead(4000, 5000, 10, 0.2, 0));
    EXPECT_EQ(0, WasteBodyHead(4000, 5000, 0, 0.2, 1000));
    EXPECT_EQ(0, WasteBodyHead(4000, 5000, 10, 0, 1000));
}

class WaterBalanceTest : public DeterministicRun {
protected:
    // Inflow of the fixture: 300 mm a year on 5000 m2.
    static constexpr double kInflow = 1500;
    // Field capacity holds (4000 + 5000)/2 x 0.1 x 10; the body is full at 5 m.
    static constexpr double kFieldCapacity = 4500;
    static constexpr double kFull = 8750;  // (4000 + 1000 x 5/20) x 0.2 x 5 + 4500

    CPhase Phase(CPhaseRun& ps) {
        CPhase p = MakePhase(0);
        ps = MakeState(0);
        UpdateInfiltrationFlux(m_context, p, ps, 0);
        return p;
    }

    // The phase's leakage values, which the balance may take some back from.
    std::vector<double> m_leakage;
};

TEST_F(WaterBalanceTest, ManagedPeriodTreatsWhatDoesNotLeak) {
    struct Case {
        int year;
        bool hourly;
        double leaked, treatment;
    };
    const Case cases[] = {
        {5, false, 100, kInflow - 100},
        {5, true, 100, kInflow + 0.1 * 8766 - 100},
        {9, false, 2000, 0},  // more leaked than came in
        {0, true, 100, 0},    // the first year has no leakage before it
    };
    for (const Case& c : cases) {
        CPhaseRun ps;
        CPhase p = Phase(ps);
        p.m_hasHourlyInflow = c.hourly;
        Set(p.m_hourlyInflow, 0.1);
        ps.m_leakageVolume = c.leaked;
        ps.m_storedWater = 123;
        ps.m_breakoutVolume = 9;
        WasteWaterBalance(m_context, p, ps, c.year, m_leakage);
        EXPECT_EQ(0.3, ps.m_head) << c.year;
        EXPECT_TRUE(Near(c.treatment, ps.m_treatmentVolume, 1e-9)) << c.year << " " << c.hourly;
        EXPECT_EQ(0, ps.m_breakoutVolume);
        EXPECT_EQ(123, ps.m_storedWater);
    }
}

// In year 10, the first after the management period, the body starts from the managed head:
// (4000 + 1000 x 0.3/20) x 0.2 x 0.3 + 4500 = 4740.9 m3.
TEST_F(WaterBalanceTest, StoredWaterStartsFromTheManagedHead) {
    CPhaseRun ps;
    CPhase p = Phase(ps);
    ps.m_storedWater = 99999;
    ps.m_leakageVolume = 240.9;
    WasteWaterBalance(m_context, p, ps, 10, m_leakage);
    EXPECT_TRUE(Near(6000, ps.m_storedWater, 1e-9));
    EXPECT_TRUE(Near((std::sqrt(17.5e6) - 4000) / 100, ps.m_head, 1e-9));
    EXPECT_EQ(0, ps.m_treatmentVolume);
    EXPECT_EQ(0, ps.m_breakoutVolume);
}

TEST_F(WaterBalanceTest, LaterYearsCarryTheStoredWater) {
    struct Case {
        double stored, leaked, after, breakout, head;
    };
    const Case cases[] = {
        {6000, 1000, 6500, 0, (std::sqrt(16e6 + 2e6) - 4000) / 100},
        {8000, 0, kFull, 750, 5},            // spills at the breakout level
        {4600, 2000, kFieldCapacity, 0, 0},  // cannot drain below field capacity
    };
    for (const Case& c : cases) {
        CPhaseRun ps;
        CPhase p = Phase(ps);
        ps.m_storedWater = c.stored;
        ps.m_leakageVolume = c.leaked;
        WasteWaterBalance(m_context, p, ps, 11, m_leakage);
        EXPECT_TRUE(Near(c.after, ps.m_storedWater, 1e-9)) << c.stored;
        EXPECT_TRUE(Near(c.breakout, ps.m_breakoutVolume, 1e-9)) << c.stored;
        EXPECT_NEAR(c.head, ps.m_head, 1e-9) << c.stored;
    }
}

// Water that leaked beyond what the body could give is taken back from the leakage recorded at
// the last output time, once.
TEST_F(WaterBalanceTest, OverdrawnLeakageIsTakenBackFromTheLastRecordedValue) {
    CPhaseRun ps;
    CPhase p = Phase(ps);
    m_leakage = {0, 5000, 0};
    ps.m_currentLeakage = 1;
    ps.m_storedWater = 4600;
    ps.m_leakageVolume = 2000;  // 400 m3 more than the body held above field capacity
    WasteWaterBalance(m_context, p, ps, 11, m_leakage);
    EXPECT_TRUE(Near(5000 - 400 * 1000 / kDaysPerYear, m_leakage[1], 1e-9));
    EXPECT_EQ(-1, ps.m_currentLeakage);
    ps.m_leakageVolume = 2000;
    WasteWaterBalance(m_context, p, ps, 12, m_leakage);
    EXPECT_TRUE(Near(5000 - 400 * 1000 / kDaysPerYear, m_leakage[1], 1e-9));
}

TEST_F(WaterBalanceTest, ImpossibleWasteInputsAreCorrectedAndFlagged) {
    CPhaseRun ps;
    CPhase p = Phase(ps);
    Set(p.m_waste.m_fieldCapacity, 0.3);  // equals the porosity
    ps.m_storedWater = 6000;
    ps.m_leakageVolume = kInflow;
    WasteWaterBalance(m_context, p, ps, 11, m_leakage);
    EXPECT_TRUE(m_context.m_runWarnings[kWarnFieldCapacityLowered]);
    EXPECT_FALSE(m_context.m_runWarnings[kWarnBreakoutHeadLowered]);
    EXPECT_DOUBLE_EQ(0.27, p.m_waste.m_fieldCapacity.CurrentDraw().value_or(-1));
    // 6000 m3 against 4500 x 2.7 = 12150 m3 at field capacity: nothing to drain.
    EXPECT_EQ(0, ps.m_head);

    m_context.m_runWarnings = {};
    CPhaseRun qs;
    CPhase q = Phase(qs);
    Set(q.m_geometry.m_breakoutHead, 12);  // above the 10 m of waste
    qs.m_storedWater = 20000;
    qs.m_leakageVolume = kInflow;
    WasteWaterBalance(m_context, q, qs, 11, m_leakage);
    EXPECT_TRUE(m_context.m_runWarnings[kWarnBreakoutHeadLowered]);
    EXPECT_FALSE(m_context.m_runWarnings[kWarnFieldCapacityLowered]);
    EXPECT_EQ(10, q.m_geometry.m_breakoutHead.CurrentDraw().value_or(-1));
    EXPECT_NEAR(10, qs.m_head, 1e-9);  // full to the top
}

}  // namespace
