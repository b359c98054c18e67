// Runs whose spool files cannot take all they are given, as when the temporary folder fills up.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "base/TempFile.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "model/Phase.h"
#include "model/Random.h"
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
        m_model.m_realisationCount = 6;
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
        if (kind == RunKind::HeadOnly) records.push_back(&p.m_stats[SeriesId::MaxHead].m_record);
        for (const CResultStats& s : p.m_stats[SeriesId::HeadOnEbs].m_series) records.push_back(&s);
        for (const CResultStats& s : p.m_stats[SeriesId::Dilution].m_series) records.push_back(&s);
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

namespace {

// A folder with a file system mounted on it for the test: a small tmpfs, or the folder bound
// read-only onto itself (permissions alone do not stop root). Why not, when it could not be
// mounted (no privilege for mounts here).
class MountedFolder {
public:
    MountedFolder(const std::string& path, bool readOnly) : m_path(path) {
        std::filesystem::create_directories(path);
        const int made = readOnly ? mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr)
                                  : mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k,nr_inodes=64");
        if (made != 0) {
            m_problem = std::strerror(errno);
            return;
        }
        m_mounted = true;
        if (readOnly && mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            m_problem = std::strerror(errno);
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    ~MountedFolder() {
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
    }
    // Fills the file system up to its last byte.
    void Fill() const {
        std::ofstream filler(m_path + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    const std::string& Problem() const { return m_problem; }

private:
    std::string m_path;
    std::string m_problem;
    bool m_mounted = false;
};

class FolderFailure : public SpoolFailure {
protected:
    void SetUp() override {
        SpoolFailure::SetUp();
        m_model.m_worldWidth = 1500;
        m_model.m_worldHeight = 400;
        m_model.m_plumeContaminant = 0;
        m_model.m_plumeCellSize = 100;
        m_model.m_plumeYear = 1000;
    }
    void TearDown() override {
        setenv("TMPDIR", m_folder.Path().c_str(), 1);
        SpoolFailure::TearDown();
    }
    // Every run kind, the plume's too, fails with the one message, leaves no file of its own
    // and keeps the results of before. The results to keep are made in the ordinary folder.
    void ExpectEveryRunFails(const std::string& folder, const std::string& message) {
        for (int threads : {1, 8}) {
            SetRunThreads(threads);
            for (RunKind kind : {RunKind::MonteCarlo, RunKind::Deterministic, RunKind::HydraulicsOnly,
                                 RunKind::HeadOnly, RunKind::PlumeGrid}) {
                SCOPED_TRACE("threads " + std::to_string(threads) + ", kind " + std::to_string(static_cast<int>(kind)));
                setenv("TMPDIR", m_folder.Path().c_str(), 1);
                m_model.m_deterministicRun = 0;
                ASSERT_EQ(RunOutcome::Completed, Run(kind == RunKind::PlumeGrid ? RunKind::MonteCarlo : kind));
                const std::vector<double> earlier = Statistics(kind);
                setenv("TMPDIR", folder.c_str(), 1);
                std::error_code ignored;
                std::vector<std::string> before;
                for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) before.push_back(e.path());
                EXPECT_EQ(RunOutcome::Failed, Run(kind));
                ASSERT_EQ(1u, m_observer.m_messages.size());
                EXPECT_EQ(message, m_observer.m_messages[0].first);
                EXPECT_EQ(earlier, Statistics(kind));
                std::vector<std::string> after;
                for (const auto& e : std::filesystem::directory_iterator(folder, ignored)) after.push_back(e.path());
                EXPECT_EQ(before, after);
            }
        }
    }
};

TEST_F(FolderFailure, AMissingFolderIsNamedAsMissing) {
    const std::string missing = m_folder.Path() + "/missing";
    ExpectEveryRunFails(missing, "T400024 " + missing);
}

TEST_F(FolderFailure, AReadOnlyFolderIsNamedAsReadOnly) {
    const std::string folder = m_folder.Path() + "/read-only";
    MountedFolder mounted(folder, true);
    if (!mounted.Problem().empty()) GTEST_SKIP() << "no read-only bind mount here: " << mounted.Problem();
    ExpectEveryRunFails(folder, "T400023 " + folder);
}

// A really full file system: the plume run's first failure too names the folder as full.
TEST_F(FolderFailure, AFullFolderIsNamedAsFull) {
    const std::string folder = m_folder.Path() + "/full";
    MountedFolder mounted(folder, false);
    if (!mounted.Problem().empty()) GTEST_SKIP() << "no tmpfs mount here: " << mounted.Problem();
    mounted.Fill();
    ExpectEveryRunFails(folder, "T400019 " + folder);
}

// A compliance point whose position is not a number (the check refuses it; here the run is
// started without it) gave concentrations of 0 there: the run fails naming the point instead.
TEST_F(SpoolFailure, ACompliancePointThatIsNotANumberFailsTheRun) {
    CPlanPoint& receptor = m_model.m_planPoints[0];
    receptor.m_name = "Borehole";
    receptor.m_x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(RunOutcome::Failed, Run(RunKind::MonteCarlo));
    ASSERT_EQ(1u, m_observer.m_messages.size());
    EXPECT_EQ(0u, m_observer.m_messages[0].first.rfind("T400021 Borehole T226031 (", 0))
        << m_observer.m_messages[0].first;
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// A source above about 1.8e305 made ln(1000 c0) overflow, and its depletion then gave 0 for
// every year; it is now kept, and a draw whose depletion is not a number fails the run naming
// its place, instead of a 0.
TEST_F(SpoolFailure, HugeSourcesAreKeptOrFailTheRunNeverZero) {
    CPhase& p = m_model.m_phases[0];
    p.m_name = "Cell A";
    CContaminant& c = m_model.m_contaminants[0];
    m_model.m_useKappa = 1;
    c.m_exponentialDepletion = false;
    c.m_kappaM = 0;
    c.m_kappaC = 0.22;
    CParameter& source = p.m_sourceConcentrations[c.m_id];
    for (int threads : {1, 8}) {
        SetRunThreads(threads);
        for (RunKind kind : {RunKind::Deterministic, RunKind::MonteCarlo}) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", kind " + std::to_string(static_cast<int>(kind)));
            SetValue(source, 1e306);
            ASSERT_EQ(RunOutcome::Completed, Run(kind));
            ASSERT_EQ(0, m_model.m_outputTimes.front());
            // Nothing has left the waste at year 0, so nothing is depleted.
            EXPECT_EQ(1e306, p.m_stats[SeriesId::SourceConc].m_table[0].front().GetPercentile(3));
        }
        // The mean of seven draws overflows to infinity, and its depletion is not a number.
        const std::vector<double> earlier = Statistics(RunKind::MonteCarlo);
        source.m_distribution.SetNormal(1, 1e308);
        EXPECT_EQ(RunOutcome::Failed, Run(RunKind::MonteCarlo));
        ASSERT_EQ(1u, m_observer.m_messages.size());
        EXPECT_EQ("T400021 Cell A T226028 (" + c.m_name + ") 0", m_observer.m_messages[0].first);
        EXPECT_EQ(earlier, Statistics(RunKind::MonteCarlo));
        EXPECT_TRUE(m_folder.SpoolFiles().empty());
    }
}

}  // namespace
