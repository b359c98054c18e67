// Runs whose spool files cannot take all they are given, as when the temporary folder fills up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "model/Random.h"
#include "model/TempFile.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/TransportModel.h"

namespace {

class SpoolFailure : public TransportModel {
protected:
    void SetUp() override {
        TransportModel::SetUp();
        m_savedState = GetRandomState();
        CPhase& p = AddTransportPhase(1);
        p.m_drainage.m_managedHead.m_distribution.SetUniform(0.5, 1.5);
        g_realisationCount = 6;
    }
    void TearDown() override {
        CTempFile::FailWritesAfter(-1);
        SetRunThreads(0);
        SetRandomState(m_savedState);
        TransportModel::TearDown();
    }

    RunOutcome Run(RunKind kind) {
        m_observer = HeadlessObserver();
        return RunCalculation(m_model, kind, m_observer);
    }

    // Every statistic of the run kind's series, to see whether a run replaced them.
    std::vector<double> Statistics(RunKind kind) const {
        std::vector<const CResultStats*> records;
        const CPhase& p = m_model.m_phases[0];
        if (kind == RunKind::HeadOnly) records.push_back(&p.m_maxHeadStats);
        for (const CResultStats& s : p.m_headOnEbsStats) records.push_back(&s);
        for (const CResultStats& s : p.m_dilutionStats) records.push_back(&s);
        for (const auto& series : m_model.m_planPoints[0].m_concStats)
            for (const CResultStats& s : series) records.push_back(&s);
        std::vector<double> v;
        for (const CResultStats* s : records) {
            v.insert(v.end(), s->m_percentiles.begin(), s->m_percentiles.end());
            v.insert(v.end(), {s->GetMin(), s->GetMax(), s->GetMean(), s->GetSD(), s->GetVariance()});
        }
        return v;
    }

    RunFolder m_folder;
    HeadlessObserver m_observer;
    uint32_t m_savedState = 0;
};

// The bytes a completed run writes bound the failing ones: nothing written, a cut in the
// middle of a realisation, and all but the last byte (held in the buffer until the flush
// before the statistics).
TEST_F(SpoolFailure, AFullTemporaryFolderFailsEveryRunKindAndKeepsTheEarlierResults) {
    const RunKind kinds[] = {RunKind::MonteCarlo, RunKind::Deterministic, RunKind::HydraulicsOnly, RunKind::HeadOnly};
    for (int threads : {1, 8}) {
        SetRunThreads(threads);
        for (RunKind kind : kinds) {
            // The hydraulics and head runs follow the model's choice: Monte Carlo here.
            m_model.m_deterministicRun = 0;
            const int64_t unbounded = int64_t{1} << 60;
            CTempFile::FailWritesAfter(unbounded);
            ASSERT_EQ(RunOutcome::Completed, Run(kind));
            const int64_t total = unbounded - CTempFile::FailWritesAfter(-1);
            ASSERT_GT(total, 16);
            const std::vector<double> earlier = Statistics(kind);
            for (int64_t bytes : {int64_t{0}, total / 2 + 3, total - 1}) {
                SCOPED_TRACE("threads " + std::to_string(threads) + ", kind " + std::to_string(static_cast<int>(kind)) +
                             ", " + std::to_string(bytes) + " of " + std::to_string(total) + " bytes");
                CTempFile::FailWritesAfter(bytes);
                EXPECT_EQ(RunOutcome::Failed, Run(kind));
                CTempFile::FailWritesAfter(-1);
                ASSERT_EQ(1u, m_observer.m_messages.size());
                EXPECT_EQ("T400019 " + m_folder.Path(), m_observer.m_messages[0].first);
                EXPECT_EQ(earlier, Statistics(kind)) << "no statistics were computed";
                EXPECT_TRUE(m_folder.SpoolFiles().empty());
            }
            // The folder has room again.
            ASSERT_EQ(RunOutcome::Completed, Run(kind));
        }
    }
}

}  // namespace

namespace {

// A huge infiltration overflows the water balance: the run fails naming where the first value
// that is not finite came out, and computes no statistics.
TEST_F(SpoolFailure, AValueThatIsNotFiniteFailsTheRunNamingItsPlace) {
    CPhase& p = m_model.m_phases[0];
    p.m_name = "Cell A";
    for (int threads : {1, 8}) {
        SetRunThreads(threads);
        SetValue(p.m_infiltration, 0.25);
        ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
        const std::vector<double> earlier = Statistics(RunKind::MonteCarlo);
        SetValue(p.m_infiltration, 1e306);
        EXPECT_EQ(RunOutcome::Failed, Run(RunKind::MonteCarlo));
        ASSERT_EQ(1u, m_observer.m_messages.size());
        // The flow to treatment at the first output time, year 1.
        EXPECT_EQ("T400021 Cell A T226049 1", m_observer.m_messages[0].first);
        EXPECT_EQ(earlier, Statistics(RunKind::MonteCarlo));
        EXPECT_TRUE(m_folder.SpoolFiles().empty());
    }
}

}  // namespace
