// A run whose Nth allocation fails, for every N of the run, on one thread and on several: it
// ends with the out-of-memory message, leaves no spool file and keeps the results of the run
// before, or it completes with the results it has without a failure. It never crashes, lets the
// failure out or hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/TransportModel.h"
#include "tests/faults/FailingAllocator.h"

namespace {

class RunAllocationFailure : public TransportModel {
protected:
    void SetUp() override {
        TransportModel::SetUp();
        m_savedState = GetRandomState();
        CPhase& p = AddTransportPhase(1);
        p.m_drainage.m_managedHead.m_distribution.SetUniform(0.5, 1.5);
        // The time slices alone: a short run, so that every allocation can be made to fail.
        m_model.m_detailedTimeGrid = false;
        m_model.m_worldWidth = 1500;
        m_model.m_worldHeight = 400;
        m_model.m_plumeContaminant = 0;
        m_model.m_plumeYear = 1000;
    }
    void TearDown() override {
        DisarmAllocationFailure();
        SetRunThreads(0);
        SetRandomState(m_savedState);
        TransportModel::TearDown();
    }

    // The run of the results kept (next false) or of the results a failure must not leave;
    // failAt 0: no allocation fails. Draws, or for a plume its cells, tell the two apart.
    RunOutcome Run(bool next, long long failAt = 0) {
        m_observer = HeadlessObserver();
        m_observer.m_messages.reserve(4);
        SetRandomState(next ? 977 : 1);
        m_model.m_plumeCellSize = next ? 100 : 50;
        ArmAllocationFailure(failAt);
        RunOutcome outcome = RunOutcome::Failed;
        try {
            outcome = RunCalculation(m_model, m_kind, m_observer);
        } catch (const std::exception& e) {
            m_made = DisarmAllocationFailure();
            ADD_FAILURE() << "the run let " << e.what() << " out";
            return RunOutcome::Stopped;
        }
        m_made = DisarmAllocationFailure();
        return outcome;
    }

    // Every statistic, the output times they belong to and the plume.
    std::vector<double> Results() const {
        std::vector<double> v(m_model.m_outputTimes.begin(), m_model.m_outputTimes.end());
        auto add = [&v](const CResultStats& s) {
            v.insert(v.end(), s.m_percentiles.begin(), s.m_percentiles.end());
            v.insert(v.end(), s.m_points.begin(), s.m_points.end());
            v.insert(v.end(), {s.GetMin(), s.GetMax(), s.GetMean(), s.GetSD(), s.GetVariance()});
        };
        for (const CPhase& p : m_model.m_phases) {
            for (const auto* series :
                 {&p.m_stats[SeriesId::HeadOnEbs].m_series, &p.m_stats[SeriesId::EbsLeakage].m_series,
                  &p.m_stats[SeriesId::Dilution].m_series})
                for (const CResultStats& s : *series) add(s);
            for (const auto& series : p.m_stats[SeriesId::SourceConc].m_table)
                for (const CResultStats& s : series) add(s);
            for (const auto& series : p.m_stats[SeriesId::UnsatBaseConc].m_table)
                for (const CResultStats& s : series) add(s);
        }
        for (const CPlanPoint& point : m_model.m_planPoints) {
            for (const auto& series : point.m_concStats)
                for (const CResultStats& s : series) add(s);
            for (const CResultStats& s : point.m_peakTimeStats) add(s);
        }
        v.insert(v.end(), {static_cast<double>(m_model.m_resultsRun.m_realisations),
                           static_cast<double>(m_model.m_plumeState), m_model.m_plumeOrigin[0]});
        for (const auto& column : m_model.m_plumeGrid) v.insert(v.end(), column.begin(), column.end());
        return v;
    }

    // Every N up to the allocations of a whole run that fails none.
    void Sweep(RunKind kind, int threads, int realisations) {
        m_kind = kind;
        SetRunThreads(threads);
        m_model.m_realisationCount = realisations;
        ASSERT_EQ(RunOutcome::Completed, Run(true));
        const std::vector<double> next = Results();
        const long long whole = m_made;
        ASSERT_EQ(RunOutcome::Completed, Run(false));
        const std::vector<double> earlier = Results();
        ASSERT_NE(earlier, next) << "the two runs must differ to tell which results are kept";
        const std::string outOfMemory = theLanguageTable.Lookup(kTextRunIncomplete);
        int failed = 0;
        for (long long n = 1; n <= whole; ++n) {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + ", " + std::to_string(threads) +
                         " threads, allocation " + std::to_string(n) + " of " + std::to_string(whole));
            const RunOutcome outcome = Run(true, n);
            if (outcome == RunOutcome::Completed) {
                // A failure that the run went round, such as a thread that could not start.
                ASSERT_EQ(next, Results());
                ASSERT_EQ(RunOutcome::Completed, Run(false));
                continue;
            }
            ++failed;
            ASSERT_EQ(RunOutcome::Failed, outcome);
            ASSERT_TRUE(AllocationFailed());
            ASSERT_EQ(1u, m_observer.m_messages.size());
            ASSERT_EQ(outOfMemory, m_observer.m_messages[0].first);
            ASSERT_EQ(earlier, Results());
            ASSERT_TRUE(m_folder.SpoolFiles().empty()) << m_folder.SpoolFiles().size() << " files left";
        }
        EXPECT_GT(failed, 0);
        // Nothing of a failed run stays to trouble the next one.
        ASSERT_EQ(RunOutcome::Completed, Run(true));
        EXPECT_EQ(next, Results());
    }

    RunFolder m_folder;
    RunKind m_kind = RunKind::MonteCarlo;
    HeadlessObserver m_observer;
    uint32_t m_savedState = 0;
    long long m_made = 0;
};

TEST_F(RunAllocationFailure, OnOneThread) {
    Sweep(RunKind::MonteCarlo, 1, 4);
    Sweep(RunKind::HydraulicsOnly, 1, 4);
}

// More realisations than workers, so that a worker goes on to another after the failure.
TEST_F(RunAllocationFailure, OnSeveralThreads) { Sweep(RunKind::MonteCarlo, 3, 8); }

// The plume's points side by side, with the results of a Monte Carlo run kept aside meanwhile.
TEST_F(RunAllocationFailure, OfAPlume) {
    m_model.m_realisationCount = 4;
    ASSERT_EQ(RunOutcome::Completed, Run(false));
    Sweep(RunKind::PlumeGrid, 3, 4);
}

}  // namespace
