/*
 * Drives a landfill model through reset, adding and moving phases, copying and extending the plan,
 * with a recording host in place of a window. Reset reads the contaminant file written by the
 * fixture and derives the plan's scale from the host's client area, so both must be ready before
 * it runs. Tests then compare positions, path lengths and host calls with figures worked out by
 * hand. Most expectations rest on an 800 by 400 client area, which gives 5 metres per pixel, and
 * on a first phase of 900 by 500 metres centred at (1000, 1000).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/DefaultJustifications.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "tests/model/RecordingHost.h"
#include "tests/support/ColourDifference.h"
#include "tests/support/TestLanguage.h"

namespace {

// The rows are deliberately not in alphabetical order, so sorting shows in the result. Boron's -1
// makes its source undefined.
const char* const kDatabase =
    "Chloride, y, 150, 1500, 4500, 0, n, n, 0, 0.22\n"
    "Ammoniacal nitrogen, y, 50, 800, 2200, 1, n, n, 0, 0.15\n"
    "Boron, n, -1, 0, 0, 5, n, n, 0, 0.1\n";

// The model is given the address of m_host, which is declared first and therefore destroyed after
// the model.
class Model : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is used here but not owned: the fixture never deletes it.
        m_folder = InstallTestLanguage();
        LoadJustificationCategories();
        m_folder->WriteFile("Info/contam.dat", kDatabase);
        m_host.m_clientSize = CSize(800, 400);
        m_model.SetHost(&m_host);
    }
    // Replacing the host's content drops the calls recorded during Reset, so tests count from
    // zero. The object stays at the same address, so the model's pointer holds, but the client
    // size is lost and has to be set again.
    void ResetModel() {
        ASSERT_TRUE(m_model.Reset());
        m_host = RecordingHost();
        m_host.m_clientSize = CSize(800, 400);
    }
    // An index out of range throws instead of reading past the end. Take the reference anew after
    // adding a phase, since the container may have moved its elements.
    CPhase& Phase(int i) { return m_model.m_phases.at(static_cast<size_t>(i)); }
    const CDistribution& PathLength(int i) { return Phase(i).m_aquiferPathLength.m_distribution; }

    TestProgramFolder* m_folder = nullptr;
    RecordingHost m_host;
    CLandfillModel m_model;
};

TEST_F(Model, ConstructionDefaults) {
    CLandfillModel model;
    // The scale is 2000 / 730, and 1024 times that gives the width of 2805.48.
    EXPECT_EQ(model.m_metresPerPixelX, 2.73972602739726);
    EXPECT_EQ(model.m_metresPerPixelY, 2.73972602739726);
    EXPECT_EQ(model.m_worldWidth, 2805.4794520547944);
    EXPECT_EQ(model.m_worldHeight, 2000);
    EXPECT_NEAR(model.m_viewWidth, 2805.48, 0.005);
    EXPECT_NEAR(model.m_viewHeight, 2000, 1e-9);
    EXPECT_EQ(model.m_gridSpacing, 100);
    EXPECT_FALSE(model.m_snapToGrid);
    EXPECT_TRUE(model.m_showGrid);
    EXPECT_EQ(model.m_plumeCellSize, 100);
    EXPECT_TRUE(model.m_untitled);
    EXPECT_EQ(model.m_phaseCount, 0);
    EXPECT_TRUE(model.m_phases.empty());
}

// The difference measure against published CIEDE2000 pairs (Sharma, Wu and Dalal 2005).
TEST(ColourDifference, ReferencePairs) {
    struct Pair {
        Lab p, q;
        double difference;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    // The reference differences have four decimals, so the tolerance leaves room for their
    // rounding.
    for (const Pair& c : pairs) EXPECT_NEAR(Ciede2000(c.p, c.q), c.difference, 5e-4);
}

// Every concentration class of a plume map can be told from every other at a glance.
TEST_F(Model, PlumeColoursAreEachDistinguishable) {
    const CLandfillModel model;
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = model.m_plumeColours[static_cast<size_t>(i)];
        EXPECT_NE(c, 0u) << "black is drawn as a hatch, not as a class colour";
        // Starting at i + 1 compares each of the 120 pairs once and no colour with itself.
        for (int j = i + 1; j < 16; ++j)
            EXPECT_GE(ColourDifference(c, model.m_plumeColours[static_cast<size_t>(j)]), 10) << i << " and " << j;
    }
    EXPECT_EQ(model.m_plumeColours, CLandfillModel::DefaultPlumeColours());
    // Red sits in the lowest byte, the reverse of the usual 0xRRGGBB notation.
    EXPECT_EQ(PlanColour(255, 0, 0), 0x0000FFu);
}

TEST_F(Model, ResetForAClientAreaOf800By400) {
    // These values differ from what a reset leaves, so the checks can tell what is restored, what
    // is cleared and what survives.
    m_model.m_realisationCount = 7;
    m_model.m_aquifer.m_porosity.m_distribution.SetSingle(0.3);
    m_model.m_aquifer.m_bulkDensity.m_distribution.SetSingle(1.8);
    m_model.m_aquifer.m_sorptionCoefficients[3].m_distribution.SetSingle(1);
    m_model.m_verticalPathway.m_sorptionCoefficients[3].m_distribution.SetSingle(1);
    m_model.m_footerText = "kept";
    ASSERT_TRUE(m_model.Reset());

    // The plan is 2000 metres high, so 400 pixels give 5 metres each and 800 pixels give a width
    // of 4000.
    EXPECT_EQ(m_model.m_metresPerPixelX, 5);
    EXPECT_EQ(m_model.m_metresPerPixelY, 5);
    EXPECT_EQ(m_model.m_worldWidth, 4000);
    EXPECT_EQ(m_model.m_worldHeight, 2000);
    EXPECT_EQ(m_model.m_viewWidth, 4000);
    EXPECT_EQ(m_model.m_viewHeight, 2000);

    ASSERT_EQ(m_model.m_planPoints.size(), 2u);
    EXPECT_EQ(m_model.m_planPoints[0].m_name, "1");
    EXPECT_EQ(m_model.m_planPoints[0].m_index, 0);
    // The phase reaches from 550 to 1450, so this point is 100 metres from its near edge and 1000
    // from its far edge. Those are the limits of the uniform path length checked below.
    EXPECT_EQ(m_model.m_planPoints[0].m_x, 1550);
    EXPECT_EQ(m_model.m_planPoints[0].m_y, 1000);

    ASSERT_EQ(m_model.m_phases.size(), 1u);
    const CPhase& phase = Phase(0);
    EXPECT_EQ(phase.m_name, "T600006 1");
    EXPECT_EQ(phase.m_id, 0);
    EXPECT_EQ(phase.m_x, 1000);
    EXPECT_EQ(phase.m_y, 1000);
    EXPECT_EQ(phase.m_lengthX, 900);
    EXPECT_EQ(phase.m_lengthY, 500);
    // Screen y runs downwards: the top edge at 1250 metres becomes 400 - 1250 / 5 = 150. Along x,
    // 550 / 5 = 110 and 1450 / 5 = 290.
    EXPECT_EQ(phase.m_screenRect, CRect(110, 150, 290, 250));
    ASSERT_EQ(phase.m_planPointIndex, 1);
    // The phase's own point stands 5 metres beyond its right edge: 1000 + 450 + 5.
    EXPECT_EQ(m_model.m_planPoints[1].m_x, 1455);
    EXPECT_EQ(m_model.m_planPoints[1].m_y, 1000);
    EXPECT_EQ(m_model.m_phaseCount, 1);
    EXPECT_EQ(m_model.m_planPointCount, 2);
    EXPECT_EQ(m_host.m_tabRefreshes, 1);
    EXPECT_EQ(m_host.m_planRedraws, 1);

    EXPECT_EQ(m_model.m_realisationCount, 100);
    EXPECT_EQ(m_model.m_timeSlices, (std::vector<int>{30, 100, 300, 1000, 20000}));
    EXPECT_EQ(m_model.m_useKappa, 1);
    EXPECT_EQ(m_model.m_inventoryOption, 1);
    EXPECT_TRUE(m_model.m_detailedTimeGrid);
    EXPECT_TRUE(m_model.m_hasVerticalPathway);
    EXPECT_TRUE(m_model.m_linerNoSorption && m_model.m_unsaturatedNoSorption && m_model.m_verticalNoSorption &&
                m_model.m_aquiferNoSorption);
    EXPECT_FALSE(m_model.m_linerDecay || m_model.m_unsaturatedDecay || m_model.m_verticalDecay ||
                 m_model.m_aquiferDecay);
    EXPECT_EQ(m_model.m_filePath, "T600007");
    EXPECT_EQ(m_model.m_projectInfo[0], "T600008");
    EXPECT_EQ(m_model.m_projectInfo[3], "T600011");
    EXPECT_EQ(m_model.m_footerText, "kept");

    EXPECT_EQ(PathLength(0).m_type, UNIFORM);
    EXPECT_EQ(PathLength(0).GetMin(), 100);
    EXPECT_EQ(PathLength(0).GetMax(), 1000);
    EXPECT_EQ(phase.m_aquiferPathWidth.m_distribution.m_type, UNDEFINED);

    // The aquifer's inputs are made undefined, its bulk density stays; no sorption entry survives.
    EXPECT_EQ(m_model.m_aquifer.m_porosity.m_distribution.m_type, UNDEFINED);
    EXPECT_FALSE(m_model.m_aquifer.m_porosity.IsValid());
    EXPECT_EQ(m_model.m_aquifer.m_bulkDensity.m_distribution.m_value, 1.8);
    EXPECT_TRUE(m_model.m_aquifer.m_sorptionCoefficients.empty());
    EXPECT_TRUE(m_model.m_verticalPathway.m_sorptionCoefficients.empty());

    // Contaminants from the database, sorted, and copied into the first phase.
    ASSERT_EQ(m_model.m_contaminantCount, 3);
    EXPECT_EQ(m_model.m_contaminants[0].m_name, "Ammoniacal nitrogen");
    EXPECT_EQ(phase.m_sourceConcentrations.size(), 3u);
    // Ammoniacal nitrogen is first after sorting but second in the file, and the phase holds it
    // under 1. The phase's entries therefore do not follow the sorted order.
    EXPECT_EQ(phase.m_sourceConcentrations.at(1), m_model.m_contaminants[0].m_sourceConcentration);
    EXPECT_EQ(phase.m_unsaturatedKd.at(0).m_distribution.m_name, "Unsaturated Pathway Kd Value");
    const CContaminant& chloride = m_model.m_contaminants[static_cast<size_t>(m_model.FindContaminant("Chloride"))];
    // The scale comes from the largest source value, 4500: about 3.65 - 10 = -6.35 for the first
    // entry and 4.65 for the third.
    EXPECT_DOUBLE_EQ(chloride.m_logScale[0], std::log10(4500.0) - 10);
    EXPECT_EQ(chloride.m_logScale[1], -7);
    EXPECT_DOUBLE_EQ(chloride.m_logScale[2], std::log10(4500.0) + 1);
    // An undefined source still has its placeholder range of 1000000.
    const CContaminant& boron = m_model.m_contaminants[static_cast<size_t>(m_model.FindContaminant("Boron"))];
    // log10(1000000) - 10 = -4.
    EXPECT_DOUBLE_EQ(boron.m_logScale[0], -4);

    ASSERT_EQ(m_model.m_justifications.size(), 8u);
    // Ids and labels are paired by position and are not in ascending order, so this also fixes the
    // order in which Reset adds the records.
    const int ids[] = {0, 1, 2, 20, 3, 5, 4, 28};
    const int labels[] = {700000, 700001, 700002, 700027, 700003, 700005, 700026, 700006};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(m_model.m_justifications[i].m_id, ids[i]);
        EXPECT_EQ(m_model.m_justifications[i].m_name, "T" + std::to_string(labels[i]));
        EXPECT_EQ(m_model.m_justifications[i].m_text, "T700039");
    }
}

TEST_F(Model, ResetWithoutAWindowUsesTheDefaultPlan) {
    m_host.m_clientSize = CSize();
    ASSERT_TRUE(m_model.Reset());
    // An empty client area would give no usable scale, so 730 pixels are assumed for the height.
    // The width is a whole number here, unlike the constructor's 2805.48.
    EXPECT_EQ(m_model.m_metresPerPixelY, 2000.0 / 730);
    EXPECT_EQ(m_model.m_worldWidth, 2805);
    EXPECT_EQ(m_model.m_planPoints[0].m_y, 1000);
}

TEST_F(Model, ResetWithoutDatabaseChangesNothing) {
    ResetModel();
    m_model.AddPhase(2500, 1000, 400, 400, "Second");
    // With this size a reset would make the plan 10000 metres wide. The 4000 expected below shows
    // that nothing was applied before the file was found missing.
    m_host.m_clientSize = CSize(1000, 200);
    // The file may go only now, because ResetModel above needs it.
    std::remove((m_folder->Info() + "/contam.dat").c_str());
    EXPECT_FALSE(m_model.Reset());
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconStop);
    EXPECT_EQ(m_model.m_phases.size(), 2u);
    EXPECT_EQ(m_model.m_worldWidth, 4000);
    EXPECT_EQ(m_model.m_contaminantCount, 3);
}

TEST_F(Model, LaterPhaseTakesThePathwaysOfTheFirst) {
    ResetModel();
    // No row of the database contains 99, so equality below proves that the values come from the
    // first phase and not from the file.
    Phase(0).m_sourceConcentrations[0].m_distribution.SetSingle(99);
    int n = m_model.AddPhase(2000, 1000, 700, 400, "East");
    EXPECT_EQ(n, 1);
    const CPhase& p = Phase(1);
    EXPECT_EQ(p.m_id, 1);
    EXPECT_EQ(p.m_x, 2000);
    EXPECT_EQ(p.m_sourceConcentrations, Phase(0).m_sourceConcentrations);
    EXPECT_EQ(p.m_unsaturatedKd, Phase(0).m_unsaturatedKd);
    // Shifted by x0 - x = -1000, then narrowed by (900 - 700) / 2 at each end.
    EXPECT_EQ(PathLength(1).m_type, UNIFORM);
    // The minimum is 100 - 1000 + 100 = -800 and the maximum 1000 - 1000 - 100 = -100.
    EXPECT_EQ(PathLength(1).GetMin(), -800);
    EXPECT_EQ(PathLength(1).GetMax(), -100);
    // The width limits follow from the phase's own size: 0.6 * 400 = 240 below and its diagonal,
    // about 806, above.
    EXPECT_EQ(p.m_aquiferPathWidth.m_distribution.m_lowerLimit, 0.6 * 400);
    EXPECT_EQ(p.m_aquiferPathWidth.m_distribution.m_upperLimit, std::sqrt(700.0 * 700 + 400 * 400));
    ASSERT_EQ(p.m_planPointIndex, 2);
    EXPECT_EQ(m_model.m_planPoints[2].m_x, 2355);
    EXPECT_EQ(m_model.m_planPoints[2].m_y, 1000);
    EXPECT_EQ(m_model.m_planPoints[2].m_name, "");
    EXPECT_EQ(m_model.m_phaseCount, 2);
    // Phase 0 is untouched.
    EXPECT_EQ(PathLength(0).GetMin(), 100);
    EXPECT_EQ(m_host.m_tabRefreshes, 1);
    EXPECT_EQ(m_host.m_planRedraws, 1);
    EXPECT_TRUE(m_host.m_menuCommands.empty());
}

TEST_F(Model, AddedPhaseIsPushedInsideTheLowEdges) {
    struct Case {
        double x, y, lx, ly;
        double endX, endY;
    } cases[] = {
        {500, 1700, 900, 200, 500, 1700},   // left edge at 50: inside
        {100, 1700, 900, 200, 1000, 1700},  // moved right by max(900, -1000)
        {3000, 50, 200, 300, 3000, 350},    // moved up by max(300, -350)
        {100, 1000, 900, 500, 1000, 1500},  // onto phase 0, then pushed up off it
    };
    for (const auto& c : cases) {
        // A new reset for each case leaves phase 0 as the sole obstacle and the host's records
        // empty.
        ResetModel();
        m_model.AddPhase(c.x, c.y, c.lx, c.ly, "New");
        const CPhase& p = Phase(1);
        EXPECT_EQ(p.m_x, c.endX) << c.x << ", " << c.y;
        EXPECT_EQ(p.m_y, c.endY) << c.x << ", " << c.y;
        const CPlanPoint& point = m_model.m_planPoints.at(static_cast<size_t>(p.m_planPointIndex));
        EXPECT_EQ(point.m_x, p.m_x + c.lx / 2 + 5);
        EXPECT_EQ(point.m_y, p.m_y);
        // Results are switched off when the phase had to be pushed. One that fits where it was put
        // leaves the result menus alone.
        bool moved = c.endX != c.x || c.endY != c.y;
        EXPECT_EQ(m_host.m_resultMenus.empty(), !moved);
        for (bool available : m_host.m_resultMenus) EXPECT_FALSE(available);
        // The path length follows the move along x: shifted by x0 - x, narrowed, then by the push.
        double d = (900 - c.lx) * 0.5;
        // In the second case d is 0 and the push is 900, so the minimum is 100 + 900 + 0 - 900 =
        // 100.
        EXPECT_DOUBLE_EQ(PathLength(1).GetMin(), 100 + (1000 - c.x) + d + (c.x - p.m_x));
    }
}

TEST_F(Model, CopyTakesTheStoredContent) {
    ResetModel();
    m_model.AddPhase(2500, 1000, 400, 400, "Second");
    // From here on, run results and display state get values that differ from their defaults, so a
    // field copied by mistake would show.
    m_model.m_phases[0].m_stats[SeriesId::HeadOnEbs].m_series.assign(2, CResultStats());
    m_model.m_planPoints[0].m_concStats.assign(1, std::vector<CResultStats>(2));
    m_model.m_runKind = RunKind::HydraulicsOnly;
    m_model.m_sliceIndices = {0, 1, 2, 3, 4};
    m_model.m_outputTimes = {0, 30, 20000};
    m_model.m_plumeState = PlumeState::Done;
    m_model.m_plumeGrid.assign(2, std::vector<int>(2, 5));
    m_model.m_plumeColours[0] = 0;
    m_model.m_printSelection = 1;
    m_model.m_pageStarts.resize(3);
    m_model.m_untitled = false;

    CLandfillModel copy(m_model);
    ASSERT_EQ(copy.m_phases.size(), 2u);
    EXPECT_TRUE(copy.m_phases[1].IsEqual(m_model.m_phases[1]));
    EXPECT_TRUE(copy.m_phases[0].m_stats[SeriesId::HeadOnEbs].m_series.empty());
    EXPECT_EQ(copy.m_planPoints, m_model.m_planPoints);
    EXPECT_TRUE(copy.m_planPoints[0].m_concStats.empty());
    EXPECT_EQ(copy.m_contaminants, m_model.m_contaminants);
    EXPECT_EQ(copy.m_justifications, m_model.m_justifications);
    EXPECT_EQ(copy.m_worldWidth, 4000);
    EXPECT_EQ(copy.m_timeSlices, m_model.m_timeSlices);
    // Output times are carried over although the slice indices and the series of the same run are
    // not.
    EXPECT_EQ(copy.m_outputTimes, m_model.m_outputTimes);
    EXPECT_FALSE(copy.m_untitled);

    EXPECT_EQ(copy.m_runKind, RunKind::MonteCarlo);
    EXPECT_TRUE(copy.m_sliceIndices.empty());
    EXPECT_EQ(copy.m_plumeState, PlumeState::None);
    EXPECT_TRUE(copy.m_plumeGrid.empty());
    EXPECT_EQ(copy.m_plumeColours, CLandfillModel::DefaultPlumeColours());
    EXPECT_EQ(copy.m_printSelection, 0);
    EXPECT_TRUE(copy.m_pageStarts.empty());

    // The copy talks to no window.
    copy.AddPhase(3500, 1000, 100, 100, "Third");
    // The one refresh comes from adding "Second" to the original, so the copy has added none.
    EXPECT_EQ(m_host.m_tabRefreshes, 1);
}

// Moving a phase on the plan: the worked cases of snapping and of pushing off another phase.
class PhaseMove : public Model {
protected:
    void SetUp() override {
        Model::SetUp();
        ResetModel();
        CPhase& p = Phase(0);
        // Phase 0 ends up covering 900 to 1100 along x and 950 to 1050 along y, the obstacle in
        // the cases below. The mover is added well clear of it.
        p.MoveTo(m_model, 1000, 1000, false, false);
        p.m_lengthX = 200;
        p.m_lengthY = 100;
        m_mover = m_model.AddPhase(3000, 1500, 100, 100, "Mover");
        // Drops what the host recorded during setup, so tests see just the calls of their own
        // moves.
        m_host = RecordingHost();
    }
    int m_mover = 0;
};

// The push goes along the axis with the smaller overlap, and along y when both are equal. At 1120
// the mover's left edge is 1070, 30 short of the obstacle's edge at 1100, so it ends at 1150.
// Snapping goes down to a grid line: 567.8 becomes 500, although 600 is nearer.
TEST_F(PhaseMove, PushesOffAnotherPhase) {
    struct Case {
        bool snap;
        double x, y, endX, endY;
    } cases[] = {
        {false, 1120, 1000, 1150, 1000},  // overlap 30 x 100: along x, away from the other centre
        {false, 1000, 1000, 1000, 1100},  // overlap 100 x 100: along y, upwards
        {false, 880, 990, 850, 990},      // left of the other centre: towards smaller x
        {false, 1000, 960, 1000, 900},    // below the other centre: downwards
        {true, 1120, 1000, 1200, 1000},   // snapped to 1100, pushed in 100 m steps
        {true, 234.5, 567.8, 200, 500},  {false, 234.5, 567.8, 234.5, 567.8},
    };
    for (const auto& c : cases) {
        m_model.m_snapToGrid = c.snap;
        CPhase& p = Phase(m_mover);
        ASSERT_TRUE(p.MoveTo(m_model, c.x, c.y, false, true));
        EXPECT_EQ(p.m_x, c.endX) << c.x << ", " << c.y;
        EXPECT_EQ(p.m_y, c.endY) << c.x << ", " << c.y;
        const CPlanPoint& point = m_model.m_planPoints.at(static_cast<size_t>(p.m_planPointIndex));
        // The point follows the phase: half its length, 50, plus 5.
        EXPECT_EQ(point.m_x, c.endX + 55);
        EXPECT_EQ(point.m_y, c.endY);
    }
}

TEST_F(PhaseMove, PushedOffOnePhaseIntoAnotherKeepsItsDirection) {
    // The first push puts the mover at 1150, where it overlaps the blocker, whose centre is at
    // 1200. Judged afresh, it would be sent back to the left onto phase 0. Keeping the direction
    // takes it on to 1300, clear of both.
    m_model.AddPhase(1200, 1000, 100, 100, "Blocker");
    CPhase& p = Phase(m_mover);
    ASSERT_TRUE(p.MoveTo(m_model, 1120, 1000, false, true));
    EXPECT_EQ(p.m_x, 1300);
    EXPECT_EQ(p.m_y, 1000);
}

TEST_F(PhaseMove, PhasesWithTheSameIdDoNotPush) {
    CPhase& p = Phase(m_mover);
    // A phase recognises itself by its id, so one with the same id is skipped and the mover may
    // lie right on top of it.
    p.m_id = Phase(0).m_id;
    ASSERT_TRUE(p.MoveTo(m_model, 1000, 1000, false, true));
    EXPECT_EQ(p.m_x, 1000);
    EXPECT_EQ(p.m_y, 1000);
}

TEST_F(PhaseMove, CarriesThePathLengthAndSwitchesResultsOff) {
    CPhase& p = Phase(m_mover);
    p.m_aquiferPathLength.m_distribution.SetUniform(100, 300);
    ASSERT_TRUE(p.MoveTo(m_model, 3030, 1500, false, true));
    // Moving 30 metres towards larger x shortens the distance by 30 at both ends.
    EXPECT_EQ(p.m_aquiferPathLength.m_distribution.GetMin(), 70);
    EXPECT_EQ(p.m_aquiferPathLength.m_distribution.GetMax(), 270);
    // Without this check, the loop would pass on an empty list.
    ASSERT_FALSE(m_host.m_menuCommands.empty());
    for (const auto& command : m_host.m_menuCommands)
        EXPECT_EQ(command, std::make_pair(static_cast<int>(ModelHost::CommandSave), true));
    ASSERT_FALSE(m_host.m_resultMenus.empty());
    for (bool available : m_host.m_resultMenus) EXPECT_FALSE(available);
    EXPECT_EQ(p.m_screenRect, CRect(596, 90, 616, 110));
}

TEST_F(PhaseMove, AnInseparablePhaseStaysWhereItWas) {
    // Pushing by 5 m steps never gets off a phase this large.
    CPhase& other = Phase(0);
    other.m_lengthX = other.m_lengthY = 1e12;
    CPhase& p = Phase(m_mover);
    EXPECT_FALSE(p.MoveTo(m_model, 1120, 1000, false, true));
    // The move is undone as a whole: the phase is back at its starting point and not at the place
    // where the pushing gave up.
    EXPECT_EQ(p.m_x, 3000);
    EXPECT_EQ(p.m_y, 1500);
}

TEST_F(Model, ExtendPlanAtTheLowAndHighEdges) {
    ResetModel();
    const double width = m_model.m_worldWidth, viewWidth = m_model.m_viewWidth;
    // The new phase would reach from -10 to 90, past the low edge. The plan grows by 100 and its
    // contents shift by the same amount, which brings the phase back inside.
    m_model.ExtendPlan(40, 1000, 100, 100);
    EXPECT_EQ(m_model.m_worldWidth, width + 100);
    // The height follows the 2:1 client area, giving 2050 metres and a scale of 5.125 metres per
    // pixel.
    EXPECT_EQ(m_model.m_worldHeight, (width + 100) / 2);
    EXPECT_EQ(m_model.m_metresPerPixelY, m_model.m_worldHeight / 400);
    EXPECT_DOUBLE_EQ(m_model.m_viewWidth, viewWidth * (1 + 100 / width));
    EXPECT_EQ(Phase(0).m_x, 1100);
    EXPECT_EQ(m_model.m_planPoints[0].m_x, 1650);
    // The receptor's move carries the path length back: the phase is as far from it as before.
    EXPECT_EQ(Phase(0).m_aquiferPathLength.m_distribution.GetMin(), 100);

    ResetModel();
    // Past the high edge the plan grows to 3990 + 100 = 4090. The origin stays, so nothing on the
    // plan has to shift.
    m_model.ExtendPlan(3990, 1000, 100, 100);
    EXPECT_EQ(m_model.m_worldWidth, 4090);
    EXPECT_EQ(m_model.m_worldHeight, 2045);
    EXPECT_EQ(Phase(0).m_x, 1000);
}

}  // namespace
