// Pictures of the results of a Monte Carlo run of demo.kmr in English, for a person to look at,
// written to screenshots/results/ in the build folder: the chart of every result command in each
// of its modes, the statistics dialog and the plume legend. Each chart shows its curves: at the
// pixel of every point of a shown series, as its axes place it, a curve's colour is drawn.
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "language/LanguageTable.h"
#include "model/ResultSeries.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/ResultsChartDlg.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

namespace {

class ResultScreenshot : public StartedProgram {
protected:
    void SetUp() override {
        StartedProgram::SetUp();
        ASSERT_TRUE(theLanguageTable.Load("English"));
        m_folder = std::string(KELMORA_BINARY_DIR) + "/screenshots/results";
        QDir().mkpath(QString::fromStdString(m_folder));
    }
    void TearDown() override {
        theLanguageTable.Load("Test");
        StartedProgram::TearDown();
    }
    // Written, and a picture rather than one colour; a chart's with its curves.
    void Save(CDialog& d, const std::string& name, CResultsChartDlg* chart = nullptr) {
        SettleEvents();
        const std::string png = m_folder + "/" + name + ".png";
        ASSERT_TRUE(SaveWindowImage(d, png)) << png;
        const QImage img(QString::fromStdString(png));
        std::set<QRgb> colours;
        for (int y = 0; y < img.height(); y += 5)
            for (int x = 0; x < img.width(); x += 5) colours.insert(img.pixel(x, y));
        EXPECT_GT(colours.size(), 4u) << name;
        if (chart) ExpectCurves(*chart, img, name);
    }
    // Curves drawn over one another hide all but the last, so a point may show any shown
    // series' colour, within a pixel of where it falls.
    static void ExpectCurves(CResultsChartDlg& dlg, const QImage& img, const std::string& name) {
        CTChart& chart = dlg.Chart();
        const QPoint origin = chart.m_hWnd->mapTo(dlg.m_hWnd, QPoint(0, 0));
        const CRect plot = chart.PlotRect();
        std::vector<COLORREF> shown;
        for (long s = 0; s < chart.GetSeriesCount(); ++s)
            if (chart.Series(s).GetActive() && chart.Series(s).GetCount() > 0)
                shown.push_back(chart.Series(s).GetPointColor(0));
        ASSERT_FALSE(shown.empty()) << name << ": no series shown";
        auto curveAt = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint at = origin + QPoint(x + dx, y + dy);
                    if (!img.rect().contains(at)) continue;
                    const QRgb p = img.pixel(at);
                    for (COLORREF c : shown)
                        if (std::abs(qRed(p) - GetRValue(c)) + std::abs(qGreen(p) - GetGValue(c)) +
                                std::abs(qBlue(p) - GetBValue(c)) <
                            40)
                            return true;
                }
            return false;
        };
        int inside = 0, missing = 0;
        for (long s = 0; s < chart.GetSeriesCount(); ++s) {
            CChartSeries& series = chart.Series(s);
            if (!series.GetActive()) continue;
            for (long i = 0; i < series.GetCount(); ++i) {
                const long x = chart.GetAxis().GetBottom().CalcPosValue(series.GetXValue(i));
                const long y = chart.GetAxis().GetLeft().CalcPosValue(series.GetYValue(i));
                if (x < plot.left || x >= plot.right || y < plot.top || y >= plot.bottom) continue;
                ++inside;
                if (!curveAt(static_cast<int>(x), static_cast<int>(y))) {
                    if (++missing <= 3)
                        ADD_FAILURE() << name << ": no curve at the point " << series.GetXValue(i) << ", "
                                      << series.GetYValue(i) << " of series " << s << " (pixel " << x << "," << y
                                      << ")";
                }
            }
        }
        EXPECT_GT(inside, 0) << name << ": no point of a series inside the plot";
        EXPECT_EQ(missing, 0) << name << ": points without their curve, of " << inside;
    }
    std::string m_folder;
};

// Over a hundred realisations, so that the 10 % and 90 % curves are drawn beside the median.
TEST_F(ResultScreenshot, EveryChartKindAndTheStatistics) {
    theApp.m_model.m_realisationCount = 101;
    theApp.m_model.m_deterministicRun = 0;
    HeadlessObserver observer;
    ASSERT_EQ(RunCalculation(theApp.m_model, RunKind::MonteCarlo, observer), RunOutcome::Completed);
    theApp.MainFrame()->UpdateResultMenus(true);
    // Only a head run gives the maximum head; after this run its chart is empty.
    const std::map<UINT, const char*> names = {
        {ID_RESULT_SOURCE, "source"},
        {ID_RESULT_BASE_OF_LINER, "base-of-liner"},
        {ID_RESULT_BASE_OF_UNSATURATED_ZONE, "base-of-unsaturated-zone"},
        {ID_RESULT_BASE_OF_VERTICAL, "base-of-vertical-pathway"},
        {ID_RESULT_COMPLIANCE_POINT, "receptor"},
        {ID_RESULT_TIME_UNSATURATED_ZONE, "peak-time-unsaturated-zone"},
        {ID_RESULT_TIME_SATURATED_ZONE, "peak-time-receptor"},
        {ID_RESULT_HEAD_ON_EBS, "head-on-barrier"},
        {ID_RESULT_LEAKAGE_EBS, "leakage"},
        {ID_RESULT_DILUTION, "dilution"},
        {ID_RESULT_LEAKAGE_FLOW, "aquifer-flow"},
        {ID_RESULT_MAX_HEAD, "maximum-head"},
        {ID_RESULT_TREATMENT_FLOW, "treatment-flow"},
        {ID_RESULT_BREAKOUT, "breakout"},
    };
    // Every command of the series table, once.
    std::set<UINT> commands;
    for (const ResultSeries& s : AllResultSeries()) commands.insert(s.m_chartCommand);
    for (UINT command : commands) {
        const auto named = names.find(command);
        ASSERT_TRUE(named != names.end()) << "no picture name for command " << command;
        const char* name = named->second;
        ModalScript script;
        script.Dialog(IDD_RESULTS_CHART).Do([&, name = std::string(name)](CDialog& d) {
            auto& chart = static_cast<CResultsChartDlg&>(d);
            d.MoveWindow(0, 0, 900, 560);
            const std::pair<UINT, const char*> modes[] = {{CResultsChartDlg::ID_PERCENTILES, "percentiles"},
                                                          {CResultsChartDlg::ID_CUMULATIVE, "cumulative"},
                                                          {CResultsChartDlg::ID_EXCEEDANCE, "exceedance"}};
            const bool percentiles = chart.Mode() == CResultsChartDlg::kPercentiles;
            for (const auto& [mode, modeName] : modes) {
                if (mode == CResultsChartDlg::ID_PERCENTILES && !percentiles) continue;
                d.SendMessage(WM_COMMAND, mode, 0);
                Save(d, name + "-" + modeName, command == ID_RESULT_MAX_HEAD ? nullptr : &chart);
            }
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        theApp.MainFrame()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(script.Finished()) << name << ": " << script.Report();
    }
    ModalScript script;
    script.Dialog(IDD_STATISTICS).Do([&](CDialog& d) { Save(d, "statistics"); }).Ok();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_STATISTICS, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
