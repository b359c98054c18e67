/*
 * Runs whole calculations through RunCalculation and checks their outcome, what the observer was
 * shown and which statistics changed. The fixture fixes one thread, saves the random generator's
 * state and gives each test its own spool folder, so stages, draws and leftover files can be
 * compared exactly. Tests that need the run's own values or its stop flag create the context
 * themselves and call RunCalculationIn. To see whether statistics were computed, a test first
 * completes a run that sizes them, writes a mark into them, runs again and looks for the mark.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunProgress.h"
#include "engine/RunThreads.h"
#include "model/Phase.h"
#include "model/Random.h"
#include "tests/engine/RunFolder.h"
#include "tests/engine/TransportModel.h"

namespace {

using hydraulics_test::Near;

class RunCalculationTest : public TransportModel {
protected:
    void SetUp() override {
        TransportModel::SetUp();
        // The generator's state belongs to the program rather than the model, so it is saved
        // before a test can reseed it and restored in TearDown. Otherwise the draws of later tests
        // would depend on which tests ran first.
        m_savedState = GetRandomState();
        // The serial run's order of stages, progress and STOP tests.
        SetRunThreads(1);
    }
    void TearDown() override {
        SetRunThreads(0);
        SetRandomState(m_savedState);
        TransportModel::TearDown();
    }

    RunOutcome Run(RunKind kind) { return RunCalculation(m_model, kind, m_observer); }
    // Stage texts reach the observer as "T" and the text's number, so 211006 is looked up as
    // "T211006". The match is exact: a text with arguments after the number is not found.
    bool ShowedStage(int textId) const {
        const std::string text = "T" + std::to_string(textId);
        for (const auto& s : m_observer.m_stages)
            if (s.first == text) return true;
        return false;
    }
    // A mark in every statistics record of plan point 0 and phase 0, to see whether a run
    // computed them.
    void MarkStatistics() {
        // -7 serves as the mark because the means these tests expect are not negative, so a
        // computed record cannot be mistaken for an untouched one.
        for (auto& series : m_model.m_planPoints[0].m_concStats)
            for (CResultStats& s : series) s.m_mean = -7;
        for (CResultStats& s : m_model.m_phases[0].m_stats[SeriesId::HeadOnEbs].m_series) s.m_mean = -7;
    }
    // Also true when there are no records at all, which is why the tests complete one run before
    // they mark: without it the check would pass without testing anything.
    bool StatisticsMarked() const {
        for (const auto& series : m_model.m_planPoints[0].m_concStats)
            for (const CResultStats& s : series)
                if (s.m_mean != -7) return false;
        for (const CResultStats& s : m_model.m_phases[0].m_stats[SeriesId::HeadOnEbs].m_series)
            if (s.m_mean != -7) return false;
        return true;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so TMPDIR points to the
    // test's own folder for as long as a run can create files.
    RunFolder m_folder;
    HeadlessObserver m_observer;
    uint32_t m_savedState = 0;
};

// Ten realisations from a fresh generator: each draws the managed head once, 0.5 + u for the
// generator's u = 41/32767, 18467/32767, ...; sorted, the percentiles are the entries at
// ceil(10 p / 100) - 1.
TEST_F(RunCalculationTest, HeadOnlyMonteCarloFromAFreshGenerator) {
    CPhase& p = AddTransportPhase(1);
    // The range is exactly 1 wide, so a draw is 0.5 plus the generator's u with no scaling: the
    // first is 0.5 + 41/32767 = 0.50125.
    p.m_drainage.m_managedHead.m_distribution.SetUniform(0.5, 1.5);
    m_model.m_realisationCount = 10;
    SetRandomState(1);
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::HeadOnly));

    const CResultStats& s = p.m_stats[SeriesId::MaxHead].m_record;
    // With ten values the median is entry ceil(5) - 1 = 4 of the sorted list, here 0.5 +
    // 18467/32767 = 1.0636. The three lowest percentiles all fall on entry 0 and the two highest
    // on entry 9, so they repeat the minimum and the maximum.
    const double percentiles[] = {0.5012512588885158, 0.5012512588885158, 0.5012512588885158, 1.0635853144932401,
                                  1.3228400524918364, 1.3959624011963254, 1.3959624011963254};
    for (int i = 0; i < CResultStats::kPercentileCount; ++i)
        EXPECT_TRUE(Near(percentiles[i], s.GetPercentile(i), 1e-15)) << i;
    EXPECT_TRUE(Near(0.5012512588885158, s.GetMin(), 1e-15));
    EXPECT_TRUE(Near(1.3959624011963254, s.GetMax(), 1e-15));
    EXPECT_TRUE(Near(1.044746238593707, s.GetMean(), 1e-14));
    EXPECT_TRUE(Near(0.29326217152939543, s.GetSD(), 1e-12));

    EXPECT_FALSE(ShowedStage(211005)) << "a head-only run has no transport";
    EXPECT_TRUE(m_observer.m_messages.empty()) << "nothing to warn of";
    EXPECT_EQ(m_model.m_runKind, RunKind::HeadOnly);
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

TEST_F(RunCalculationTest, DeterministicRunIsOneRealisationOfOne) {
    AddTransportPhase(1);
    // A deterministic run must ignore this count; the progress texts below say 1 of 1, not 1 of
    // 37.
    m_model.m_realisationCount = 37;
    m_model.m_plumeState = PlumeState::Done;
    // The test owns the context so that the run's values outlive the run and can be compared with
    // the statistics made from them.
    auto run = std::make_unique<CRunContext>();
    ASSERT_EQ(RunOutcome::Completed, RunCalculationIn(m_model, RunKind::Deterministic, m_observer, *run));
    EXPECT_EQ(1, m_model.m_deterministicRun);
    EXPECT_EQ(PlumeState::None, m_model.m_plumeState) << "an ordinary run replaces the plume";
    // The switch is on while a deterministic run is going, and it is shared by the whole program.
    // Left on, it would change how later runs take their values.
    EXPECT_FALSE(CurrentRunState().m_useBestEstimates) << "the program's switch is back";
    ASSERT_FALSE(m_observer.m_progress.empty());
    for (const RunProgress& p : m_observer.m_progress) {
        EXPECT_EQ("T211003 1 1", p.text);
        EXPECT_EQ(1, p.count);
    }
    const std::vector<std::pair<std::string, bool>> stages = {
        {"T211002", true}, {"T211002", false}, {"T211005", false}, {"T211006", true}};
    EXPECT_EQ(stages, m_observer.m_stages);
    // The median of one realisation is its value.
    const CResultStats& c = m_model.m_planPoints[0].m_concStats[0].back();
    EXPECT_GT(c.GetPercentile(3), 0);
    // Exact equality is right here: with one realisation, the percentile picks the stored value
    // and no arithmetic touches it.
    EXPECT_EQ(run->m_pointConc.at(0).at(0).back(), c.GetPercentile(3));
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

TEST_F(RunCalculationTest, RemainingTimeAtThePaceOfTheDoneRealisations) {
    AddTransportPhase(1);
    m_model.m_realisationCount = 4;
    m_observer.m_secondsPerReading = 4000;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::HydraulicsOnly));
    // The stage starts at 0 and each reading of the clock is 4000 s later: after r of 4
    // realisations 4000 r s have gone, so 4000 (4 - r) s remain.
    const std::vector<std::string> expected = {"T211004", "T211004 03::20::00", "T211004 02::13::20",
                                               "T211004 01::06::40"};
    // The first entry has no time because nothing is done yet and there is no pace to go by. After
    // one realisation, 4000 * 3 = 12000 s remain, which is 3 h 20 min.
    ASSERT_EQ(4u, m_observer.m_progress.size());
    for (size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(expected[r], m_observer.m_progress[r].timeText) << r;
        EXPECT_EQ("T211003 " + std::to_string(r + 1) + " 4", m_observer.m_progress[r].text);
    }
}

TEST_F(RunCalculationTest, RemainingTimeText) {
    struct Case {
        long long elapsed;
        int done, count;
        const char* format;
        const char* text;
    };
    // The remaining seconds are elapsed * (count - done) / done, so 7 s for 2 of 5 gives 7 * 3 / 2
    // = 10.5. With nothing done the time is left out, which also avoids dividing by zero. Hours
    // are not wrapped into days: 360000 s reads as 100 hours.
    const Case cases[] = {
        {100, 0, 10, kRealisationTimeFormat, "T211004"},
        {3725, 1, 2, kRealisationTimeFormat, "T211004 01::02::05"},
        {7, 2, 5, kRealisationTimeFormat, "T211004 00::00::10"},  // 10.5 s, truncated
        {3725, 1, 2, kPlumeTimeFormat, "T211004 01:02:05"},
        {360000, 1, 2, kPlumeTimeFormat, "T211004 100:00:00"},
        {5, 4, 4, kPlumeTimeFormat, "T211004 00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, RemainingTimeText(c.elapsed, c.done, c.count, c.format));
}

// STOP is seen at the tests before each realisation's hydraulics and transport, and once
// more after the last realisation; a stopped run computes no statistics and leaves no
// spool file.
TEST_F(RunCalculationTest, StopEndsTheRunWithoutStatistics) {
    AddTransportPhase(1);
    m_model.m_realisationCount = 3;
    // Sizes the statistics, so that the marks set in the loop have records to go into.
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    struct Case {
        const char* what;
        // Two ways to place the stop, of which each case uses one; -1 leaves the other unset.
        int beforeStep, afterTests;
        // Compared with the number of times the transport stage was shown, since that stage
        // follows the hydraulics of each realisation.
        int hydraulicsRuns;
    };
    // Three realisations with two tests each make six, so a stop that begins after the sixth test
    // can only be seen by the one that follows the last realisation. By then the hydraulics have
    // run three times.
    const Case cases[] = {
        {"before the first realisation", 0, -1, 0},
        {"in the middle", 1, -1, 1},
        {"during the last realisation's transport", -1, 6, 3},
    };
    for (const Case& c : cases) {
        // A new observer drops the recordings of the previous case together with its stop setting.
        m_observer = HeadlessObserver();
        if (c.beforeStep >= 0) m_observer.StopBeforeStep(c.beforeStep);
        if (c.afterTests >= 0) m_observer.StopAfterTests(c.afterTests);
        MarkStatistics();
        auto run = std::make_unique<CRunContext>();
        EXPECT_EQ(RunOutcome::Stopped, RunCalculationIn(m_model, RunKind::MonteCarlo, m_observer, *run)) << c.what;
        EXPECT_TRUE(StatisticsMarked()) << c.what;
        EXPECT_FALSE(ShowedStage(211006)) << c.what;
        EXPECT_TRUE(run->m_stop.Raised()) << c.what << ": the stop is the run's";
        EXPECT_TRUE(m_observer.m_messages.empty()) << c.what;
        EXPECT_TRUE(m_folder.SpoolFiles().empty()) << c.what;
        int transportStages = 0;
        for (const auto& s : m_observer.m_stages) transportStages += s.first == "T211005";
        EXPECT_EQ(c.hydraulicsRuns, transportStages) << c.what;
    }
}

TEST_F(RunCalculationTest, HydraulicsRunStopsAfterItsLastRealisationToo) {
    AddTransportPhase(1);
    m_model.m_realisationCount = 2;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::HydraulicsOnly));
    m_observer = HeadlessObserver();
    // Without transport there is one test for each realisation. Two pass, and the stop is left for
    // the test after the last realisation.
    m_observer.StopAfterTests(2);
    MarkStatistics();
    EXPECT_EQ(RunOutcome::Stopped, Run(RunKind::HydraulicsOnly));
    EXPECT_TRUE(StatisticsMarked());
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// A value that cannot be drawn fails the run part-way: its message is shown and the spool
// files of the run are gone.
TEST_F(RunCalculationTest, FailedRunLeavesNothingBehind) {
    CPhase& p = AddTransportPhase(1);
    m_model.m_realisationCount = 3;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    m_observer = HeadlessObserver();
    // The whole range lies below zero, and the run answers with the message that no value can be
    // drawn. Changing it only after the completed run leaves sized statistics to mark.
    p.m_infiltration.m_distribution.SetUniform(-2, -1);
    MarkStatistics();
    EXPECT_EQ(RunOutcome::Failed, Run(RunKind::MonteCarlo));
    ASSERT_EQ(1u, m_observer.m_messages.size());
    EXPECT_NE(std::string::npos, m_observer.m_messages[0].first.find("No value can be drawn"));
    EXPECT_EQ(RunObserver::BoxOk, m_observer.m_messages[0].second);
    EXPECT_TRUE(StatisticsMarked());
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

TEST_F(RunCalculationTest, SpoolFilesThatCannotBeCreatedFailTheRun) {
    AddTransportPhase(1);
    // Points the spool files at a folder that does not exist. The destructor of m_folder puts the
    // earlier TMPDIR back, so the change ends with the test.
    setenv("TMPDIR", (m_folder.Path() + "/missing").c_str(), 1);
    EXPECT_EQ(RunOutcome::Failed, Run(RunKind::Deterministic));
    ASSERT_EQ(1u, m_observer.m_messages.size());
    EXPECT_EQ("T400024 " + m_folder.Path() + "/missing", m_observer.m_messages[0].first);
    EXPECT_EQ(RunObserver::BoxIconExclamation, m_observer.m_messages[0].second);
}

TEST_F(RunCalculationTest, NoToGoingOnPastTheCompliancePointStopsTheRun) {
    AddTransportPhase(1, m_receptorX);
    // The single answer is a No to the question that this phase position raises. The outcome is
    // then Stopped, not Failed, since the user chose it.
    m_observer.m_answers = {false};
    EXPECT_EQ(RunOutcome::Stopped, Run(RunKind::Deterministic));
    ASSERT_EQ(1u, m_observer.m_questions.size());
    EXPECT_EQ("T402002", m_observer.m_questions[0].first);
    EXPECT_TRUE(m_folder.SpoolFiles().empty());
}

// The warnings of a run come in one message after the statistics.
TEST_F(RunCalculationTest, WarningsAreShownOnceAtTheEnd) {
    CPhase& p = AddTransportPhase(1);
    SetValue(p.m_waste.m_fieldCapacity, 0.3);  // the porosity
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::Deterministic));
    ASSERT_EQ(1u, m_observer.m_messages.size());
    // rfind with position 0 is a test for a prefix, so details may follow the number of the text.
    EXPECT_EQ(0, m_observer.m_messages[0].first.rfind("T400004", 0)) << m_observer.m_messages[0].first;
    EXPECT_EQ(RunObserver::BoxOk, m_observer.m_messages[0].second);
}

// Statistics cover what the run calculated and nothing else.
TEST_F(RunCalculationTest, StatisticsOfWhatTheRunCalculated) {
    AddContaminants({3});
    CPhase& p = AddTransportPhase(1);
    // The concentration is looked up by the contaminant's 3, but the statistics below by its place
    // in the model, which is 1 because the fixture's own contaminant comes first.
    SetValue(p.m_sourceConcentrations[3], 50);
    m_model.m_realisationCount = 3;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    // A fixed value gives 50 in each of the three realisations, so the mean is exact.
    EXPECT_EQ(50, p.m_stats[SeriesId::SourceConc].m_table[1].back().GetMean());

    // Without a vertical pathway and for a contaminant left out, the earlier statistics stay.
    m_model.m_contaminants[1].m_included = false;
    // The contaminant still included is marked as well. Its mark has to be overwritten, which
    // shows that the run did compute statistics and skipped only what it had not calculated.
    for (auto* table : {&p.m_stats[SeriesId::VerticalBaseConc].m_table, &p.m_stats[SeriesId::SourceConc].m_table})
        for (auto& series : *table)
            for (CResultStats& s : series) s.m_mean = -7;
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::MonteCarlo));
    for (const auto& series : p.m_stats[SeriesId::VerticalBaseConc].m_table)
        for (const CResultStats& s : series) EXPECT_EQ(-7, s.m_mean);
    for (const CResultStats& s : p.m_stats[SeriesId::SourceConc].m_table[1]) EXPECT_EQ(-7, s.m_mean);
    EXPECT_EQ(kSource, p.m_stats[SeriesId::SourceConc].m_table[0].back().GetMean());

    // A head-only run computes the largest head alone.
    for (CResultStats& s : p.m_stats[SeriesId::HeadOnEbs].m_series) s.m_mean = -7;
    // Works on the marks just set: the series of the head over time must keep them while the
    // record of the largest head is new.
    ASSERT_EQ(RunOutcome::Completed, Run(RunKind::HeadOnly));
    for (const CResultStats& s : p.m_stats[SeriesId::HeadOnEbs].m_series) EXPECT_EQ(-7, s.m_mean);
    EXPECT_EQ(0.3, p.m_stats[SeriesId::MaxHead].m_record.GetMean());
}

}  // namespace
