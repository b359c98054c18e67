#include <gtest/gtest.h>

#include "base/Units.h"
#include "engine/Defects.h"
#include "engine/Hydraulics.h"
#include "engine/RunSetup.h"
#include "engine/RunWarnings.h"
#include "engine/WaterBalance.h"
#include "model/Phase.h"
#include "tests/engine/EngineModel.h"
#include "tests/engine/HydraulicsFixture.h"
#include "tests/engine/RecordingObserver.h"

namespace {

using namespace hydraulics_test;

// 300 mm a year on 5000 m2, in litres a day.
const double kInflow = 1500 * 1000 / kDaysPerYear;

class HydraulicsRun : public EngineModel {
protected:
    void SetUp() override {
        EngineModel::SetUp();
        AddContaminants({7});
        m_model.m_deterministicRun = 1;
    }
    void TearDown() override { CurrentRunState().m_useBestEstimates = false; }

    // The fixture's phase on the plan, upstream of the receptor.
    CPhase& AddFixturePhase(CPhase inputs) {
        CPhase& placed = AddPhase(0, 0, 200, 100, 500);
        inputs.m_x = placed.m_x;
        inputs.m_y = placed.m_y;
        inputs.m_lengthX = placed.m_lengthX;
        inputs.m_lengthY = placed.m_lengthY;
        inputs.m_planPointIndex = placed.m_planPointIndex;
        placed = inputs;
        return placed;
    }
    // A mineral liner of 1 m at 1e-9 m/s, managed for 50 years.
    static CPhase MineralPhase() {
        CPhase p = MakePhase(1);
        p.m_provisionYears = 50;
        Set(p.m_liner.m_mineralLayers[0].m_thickness, 1);
        return p;
    }
    void Initialise() {
        ASSERT_TRUE(
            InitialiseRun(m_run, m_model, m_observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }));
    }
    void Run() {
        Initialise();
        CalcHydraulics(m_run, m_model, 0, m_observer);
    }
    // The series of the fixture's phase in the run.
    const CPhaseTables& Tables() { return m_run.Tables(0); }
    static std::vector<double> Column(const ResultTable& table, size_t r) {
        std::vector<double> v;
        for (const auto& row : table) v.push_back(row[r]);
        return v;
    }
    size_t TimeIndex(int year) const {
        const auto& t = m_run.m_outputTimes;
        return static_cast<size_t>(std::find(t.begin(), t.end(), year) - t.begin());
    }

    RecordingObserver m_observer;
};

// 1500 m3 a year enter the cell. While managed (to year 50) the head is 0.3 m, the liner passes
// 1.3 x 5000 x 1e-9 m3/s = 561.6 l/d and the rest, 4106.78 - 561.6 l/d, is treated. Then the
// waste body fills within a few years to its breakout level of 5 m: the liner passes
// (1 + 5) x 5e-6 m3/s = 2592 l/d and the rest breaks out. All that comes in leaves again, so
// the cumulative flow is 1500 m3 a year since year 0.
TEST_F(HydraulicsRun, DeterministicResultsAtTheDefaultSlices) {
    m_model.m_detailedTimeGrid = false;
    CPhase& p = AddFixturePhase(MineralPhase());
    Run();
    ASSERT_EQ((std::vector<int>{30, 100, 300, 1000, 20000}), m_run.m_outputTimes);
    struct Row {
        double rate, treatment, breakout, head, leakage;
    };
    const Row managed{6.5e-6, kInflow - 561.6, 0, 0.3, 561.6};
    const Row full{3e-5, 0, kInflow - 2592, 5, 2592};
    const Row rows[] = {managed, full, full, full, full};
    for (size_t t = 0; t < 5; ++t) {
        const Row& e = rows[t];
        const int year = m_run.m_outputTimes[t];
        EXPECT_TRUE(Near(e.rate, Tables().m_leakageRateTable[t][0], 1e-12)) << year;
        EXPECT_NEAR(e.treatment, V(p).Over(SeriesId::TreatmentFlow)[t], 1e-9) << year;
        EXPECT_NEAR(e.breakout, V(p).Over(SeriesId::Breakout)[t], 1e-9) << year;
        EXPECT_NEAR(e.head, V(p).Over(SeriesId::HeadOnEbs)[t], 1e-12) << year;
        EXPECT_TRUE(Near(e.leakage, V(p).Over(SeriesId::EbsLeakage)[t], 1e-12)) << year;
        EXPECT_EQ(5000, Tables().m_leakageAreaTable[t][0]) << year;
        EXPECT_TRUE(Near(1.5e6 * year, Tables().m_cumulativeLeakageTable[t][0], 1e-12)) << year;
    }
    // The steady test waits for the end of the infiltration ramp (year 1000).
    EXPECT_TRUE(m_run.PhaseRun(0).m_steady);
}

// Around the end of management on the detailed grid, from a year-by-year balance worked out
// apart from the code: in year 52 the body is still filling.
TEST_F(HydraulicsRun, WasteBodyFillsAfterManagement) {
    CPhase& p = AddFixturePhase(MineralPhase());
    Run();
    ASSERT_EQ(91u, m_run.m_outputTimes.size());
    struct Row {
        int year;
        double head, leakage, breakout, cumulative;
    };
    const Row rows[] = {
        {47, 0.3, 561.6, 0, 70499999.99999999},
        {52, 4.084015631010288, 2196.294752596445, 0, 74510983.29192924},
        {57, 5, 2592, 1514.7761806981493, 82010983.29192924},
    };
    for (const Row& e : rows) {
        const size_t t = TimeIndex(e.year);
        ASSERT_LT(t, m_run.m_outputTimes.size()) << e.year;
        EXPECT_TRUE(Near(e.head, V(p).Over(SeriesId::HeadOnEbs)[t], 1e-11)) << e.year;
        EXPECT_TRUE(Near(e.leakage, V(p).Over(SeriesId::EbsLeakage)[t], 1e-11)) << e.year;
        EXPECT_NEAR(e.breakout, V(p).Over(SeriesId::Breakout)[t], 1e-8) << e.year;
        EXPECT_TRUE(Near(e.cumulative, Tables().m_cumulativeLeakageTable[t][0], 1e-11)) << e.year;
    }
}

TEST_F(HydraulicsRun, APhaseRecordsNothingBeforeItStarts) {
    CPhase inputs = MineralPhase();
    inputs.m_timeOffset = 100;
    CPhase& p = AddFixturePhase(inputs);
    Run();
    const size_t start = TimeIndex(100);
    for (size_t t = 0; t < start; ++t) {
        EXPECT_EQ(0, Tables().m_leakageRateTable[t][0]) << t;
        EXPECT_EQ(0, V(p).Over(SeriesId::HeadOnEbs)[t]) << t;
        EXPECT_EQ(0, V(p).Over(SeriesId::EbsLeakage)[t]) << t;
        EXPECT_EQ(0, V(p).Over(SeriesId::TreatmentFlow)[t]) << t;
        EXPECT_EQ(0, Tables().m_leakageAreaTable[t][0]) << t;
        EXPECT_EQ(0, Tables().m_cumulativeLeakageTable[t][0]) << t;
    }
    // Its first year is managed; with no leakage before it, all that comes in is treated.
    EXPECT_EQ(0.3, V(p).Over(SeriesId::HeadOnEbs)[start]);
    EXPECT_TRUE(Near(561.6, V(p).Over(SeriesId::EbsLeakage)[start], 1e-12));
    EXPECT_TRUE(Near(kInflow, V(p).Over(SeriesId::TreatmentFlow)[start], 1e-12));
    EXPECT_TRUE(Near(kInflow - 561.6, V(p).Over(SeriesId::TreatmentFlow)[start + 1], 1e-12));
}

// Once the leakage stops changing after the infiltration ramp, the phase's years stop: here the
// change of infiltration and the end of management in year 5000 come after the steady test, so
// the last output time still shows the managed values of year 20.
TEST_F(HydraulicsRun, SteadyPhaseKeepsItsLastYear) {
    CPhase inputs = MineralPhase();
    inputs.m_infiltrationRampEnd = 20;
    inputs.m_infiltrationChangeYear = 5000;
    inputs.m_provisionYears = 5000;
    CPhase& p = AddFixturePhase(inputs);
    Run();
    EXPECT_TRUE(m_run.PhaseRun(0).m_steady);
    const size_t last = m_run.m_outputTimes.size() - 1;
    const size_t year30 = TimeIndex(30);
    EXPECT_EQ(V(p).Over(SeriesId::HeadOnEbs)[year30], V(p).Over(SeriesId::HeadOnEbs)[last]);
    EXPECT_EQ(Tables().m_leakageRateTable[year30][0], Tables().m_leakageRateTable[last][0]);
    EXPECT_EQ(V(p).Over(SeriesId::TreatmentFlow)[year30], V(p).Over(SeriesId::TreatmentFlow)[last]);
    // 100 mm a year of early infiltration on 5000 m2, less 561.6 l/d of leakage.
    EXPECT_TRUE(Near(500 * 1000 / kDaysPerYear - 561.6, V(p).Over(SeriesId::TreatmentFlow)[last], 1e-12));
}

TEST_F(HydraulicsRun, FallingLeakageIsFlagged) {
    CPhase inputs = MineralPhase();
    Set(inputs.m_liner.m_mineralLayers[0].m_hydraulicConductivity, 1e-3);  // leaks all that comes in
    inputs.m_infiltrationChangeYear = 20;                                  // 100 mm a year, then 300
    inputs.m_provisionYears = 5000;  // while managed the leakage is the infiltration
    CPhase& rising = AddFixturePhase(inputs);
    Run();
    EXPECT_FALSE(m_run.m_runWarnings[kWarnLeakageFell]);
    Set(rising.m_infiltrationEarly, 500);
    Run();
    EXPECT_TRUE(m_run.m_runWarnings[kWarnLeakageFell]);
}

TEST_F(HydraulicsRun, HeadOnlyRunWorksOutTheEmpiricalHead) {
    m_model.m_runKind = RunKind::HeadOnly;
    CPhase inputs = MakePhase(3);
    inputs.m_drainage.m_calculateHead = true;
    CPhase& p = AddFixturePhase(inputs);
    Run();
    EXPECT_TRUE(Near(0.1674131891, V(p).One(SeriesId::MaxHead), 1e-9));
    for (size_t t = 0; t < m_run.m_outputTimes.size(); ++t) {
        EXPECT_EQ(0, V(p).Over(SeriesId::EbsLeakage)[t]);
        EXPECT_EQ(0, V(p).Over(SeriesId::HeadOnEbs)[t]);
    }
}

// After the years, the unsaturated-zone velocity of every output time is worked out for the
// realisation, with a message pump per contaminant and output time.
TEST_F(HydraulicsRun, UnsaturatedVelocitiesFollowTheRecordedLeakage) {
    AddContaminants({9});
    m_model.m_contaminants[0].m_included = false;
    m_model.m_detailedTimeGrid = false;
    CPhase inputs = MineralPhase();
    Set(inputs.m_unsaturatedZone.m_porosity, 0.25);
    AddFixturePhase(inputs);
    Run();
    const size_t n = m_run.m_outputTimes.size();
    EXPECT_EQ(static_cast<int>(2 * n), m_observer.m_pumps);
    for (size_t t = 0; t < n; ++t)
        EXPECT_DOUBLE_EQ(Tables().m_leakageRateTable[t][0] / 5000 / 0.25, Tables().m_unsatVelocityTable[t][0]) << t;
    EXPECT_EQ(0, Tables().m_unsatFluxCapped[0]);
}

// A liner that passes ten times the infiltration once management ends in year 52: the body
// gives up its 1500 m3 a year and the 240.9 m3 it held above field capacity under the managed
// head of 0.3 m ((4000 + 1000 x 0.3 / 20) x 0.2 x 0.3), and the water balance of year 53 takes
// the rest of year 52's leakage back. The velocities below the liner come from the leakage that
// is left, at every output time.
TEST_F(HydraulicsRun, VelocitiesFollowTheLeakageTheWaterBalanceLeaves) {
    CPhase inputs = MineralPhase();
    Set(inputs.m_liner.m_mineralLayers[0].m_hydraulicConductivity, 1e-3);
    inputs.m_provisionYears = 52;
    Set(inputs.m_unsaturatedZone.m_porosity, 0.25);
    CPhase& p = AddFixturePhase(inputs);
    Run();
    const size_t drained = TimeIndex(52);
    ASSERT_LT(drained, m_run.m_outputTimes.size());
    EXPECT_TRUE(Near(ToLitresPerDay(1500 + 240.9), V(p).Over(SeriesId::EbsLeakage)[drained], 1e-12));
    for (size_t t = 0; t < m_run.m_outputTimes.size(); ++t) {
        const double rate = Tables().m_leakageRateTable[t][0];
        EXPECT_TRUE(Near(V(p).Over(SeriesId::EbsLeakage)[t], ToLitresPerDay(rate * kSecondsPerYear), 1e-12))
            << m_run.m_outputTimes[t];
        EXPECT_DOUBLE_EQ(rate / 5000 / 0.25, Tables().m_unsatVelocityTable[t][0]) << m_run.m_outputTimes[t];
    }
}

std::vector<double> ReadBack(CTempFile& file, size_t count) {
    file.Rewind();
    std::vector<double> values(count, -1);
    for (double& v : values) file >> v;
    return values;
}

// Each realisation appends one value per output time to the head, leakage, breakout and
// treatment spool files; a head-only run one largest head.
TEST_F(HydraulicsRun, AppendsTheRealisationToTheSpoolFiles) {
    for (bool headOnly : {false, true}) {
        m_model.m_phases.clear();
        m_model.m_runKind = headOnly ? RunKind::HeadOnly : RunKind::MonteCarlo;
        CPhase inputs = MineralPhase();
        inputs.m_drainage.m_calculateHead = headOnly;
        CPhase& p = AddFixturePhase(inputs);
        ASSERT_TRUE(InitialiseRun(m_run, m_model, m_observer));
        CalcHydraulics(m_run, m_model, 0, m_observer);
        const size_t n = m_run.m_outputTimes.size();
        auto values = [n](const std::vector<double>& series) {
            return std::vector<double>(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(n));
        };
        auto& files = m_run.m_spoolFiles.m_phases.at(0).m_hydraulic;
        if (headOnly) {
            EXPECT_EQ(std::vector<double>{V(p).One(SeriesId::MaxHead)}, ReadBack(files[CPhase::kMaxHeadFile], 1));
        } else {
            EXPECT_EQ(values(V(p).Over(SeriesId::HeadOnEbs)), ReadBack(files[CPhase::kHeadFile], n));
            EXPECT_EQ(values(V(p).Over(SeriesId::EbsLeakage)), ReadBack(files[CPhase::kLeakageFile], n));
            EXPECT_EQ(values(V(p).Over(SeriesId::Breakout)), ReadBack(files[CPhase::kBreakoutFile], n));
            EXPECT_EQ(values(V(p).Over(SeriesId::TreatmentFlow)), ReadBack(files[CPhase::kTreatmentFile], n));
        }
        m_run.m_spoolFiles.Remove();
    }
}

// The yearly state starts afresh in every realisation: realisation 0 again, from the same
// random state, gives what it gave before realisation 1 ran.
TEST_F(HydraulicsRun, EveryRealisationStartsAfresh) {
    m_model.m_deterministicRun = 0;
    m_model.m_realisationCount = 2;
    CPhase inputs = MakePhase(3);
    inputs.m_liner.m_geomembranes[0].m_populations[0].m_density.m_distribution.SetTriangular(2, 4, 30);
    CPhase& p = AddFixturePhase(inputs);
    Initialise();
    const uint32_t state = GetRandomState();
    CalcHydraulics(m_run, m_model, 0, m_observer);
    const std::vector<double> first = Column(Tables().m_leakageRateTable, 0);
    const std::vector<double> firstHeads = [&] {
        std::vector<double> v;
        for (double head : V(p).Over(SeriesId::HeadOnEbs)) v.push_back(head);
        return v;
    }();
    CalcHydraulics(m_run, m_model, 1, m_observer);
    EXPECT_NE(first, Column(Tables().m_leakageRateTable, 1));
    InvalidateParameterCaches();
    SetRandomState(state);
    CalcHydraulics(m_run, m_model, 0, m_observer);
    EXPECT_EQ(first, Column(Tables().m_leakageRateTable, 0));
    for (size_t t = 0; t < firstHeads.size(); ++t) EXPECT_EQ(firstHeads[t], V(p).Over(SeriesId::HeadOnEbs)[t]) << t;
}

// A realisation draws its defect counts into the run's state. The counts a model file holds are
// neither read nor changed, and those a realisation leaves do not carry into the next: ramped
// counts never fall within a realisation, so a leftover would stay.
TEST_F(HydraulicsRun, DefectCountsAreDrawnIntoTheRunNotTheModel) {
    m_model.m_deterministicRun = 0;
    m_model.m_realisationCount = 2;
    CPhase inputs = MakePhase(6);
    // Densities per hectare; at most 15, 2 and 3 defects on the 0.5 ha.
    const double maxima[] = {30, 4, 6};
    for (CGeomembrane& gm : inputs.m_liner.m_geomembranes) {
        for (size_t k = 0; k < 3; ++k) {
            gm.m_populations[k].m_density.m_distribution.SetTriangular(0, 1, maxima[k]);
            gm.m_populations[k].m_count = 7;
        }
    }
    CPhase& p = AddFixturePhase(inputs);
    Initialise();
    const CLinerRecord before = p.m_liner;
    CPhaseRun& state = m_run.PhaseRun(0);
    for (int r = 0; r < 2; ++r) {
        for (DefectCounts& counts : state.m_defectCounts) counts.fill(1000000);
        CalcHydraulics(m_run, m_model, r, m_observer);
        for (size_t g = 0; g < 2; ++g) {
            const DefectCounts& drawn = state.m_defectCounts[g];
            for (size_t k = 0; k < 3; ++k) EXPECT_LE(drawn[k], maxima[k] / 2) << r << " " << g << " " << k;
            EXPECT_GT(DefectCount(drawn), 0) << r << " " << g;
            for (const CDefectPopulation& d : p.m_liner.m_geomembranes[g].m_populations)
                EXPECT_EQ(7, d.m_count) << r << " " << g;
        }
    }
    EXPECT_EQ(before, p.m_liner);
}

}  // namespace
