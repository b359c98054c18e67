#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/ParallelRun.h"
#include "engine/RealisationCopy.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunProgress.h"
#include "engine/RunSetup.h"
#include "engine/RunStatistics.h"
#include "engine/RunThreads.h"
#include "engine/RunWarnings.h"
#include "engine/Transport.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "model/ResultSeries.h"
#include "tests/engine/DemoModel.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/TransportModel.h"

namespace {

constexpr uint32_t kStartState = 12345;

void AppendBytes(std::string& out, const CResultStats& s) {
    auto put = [&out](double v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (double v : s.m_percentiles) put(v);
    for (double v : {s.m_min, s.m_max, s.m_mean, s.m_sd, s.m_variance, s.m_sum}) put(v);
    for (double v : s.m_points) put(v);
}

void AppendBytes(std::string& out, const std::vector<CResultStats>& series) {
    for (const CResultStats& s : series) AppendBytes(out, s);
}

void AppendBytes(std::string& out, const std::vector<std::vector<CResultStats>>& table) {
    for (const auto& series : table) AppendBytes(out, series);
}

// Every statistics record of the model as raw bytes, so that any difference shows.
std::string StatisticsBytes(const CLandfillModel& m) {
    std::string out;
    for (const CPhase& p : m.m_phases) {
        AppendBytes(out, p.m_stats[SeriesId::MaxHead].m_record);
        for (const auto* s : {&p.m_stats[SeriesId::HeadOnEbs].m_series, &p.m_stats[SeriesId::EbsLeakage].m_series,
                              &p.m_stats[SeriesId::Breakout].m_series, &p.m_stats[SeriesId::TreatmentFlow].m_series,
                              &p.m_stats[SeriesId::Dilution].m_series, &p.m_stats[SeriesId::AquiferFlow].m_series,
                              &p.m_stats[SeriesId::UnsatPeakTime].m_series})
            AppendBytes(out, *s);
        for (const auto* t :
             {&p.m_stats[SeriesId::SourceConc].m_table, &p.m_stats[SeriesId::LinerBaseConc].m_table,
              &p.m_stats[SeriesId::VerticalBaseConc].m_table, &p.m_stats[SeriesId::UnsatBaseConc].m_table})
            AppendBytes(out, *t);
    }
    for (const CPlanPoint& point : m.m_planPoints) {
        AppendBytes(out, point.m_concStats);
        AppendBytes(out, point.m_peakTimeStats);
    }
    return out;
}

std::string Contents(CTempFile& file) {
    std::string out;
    if (!file.IsOpen()) return out;
    file.Rewind();
    char buffer[4096];
    size_t n = 0;
    while ((n = file.Read(buffer, 1, sizeof buffer)) > 0) out.append(buffer, n);
    return out;
}

// The bytes of every open spool file, in a fixed order.
std::vector<std::string> SpoolContents(CSpoolFiles& spool) {
    std::vector<std::string> out;
    for (CTempFile& f : spool.m_receptor) out.push_back(Contents(f));
    for (CSpoolFiles::PhaseFiles& p : spool.m_phases) {
        for (CTempFile& f : p.m_hydraulic) out.push_back(Contents(f));
        for (auto& files : p.m_contaminant)
            for (CTempFile& f : files) out.push_back(Contents(f));
    }
    return out;
}

struct Outcome {
    std::vector<std::string> spool;
    std::string statistics;
    uint32_t endState = 0;
    std::array<bool, kRunWarningCount> warnings{};
};

// A Monte Carlo run of the model: serially on the model itself for one thread, else side by
// side, with the spool files read before the statistics.
Outcome Calculate(CLandfillModel& model, int threads) {
    Outcome out;
    SetRandomState(kStartState);
    model.m_deterministicRun = 0;
    auto run = std::make_unique<CRunContext>();
    HeadlessObserver observer;
    EXPECT_TRUE(InitialiseRun(*run, model, observer));
    CStageProgress progress(observer);
    if (threads == 1) {
        for (int r = 0; r < run->m_storedRealisations; ++r) {
            CalcHydraulics(*run, model, r, observer);
            CalcTransport(*run, model, r, observer);
        }
    } else {
        EXPECT_TRUE(CalcRealisationsSideBySide(*run, model, observer, progress, true, threads));
    }
    out.endState = GetRandomState();
    out.warnings = run->m_runWarnings;
    out.spool = SpoolContents(run->m_spoolFiles);
    RunStatistics(*run, model);
    out.statistics = StatisticsBytes(model);
    run->m_spoolFiles.Remove();
    return out;
}

void ExpectSameAsSerial(CLandfillModel& model) {
    const Outcome serial = Calculate(model, 1);
    ASSERT_NE(serial.endState, kStartState);
    size_t filled = 0;
    for (const std::string& s : serial.spool) filled += !s.empty();
    ASSERT_GT(filled, 0u);
    for (int threads : {2, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        const Outcome parallel = Calculate(model, threads);
        EXPECT_EQ(serial.endState, parallel.endState);
        EXPECT_EQ(serial.warnings, parallel.warnings);
        ASSERT_EQ(serial.spool.size(), parallel.spool.size());
        for (size_t i = 0; i < serial.spool.size(); ++i)
            EXPECT_TRUE(serial.spool[i] == parallel.spool[i]) << "spool file " << i;
        EXPECT_TRUE(serial.statistics == parallel.statistics);
    }
}

// Phases of every liner type side by side upstream of the receptor, with uncertain inputs
// so that every realisation draws differently, rejection loops included.
class ParallelRun : public TransportModel {
protected:
    void SetUp() override {
        TransportModel::SetUp();
        m_savedState = GetRandomState();
        for (int type = 0; type <= 6; ++type) {
            CPhase& p = AddTransportPhase(type, -1500 + 300 * type);
            p.m_infiltration.m_distribution.SetUniform(150, 450);
            p.m_sourceConcentrations[7].m_distribution.SetLogNormal(100, 40);
            p.m_liner.m_mineralLayers[0].m_hydraulicConductivity.m_distribution.SetLogUniform(1e-10, 1e-8);
            p.m_unsaturatedZone.m_layer.m_dispersivity.m_distribution.SetNormal(0.2, 0.05);
        }
        m_model.m_aquifer.m_darcyFlux.m_distribution.SetTriangular(5e-8, 1e-7, 3e-7);
        // The time slices alone keep seven phases quick.
        m_model.m_detailedTimeGrid = false;
        m_model.m_realisationCount = 50;
    }
    void TearDown() override {
        SetRunThreads(0);
        SetRandomState(m_savedState);
        TransportModel::TearDown();
    }

    RunFolder m_folder;
    uint32_t m_savedState = 0;
};

TEST_F(ParallelRun, EveryLinerTypeGivesTheSerialResults) { ExpectSameAsSerial(m_model); }

// The whole run through its entry: the same statistics and warnings with any thread count,
// the generator where the serial run leaves it, and no spool file left.
// Phases that open late and re-sample their defects after the growth start, when the leakage
// of a barrier whose defects leaked nothing would have settled: the draws of a realisation
// then hang on the defects' leakage, and still come out as the serial run's.
TEST_F(ParallelRun, DrawsThatHangOnTheDefectsLeakageGiveTheSerialResults) {
    for (CPhase& p : m_model.m_phases) {
        p.m_timeOffset = 300;
        p.m_liner.m_defectGrowthStart = 100;
        p.m_liner.m_defectDoublingTime = 1000;
        p.m_infiltrationRampStart = 0;
        p.m_infiltrationRampEnd = 0;
    }
    ExpectSameAsSerial(m_model);
}

TEST_F(ParallelRun, RunEntryGivesTheSameResultsWithAnyThreadCount) {
    std::string first;
    uint32_t firstState = 0;
    std::vector<std::pair<std::string, int>> firstMessages;
    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        SetRunThreads(threads);
        SetRandomState(kStartState);
        HeadlessObserver observer;
        ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::MonteCarlo, observer));
        EXPECT_TRUE(m_folder.SpoolFiles().empty());
        EXPECT_GT(observer.m_pumps, 0);
        if (threads == 1) {
            first = StatisticsBytes(m_model);
            firstState = GetRandomState();
            firstMessages = observer.m_messages;
            continue;
        }
        EXPECT_TRUE(first == StatisticsBytes(m_model));
        EXPECT_EQ(firstState, GetRandomState());
        EXPECT_EQ(firstMessages, observer.m_messages);
    }
}

// The hydraulics-only and head-only runs go side by side as well.
TEST_F(ParallelRun, HydraulicRunsGiveTheSameResultsWithAnyThreadCount) {
    for (RunKind kind : {RunKind::HydraulicsOnly, RunKind::HeadOnly}) {
        std::string serial;
        for (int threads : {1, 8}) {
            SetRunThreads(threads);
            SetRandomState(kStartState);
            HeadlessObserver observer;
            ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, kind, observer));
            if (threads == 1)
                serial = StatisticsBytes(m_model);
            else
                EXPECT_TRUE(serial == StatisticsBytes(m_model)) << static_cast<int>(kind);
        }
    }
}

// Models run at once on their own threads, each with workers of its own and its own
// realisation count, one of them deterministic: each gives exactly what it gives when run alone.
TEST_F(ParallelRun, ModelsRunAtOnceEachGiveTheirSerialResults) {
    CLandfillModel few(m_model), many(m_model), deterministic(m_model);
    struct Job {
        CLandfillModel& model;
        RunKind kind;
        int realisations;
        std::string statistics;
        uint32_t endState = 0;
    };
    Job jobs[] = {{few, RunKind::MonteCarlo, 3, {}, 0},
                  {many, RunKind::MonteCarlo, 40, {}, 0},
                  {deterministic, RunKind::Deterministic, 7, {}, 0}};
    auto runOne = [](Job& job, std::string& statistics, uint32_t& endState) {
        SetRandomState(kStartState);
        job.model.m_realisationCount = job.realisations;
        HeadlessObserver observer;
        EXPECT_EQ(RunOutcome::Completed, RunCalculation(job.model, job.kind, observer));
        statistics = StatisticsBytes(job.model);
        endState = GetRandomState();
    };
    SetRunThreads(1);
    for (Job& job : jobs) std::thread([&] { runOne(job, job.statistics, job.endState); }).join();
    ASSERT_NE(jobs[0].statistics, jobs[1].statistics);
    ASSERT_NE(jobs[0].statistics, jobs[2].statistics);

    SetRunThreads(2);
    for (int round = 0; round < 3; ++round) {
        std::string statistics[std::size(jobs)];
        uint32_t endStates[std::size(jobs)] = {};
        std::vector<std::thread> running;
        for (size_t i = 0; i < std::size(jobs); ++i)
            running.emplace_back([&, i] { runOne(jobs[i], statistics[i], endStates[i]); });
        for (std::thread& t : running) t.join();
        for (size_t i = 0; i < std::size(jobs); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", job " << i);
            EXPECT_TRUE(jobs[i].statistics == statistics[i]);
            EXPECT_EQ(jobs[i].endState, endStates[i]);
        }
    }
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// Asking whether a model differs from its file reads the file (or the default model) aside; a
// run meanwhile keeps the realisation count it was started with.
TEST_F(ParallelRun, ComparingAModelWithItsFileMeanwhileLeavesTheRunAlone) {
    InstallProgramDatabase();
    // A new model compares with the default model, which has 100 realisations.
    CLandfillModel untitled;
    ASSERT_TRUE(untitled.Reset());
    untitled.m_realisationCount = m_model.m_realisationCount = 4;
    auto run = [](CLandfillModel& model) {
        SetRandomState(kStartState);
        HeadlessObserver observer;
        EXPECT_EQ(RunOutcome::Completed, RunCalculation(model, RunKind::MonteCarlo, observer));
        return StatisticsBytes(model);
    };
    SetRunThreads(1);
    CLandfillModel alone(m_model);
    const std::string expected = run(alone);

    SetRunThreads(2);
    CLandfillModel busy(m_model);
    std::atomic<bool> done = false;
    std::string statistics;
    std::thread worker([&] {
        statistics = run(busy);
        done = true;
    });
    int comparisons = 0;
    bool modified = false;
    do {
        modified = untitled.IsModified();
        ++comparisons;
    } while (!done);
    worker.join();
    SetRunThreads(0);
    EXPECT_TRUE(modified) << "the realisation count differs from the default";
    EXPECT_GT(comparisons, 0);
    EXPECT_EQ(4, untitled.m_realisationCount);
    EXPECT_EQ(4, busy.m_realisationCount);
    EXPECT_TRUE(expected == statistics);
}

// STOP before the first realisation or in the middle: no statistics, no spool file.
TEST_F(ParallelRun, StopLeavesNoSpoolFileAndNoStatistics) {
    SetRunThreads(8);
    HeadlessObserver first;
    ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::MonteCarlo, first));
    struct Case {
        const char* what;
        int beforeStep, afterTests;
    };
    const Case cases[] = {{"before the first realisation", -1, 0}, {"in the middle", 20, -1}};
    for (const Case& c : cases) {
        for (auto& series : m_model.m_planPoints[0].m_concStats)
            for (CResultStats& s : series) s.m_mean = -7;
        HeadlessObserver observer;
        if (c.beforeStep >= 0) observer.StopBeforeStep(c.beforeStep);
        if (c.afterTests >= 0) observer.StopAfterTests(c.afterTests);
        auto run = std::make_unique<CRunContext>();
        EXPECT_EQ(RunOutcome::Stopped, RunCalculationIn(m_model, RunKind::MonteCarlo, observer, *run)) << c.what;
        EXPECT_TRUE(run->m_stop.Raised()) << c.what << ": the stop is the run's";
        EXPECT_TRUE(m_folder.SpoolFiles().empty()) << c.what;
        for (const auto& series : m_model.m_planPoints[0].m_concStats)
            for (const CResultStats& s : series) EXPECT_EQ(-7, s.m_mean) << c.what;
        for (const auto& stage : observer.m_stages) EXPECT_NE("T211006", stage.first) << c.what;
    }
}

// A worker thread that cannot start (no room left for its stack, say) fails the run with the
// run's failure message; the threads started before it end, no spool file stays and the
// statistics of before stay. The run after it completes with the results of before.
TEST_F(ParallelRun, AThreadThatCannotStartFailsTheRunCleanly) {
    SetRunThreads(8);
    SetRandomState(kStartState);
    HeadlessObserver first;
    ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::MonteCarlo, first));
    const std::string expected = StatisticsBytes(m_model);
    for (int started : {0, 1, 7}) {
        SCOPED_TRACE(std::to_string(started) + " threads started");
        SetRandomState(kStartState);
        FailThreadStartsAfter(started);
        HeadlessObserver observer;
        const RunOutcome outcome = RunCalculation(m_model, RunKind::MonteCarlo, observer);
        FailThreadStartsAfter(-1);
        EXPECT_EQ(RunOutcome::Failed, outcome);
        ASSERT_EQ(1u, observer.m_messages.size());
        EXPECT_EQ("T400014", observer.m_messages[0].first);
        EXPECT_TRUE(m_folder.SpoolFiles().empty());
        EXPECT_TRUE(expected == StatisticsBytes(m_model));
    }
    SetRandomState(kStartState);
    HeadlessObserver again;
    ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::MonteCarlo, again));
    EXPECT_TRUE(expected == StatisticsBytes(m_model));
    SetRunThreads(0);
}

// Fewer realisations than threads: a worker starts only for a realisation it can take, so a
// system with room for three more threads runs three realisations on eight threads as serially.
TEST_F(ParallelRun, NoMoreWorkersStartThanRealisations) {
    m_model.m_realisationCount = 3;
    SetRunThreads(1);
    SetRandomState(kStartState);
    HeadlessObserver serial;
    ASSERT_EQ(RunOutcome::Completed, RunCalculation(m_model, RunKind::MonteCarlo, serial));
    const std::string expected = StatisticsBytes(m_model);
    SetRunThreads(8);
    SetRandomState(kStartState);
    FailThreadStartsAfter(3);
    HeadlessObserver parallel;
    const RunOutcome outcome = RunCalculation(m_model, RunKind::MonteCarlo, parallel);
    FailThreadStartsAfter(-1);
    ASSERT_EQ(RunOutcome::Completed, outcome);
    EXPECT_EQ(serial.m_messages, parallel.m_messages);
    EXPECT_TRUE(expected == StatisticsBytes(m_model));
}

// A worker reads the model where it stands and copies what its realisations write and no more:
// values, and no values of a listed contaminant that the run leaves out; the results stay the
// serial ones.
TEST_F(ParallelRun, AWorkerReadsTheModelAndCopiesBareValuesOfTheCalculatedContaminantsOnly) {
    CContaminant left = m_model.m_contaminants.front();
    left.m_id = 8;
    left.m_name = "Left out";
    left.m_included = false;
    m_model.m_contaminants.push_back(left);
    m_model.m_contaminantCount = static_cast<int>(m_model.m_contaminants.size());
    m_model.m_realisationCount = 12;
    ExpectSameAsSerial(m_model);

    SetRandomState(kStartState);
    CRunContext run;
    HeadlessObserver observer;
    ASSERT_TRUE(InitialiseRun(run, m_model, observer));
    RealisationCopy copy(run, m_model);
    EXPECT_EQ(&m_model, &copy.Model()) << "a worker copied the model";
    ASSERT_EQ(m_model.m_phases.size(), copy.Run().m_phaseTables.size());
    const size_t n = run.m_outputTimes.size();
    ASSERT_GT(n, 0u);
    for (size_t i = 0; i < m_model.m_phases.size(); ++i) {
        const CPhaseValues& values = copy.Run().Tables(i).m_values;
        for (const ValueTable* table :
             {&values.ByContaminant(SeriesId::SourceConc), &values.ByContaminant(SeriesId::LinerBaseConc),
              &values.ByContaminant(SeriesId::UnsatBaseConc), &values.ByContaminant(SeriesId::VerticalBaseConc)}) {
            ASSERT_EQ(2u, table->size());
            EXPECT_EQ(n, (*table)[0].size());
            EXPECT_TRUE((*table)[1].empty()) << "the left-out contaminant's values";
        }
        for (const ValueSeries* series : {&values.Over(SeriesId::HeadOnEbs), &values.Over(SeriesId::EbsLeakage),
                                          &values.Over(SeriesId::AquiferFlow)})
            EXPECT_EQ(n, series->size());
        const CPhaseTables& tables = copy.Run().Tables(i);
        for (const auto* table : {&tables.m_linerFluxTable, &tables.m_receptorTable}) EXPECT_TRUE((*table)[1].empty());
    }
    ASSERT_EQ(m_model.m_planPoints.size(), copy.Run().m_pointConc.size());
    EXPECT_TRUE(copy.Run().m_pointConc[0][1].empty()) << "the left-out contaminant's values";
    run.m_spoolFiles.Remove();
}

// The start-up model that the build writes, with the program's contaminant database.
class ParallelDemoRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedState = GetRandomState();
        ASSERT_TRUE(LoadDemoModel(m_model)) << "demo.kmr is written by the build";
        m_model.m_realisationCount = 50;
    }
    void TearDown() override { SetRandomState(m_savedState); }

    RunFolder m_folder;
    CLandfillModel m_model;
    uint32_t m_savedState = 0;
};

TEST_F(ParallelDemoRun, GivesTheSerialResults) { ExpectSameAsSerial(m_model); }

}  // namespace
