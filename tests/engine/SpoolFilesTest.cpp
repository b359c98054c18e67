/*
 * Checks which temporary files a run opens for its results, what is written to them, and that they
 * are gone once the run is over. OpenSpoolFiles makes the files from the model, then
 * AppendHydraulicResults and AppendTransportResults pass the values of one realisation from the
 * run context to a sink, which writes them to the files. The tests count files by listing a
 * private folder and read values back through the file objects. Phases must be added before
 * SizeResults and before the open, since both follow the model's phase list. TMPDIR and the limit
 * on open files belong to the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/RunContext.h"
#include "engine/SpoolFiles.h"
#include "model/PhaseFileIds.h"
#include "model/PhaseIdentity.h"
#include "tests/model/ModelFixture.h"

namespace fs = std::filesystem;

namespace {

// Spool files go to a temporary folder of the test's own, so they can be counted.
class SpoolFiles : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // The value is copied at once because the pointer from getenv may not outlive the setenv
        // below. The flag tells an unset variable from an empty one, so that TearDown can restore
        // either.
        const char* previous = std::getenv("TMPDIR");
        m_previousTmp = previous ? previous : "";
        m_hadTmp = previous != nullptr;
        // The path has to be built before TMPDIR changes, because temp_directory_path reads that
        // variable. mkdtemp then replaces the six X characters in the string's own buffer, which
        // leaves the name of the new folder in pattern.
        std::string pattern = (fs::temp_directory_path() / "kelmora-spool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_spoolFolder = pattern;
        setenv("TMPDIR", m_spoolFolder.c_str(), 1);
        // The first and last of the three in, the middle one out.
        Contaminant(0).m_included = true;
        Contaminant(1).m_included = false;
        Contaminant(2).m_included = true;
        m_model.m_outputTimes = {0, 30, 100};
    }
    void TearDown() override {
        // The run lets go of its files before their folder is deleted; m_run itself is destroyed
        // only after TearDown.
        m_run.m_spoolFiles.Remove();
        if (m_hadTmp)
            setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(m_spoolFolder);
        ModelFixture::TearDown();
    }

    void SetKind(RunKind kind) { m_model.m_runKind = kind; }
    // Counts by name in the folder, so a file still open but already unlinked would not be seen.
    // Searching backwards from position 0 can match only at the start, which makes rfind a test
    // for the prefix. A foreign file fails the test but is still counted.
    int FilesInFolder() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(m_spoolFolder)) {
            EXPECT_EQ(entry.path().filename().string().rfind("KEL", 0), 0u) << entry.path();
            ++n;
        }
        return n;
    }
    // Appending leaves the position at the end of a file, hence the rewind. Values are read as raw
    // doubles until a read gives less than one whole value, so an empty file yields an empty
    // vector.
    static std::vector<double> Contents(CTempFile& file) {
        std::vector<double> values;
        file.Rewind();
        double v = 0;
        while (file.Read(&v, sizeof v, 1) == 1) values.push_back(v);
        return values;
    }
    // Sizes the run's values of every phase to the output times and every point's to the
    // contaminants.
    void SizeResults() {
        // Tables by contaminant get a row for the excluded one too, so their indices are those of
        // the model's list. The points are indexed by point, contaminant and time, in that order.
        // Calling this before AddPhase would leave the new phase without tables.
        const size_t n = m_model.m_outputTimes.size(), c = m_model.m_contaminants.size();
        m_run.m_phaseTables.resize(m_model.PhaseListSize());
        for (CPhaseTables& tables : m_run.m_phaseTables) {
            CPhaseValues& v = tables.m_values;
            for (auto* s :
                 {&v.Over(SeriesId::HeadOnEbs), &v.Over(SeriesId::EbsLeakage), &v.Over(SeriesId::Breakout),
                  &v.Over(SeriesId::TreatmentFlow), &v.Over(SeriesId::Dilution), &v.Over(SeriesId::AquiferFlow)})
                s->assign(n, 0.0);
            for (auto* t : {&v.ByContaminant(SeriesId::SourceConc), &v.ByContaminant(SeriesId::LinerBaseConc),
                            &v.ByContaminant(SeriesId::UnsatBaseConc), &v.ByContaminant(SeriesId::VerticalBaseConc)})
                t->assign(c, std::vector<double>(n));
        }
        m_run.m_pointConc.assign(m_model.m_planPoints.size(), ValueTable(c, ValueSeries(n)));
    }
    CPhaseValues& Values(size_t i) { return m_run.Tables(i).m_values; }

    CSpoolFiles& Files() { return m_run.m_spoolFiles; }
    // The bounds check throws if the files of phase i have not been set up, instead of reading
    // past the list.
    CSpoolFiles::PhaseFiles& Files(size_t i) { return m_run.m_spoolFiles.m_phases.at(i); }

    CRunContext m_run;
    SpoolSink m_sink;
    std::string m_spoolFolder;
    std::string m_previousTmp;
    bool m_hadTmp = false;
};

TEST_F(SpoolFiles, FilesOfEachRunKind) {
    struct Case {
        RunKind kind;
        bool vertical;
        // For a Monte Carlo run with the vertical pathway this is 2 receptor files, 6 hydraulic
        // ones and 5 for each of the 2 included contaminants, 18 in total. Without the pathway
        // each contaminant has one file fewer, which gives 16.
        int files;  // one phase, two of three contaminants included
    } cases[] = {
        {RunKind::HeadOnly, true, 1},
        {RunKind::HydraulicsOnly, true, 6},
        {RunKind::MonteCarlo, true, 2 + 6 + 2 * 5},
        {RunKind::MonteCarlo, false, 2 + 6 + 2 * 4},
        {RunKind::PlumeGrid, true, 2 + 6 + 2 * 5},
    };
    for (const Case& c : cases) {
        SetKind(c.kind);
        m_model.m_hasVerticalPathway = c.vertical;
        ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
        EXPECT_EQ(FilesInFolder(), c.files) << static_cast<int>(c.kind) << c.vertical;
        // Each case must start from an empty folder, or its count would include the files of the
        // case before.
        m_run.m_spoolFiles.Remove();
        EXPECT_EQ(FilesInFolder(), 0);
    }
    EXPECT_TRUE(m_host.m_messages.empty());

    // Entries follow the contaminant list; the excluded one has no file.
    SetKind(RunKind::MonteCarlo);
    m_model.m_hasVerticalPathway = true;
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    ASSERT_EQ(Files().m_receptor.size(), 3u);
    EXPECT_FALSE(Files().m_receptor[1].IsOpen());
    EXPECT_TRUE(Files().m_receptor[0].IsOpen() && Files().m_receptor[2].IsOpen());
    // The outer index is the kind of file and the inner one the contaminant, so an excluded
    // contaminant leaves a closed entry in each kind and the later ones keep their index.
    for (const auto& files : Files(0).m_contaminant) {
        ASSERT_EQ(files.size(), 3u);
        EXPECT_FALSE(files[1].IsOpen());
        EXPECT_TRUE(files[0].IsOpen() && files[2].IsOpen());
    }
    // The file of maximum heads belongs to head-only runs; a Monte Carlo run keeps the head at
    // each output time instead.
    EXPECT_FALSE(Files(0).m_hydraulic[PhaseFileIds::kMaxHeadFile].IsOpen());
}

TEST_F(SpoolFiles, ValuesAreStoredRealisationAfterRealisation) {
    m_model.AddPhase(3000, 1000, 200, 200, "North");
    SizeResults();
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    for (int r = 0; r < 2; ++r) {
        for (size_t t = 0; t < 3; ++t) {
            // The hundreds give the realisation and the units the output time, while the sign or
            // the fraction gives the quantity. At r = 1 and t = 2 the head is 102, the aquifer
            // flow -102, the source 102.5, the receptor 102.25 and the point of phase 1 102.75, so
            // a value in the wrong file or place shows itself.
            const double v = 100 * r + static_cast<double>(t);
            for (CPhaseTables& tables : m_run.m_phaseTables) {
                tables.m_values.Over(SeriesId::HeadOnEbs)[t] = v;
                tables.m_values.Over(SeriesId::AquiferFlow)[t] = -v;
                tables.m_values.ByContaminant(SeriesId::SourceConc)[2][t] = v + 0.5;
            }
            m_run.m_pointConc[0][0][t] = v + 0.25;
            // A phase finds its row of point concentrations through its plan point index, not
            // through its own position in the phase list. Row 0, set above, is the one that feeds
            // the receptor files.
            m_run.m_pointConc[static_cast<size_t>(m_model.PhaseIdentity(1).m_planPointIndex)][2][t] = v + 0.75;
        }
        AppendHydraulicResults(m_run, m_model, m_sink);
        AppendTransportResults(m_run, m_model, m_sink);
    }
    const std::vector<double> head = {0, 1, 2, 100, 101, 102};
    for (size_t i = 0; i < m_model.PhaseListSize(); ++i) {
        EXPECT_EQ(Contents(Files(i).m_hydraulic[PhaseFileIds::kHeadFile]), head);
        EXPECT_EQ(Contents(Files(i).m_hydraulic[PhaseFileIds::kAquiferFlowFile]),
                  (std::vector<double>{0, -1, -2, -100, -101, -102}));
        EXPECT_EQ(Contents(Files(i).m_contaminant[PhaseFileIds::kSourceFile][2]),
                  (std::vector<double>{0.5, 1.5, 2.5, 100.5, 101.5, 102.5}));
        // Nothing was assigned to this quantity, yet it still takes 2 realisations of 3 output
        // times.
        EXPECT_EQ(Contents(Files(i).m_contaminant[PhaseFileIds::kVerticalBaseFile][0]).size(), 6u);
    }
    EXPECT_EQ(Contents(Files().m_receptor[0]), (std::vector<double>{0.25, 1.25, 2.25, 100.25, 101.25, 102.25}));
    EXPECT_EQ(Contents(Files(1).m_contaminant[PhaseFileIds::kPlanPointFile][2]),
              (std::vector<double>{0.75, 1.75, 2.75, 100.75, 101.75, 102.75}));
    // The point of phase 0 was left at zero, so six zeros show that the values of phase 1 did not
    // reach its file.
    EXPECT_EQ(Contents(Files(0).m_contaminant[PhaseFileIds::kPlanPointFile][2]), (std::vector<double>(6, 0.0)));
}

TEST_F(SpoolFiles, HeadOnlyRunsKeepOneValuePerRealisation) {
    SetKind(RunKind::HeadOnly);
    SizeResults();
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    for (double v : {1.5, 2.5, 3.5}) {
        Values(0).SetOne(SeriesId::MaxHead, v);
        // The model has three output times, but each call adds a single maximum, so three
        // realisations give 3 values and not 9.
        AppendHydraulicResults(m_run, m_model, m_sink);
    }
    EXPECT_EQ(Contents(Files(0).m_hydraulic[PhaseFileIds::kMaxHeadFile]), (std::vector<double>{1.5, 2.5, 3.5}));
}

TEST_F(SpoolFiles, ShortenedSeriesStillGiveOneValuePerOutputTime) {
    SizeResults();
    // Three ways for values to be missing: a series cut to one time, a table without contaminants,
    // and a phase without a plan point. Each file must still grow by 3 values, since a reader
    // finds a realisation by its position and one short block would shift those after it.
    Values(0).Over(SeriesId::HeadOnEbs).resize(1);
    Values(0).ByContaminant(SeriesId::SourceConc).clear();
    m_model.PhaseIdentity(0).m_planPointIndex = -1;
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    AppendHydraulicResults(m_run, m_model, m_sink);
    AppendTransportResults(m_run, m_model, m_sink);
    EXPECT_EQ(Contents(Files(0).m_hydraulic[PhaseFileIds::kHeadFile]).size(), 3u);
    EXPECT_EQ(Contents(Files(0).m_contaminant[PhaseFileIds::kSourceFile][0]).size(), 3u);
    EXPECT_EQ(Contents(Files(0).m_contaminant[PhaseFileIds::kPlanPointFile][0]).size(), 3u);
}

TEST_F(SpoolFiles, NothingIsLeftBehindWhenARunEndsEarly) {
    // A run that never closed its files: the next run's open removes them.
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    AppendHydraulicResults(m_run, m_model, m_sink);
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    // Still 18 files and not 36, though Remove was not called between the two opens.
    EXPECT_EQ(FilesInFolder(), 2 + 6 + 2 * 5);

    // Too few files allowed beside those open now (and the folder's own): the open says so
    // before it makes any.
    m_run.m_spoolFiles.Remove();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int open = 0;
    // The listing holds a descriptor of its own while it runs, so the count is one above what
    // stays open.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) (void)entry, ++open;
    rlimit low = saved;
    // Lowering just the soft limit lets the process raise it again without privileges. Five more
    // descriptors are far fewer than the 18 files needed.
    low.rlim_cur = static_cast<rlim_t>(open + 5);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const bool ok = OpenSpoolFiles(m_run.m_spoolFiles, m_model);
    // The limit is restored before anything is checked, because listing the folder needs a
    // descriptor too and a failed assertion would leave the low limit to later tests.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    const int made = FilesInFolder();
    EXPECT_FALSE(ok);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(SpoolFilesNeeded(m_model), 2 + 6 + 2 * 5);
    // The message says how many the run needs and what the limit is.
    ASSERT_EQ(m_host.m_messages.size(), 1u);
    // With 4 descriptors counted, for instance, the text would end in "18 9".
    EXPECT_EQ(m_host.m_messages[0].first, "T400020 18 " + std::to_string(open + 5));
    EXPECT_EQ(m_host.m_messages[0].second, ModelHost::BoxIconExclamation);
    m_run.m_spoolFiles.Remove();
    EXPECT_EQ(FilesInFolder(), 0);
}

// The files live as long as the run that opened them, whatever ended it.
TEST_F(SpoolFiles, FilesGoWithTheRunThatHeldThem) {
    {
        CRunContext run;
        ASSERT_TRUE(OpenSpoolFiles(run.m_spoolFiles, m_model));
        EXPECT_EQ(FilesInFolder(), 2 + 6 + 2 * 5);
    }
    // No call to Remove here: destroying the run context is what deletes its files.
    EXPECT_EQ(FilesInFolder(), 0);
}

// Notes every value handed out, and whether its file was open.
class RecordedValues : public SpoolSink {
public:
    // Nothing is passed on to the file, so the same values can be handed out for files that were
    // never opened.
    void Put(CTempFile& file, double value) override { m_values.emplace_back(value, file.IsOpen()); }
    std::vector<std::pair<double, bool>> m_values;
};

// A worker's run takes the shape alone: its values come in the order of the run's files, and
// it writes and removes none of them.
TEST_F(SpoolFiles, AShapedCopyHandsOutTheValuesInTheFilesOrder) {
    m_model.AddPhase(3000, 1000, 200, 200, "North");
    SizeResults();
    for (size_t t = 0; t < 3; ++t) {
        // Marks in different phases and quantities make a change of order visible, which tables
        // full of zeros would hide.
        Values(1).ByContaminant(SeriesId::SourceConc)[2][t] = 10.0 + static_cast<double>(t);
        Values(0).Over(SeriesId::Dilution)[t] = 20.0 + static_cast<double>(t);
    }
    ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
    RecordedValues original;
    AppendHydraulicResults(m_run, m_model, original);
    AppendTransportResults(m_run, m_model, original);

    CRunContext copy;
    copy.m_phaseTables = m_run.m_phaseTables;
    copy.m_pointConc = m_run.m_pointConc;
    // Takes over the layout of the files without opening any, so the copy hands out as many values
    // as the original while each of its files reports itself closed.
    copy.m_spoolFiles.TakeShape(m_run.m_spoolFiles);
    RecordedValues shaped;
    AppendHydraulicResults(copy, m_model, shaped);
    AppendTransportResults(copy, m_model, shaped);
    ASSERT_EQ(shaped.m_values.size(), original.m_values.size());
    for (size_t v = 0; v < original.m_values.size(); ++v) {
        EXPECT_EQ(shaped.m_values[v].first, original.m_values[v].first) << v;
        EXPECT_FALSE(shaped.m_values[v].second) << v;
    }
    copy.m_spoolFiles.Remove();
    // Removing the copy's files leaves those of the original: 2 for the receptor and 16 for each
    // of the two phases, 34 in total.
    EXPECT_EQ(FilesInFolder(), 2 + 2 * (6 + 2 * 5));
}

// A missing folder is named as missing; a read-only one is a mount's matter (the engine's tests).
TEST_F(SpoolFiles, FailedOpensAreReportedInEveryRunKind) {
    const std::string missing = m_spoolFolder + "/missing";
    // The folder is looked up at each open, so a change after SetUp takes effect. TearDown
    // restores the variable.
    setenv("TMPDIR", missing.c_str(), 1);
    for (RunKind kind : {RunKind::HeadOnly, RunKind::HydraulicsOnly, RunKind::MonteCarlo}) {
        // Messages gather in the host, so they are cleared to show that each kind reports once,
        // however many files it would have opened.
        ClearHost();
        SetKind(kind);
        EXPECT_FALSE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
        ASSERT_EQ(m_host.m_messages.size(), 1u);
        EXPECT_EQ(m_host.m_messages[0], std::make_pair(Text(400024, missing), ModelHost::BoxIconExclamation));
    }
}

// The count matches what each run kind opens.
TEST_F(SpoolFiles, TheCountBeforehandIsWhatTheOpenMakes) {
    m_model.AddPhase(3000, 1000, 200, 200, "second");
    for (bool vertical : {false, true}) {
        m_model.m_hasVerticalPathway = vertical;
        for (RunKind kind : {RunKind::HeadOnly, RunKind::HydraulicsOnly, RunKind::MonteCarlo}) {
            SetKind(kind);
            ASSERT_TRUE(OpenSpoolFiles(m_run.m_spoolFiles, m_model));
            // The need is worked out from the model alone and is the same while the files are
            // open. With two phases and the vertical pathway a Monte Carlo run gives 34 on both
            // sides.
            EXPECT_EQ(SpoolFilesNeeded(m_model), FilesInFolder()) << vertical << static_cast<int>(kind);
            m_run.m_spoolFiles.Remove();
        }
    }
}

}  // namespace
