// Every series of the result table reaches the user: the chart of its command, the statistics
// dialog's item and the report's section each show that series' own records, found by values
// that no other series holds.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <functional>

#include "base/TextFormat.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ResultSeries.h"
#include "platform/Menu.h"
#include "resources/Resources.h"
#include "results/ResultsChartDlg.h"
#include "results/StatisticsDlg.h"
#include "tests/results/ReportFixture.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/MenuChoice.h"
#include "tests/support/gui/ModalScript.h"

namespace {

constexpr int kPhases = 2;
constexpr int kContaminants = 2;
constexpr int kTimes = 5;

// The value of every record of series s for phase p (0 for the receptor), contaminant c and
// output time t: no two records of the model share one.
double Tag(const ResultSeries& s, int p, int c, int t) {
    return 10000.0 * (static_cast<int>(s.m_id) + 1) + 1000 * p + 100 * c + t;
}

void Stamp(CResultStats& r, double v) {
    r.m_percentiles.assign(CResultStats::kPercentileCount, v);
    r.m_points.assign(2, v);
    r.m_min = r.m_max = r.m_mean = v;
    r.m_sd = r.m_variance = 0;
}

int Owners(const ResultSeries& s) { return s.m_owner == SeriesOwner::Receptor ? 1 : kPhases; }
int Contaminants(const ResultSeries& s) { return s.PerContaminant() ? kContaminants : 1; }

// Two phases with their own points 1 and 2, the receptor 0, two included contaminants, five
// output times; each container sized and stamped through the table.
void FillModel(CLandfillModel& m) {
    m.m_outputTimes = {10, 100, 1000, 5000, 20000};
    m.m_timeSlices = {1000, 20000};
    m.m_sliceIndices = {2, 4};
    m.m_hasVerticalPathway = true;
    m.m_contaminants.assign(kContaminants, CContaminant());
    for (int c = 0; c < kContaminants; ++c) {
        m.m_contaminants[static_cast<size_t>(c)].m_name = c == 0 ? "Chloride" : "Cadmium";
        m.m_contaminants[static_cast<size_t>(c)].m_included = true;
    }
    m.m_planPoints.assign(kPhases + 1, CPlanPoint());
    m.m_phases.assign(kPhases, CPhase());
    m.m_phaseCount = kPhases;
    for (int p = 0; p < kPhases; ++p) {
        CPhase& phase = m.m_phases[static_cast<size_t>(p)];
        phase.m_name = p == 0 ? "North" : "South";
        phase.m_planPointIndex = p + 1;
        phase.m_liner.m_linerType = static_cast<int>(LinerType::Mineral);
    }
    const StatsSeries overTime(kTimes);
    for (CPhase& phase : m.m_phases) {
        for (const ResultSeries& s : AllResultSeries()) {
            if (s.m_owner != SeriesOwner::Phase) continue;
            CSeriesStats& stats = phase.m_stats[s.m_id];
            if (s.m_kind == SeriesKind::Concentration) stats.m_table = StatsTable(kContaminants, overTime);
            if (s.m_kind == SeriesKind::Hydraulic || s.m_kind == SeriesKind::PeakTime)
                stats.m_series = StatsSeries(s.PerContaminant() ? kContaminants : kTimes);
        }
    }
    for (CPlanPoint& point : m.m_planPoints) {
        point.m_concStats = StatsTable(kContaminants, overTime);
        point.m_peakTimeStats = StatsSeries(kContaminants);
    }
    for (const ResultSeries& s : AllResultSeries())
        for (int p = 0; p < Owners(s); ++p)
            for (int c = 0; c < Contaminants(s); ++c) {
                if (StatsSeries* series = s.OverTime(m, p, c)) {
                    for (int t = 0; t < kTimes; ++t) Stamp((*series)[static_cast<size_t>(t)], Tag(s, p, c, t));
                } else if (CResultStats* record = s.Single(m, p, c)) {
                    Stamp(*record, Tag(s, p, c, 0));
                }
            }
}

std::string Shown(double v) { return FormatText("%.6G", v); }

class ResultSeriesTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        InstallTestLanguage();
        RegisterProgramResources();
        m_model.m_resultsRun.m_realisations = 1001;
        m_model.m_printSelection = 1;
        FillModel(m_model);
    }

    // The run kind that keeps the series: the maximum head only after Calculate Head.
    void RunKindFor(const ResultSeries& s) {
        m_model.m_runKind = s.m_kind == SeriesKind::MaxHead ? RunKind::HeadOnly : RunKind::MonteCarlo;
    }

    void InDialog(int templateId, CDialog& dlg, const std::function<void(CDialog&)>& check) {
        ModalScript script;
        script.Dialog(templateId).Do(check).Do([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
        dlg.DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    CLandfillModel m_model;
};

TEST_F(ResultSeriesTableTest, EveryChartCommandDrawsItsOwnSeries) {
    for (const ResultSeries& s : AllResultSeries()) {
        SCOPED_TRACE(s.m_key);
        RunKindFor(s);
        CResultsChartDlg dlg(&m_model, s.m_chartCommand, nullptr);
        InDialog(IDD_RESULTS_CHART, dlg, [&](CDialog& d) {
            // The compliance-point charts open on the receptor; a phase's own point is chosen.
            if (s.m_owner == SeriesOwner::PhasePoint) Choose(d, CResultsChartDlg::ID_LOCATION_PHASE);
            CTChart& chart = static_cast<CResultsChartDlg&>(d).Chart();
            ASSERT_GT(chart.GetSeriesCount(), 0);
            // North and the first contaminant; the median over the output times, or the samples.
            if (s.PerOutputTime()) {
                ASSERT_EQ(chart.Series(3).GetCount(), kTimes);
                for (int t = 0; t < kTimes; ++t) EXPECT_EQ(chart.Series(3).GetYValue(t), Tag(s, 0, 0, t)) << t;
            } else {
                ASSERT_EQ(chart.Series(0).GetCount(), 2);
                EXPECT_EQ(chart.Series(0).GetXValue(0), Tag(s, 0, 0, 0));
            }
        });
    }
}

TEST_F(ResultSeriesTableTest, EveryStatisticsItemShowsItsOwnSeries) {
    for (const ResultSeries& s : AllResultSeries()) {
        SCOPED_TRACE(s.m_key);
        RunKindFor(s);
        CStatisticsDlg dlg(&m_model, nullptr);
        InDialog(IDD_STATISTICS, dlg, [&](CDialog& d) {
            Choose(d, s.m_statisticsId);
            // North, the first contaminant and the first time slice.
            const int t = s.PerOutputTime() ? m_model.m_sliceIndices[0] : 0;
            EXPECT_EQ(Text(d, CStatisticsDlg::IDC_MEAN), Shown(Tag(s, 0, 0, t)));
        });
    }
}

TEST_F(ResultSeriesTableTest, EveryReportSectionPrintsEachRecordOfItsSeries) {
    for (const ResultSeries& s : AllResultSeries()) {
        SCOPED_TRACE(s.m_key);
        // The dilution is charted and counted, not printed.
        if (s.m_id == SeriesId::Dilution) {
            EXPECT_EQ(s.m_reportSection, 0);
            continue;
        }
        ASSERT_NE(s.m_reportSection, 0);
        RunKindFor(s);
        m_model.m_resultsReportSections = s.m_reportSection;
        ReportJob job(m_model);
        const std::vector<std::string> body = job.AllBodies();
        auto printed = [&](double v) {
            const std::string mean = "T226004 " + Shown(v) + " ";
            return std::any_of(body.begin(), body.end(),
                               [&](const std::string& line) { return line.rfind(mean, 0) == 0; });
        };
        const std::vector<int> times = s.PerOutputTime() ? m_model.m_sliceIndices : std::vector<int>{0};
        for (int p = 0; p < Owners(s); ++p)
            for (int c = 0; c < Contaminants(s); ++c)
                for (int t : times) EXPECT_TRUE(printed(Tag(s, p, c, t))) << "phase " << p << ", contaminant " << c;
    }
}

}  // namespace
