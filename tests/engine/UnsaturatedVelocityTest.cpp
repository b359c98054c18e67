/*
 * Feeds UnsaturatedVelocity hand-filled leakage tables and checks the velocity, the excess
 * velocity and the capped flag it leaves behind. The fixture gives each table two realisation
 * columns and selects column 1, so a changed column 0 reveals a write to the wrong realisation.
 * One test takes a single output time through both zone types; the other adds a second row and
 * calls the rows in order, because the second result rests on the first.
 */
#include <gtest/gtest.h>

#include "engine/PhaseTables.h"
#include "engine/UnsaturatedVelocity.h"
#include "tests/engine/HydraulicsFixture.h"

namespace {

using namespace hydraulics_test;

class UnsaturatedVelocityTest : public DeterministicRun {
protected:
    // One output time, realisation 1 of two, into m_tables; velocity cells start at 1 as sized.
    CPhase Phase(int zoneType, double rate, double area) {
        CPhase p = MakePhase(0);
        p.m_unsaturatedZoneType = zoneType;
        Set(p.m_unsaturatedZone.m_porosity, 0.25);
        auto& limits = p.m_unsaturatedZone.m_fluxLimitParams.m_params;
        Set(limits[0], 1e-9);  // flux limit, m/s
        Set(limits[1], 0.2);   // porosity up to it
        Set(limits[2], 0.05);  // porosity of the excess
        m_tables.m_leakageRateTable = {{0, rate}};
        m_tables.m_leakageAreaTable = {{0, area}};
        m_tables.m_unsatVelocityTable = {{1, 1}};
        m_tables.m_unsatExcessVelocityTable = {{1, 1}};
        // One flag per realisation, not per output time, so it carries over between calls.
        // Starting at 1, it shows whether a call clears it.
        m_tables.m_unsatFluxCapped = {1, 1};
        m_context.Workspace().m_realisation = 1;
        return p;
    }
    CPhaseTables m_tables;
};

TEST_F(UnsaturatedVelocityTest, ByZoneTypeAndFlux) {
    struct Case {
        const char* what;
        int zoneType;
        double rate, area;
        double velocity, excess;
        char capped;
    };
    // The flux is rate over area: 2e-6 / 4000 = 5e-10 m/s, then divided by the porosity. Above the
    // limit, 1.2e-5 / 4000 = 3e-9 leaves 2e-9 of excess for the 0.05 porosity. An expected excess
    // of 1 means the cell keeps its starting value.
    const Case cases[] = {
        {"single porosity", 1, 2e-6, 4000, 5e-10 / 0.25, 1, 0},
        {"single porosity, no leakage", 1, 5e-12, 4000, 0, 1, 0},
        {"single porosity, no wetted area", 1, 2e-6, 0, 0, 1, 0},
        {"below the limit", 2, 2e-6, 4000, 5e-10 / 0.2, 1, 0},
        {"at the limit", 2, 4e-6, 4000, 1e-9 / 0.2, 1, 0},
        {"above the limit", 2, 1.2e-5, 4000, 1e-9, 2e-9 / 0.05, 1},
        {"capped zone without leakage at the first output time", 2, 5e-12, 4000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        CPhase p = Phase(c.zoneType, c.rate, c.area);
        UnsaturatedVelocity(m_context.Workspace(), p, m_tables, 0);
        EXPECT_DOUBLE_EQ(c.velocity, m_tables.m_unsatVelocityTable[0][1]) << c.what;
        EXPECT_DOUBLE_EQ(c.excess, m_tables.m_unsatExcessVelocityTable[0][1]) << c.what;
        EXPECT_EQ(c.capped, m_tables.m_unsatFluxCapped[1]) << c.what;
        EXPECT_EQ(1, m_tables.m_unsatVelocityTable[0][0]) << c.what;
        EXPECT_EQ(1, m_tables.m_unsatFluxCapped[0]) << c.what;
    }
}

// Without leakage a capped zone carries on at the previous output time's pace, whatever the
// cells held before.
TEST_F(UnsaturatedVelocityTest, CappedZoneWithoutLeakageKeepsThePreviousOutputTime) {
    CPhase p = Phase(2, 1.2e-5, 4000);
    m_tables.m_leakageRateTable.push_back({0, 0});
    m_tables.m_leakageAreaTable.push_back({0, 0});
    // 7 matches no expected result, so a stale cell cannot pass for a carried-over one.
    m_tables.m_unsatVelocityTable.push_back({7, 7});
    m_tables.m_unsatExcessVelocityTable.push_back({7, 7});
    UnsaturatedVelocity(m_context.Workspace(), p, m_tables, 0);
    UnsaturatedVelocity(m_context.Workspace(), p, m_tables, 1);
    EXPECT_DOUBLE_EQ(1e-9, m_tables.m_unsatVelocityTable[1][1]);
    EXPECT_DOUBLE_EQ(2e-9 / 0.05, m_tables.m_unsatExcessVelocityTable[1][1]);
    EXPECT_EQ(1, m_tables.m_unsatFluxCapped[1]);
    EXPECT_EQ(7, m_tables.m_unsatVelocityTable[1][0]);
}

}  // namespace
