// A series added to the table alone, with its values, reaches every place that shows a series: the
// run's statistics, the results file, kelmora-run, the Results menu's chart, the statistics dialog
// and the report. The test build's series is the sum of the head on the barrier and the treatment
// flow, so its statistics can be checked against those two.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/TextFormat.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ResultSeries.h"
#include "platform/Menu.h"
#include "resources/Resources.h"
#include "results/PrintResultsDlg.h"
#include "results/ResultsChartDlg.h"
#include "results/StatisticsDlg.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/RunnerOutput.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/MenuChoice.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/TestApplication.h"
#include "tools/fixture/DemoModel.h"
#include "tools/fixture/ModelWriter.h"

namespace {

// Compares one series' run statistics with what each output place gives back. SetUpTestSuite
// builds the model, writes it to a file and then runs it; SetUp checks the outcome before each
// test. The tests share that model, so the ones that empty its statistics or change its report
// settings put them back. The runner test starts a second run from the written file and checks the
// printed means against each other, not against the shared statistics. Probe and Over lead from an
// id in the series table to a phase's values, one per output time.
constexpr int kRealisations = 20;

const ResultSeries& Probe() { return SeriesOf(SeriesId::Probe); }

// The pointer is dereferenced unchecked, so `id` and `p` must name a series the model holds.
const StatsSeries& Over(const CLandfillModel& m, SeriesId id, int p) { return *SeriesOf(id).OverTime(m, p, 0); }

// Close enough for a mean of sums against a sum of means, or a value printed to 12 digits.
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool SameRecord(const CResultStats& a, const CResultStats& b) {
    // Exact equality without a tolerance: a record read back must be the one written. A NaN mean
    // would make a record differ even from itself.
    return a.m_percentiles == b.m_percentiles && a.m_mean == b.m_mean && a.m_sd == b.m_sd && a.m_min == b.m_min &&
           a.m_max == b.m_max && a.m_points == b.m_points;
}

// Six significant digits, so 1234.5678 becomes 1234.57. The dialog and the report are compared as
// text in this form, and a difference beyond the sixth digit goes unnoticed.
std::string Shown(double v) { return FormatText("%.6G", v); }

// The script is filled before DoModal, which returns only once the dialog has closed. `check` runs
// first and IDOK is sent after it; a fatal assertion in `check` leaves only `check`.
void InDialog(int templateId, CDialog& dlg, const std::function<void(CDialog&)>& check) {
    ModalScript script;
    script.Dialog(templateId).Do(check).Do([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
    dlg.DoModal();
    // Fails when steps were left over, for instance because the expected dialog never opened and
    // `check` never ran.
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// kelmora-run's column `column` by series name and year.
std::map<std::string, double> RunnerNumbers(const std::string& arguments, const std::string& column) {
    std::map<std::string, double> values;
    // A row that occurs twice keeps its last value. A cell that does not start with a number makes
    // stod throw, which fails the test.
    for (const auto& [row, cell] : RunnerColumn(KELMORA_RUN_PROGRAM, arguments, column)) values[row] = std::stod(cell);
    return values;
}

// The demo model after a Monte Carlo run on two threads, so that the workers' copies of the run
// carry the series too; made once for the suite.
class ProbeSeries : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureTestApplication();
        s_folder = InstallTestLanguage("English");
        std::ifstream database(KELMORA_SOURCE_DIR "/Info/contam.dat", std::ios::binary);
        std::ostringstream content;
        content << database.rdbuf();
        s_folder->WriteFile("Info/contam.dat", content.str());
        s_model = new CLandfillModel;
        ASSERT_TRUE(BuildDemoModel(*s_model));
        s_model->m_filePath = s_folder->Path() + "/probe.kmr";
        s_model->m_realisationCount = kRealisations;
        s_model->m_deterministicRun = 0;
        // kelmora-run's copy, written in English as the program's build writes the demo.
        WriteModelFile(*s_model, s_model->m_filePath, g_programVersion);
        // Loaded only after the model is built and written, so the file is made under English
        // while the report test looks up its labels in the Test table.
        theLanguageTable.Load("Test");
        RegisterProgramResources();
        SetRunThreads(2);
        HeadlessObserver observer;
        ASSERT_EQ(RunCalculation(*s_model, RunKind::MonteCarlo, observer), RunOutcome::Completed)
            << (observer.m_messages.empty() ? "" : observer.m_messages.back().first);
        // The thread count outlives the call, so the two threads are taken back once the run is
        // done.
        SetRunThreads(0);
    }
    static void TearDownTestSuite() {
        delete s_model;
        s_model = nullptr;
    }

    // Each test starts from the run's statistics, whatever an earlier one left.
    void SetUp() override {
        // A fatal failure here skips the test's body, so no test works on a missing or half-made
        // run. More than one phase is required, since a single one could not show values landing
        // in the wrong phase.
        ASSERT_NE(s_model, nullptr);
        ASSERT_GT(s_model->m_phases.size(), 1u);
        for (int p = 0; p < Phases(); ++p) ASSERT_EQ(ProbeOf(p).size(), s_model->m_outputTimes.size()) << p;
    }

    int Phases() const { return static_cast<int>(s_model->m_phases.size()); }
    const StatsSeries& ProbeOf(int p) const { return Over(*s_model, SeriesId::Probe, p); }

    // Static because googletest makes a new fixture object for each test, and the run has to
    // outlive them.
    static TestProgramFolder* s_folder;
    static CLandfillModel* s_model;
};

TestProgramFolder* ProbeSeries::s_folder = nullptr;
CLandfillModel* ProbeSeries::s_model = nullptr;

TEST_F(ProbeSeries, TheRunsStatisticsAreTheSumOfTheHeadAndTheTreatmentFlow) {
    const CLandfillModel& m = *s_model;
    bool differsFromLeakage = false;
    for (int p = 0; p < Phases(); ++p) {
        const StatsSeries& probe = ProbeOf(p);
        const StatsSeries& head = Over(m, SeriesId::HeadOnEbs, p);
        const StatsSeries& treatment = Over(m, SeriesId::TreatmentFlow, p);
        const StatsSeries& leakage = Over(m, SeriesId::EbsLeakage, p);
        ASSERT_EQ(probe.size(), m.m_outputTimes.size()) << "phase " << p;
        for (size_t t = 0; t < probe.size(); ++t) {
            // The mean of a sum equals the sum of the means however the two quantities vary
            // together, so equality up to rounding can be asked.
            const double sum = head[t].GetMean() + treatment[t].GetMean();
            EXPECT_TRUE(Near(probe[t].GetMean(), sum))
                << "phase " << p << ", time " << t << ": " << probe[t].GetMean() << " against " << sum;
            // The minimum has only a lower bound, since the two minima may fall in different
            // realisations. Heads 1 and 3 with flows 5 and 2 give sums 6 and 5: the minimum 5 lies
            // above 1 + 2 = 3. The 1e-9 allows for rounding.
            EXPECT_GE(probe[t].GetMin(), head[t].GetMin() + treatment[t].GetMin() - 1e-9) << p << ", " << t;
            differsFromLeakage = differsFromLeakage || probe[t].GetMean() != leakage[t].GetMean();
        }
    }
    // The leakage lends the series its texts, command and box; the checks below tell them apart.
    EXPECT_TRUE(differsFromLeakage);
}

TEST_F(ProbeSeries, TheResultsFileReadsBackWhatItWrote) {
    CLandfillModel& m = *s_model;
    const std::string path = s_folder->Path() + "/probe.kmr.results";
    ASSERT_TRUE(m.SaveResults(path.c_str()));
    std::vector<PerSeries<CSeriesStats>> written;
    for (CPhase& phase : m.m_phases) {
        written.push_back(phase.m_stats);
        // Emptied before loading; otherwise a series the file lacks would still hold its old
        // values and pass.
        phase.m_stats = PerSeries<CSeriesStats>();
    }
    // Expected, not asserted: a return here would leave the shared model without statistics for
    // the later tests, as the last loop would not put them back.
    EXPECT_TRUE(m.LoadResults(path.c_str()));
    // Every series of every phase, so the new one has neither gone missing nor moved the others.
    for (int p = 0; p < Phases(); ++p) {
        for (const ResultSeries& s : AllResultSeries()) {
            // Only hydraulic series owned by a phase are compared; the others are passed over.
            if (s.m_owner != SeriesOwner::Phase || s.m_kind != SeriesKind::Hydraulic) continue;
            const StatsSeries& before = written[static_cast<size_t>(p)][s.m_id].m_series;
            const StatsSeries& after = *s.OverTime(m, p, 0);
            EXPECT_EQ(after.size(), before.size()) << s.m_key << " of phase " << p;
            // The shorter length bounds the loop, because a size mismatch above is reported
            // without stopping the test.
            for (size_t t = 0; t < std::min(after.size(), before.size()); ++t)
                EXPECT_TRUE(SameRecord(after[t], before[t])) << s.m_key << " of phase " << p << ", time " << t;
        }
    }
    for (size_t p = 0; p < written.size(); ++p) m.m_phases[p].m_stats = written[p];
}

TEST_F(ProbeSeries, KelmoraRunPrintsItsLineForEveryPhaseAndYear) {
    const CLandfillModel& m = *s_model;
    const auto means =
        RunnerNumbers(std::string("--program-folder ") + KELMORA_SOURCE_DIR + " --kind montecarlo" +
                          " --realisations " + std::to_string(kRealisations) + " --threads 2 " + m.m_filePath,
                      "mean");
    // An empty result means the runner gave no rows at all, which is clearer to report than a
    // first missing line.
    ASSERT_FALSE(means.empty());
    for (const CPhase& phase : m.m_phases) {
        for (int year : m.m_outputTimes) {
            // Rows are named phase/key year. A missing row gives means.end(), which has to be
            // ruled out before `second` is read.
            auto line = [&](const char* key) {
                return means.find(phase.m_name + "/" + key + " " + std::to_string(year));
            };
            const auto probe = line(Probe().m_key);
            ASSERT_TRUE(probe != means.end()) << phase.m_name << " in year " << year << " is not printed";
            const auto head = line(SeriesOf(SeriesId::HeadOnEbs).m_key);
            const auto treatment = line(SeriesOf(SeriesId::TreatmentFlow).m_key);
            ASSERT_TRUE(head != means.end() && treatment != means.end());
            EXPECT_TRUE(Near(probe->second, head->second + treatment->second))
                << phase.m_name << " in year " << year << ": " << probe->second;
        }
    }
}

TEST_F(ProbeSeries, TheResultsMenusCommandChartsItsMedians) {
    CMenu main;
    ASSERT_TRUE(main.LoadMenu(IDR_MAINFRAME));
    // GetMenuState answers -1 for a command that is not in the menu.
    EXPECT_NE(main.GetMenuState(Probe().m_chartCommand, MF_BYCOMMAND), static_cast<UINT>(-1));
    for (int p = 0; p < Phases(); ++p) {
        SCOPED_TRACE("phase " + std::to_string(p));
        CResultsChartDlg dlg(s_model, Probe().m_chartCommand, nullptr);
        InDialog(IDD_RESULTS_CHART, dlg, [&](CDialog& d) {
            // The command is the leakage's too, whose series is the other location's.
            Choose(d, CResultsChartDlg::ID_LOCATION_PHASE);
            Choose(d, CResultsChartDlg::ID_PHASE_FIRST + static_cast<UINT>(p));
            CTChart& chart = static_cast<CResultsChartDlg&>(d).Chart();
            const StatsSeries& probe = ProbeOf(p);
            // Series 3 of the chart is held against percentile index 3. The count is asserted
            // first so that the loop reads no point the chart lacks.
            ASSERT_EQ(chart.Series(3).GetCount(), static_cast<long>(probe.size()));
            for (size_t t = 0; t < probe.size(); ++t)
                EXPECT_EQ(chart.Series(3).GetYValue(static_cast<long>(t)), probe[t].GetPercentile(3)) << t;
        });
    }
}

TEST_F(ProbeSeries, TheStatisticsDialogsItemShowsItsMeanForEveryPhase) {
    // An index into the output times, not a year. The script picks a series and a phase but no
    // slice, so the dialog is expected to open on the first one.
    const int t = s_model->m_sliceIndices[0];
    for (int p = 0; p < Phases(); ++p) {
        SCOPED_TRACE("phase " + std::to_string(p));
        CStatisticsDlg dlg(s_model, nullptr);
        // InDialog takes a single check, whereas here the item, then the phase, must be chosen
        // before the mean is read.
        ModalScript script;
        script.Dialog(IDD_STATISTICS)
            .Do([](CDialog& d) { Choose(d, Probe().m_statisticsId); })
            .Select(CStatisticsDlg::IDC_PHASES, p)
            .Do([&](CDialog& d) {
                EXPECT_EQ(Text(d, CStatisticsDlg::IDC_MEAN), Shown(ProbeOf(p)[static_cast<size_t>(t)].GetMean()));
            })
            .Do([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
        dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
}

TEST_F(ProbeSeries, TheReportPrintsItsSectionWhereItsBoxIsTicked) {
    const int bit = Probe().m_reportSection;
    const auto& boxes = CPrintResultsDlg::kBoxes;
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) { return b.bit == bit; }));
    CLandfillModel& m = *s_model;
    // The settings belong to the shared model, so they are kept and put back once the report's
    // lines have been copied into `body`.
    const int sections = m.m_resultsReportSections;
    const int selection = m.m_printSelection;
    // Sections with other bits stay out, so a matching mean cannot come from them. The leakage
    // shares this box, and there the values make the difference.
    m.m_resultsReportSections = bit;
    m.m_printSelection = 1;  // the results report
    ReportJob job(m);
    const std::vector<std::string> body = job.AllBodies();
    m.m_resultsReportSections = sections;
    m.m_printSelection = selection;
    auto printed = [&](double mean) {
        // The closing space ends the number, so a mean of 1.5 does not match a line showing 1.52.
        const std::string line = theLanguageTable.Lookup(kTextStatsMean) + " " + Shown(mean) + " ";
        return std::any_of(body.begin(), body.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    };
    for (int p = 0; p < Phases(); ++p)
        for (int t : m.m_sliceIndices)
            EXPECT_TRUE(printed(ProbeOf(p)[static_cast<size_t>(t)].GetMean())) << "phase " << p << ", slice " << t;
}

}  // namespace
