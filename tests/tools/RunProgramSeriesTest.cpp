// kelmora-run prints every series of the result table: each phase's, each contaminant's and the
// receptor's, a line per output time, each with the median of that series' own record.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "model/ResultSeries.h"
#include "tests/support/RunnerOutput.h"
#include "tests/tools/ModelFileSupport.h"

#ifdef KELMORA_RUN_PROGRAM

namespace {

std::string Printed(const CResultStats& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%.12g", r.m_percentiles.size() > 3 ? r.GetPercentile(3) : 0.0);
    return text;
}

class RunProgramSeries : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        // The generator as a new process has it, so that the run here draws what kelmora-run draws.
        SetRandomState(1);
        m_folder->WriteFile("Info/contam.dat", ReadBytes(std::string(KELMORA_SOURCE_DIR) + "/Info/contam.dat"));
        ASSERT_TRUE(m_loaded.Load(KELMORA_BINARY_DIR "/demo.kmr", true));
    }

    // Runs the model here and with kelmora-run; every series that a run of that kind keeps must
    // be printed, with the medians of the run here.
    // column: the header of the column with the medians.
    void ExpectEverySeries(RunKind kind, const char* kindName, const std::string& column = "p50") {
        const std::string path = PathOf("series.kmr");
        WriteModelFile(m_loaded, path, kCurrentVersion);
        const auto printed = RunnerColumn(
            KELMORA_RUN_PROGRAM,
            std::string("--program-folder ") + KELMORA_BINARY_DIR + " --kind " + kindName + " --threads 2 " + path,
            column);
        m_loaded.SetHost(&m_host);
        ASSERT_TRUE(m_loaded.ValidateForRun(kind)) << (m_host.m_messages.empty() ? "" : m_host.m_messages.back().first);
        HeadlessObserver observer;
        ASSERT_EQ(RunCalculation(m_loaded, kind, observer), RunOutcome::Completed);
        const CLandfillModel& m = m_loaded;
        int checked = 0;
        for (const ResultSeries& s : AllResultSeries()) {
            if ((s.m_kind == SeriesKind::MaxHead) != (kind == RunKind::HeadOnly)) continue;
            if (s.m_verticalPathway && !m.m_hasVerticalPathway) continue;
            const int owners = s.m_owner == SeriesOwner::Receptor ? 1 : static_cast<int>(m.m_phases.size());
            for (int p = 0; p < owners; ++p) {
                for (size_t c = 0; c < (s.PerContaminant() ? m.m_contaminants.size() : 1); ++c) {
                    if (s.PerContaminant() && !m.m_contaminants[c].m_included) continue;
                    std::string name = s.m_owner == SeriesOwner::Receptor
                                           ? "compliance point/"
                                           : m.m_phases[static_cast<size_t>(p)].m_name + "/";
                    if (s.PerContaminant()) name += m.m_contaminants[c].m_name + "/";
                    name += s.m_key;
                    const int ci = static_cast<int>(c);
                    const size_t times = s.PerOutputTime() ? m.m_outputTimes.size() : 1;
                    for (size_t t = 0; t < times; ++t) {
                        const CResultStats* record = s.Record(m, p, ci, static_cast<int>(t));
                        ASSERT_NE(record, nullptr) << name;
                        const int year = s.PerOutputTime() ? m.m_outputTimes[t] : 0;
                        const auto line = printed.find(name + " " + std::to_string(year));
                        ASSERT_TRUE(line != printed.end()) << name << " in year " << year << " is not printed";
                        EXPECT_EQ(line->second, Printed(*record)) << name << " in year " << year;
                        ++checked;
                    }
                }
            }
        }
        EXPECT_GT(checked, 0);
    }
};

TEST_F(RunProgramSeries, AMonteCarloKindPrintsEverySeriesOfTheTable) {
    m_loaded.m_realisationCount = 20;
    ExpectEverySeries(RunKind::MonteCarlo, "montecarlo --realisations 20");
}

// A deterministic run prints its one value of every series, the record's median, under
// "value" and no statistics beside it.
TEST_F(RunProgramSeries, ADeterministicRunPrintsEverySeriesAsOneValue) {
    ExpectEverySeries(RunKind::Deterministic, "deterministic", "value");
}

TEST_F(RunProgramSeries, CalculateHeadPrintsTheMaximumHeadOfEveryPhase) {
    // Every phase's head from a drainage design of pipes, as Calculate Head asks.
    for (CPhase& p : m_loaded.m_phases) {
        p.m_drainage.m_calculateHead = true;
        p.m_drainage.m_drainageKind = 0;
        p.m_drainage.m_pipeValue1 = 0.1;
        p.m_drainage.m_pipeParam1.m_distribution.SetSingle(1e-3);
    }
    ExpectEverySeries(RunKind::HeadOnly, "head");
}

}  // namespace

#endif
