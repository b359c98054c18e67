/*
 * Checks the run that turns a contaminant's plume over the plan into a grid of classes by decade
 * of concentration. The PlumeRun fixture sets up a small transport model, and its Run() carries
 * out a whole calculation in a new context while an observer records progress, messages and the
 * files present. The tests compare the grid with other runs of the same model and look at what the
 * model holds after a run that completes, stops or is refused. One test works below Run() and
 * drives set-up, hydraulics and transport itself. Model and observer live on between the runs of a
 * test, so counts and messages pile up unless a new observer is assigned first.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/PlumeGrid.h"
#include "engine/PlumePoints.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunSetup.h"
#include "engine/RunThreads.h"
#include "engine/Transport.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/TransportModel.h"

namespace {

// The expected class is floor(log10(c)) + 13, held between 0 and 15: 0.5 has the floor -1 and
// gives 12, 99.9 gives 14 and 100 gives 15. A value on a decade belongs to the class that starts
// there. 1e-20 is below the scale but still positive, so it stays in class 0, while zero, negative
// and NaN give -1, the mark of a cell without a class.
TEST(PlumeClass, DecadesFromOneInTenToTheThirteen) {
    const struct {
        double c;
        int k;
    } cases[] = {{1e-13, 0},
                 {1e-12, 1},
                 {1, 13},
                 {1000, 15},
                 {0, -1},
                 {-1, -1},
                 {std::numeric_limits<double>::quiet_NaN(), -1},
                 {1e-20, 0},
                 {0.5, 12},
                 {99.9, 14},
                 {100, 15}};
    for (const auto& c : cases) EXPECT_EQ(c.k, PlumeClass(c.c)) << c.c;
}

// Counts the spool and results files that exist while the run is under way.
class FileCountingObserver : public HeadlessObserver {
public:
    // Keeps a pointer and not a reference, so that the observer can be assigned: tests start a new
    // count with m_observer = FileCountingObserver(m_folder). The folder must outlive the
    // observer.
    explicit FileCountingObserver(const RunFolder& folder) : m_folder(&folder) {}
    void PumpMessages() override {
        HeadlessObserver::PumpMessages();
        // Counts at the first pump alone, since the value is no longer negative afterwards. A
        // second run with the same observer would keep the first run's count.
        if (m_filesDuringRun < 0) m_filesDuringRun = static_cast<int>(m_folder->SpoolFiles().size());
    }
    // -1 until the first pump, so an expected 0 also proves that the run did pump messages.
    int m_filesDuringRun = -1;

private:
    const RunFolder* m_folder;
};

// Fixture for plume runs on a plan of 1500 by 400 with a cell of 100. The grid starts at (100, 0),
// which gives (1500 - 100) / 100 + 1 = 15 columns and 400 / 100 + 1 = 5 rows, both edges included.
// Tests that change the cell size or add phases cannot rely on kColumns and kRows.
class PlumeRun : public TransportModel {
protected:
    static constexpr int kCell = 100;
    static constexpr int kColumns = 15;  // x from 100 to 1500
    static constexpr int kRows = 5;      // y from 0 to 400

    void SetUp() override {
        TransportModel::SetUp();
        AddTransportPhase(1);
        m_model.m_worldWidth = 1500;
        m_model.m_worldHeight = 400;
        m_model.m_plumeContaminant = 0;
        m_model.m_plumeCellSize = kCell;
        m_model.m_plumeYear = 1000;
        // Has no effect on the length of a plume run, which reports one step per grid point; the
        // Monte Carlo runs that make earlier results use it.
        m_model.m_realisationCount = 3;
    }

    // Gives the run a context of its own and keeps it in m_lastRun, so that a test can read the
    // phases' tables after the run has ended. The next call destroys it, and references into its
    // tables with it.
    RunOutcome Run(RunKind kind) {
        m_lastRun = std::make_unique<CRunContext>();
        return RunCalculationIn(m_model, kind, m_observer, *m_lastRun);
    }
    // Class of the grid point at a position, found from its distance to the grid's origin: x 1500
    // gives (1500 - 100) / 100 = 14, the last column, and y 400 gives row 4. The division
    // truncates, so a position between points takes the point before it. The position must not lie
    // before the origin; one past the far edge makes at() throw.
    int Cell(double x, double y) const {
        const auto i = static_cast<size_t>((x - m_model.m_plumeOrigin[0]) / kCell);
        const auto j = static_cast<size_t>((y - m_model.m_plumeOrigin[1]) / kCell);
        return m_model.m_plumeGrid.at(i).at(j);
    }

    // Declared before m_observer, whose initialiser takes its address, and so also destroyed after
    // it.
    RunFolder m_folder;
    FileCountingObserver m_observer{m_folder};
    // The last run's, with the phases' series.
    std::unique_ptr<CRunContext> m_lastRun;
};

TEST_F(PlumeRun, GridFromTheFirstPhaseToTheEdgeOfThePlan) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::PlumeGrid));
    EXPECT_EQ(PlumeState::Done, m_model.m_plumeState);
    EXPECT_EQ(100, m_model.m_plumeOrigin[0]);
    EXPECT_EQ(0, m_model.m_plumeOrigin[1]);
    ASSERT_EQ(static_cast<size_t>(kColumns), m_model.m_plumeGrid.size());
    for (const auto& column : m_model.m_plumeGrid) EXPECT_EQ(static_cast<size_t>(kRows), column.size());
    // Points are reported column by column with y running fastest, so the second one is (100,
    // 100). The done value counts from 0: the last point, column 14 and row 4, is 14 * 5 + 4 = 74.
    ASSERT_EQ(static_cast<size_t>(kColumns * kRows), m_observer.m_progress.size());
    EXPECT_EQ("100, 0", m_observer.m_progress[0].text);
    EXPECT_EQ("100, 100", m_observer.m_progress[1].text);
    EXPECT_EQ("1500, 400", m_observer.m_progress.back().text);
    EXPECT_EQ(kColumns * kRows - 1, m_observer.m_progress.back().done);
    EXPECT_EQ((std::pair<std::string, bool>("T211008", true)), m_observer.m_stages.back());
    EXPECT_EQ(0, m_observer.m_filesDuringRun) << "no earlier results, no results file, no spool files";
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// The grid point on the compliance point sees what an ordinary deterministic run reports
// there in the plume year.
TEST_F(PlumeRun, PlumeAtTheCompliancePointIsItsConcentration) {
    // The ordinary run comes first and its value is copied out, because the plume run works on the
    // same model.
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    const auto& times = m_model.m_outputTimes;
    const size_t at = static_cast<size_t>(std::find(times.begin(), times.end(), 1000) - times.begin());
    const double c = m_model.m_planPoints[0].m_concStats[0][at].GetPercentile(3);
    // A concentration of zero would have class -1, which is also what a point never calculated
    // holds, and the match below would show nothing.
    ASSERT_GT(c, 0);
    m_model.m_plumeState = PlumeState::None;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::PlumeGrid));
    // The grid stores classes and not concentrations, so the two runs can be compared to the
    // decade only.
    EXPECT_EQ(PlumeClass(c), Cell(m_receptorX, 0));
    // The plume spreads across the flow and fades away from the phase's centre line.
    EXPECT_GE(Cell(m_receptorX, 0), Cell(m_receptorX, 400));
}

TEST_F(PlumeRun, EarlierResultsAreBackAfterThePlume) {
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    // A reference to the live model, for reading it after the plume run; the vectors below are
    // copies that hold the earlier results.
    const CLandfillModel& m = m_model;
    const std::vector<int> times = m.m_outputTimes;
    const std::vector<int> slices = m.m_sliceIndices;
    const auto receptor = m.m_planPoints[0].m_concStats;
    const auto peaks = m.m_planPoints[0].m_peakTimeStats;
    const auto leakage = m.m_phases[0].m_stats[SeriesId::EbsLeakage].m_series;
    const auto source = m.m_phases[0].m_stats[SeriesId::SourceConc].m_table;
    m_model.m_plumeYear = 555;  // added to the output times of the plume run only
    // The Monte Carlo run has already taken the old observer's count, so the plume run needs a new
    // one.
    m_observer = FileCountingObserver(m_folder);

    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::PlumeGrid));
    EXPECT_EQ(1, m_observer.m_filesDuringRun) << "the results file, and no spool file";
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
    EXPECT_EQ(times, m.m_outputTimes);
    EXPECT_EQ(slices, m.m_sliceIndices);
    EXPECT_EQ(0, m.m_deterministicRun);
    EXPECT_TRUE(CarriesContaminants(m.m_runKind)) << "the menus still offer the concentrations";
    ASSERT_EQ(receptor.size(), m.m_planPoints[0].m_concStats.size());
    for (size_t c = 0; c < receptor.size(); ++c)
        for (size_t t = 0; t < receptor[c].size(); ++t) {
            // Compared for exact equality, since the earlier statistics must come back unchanged
            // and not merely be calculated again to a close value.
            EXPECT_EQ(receptor[c][t].m_percentiles, m.m_planPoints[0].m_concStats[c][t].m_percentiles) << t;
            EXPECT_EQ(receptor[c][t].GetMean(), m.m_planPoints[0].m_concStats[c][t].GetMean()) << t;
            // Uses the receptor's indices, as both tables run by contaminant and then by output
            // time.
            EXPECT_EQ(source[c][t].GetMax(), m.m_phases[0].m_stats[SeriesId::SourceConc].m_table[c][t].GetMax()) << t;
        }
    EXPECT_EQ(peaks[0].GetMean(), m.m_planPoints[0].m_peakTimeStats[0].GetMean());
    for (size_t t = 0; t < leakage.size(); ++t)
        EXPECT_EQ(leakage[t].GetSD(), m.m_phases[0].m_stats[SeriesId::EbsLeakage].m_series[t].GetSD()) << t;
}

// Puts a symlink to another file in place of the run's kept results file as the run starts,
// as anyone who may rename entries of the temporary folder could.
class SwappingObserver : public HeadlessObserver {
public:
    SwappingObserver(const RunFolder& folder, std::string target) : m_folder(&folder), m_target(std::move(target)) {}
    // Tries at each pump until the swap has worked. It acts only while the folder lists exactly
    // one file, which must then be the kept results.
    void PumpMessages() override {
        HeadlessObserver::PumpMessages();
        if (m_swapped) return;
        const std::vector<std::string> kept = m_folder->SpoolFiles();
        if (kept.size() != 1) return;
        const std::string link = m_folder->Path() + "/swap";
        // symlink() fails on a name that exists, so the link is made under a spare name and then
        // renamed over the kept file, which rename() replaces in one step. The flag is set only
        // when both calls succeed.
        m_swapped = symlink(m_target.c_str(), link.c_str()) == 0 &&
                    std::rename(link.c_str(), (m_folder->Path() + "/" + kept[0]).c_str()) == 0;
    }
    // Tests must assert this after the run: without a swap, a correct result says nothing about
    // where it was read from.
    bool m_swapped = false;

private:
    const RunFolder* m_folder;
    std::string m_target;
};

// Whole content of a file, with white space and line ends untouched. A file that cannot be opened
// gives an empty string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The kept results come back through the file the run made, not through whatever its name
// stands for by then; the other file is left as it was.
TEST_F(PlumeRun, TheKeptResultsAreTheRunsOwnWhateverTheirNameBecomes) {
    // Another file of results for this model, from a faster flow.
    SetValue(m_model.m_aquifer.m_darcyFlux, 4 * kDarcyFlux);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    // Lies in the run's own folder, but must not be listed by SpoolFiles(): the observer would
    // then find two files and never swap.
    const std::string other = m_folder.Path() + "/other.res";
    ASSERT_TRUE(m_model.SaveResults(other.c_str()));
    const std::string otherBytes = Bytes(other);
    // Reads the model at the moment of the call, so the same lambda gives the other results here
    // and the kept ones after the second run.
    auto means = [this] {
        std::vector<double> m;
        for (const CResultStats& r : m_model.m_planPoints[0].m_concStats[0]) m.push_back(r.GetMean());
        return m;
    };
    const std::vector<double> otherMeans = means();

    SetValue(m_model.m_aquifer.m_darcyFlux, kDarcyFlux);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    const auto receptor = m_model.m_planPoints[0].m_concStats;
    const auto leakage = m_model.m_phases[0].m_stats[SeriesId::EbsLeakage].m_series;
    ASSERT_NE(otherMeans, means()) << "the other results must differ to be told apart";

    SwappingObserver swapping(m_folder, other);
    // Called directly because Run() is tied to m_observer, and the swap needs the other observer.
    ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::PlumeGrid, swapping));
    ASSERT_TRUE(swapping.m_swapped);
    ASSERT_EQ(receptor.size(), m_model.m_planPoints[0].m_concStats.size());
    for (size_t c = 0; c < receptor.size(); ++c)
        for (size_t t = 0; t < receptor[c].size(); ++t) {
            EXPECT_EQ(receptor[c][t].m_percentiles, m_model.m_planPoints[0].m_concStats[c][t].m_percentiles) << t;
            EXPECT_EQ(receptor[c][t].GetMean(), m_model.m_planPoints[0].m_concStats[c][t].GetMean()) << t;
        }
    for (size_t t = 0; t < leakage.size(); ++t)
        EXPECT_EQ(leakage[t].GetMean(), m_model.m_phases[0].m_stats[SeriesId::EbsLeakage].m_series[t].GetMean()) << t;
    // EXPECT_TRUE on the comparison keeps a failure from printing both files' binary content.
    EXPECT_TRUE(otherBytes == Bytes(other));
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

TEST_F(PlumeRun, StopKeepsTheColumnsCalculated) {
    // With kRows - 1 = 4 the run ends after five progress reports, the points of the first column.
    // The grid keeps its full size, and the columns never reached stay at -1.
    m_observer.StopAfterTests(kRows - 1);
    EXPECT_EQ(RunOutcome::Stopped, Run(RunKind::PlumeGrid));
    EXPECT_EQ(PlumeState::Done, m_model.m_plumeState);
    ASSERT_EQ(static_cast<size_t>(kColumns), m_model.m_plumeGrid.size());
    int calculated = 0;
    // Adds 1 for a cell with a class and 0 for a cell at -1.
    for (int k : m_model.m_plumeGrid[0]) calculated += k >= 0;
    EXPECT_GT(calculated, 0);
    for (size_t i = 1; i < m_model.m_plumeGrid.size(); ++i)
        for (int k : m_model.m_plumeGrid[i]) EXPECT_EQ(-1, k) << i;
    EXPECT_EQ(static_cast<size_t>(kRows), m_observer.m_progress.size());
}

// Settings that cannot be run are refused before anything changes.
TEST_F(PlumeRun, BadSettingsAreRefused) {
    // Makes index 1 a contaminant that is listed but not included, and index 2 the first one
    // beyond the list.
    AddContaminants({9});
    m_model.m_contaminants[1].m_included = false;
    struct Case {
        const char* what;
        int cell, contaminant, year;
        bool detailed;
        const char* message;
    };
    // A row spoils one thing and leaves the rest usable, so its message can come from that alone.
    // Year 555 is refused for want of the detailed grid and not for its range.
    const Case cases[] = {
        {"cell below 1 m", 0, 0, 1000, true, "T400015"},
        {"no contaminant chosen", kCell, -1, 1000, true, "T400016"},
        {"contaminant not included", kCell, 1, 1000, true, "T400016"},
        {"contaminant beyond the list", kCell, 2, 1000, true, "T400016"},
        {"year before 0", kCell, 0, -1, true, "T400017"},
        {"year past 20000", kCell, 0, 20001, true, "T400017"},
        {"year not a time slice", kCell, 0, 555, false, "T400018"},
    };
    // Unlike the shape the settings would give, so a grid that was resized or cleared before the
    // refusal shows up.
    const std::vector<std::vector<int>> earlierGrid = {{4, 5}, {6, 7}};
    for (const Case& c : cases) {
        // A new observer per case, so that the one message counted below belongs to this case.
        m_observer = FileCountingObserver(m_folder);
        m_model.m_plumeCellSize = c.cell;
        m_model.m_plumeContaminant = c.contaminant;
        m_model.m_plumeYear = c.year;
        m_model.m_detailedTimeGrid = c.detailed;
        m_model.m_plumeState = PlumeState::Done;
        m_model.m_plumeGrid = earlierGrid;
        m_model.m_deterministicRun = 0;
        EXPECT_EQ(RunOutcome::Failed, Run(RunKind::PlumeGrid)) << c.what;
        ASSERT_EQ(1u, m_observer.m_messages.size()) << c.what;
        EXPECT_EQ(c.message, m_observer.m_messages[0].first) << c.what;
        EXPECT_EQ(PlumeState::Done, m_model.m_plumeState) << c.what;
        EXPECT_EQ(earlierGrid, m_model.m_plumeGrid) << c.what;
        EXPECT_EQ(0, m_model.m_deterministicRun) << c.what;
    }
    // A slice year is fine without the detailed grid.
    m_observer = FileCountingObserver(m_folder);
    m_model.m_plumeContaminant = 0;
    m_model.m_plumeCellSize = kCell;
    // The last case left the detailed grid off, so this run completes because 300 is a slice year.
    m_model.m_plumeYear = 300;
    EXPECT_EQ(RunOutcome::Completed, Run(RunKind::PlumeGrid));
}

// The points of a column share its aquifer solve and get the value a whole pass at each point
// gives: with phases side by side and behind one another, points upstream of some, a mixing
// depth that grows along the flow and the plume's contaminant not the first of the list.
TEST_F(PlumeRun, PointsOfAColumnShareItsSolveAndKeepEveryValue) {
    AddTransportPhase(2, 600, 250);
    AddTransportPhase(1, -300, 150);
    AddContaminants({9});
    // The concentrations are keyed by the contaminant's number, 9, while m_plumeContaminant is its
    // place in the list, 1. The loop follows the added phases so that they have a source too.
    for (CPhase& p : m_model.m_phases) SetValue(p.m_sourceConcentrations[9], 40);
    m_model.m_plumeContaminant = 1;
    m_model.m_aquifer.m_calculateMixingZone = true;
    m_model.m_deterministicRun = 1;
    m_model.m_plumeState = PlumeState::FirstPoint;
    CRunContext run;
    // The plume contaminant, the deterministic flag and the first-point state are set before this
    // call, as the run is set up from the model.
    ASSERT_TRUE(InitialiseRun(run, m_model, m_observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }));
    const auto& times = run.m_outputTimes;
    m_model.m_plumeTimeIndex = static_cast<int>(std::find(times.begin(), times.end(), 1000) - times.begin());
    // Done once, as the hydraulics serve all points of the grid.
    CalcHydraulics(run, m_model, 0, m_observer);
    const PlumeGridShape grid{-400, -100, 50, 40, 11};
    // Value of a whole transport pass at point k. The point is set before the pass that reads it.
    // The state moves on after the pass, so the first one also makes the source and the layers and
    // the others reuse them.
    auto pass = [&](int k) {
        run.Workspace().m_plumePoint = grid.Point(k);
        CalcTransport(run, m_model, 0, m_observer);
        m_model.m_plumeState = PlumeState::LaterPoints;
        return ComplianceValue(run, 1);
    };
    std::vector<double> whole;
    for (int k = 0; k < grid.Count(); ++k) whole.push_back(pass(k));
    // The run holds the last column's aquifer now, which the first column must not take.
    PlumeColumn column;
    size_t nonZero = 0;
    for (int k = 0; k < grid.Count(); ++k) {
        run.Workspace().m_plumePoint = grid.Point(k);
        // Point numbers run down a column before moving to the next, so a multiple of m_rows is a
        // column's first point. The column must be solved there, before CalcPlumePoint() uses it
        // for that point and the ones below.
        if (k % grid.m_rows == 0) CalcPlumeColumn(run, m_model, column, m_observer);
        CalcPlumePoint(run, m_model, column, m_observer);
        const double shared = ComplianceValue(run, 1);
        // The tolerance is relative to the whole pass's value, so where that is 0, as upstream of
        // the phases, the shared value must be exactly 0.
        EXPECT_NEAR(whole[static_cast<size_t>(k)], shared, 1e-12 * std::abs(whole[static_cast<size_t>(k)]))
            << grid.Point(k)[0] << ", " << grid.Point(k)[1];
        nonZero += shared > 0;
    }
    // More than half of the points must carry mass and at least one must carry none, so that both
    // kinds are really compared.
    EXPECT_GT(nonZero, static_cast<size_t>(grid.Count()) / 2);
    EXPECT_LT(nonZero, static_cast<size_t>(grid.Count()));
}

// A grid too large to hold fails the run and leaves the model as it was.
TEST_F(PlumeRun, GridTooLargeFails) {
    // Gives the model results that the failed run could damage.
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    const auto receptor = m_model.m_planPoints[0].m_concStats;
    m_model.m_deterministicRun = 0;
    // With a cell of 1 this asks for about 1e9 columns of 1e9 points.
    m_model.m_worldWidth = 1e9;
    m_model.m_worldHeight = 1e9;
    m_model.m_plumeCellSize = 1;
    m_observer = FileCountingObserver(m_folder);
    EXPECT_EQ(RunOutcome::Failed, Run(RunKind::PlumeGrid));
    ASSERT_EQ(1u, m_observer.m_messages.size());
    EXPECT_EQ("T400014", m_observer.m_messages[0].first);
    EXPECT_EQ(PlumeState::None, m_model.m_plumeState);
    EXPECT_TRUE(m_model.m_plumeGrid.empty());
    EXPECT_EQ(0, m_model.m_deterministicRun);
    EXPECT_EQ(receptor.back().back().GetPercentile(3),
              m_model.m_planPoints[0].m_concStats.back().back().GetPercentile(3));
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

}  // namespace

namespace {

// Sets the number of run threads for a scope. The destructor puts back 0 and not the former
// number, so two of these must not be nested. Copying is barred because a copy's end would reset
// the number while the original is still in use.
class ThreadSetting {
public:
    explicit ThreadSetting(int threads) { SetRunThreads(threads); }
    ~ThreadSetting() { SetRunThreads(0); }
    ThreadSetting(const ThreadSetting&) = delete;
    ThreadSetting& operator=(const ThreadSetting&) = delete;
};

// What a threaded run must share with the serial one. The order of the fields matters, as the test
// fills them from a braced list.
struct PlumeOutcome {
    RunOutcome outcome;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> progress;
    uint32_t endState;
};

}  // namespace

// Grid points on other threads give the classes, progress and generator of the serial run,
// also when STOP comes in the middle of the grid.
TEST_F(PlumeRun, ThreadsGiveTheSerialGrid) {
    AddTransportPhase(2, 600, 250);
    m_model.m_plumeCellSize = 50;
    auto run = [this](int threads, int stopAfter) {
        ThreadSetting setting(threads);
        m_model.m_plumeState = PlumeState::None;
        m_observer = FileCountingObserver(m_folder);
        if (stopAfter > 0) m_observer.StopAfterTests(stopAfter);
        // The same start for each run, so that equal end states mean the generator was advanced
        // alike.
        SetRandomState(777);
        // A braced list is evaluated from left to right, so Run() has finished before the grid and
        // the generator's state are read. The progress texts are added afterwards.
        PlumeOutcome o{Run(RunKind::PlumeGrid), m_model.m_plumeGrid, {}, GetRandomState()};
        for (const auto& p : m_observer.m_progress) o.progress.push_back(p.text);
        return o;
    };
    // STOP after 1 comes at the first point, while the workers wait for it.
    for (int stopAfter : {0, 37, 1}) {
        const PlumeOutcome serial = run(1, stopAfter);
        ASSERT_EQ(stopAfter ? RunOutcome::Stopped : RunOutcome::Completed, serial.outcome);
        std::set<int> classes;
        for (const auto& column : serial.grid) classes.insert(column.begin(), column.end());
        // A run stopped at its first point has too few classes for this check. Elsewhere the -1 of
        // points not reached counts as a class of its own.
        if (stopAfter != 1) {
            ASSERT_GE(classes.size(), 3u) << "a grid of one class shows nothing";
        }
        for (int threads : {2, 8}) {
            const PlumeOutcome parallel = run(threads, stopAfter);
            EXPECT_EQ(serial.outcome, parallel.outcome) << threads;
            EXPECT_EQ(serial.grid, parallel.grid) << threads << " threads, stop after " << stopAfter;
            EXPECT_EQ(serial.progress, parallel.progress) << threads;
            EXPECT_EQ(serial.endState, parallel.endState) << threads;
        }
    }
}

// The workers copy the run without the series the later passes never read; the run has them back
// afterwards, and the model keeps its statistics.
TEST_F(PlumeRun, ThreadsLeaveTheStatisticsInPlace) {
    AddTransportPhase(2, 600, 250);
    m_model.m_plumeCellSize = 50;
    ThreadSetting setting(4);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::PlumeGrid));
    const size_t contaminants = m_model.m_contaminants.size();
    for (const CPhase& p : m_model.m_phases) {
        // Checks the number of contaminants in each table; the length of the rows is left to the
        // next test.
        for (const auto* table :
             {&p.m_stats[SeriesId::SourceConc].m_table, &p.m_stats[SeriesId::LinerBaseConc].m_table,
              &p.m_stats[SeriesId::UnsatBaseConc].m_table, &p.m_stats[SeriesId::VerticalBaseConc].m_table})
            EXPECT_EQ(contaminants, table->size()) << p.m_name;
        EXPECT_EQ(contaminants, p.m_stats[SeriesId::UnsatPeakTime].m_series.size()) << p.m_name;
    }
    for (const CPlanPoint& point : m_model.m_planPoints) {
        EXPECT_EQ(contaminants, point.m_concStats.size());
        EXPECT_EQ(contaminants, point.m_peakTimeStats.size());
    }
}

// The set-up sizes the tables of the plume's contaminant only and the rest later; the model
// holds every contaminant's tables at full length afterwards, also after STOP in the first point.
TEST_F(PlumeRun, EveryContaminantsTablesAreSizedAfterThePlume) {
    // Makes three contaminants, and the plume takes the middle one, so there is a table to size
    // later on either side of it.
    AddContaminants({9, 11});
    m_model.m_plumeContaminant = 1;
    struct Case {
        int threads;
        int stopAfter;
        RunOutcome outcome;
    };
    for (const Case& c : {Case{1, 0, RunOutcome::Completed}, Case{4, 0, RunOutcome::Completed},
                          Case{4, 1, RunOutcome::Stopped}, Case{4, 9, RunOutcome::Stopped}}) {
        // Each case starts from a model that has never run.
        for (CPhase& p : m_model.m_phases) {
            // Emptied so that full tables after the run cannot be left over from the case before.
            for (auto* table :
                 {&p.m_stats[SeriesId::SourceConc].m_table, &p.m_stats[SeriesId::LinerBaseConc].m_table,
                  &p.m_stats[SeriesId::UnsatBaseConc].m_table, &p.m_stats[SeriesId::VerticalBaseConc].m_table})
                table->clear();
        }
        for (CPlanPoint& point : m_model.m_planPoints) point.m_concStats.clear();
        m_model.m_plumeState = PlumeState::None;
        ThreadSetting setting(c.threads);
        m_observer = FileCountingObserver(m_folder);
        if (c.stopAfter > 0) m_observer.StopAfterTests(c.stopAfter);
        ASSERT_EQ(c.outcome, Run(RunKind::PlumeGrid)) << c.threads << " " << c.stopAfter;
        // Read after the run, which sets the output times.
        const size_t times = m_model.m_outputTimes.size();
        const size_t contaminants = m_model.m_contaminants.size();
        // Takes tables of statistics and of plain doubles alike. A failed ASSERT leaves only this
        // lambda, so the remaining tables are still checked.
        auto expectFull = [&](const auto& table, const std::string& what) {
            ASSERT_EQ(contaminants, table.size()) << what;
            for (const auto& row : table) EXPECT_EQ(times, row.size()) << what << ", " << c.threads << " threads";
        };
        for (size_t i = 0; i < m_model.m_phases.size(); ++i) {
            const CPhase& p = m_model.m_phases[i];
            expectFull(p.m_stats[SeriesId::SourceConc].m_table, "source");
            expectFull(p.m_stats[SeriesId::LinerBaseConc].m_table, "liner base");
            expectFull(p.m_stats[SeriesId::UnsatBaseConc].m_table, "unsaturated base");
            expectFull(p.m_stats[SeriesId::VerticalBaseConc].m_table, "vertical base");
            // The run's own tables are checked as well as the model's; phase i has the same index
            // in both.
            const CPhaseTables& s = m_lastRun->Tables(i);
            for (const auto* table : {&s.m_linerFluxTable, &s.m_unsaturatedInputTable, &s.m_verticalInputTable,
                                      &s.m_unsaturatedFluxTable, &s.m_aquiferInputTable, &s.m_receptorTable})
                expectFull(*table, "double table");
        }
        for (const CPlanPoint& point : m_model.m_planPoints) expectFull(point.m_concStats, "plan point");
    }
}
