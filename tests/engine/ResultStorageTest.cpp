/*
 * Checks how the containers of a run are sized, from the two resize helpers up to a whole model.
 * The fixture's Allocate sets the realisation count, builds the output times and then sizes the
 * results, in that order, because the tables take their time dimension from the output times.
 * Per-realisation values live in the run's tables while statistics live in the model's phases and
 * plan points, so the tests compare shapes on both sides. Resizing keeps the cells that still fit,
 * and the last test relies on that across three sizings of the same run.
 */
#include <gtest/gtest.h>

#include "engine/OutputTimes.h"
#include "engine/RealisationValues.h"
#include "engine/ResultStorage.h"
#include "model/Phase.h"
#include "tests/engine/EngineModel.h"

namespace {

TEST(ResizeTable2DTest, ResizesRowsAndColumns) {
    struct Case {
        const char* name;
        DoubleTable before;
        size_t rows, columns;
        DoubleTable after;
    };
    // Added cells get 1, not 0: growing {5, 6} to 2 rows of 3 gives {5, 6, 1} and {1, 1, 1}. Cells
    // outside the new size are dropped.
    const std::vector<Case> cases = {
        {"grow from empty", {}, 2, 3, {{1, 1, 1}, {1, 1, 1}}},
        {"grow keeps values", {{5, 6}}, 2, 3, {{5, 6, 1}, {1, 1, 1}}},
        {"shrink keeps the rest", {{5, 6, 7}, {8, 9, 4}, {3, 2, 1}}, 2, 1, {{5}, {8}}},
        {"no rows", {{5, 6}}, 0, 3, {}},
        // Without columns only the row count changes.
        {"no columns", {{5, 6}}, 2, 0, {{5, 6}, {}}},
    };
    for (const Case& c : cases) {
        DoubleTable table = c.before;
        ResizeTable2D(table, c.rows, c.columns);
        EXPECT_EQ(table, c.after) << c.name;
    }
}

TEST(ResizeStatTableTest, NewRecordsAreUnnamedAndOldOnesStay) {
    StatTable table(1, std::vector<CResultStats>(1, CResultStats(CString("kept"))));
    table[0][0].m_max = 4;
    ResizeStatTable(table, 2, 3);
    ASSERT_EQ(table.size(), 2u);
    for (const auto& row : table) ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(table[0][0].m_name, CString("kept"));
    EXPECT_EQ(table[0][0].m_max, 4);
    // This corner lies in both a new row and a new column, so it covers growth in the two
    // directions at once.
    EXPECT_EQ(table[1][2].m_name, CString());
}

class AllocateResultsTest : public EngineModel {
protected:
    void Allocate(int realisations) {
        // Set by hand here because these tests bypass the set-up that would derive it from the run
        // kind.
        m_run.m_storedRealisations = realisations;
        BuildOutputTimes(m_run, m_model);
        AllocateResults(m_run, m_model);
    }
};

TEST_F(AllocateResultsTest, SizesEveryContainerOfPhasesPointsAndWorkspace) {
    AddContaminants({7, 3, 11});
    AddPhase(100, 0, 200, 100, 300);
    AddPhase(400, 0, 200, 100, 600);
    Allocate(4);
    // 91 is the number of output times of the detailed grid, r is the argument of Allocate, and c
    // is the length of the list {7, 3, 11}, not one of its values.
    const size_t t = 91, r = 4, c = 3;
    // A failed ASSERT_EQ leaves this lambda, not the test, so the tables after a wrong one are
    // still checked. The name tells them apart.
    auto expectShape = [](const auto& table, size_t rows, size_t columns, const char* name) {
        ASSERT_EQ(table.size(), rows) << name;
        for (const auto& row : table) ASSERT_EQ(row.size(), columns) << name;
    };
    ASSERT_EQ(m_run.m_phaseTables.size(), m_model.m_phases.size());
    for (size_t i = 0; i < m_model.m_phases.size(); ++i) {
        const CPhase& p = m_model.m_phases[i];
        const CPhaseTables& s = m_run.Tables(i);
        expectShape(s.m_leakageRateTable, t, r, "leakage rate");
        expectShape(s.m_aquiferFluxTable, t, r, "aquifer flux");
        expectShape(s.m_unsatExcessVelocityTable, t, r, "excess velocity");
        expectShape(p.m_stats[SeriesId::SourceConc].m_table, c, t, "source statistics");
        expectShape(p.m_stats[SeriesId::VerticalBaseConc].m_table, c, t, "vertical statistics");
        expectShape(s.m_linerFluxTable, c, t, "liner flux");
        expectShape(s.m_receptorTable, c, t, "receptor");
        EXPECT_EQ(p.m_stats[SeriesId::EbsLeakage].m_series.size(), t);
        EXPECT_EQ(p.m_stats[SeriesId::AquiferFlow].m_series.size(), t);
        EXPECT_EQ(p.m_stats[SeriesId::UnsatPeakTime].m_series.size(), c);
        EXPECT_EQ(s.m_unsatFluxCapped, std::vector<char>(r, 0));
        // The last cell of a 3 by 91 table that nothing has written yet, so it still holds the
        // fill value 1.
        EXPECT_EQ(s.m_receptorTable[2][90], 1.0);
    }
    for (CPlanPoint& point : m_model.m_planPoints) {
        expectShape(point.m_concStats, c, t, "plan point");
        EXPECT_EQ(point.m_peakTimeStats.size(), c);
    }
    for (const auto& table : m_run.Workspace().m_unsaturatedTable) expectShape(table, c, t, "unsaturated zone");
    EXPECT_EQ(m_run.Workspace().m_velocity.size(), t);
}

// Every series of the table with a value per output time has the realisation's values in the
// run, shaped as its statistics in the model; a plume run sizes its own contaminant's first.
TEST_F(AllocateResultsTest, EverySeriesHasValuesShapedAsItsStatistics) {
    AddContaminants({7, 3, 11});
    AddPhase(100, 0, 200, 100, 300);
    AddPhase(400, 0, 200, 100, 600);
    // Captures by reference, so each call sees the model and run as the latest sizing left them.
    auto expectShapes = [&](const char* what) {
        for (const ResultSeries& s : AllResultSeries()) {
            if (!s.PerOutputTime()) continue;
            for (int i = 0; i < static_cast<int>(m_model.m_phases.size()); ++i) {
                // A series that is not split by contaminant is looked up once, with index 0.
                for (int c = 0; c < (s.PerContaminant() ? 3 : 1); ++c) {
                    const StatsSeries* stats = s.OverTime(m_model, i, c);
                    const ValueSeries* values = ValuesOver(m_run, m_model, s, i, c);
                    ASSERT_NE(stats, nullptr) << s.m_key;
                    ASSERT_NE(values, nullptr) << s.m_key << " " << what;
                    EXPECT_EQ(stats->size(), values->size()) << s.m_key << " " << c << " " << what;
                }
            }
        }
    };
    Allocate(4);
    expectShapes("run");

    m_model.m_plumeState = PlumeState::FirstPoint;
    m_model.m_plumeContaminant = 1;
    // The coarse grid has 5 output times instead of 91. A series resized on one side only, values
    // or statistics, would therefore show up as a mismatch of sizes.
    m_model.m_detailedTimeGrid = false;
    Allocate(1);
    expectShapes("plume");
    AllocateUntreatedResults(m_run, m_model);
    expectShapes("plume, untreated sized");
}

// Sizing again for fewer realisations shrinks every [t][r] table; what it keeps holds the
// earlier values until they are overwritten.
TEST_F(AllocateResultsTest, SecondRunShrinksAndKeepsEarlierValues) {
    AddContaminants({1});
    CPhase& phase = AddPhase(100, 0, 200, 100, 300);
    Allocate(5);
    // Read again after the later Allocate calls, so the test needs a phase's tables to stay in
    // place while the number of phases is unchanged.
    CPhaseTables& tables = m_run.Tables(0);
    tables.m_leakageRateTable[10][1] = 42;
    tables.m_leakageRateTable[10][4] = 43;
    tables.m_unsatFluxCapped[0] = 1;
    Allocate(2);
    ASSERT_EQ(tables.m_leakageRateTable[10].size(), 2u);
    EXPECT_EQ(tables.m_leakageRateTable[10][1], 42);
    // Never written by the test, so it still has the 1 from the first sizing.
    EXPECT_EQ(tables.m_leakageRateTable[10][0], 1.0);
    // The flags shrink from five to two and the one set above survives: sizing does not clear
    // them.
    EXPECT_EQ(tables.m_unsatFluxCapped, (std::vector<char>{1, 0}));
    // Fewer output times shrink the [c][t] tables too.
    m_model.m_detailedTimeGrid = false;
    Allocate(2);
    EXPECT_EQ(tables.m_leakageRateTable.size(), 5u);
    EXPECT_EQ(tables.m_linerFluxTable[0].size(), 5u);
    EXPECT_EQ(phase.m_stats[SeriesId::SourceConc].m_table[0].size(), 5u);
}

}  // namespace
