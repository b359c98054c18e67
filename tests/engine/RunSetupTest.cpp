/*
 * Checks the work done once before the first realisation: run flags, container sizes, spool files,
 * per-phase values and the geometry of the site. The fixture's Initialise passes InitialiseRun a
 * substitute for opening spool files, which records what was already sized at that moment and can
 * report failure. The spool-file fixture uses the real opening instead, in a temporary folder. The
 * geometry tests mostly call PrepareSiteGeometry directly, whose result depends on the user's
 * answer when a phase reaches past the receptor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/RunSetup.h"
#include "model/Phase.h"
#include "tests/engine/EngineModel.h"
#include "tests/engine/RecordingObserver.h"

namespace {

class RunSetup : public EngineModel {
protected:
    void SetUp() override {
        EngineModel::SetUp();
        AddContaminants({4, 2});
    }
    // The set-up turns this program-wide switch on for deterministic runs, and no run follows here
    // that would turn it back.
    void TearDown() override { CurrentRunState().m_useBestEstimates = false; }
    // Spool files that open, or fail, and a record of what was sized when they were opened.
    bool Initialise(bool filesOpen = true) {
        return InitialiseRun(m_run, m_model, m_observer, [&](CSpoolFiles&, const CLandfillModel& model) {
            ++m_opens;
            m_timesWhenOpened = model.m_outputTimes.size();
            // Without phase tables there is no row to measure, so 0 stands for "not sized yet".
            // Otherwise the width of the first row is the number of realisations.
            m_realisationsWhenOpened = m_run.m_phaseTables.empty() ? 0 : m_run.Tables(0).m_leakageRateTable[0].size();
            return filesOpen;
        });
    }
    // A phase whose right edge lies `beyond` metres past the receptor.
    CPhase& PhaseEndingAt(double beyond) { return AddPhase(m_receptorX - 100 + beyond, 0, 200, 100, 1100); }

    RecordingObserver m_observer;
    int m_opens = 0;
    size_t m_timesWhenOpened = 0;
    size_t m_realisationsWhenOpened = 0;
};

TEST_F(RunSetup, RunFlagsFollowTheRunKind) {
    struct Case {
        int deterministic;
        int stored;
        bool resample;
    };
    for (const Case& c : {Case{0, 37, false}, Case{1, 1, true}}) {
        m_model.m_realisationCount = 37;
        m_model.m_deterministicRun = c.deterministic;
        // The warnings and the switch below start at the opposite of what is expected, so the
        // checks fail if the set-up leaves them as they were.
        m_run.m_runWarnings.fill(true);
        CurrentRunState().m_useBestEstimates = !c.resample;
        PhaseEndingAt(0);
        ASSERT_TRUE(Initialise());
        EXPECT_EQ(m_run.m_storedRealisations, c.stored);
        EXPECT_EQ(m_run.m_resampleInternals, c.resample);
        EXPECT_EQ(CurrentRunState().m_useBestEstimates, c.resample);
        for (bool w : m_run.m_runWarnings) EXPECT_FALSE(w);
        EXPECT_EQ(m_realisationsWhenOpened, static_cast<size_t>(c.stored));
    }
}

TEST_F(RunSetup, OpensSpoolFilesOnceTheContainersAreSized) {
    PhaseEndingAt(0);
    ASSERT_TRUE(Initialise());
    EXPECT_EQ(m_opens, 1);
    EXPECT_EQ(m_timesWhenOpened, 91u);
    EXPECT_EQ(m_run.m_outputTimes.size(), 91u);
}

// Spool files that fail end the set-up there: no per-phase work and no question.
TEST_F(RunSetup, FailedSpoolFilesEndTheSetUp) {
    CPhase& phase = PhaseEndingAt(50);
    // Type 4 would set the geomembrane flag, and an edge 50 m past the receptor would raise the
    // question. That both are missing shows how early the set-up ended.
    phase.m_liner.m_linerType = 4;
    EXPECT_FALSE(Initialise(false));
    EXPECT_FALSE(m_run.PhaseRun(0).m_hasGeomembrane);
    EXPECT_TRUE(m_observer.m_questions.empty());
}

TEST_F(RunSetup, ValuesCachedBeforeTheRunAreDrawnAgain) {
    CParameter p;
    p.m_distribution.SetUniform(0, 1);
    // A drawn value is kept while the sampling stamp stays the same, as the second read shows. The
    // set-up must move on from this stamp, or a run would start with values drawn before it.
    SetSamplingStamp(0);
    const double before = p.Value();
    ASSERT_EQ(p.Value(), before);
    PhaseEndingAt(0);
    ASSERT_TRUE(Initialise());
    EXPECT_NE(p.Value(), before);
}

TEST_F(RunSetup, GeomembraneFlagByLinerType) {
    // Each phase ends 10 m further left than the one before, so none passes the receptor and no
    // question gets in the way. The phase's index equals its liner type, which the check below
    // uses.
    for (int type = 0; type <= 6; ++type) PhaseEndingAt(-type * 10.0).m_liner.m_linerType = type;
    ASSERT_TRUE(Initialise());
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(m_run.PhaseRun(static_cast<size_t>(type)).m_hasGeomembrane, type >= 3) << "type " << type;
}

TEST_F(RunSetup, DrainagePathLengthByKindAndLayout) {
    struct Case {
        int kind, layout;
        double expected;
    };
    // sqrt(13600) is about 116.6, so layout 1 gives (116.6 + 60) / 2, about 88.3, and layout 2
    // half of that, about 44.2.
    const double diagonal = std::sqrt(100.0 * 100.0 + 60.0 * 60.0);
    const std::vector<Case> cases = {
        {CDrainageRecord::kNone, 0, 65},  // (60/2 + 100) / 2
        {CDrainageRecord::kBlanket, 1, (diagonal + 60) / 2},
        {CDrainageRecord::kBlanket, 2, (diagonal + 60) / 4},
        {CDrainageRecord::kNone, 3, 0},   // another layout leaves none
        {CDrainageRecord::kPiped, 0, 0},  // piped drainage is not worked out here
    };
    for (const Case& c : cases) {
        CPhase& phase = PhaseEndingAt(0);
        phase.m_geometry.m_cellLength = 100;
        phase.m_geometry.m_cellWidth = 60;
        phase.m_drainage.m_drainageKind = c.kind;
        phase.m_drainage.m_layout = c.layout;
    }
    ASSERT_TRUE(Initialise());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_DOUBLE_EQ(m_run.PhaseRun(i).m_drainagePathLength, cases[i].expected) << "case " << i;
}

// Collects the messages the model shows.
class MessageHost : public ModelHost {
public:
    // Keeps the text and answers OK at once, so that nothing waits for a user.
    int MessageBox(const std::string& text, int /*type*/) override {
        m_messages.push_back(text);
        return AnswerOk;
    }
    std::vector<std::string> m_messages;
};

// The run's own spool files, in a temporary folder of the test's own.
class RunSetupSpoolFiles : public RunSetup {
protected:
    void SetUp() override {
        RunSetup::SetUp();
        // The text is copied before setenv runs, because a later change of the environment may
        // invalidate the pointer. Whether the variable existed is kept apart, since an empty value
        // is not the same as an unset one.
        const char* previous = std::getenv("TMPDIR");
        m_previousTmp = previous ? previous : "";
        m_hadTmp = previous != nullptr;
        std::string pattern = (std::filesystem::temp_directory_path() / "kelmora-setup-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern holds the real path only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        setenv("TMPDIR", m_folder.c_str(), 1);
        m_model.SetHost(&m_host);
        PhaseEndingAt(0);
    }
    void TearDown() override {
        // The run's files are removed first, while their folder still exists.
        m_run.m_spoolFiles.Remove();
        if (m_hadTmp)
            setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::filesystem::remove_all(m_folder);
        RunSetup::TearDown();
    }

    MessageHost m_host;
    std::string m_folder, m_previousTmp;
    bool m_hadTmp = false;
};

TEST_F(RunSetupSpoolFiles, OpensTheRunsSpoolFiles) {
    ASSERT_TRUE(InitialiseRun(m_run, m_model, m_observer));
    const CSpoolFiles& spool = m_run.m_spoolFiles;
    // One receptor file for each of the two contaminants that the fixture adds.
    ASSERT_EQ(spool.m_receptor.size(), 2u);
    EXPECT_TRUE(spool.m_receptor[1].IsOpen());
    ASSERT_EQ(spool.m_phases.size(), m_model.m_phases.size());
    EXPECT_TRUE(spool.m_phases[0].m_hydraulic[CPhase::kLeakageFile].IsOpen());
}

TEST_F(RunSetupSpoolFiles, SpoolFilesThatCannotBeMadeEndTheSetUp) {
    setenv("TMPDIR", (m_folder + "/missing").c_str(), 1);
    EXPECT_FALSE(InitialiseRun(m_run, m_model, m_observer));
    // This message arrives through the model's host and not through the observer.
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    EXPECT_EQ(m_host.m_messages[0], "T400024 " + m_folder + "/missing");
}

class SiteGeometry : public RunSetup {};

TEST_F(SiteGeometry, PhaseBeyondTheCompliancePointNeedsTheUsersYes) {
    struct Case {
        const char* name;
        double beyond;  // metres of the right edge past the receptor
        PlumeState plumeState;
        bool answerYes;
        bool asked;
        bool result;
    };
    const std::vector<Case> cases = {
        {"edge at the point", 0, PlumeState::None, false, false, true},
        {"a millimetre beyond, yes", 0.001, PlumeState::None, true, true, true},
        {"a millimetre beyond, no", 0.001, PlumeState::None, false, true, false},
        {"plume run", 500, PlumeState::FirstPoint, false, false, true},
    };
    for (const Case& c : cases) {
        // The phases and the recorded questions of the previous case must go, or its far phase
        // would raise the question again.
        m_model.m_phases.clear();
        m_observer = RecordingObserver();
        m_observer.m_answerYes = c.answerYes;
        m_model.m_plumeState = c.plumeState;
        // A phase well inside the limit comes first, so the check has to look beyond the first
        // phase to find the one that matters.
        PhaseEndingAt(-300);
        PhaseEndingAt(c.beyond);
        EXPECT_EQ(PrepareSiteGeometry(m_model, m_observer), c.result) << c.name;
        ASSERT_EQ(m_observer.m_questions.size(), c.asked ? 1u : 0u) << c.name;
        if (c.asked) {
            EXPECT_EQ(m_observer.m_questions[0].first, "T402002") << c.name;
            EXPECT_EQ(m_observer.m_questions[0].second, 20) << c.name;
        }
    }
}

// The set-up passes the answer on: No ends the run before its first realisation.
TEST_F(SiteGeometry, NoToTheQuestionFailsTheSetUp) {
    PhaseEndingAt(1);
    m_observer.m_answerYes = false;
    EXPECT_FALSE(Initialise());
    EXPECT_EQ(m_observer.m_questions.size(), 1u);
}

TEST_F(SiteGeometry, PlanAreaAndResultantSlope) {
    // The references below must outlive the later additions.
    m_model.m_phases.reserve(m_model.m_phases.size() + 3);
    CPhase& piped = PhaseEndingAt(0);
    piped.m_geometry.m_cellLength = 250;
    piped.m_geometry.m_cellWidth = 80;
    piped.m_drainage.m_calculateHead = true;
    piped.m_drainage.m_drainageKind = CDrainageRecord::kPiped;
    // Slopes are entered as N in 1 to N, so 50 and 100 give sqrt(1/2500 + 1/10000) = sqrt(0.0005),
    // about 0.0224, or 1.28 degrees.
    piped.m_drainage.m_firstSlope = 50;
    piped.m_drainage.m_secondSlope = 100;
    CPhase& blanket = PhaseEndingAt(0);
    blanket.m_drainage = piped.m_drainage;
    blanket.m_drainage.m_drainageKind = CDrainageRecord::kBlanket;
    // A value that differs from the calculated 1.28 degrees, to show that a blanket keeps what was
    // entered.
    blanket.m_drainage.m_resultantSlope = 3;
    CPhase& flat = PhaseEndingAt(0);
    flat.m_drainage = piped.m_drainage;
    // 1/N has no value for N = 0, so two zero slopes are a case of their own and must give 0.
    flat.m_drainage.m_firstSlope = flat.m_drainage.m_secondSlope = 0;

    ASSERT_TRUE(PrepareSiteGeometry(m_model, m_observer));
    // 250 * 80 = 20000 square metres, which is 2 hectares.
    EXPECT_DOUBLE_EQ(m_model.m_phases[0].m_geometry.m_planArea, 2.0);
    // The resultant of slopes 1 in N1 and 1 in N2 has the gradient sqrt(1/N1^2 + 1/N2^2).
    EXPECT_NEAR(m_model.m_phases[0].m_drainage.m_resultantSlope, std::atan(std::sqrt(0.0005)) * 180 / M_PI, 1e-9);
    EXPECT_EQ(m_model.m_phases[1].m_drainage.m_resultantSlope, 3);
    EXPECT_EQ(m_model.m_phases[2].m_drainage.m_resultantSlope, 0) << "two flat slopes";
}

}  // namespace
