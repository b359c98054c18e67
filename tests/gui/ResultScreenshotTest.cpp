// Pictures of the results of a Monte Carlo run of demo.kmr in English, for a person to look at,
// written to screenshots/results/ in the build folder: the chart of every result command in each
// of its modes, the statistics dialog and the plume legend.
#include <QDir>
#include <QImage>
#include <set>
#include <string>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "language/LanguageTable.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/ResultsChartDlg.h"
#include "tests/gui/ShellFixture.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/Screenshot.h"

namespace {

// Runs each test on a started program with the English texts in the shared language table. The
// Test language goes back in before the base class tears down, so tests that run later in the same
// process don't meet English texts.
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
    // Written, and a picture rather than one colour.
    void Save(CDialog& d, const std::string& name) {
        // Pending events run first, so the picture shows the dialog as the last command left it.
        // An ASSERT that fails in here ends only this helper, and the calling test goes on to its
        // next picture.
        SettleEvents();
        const std::string png = m_folder + "/" + name + ".png";
        ASSERT_TRUE(SaveWindowImage(d, png)) << png;
        const QImage img(QString::fromStdString(png));
        std::set<QRgb> colours;
        // One pixel in 25 is enough: a 900 by 560 picture gives 180 x 112 = 20160 samples. At
        // least five different colours must turn up. An image that can't be read back has no
        // height, gives no samples and fails as well.
        for (int y = 0; y < img.height(); y += 5)
            for (int x = 0; x < img.width(); x += 5) colours.insert(img.pixel(x, y));
        EXPECT_GT(colours.size(), 4u) << name;
    }
    std::string m_folder;
};

// Over a hundred realisations, so that the 10 % and 90 % curves are drawn beside the median.
TEST_F(ResultScreenshot, EveryChartKindAndTheStatistics) {
    theApp.m_model.m_realisationCount = 101;
    theApp.m_model.m_deterministicRun = 0;
    HeadlessObserver observer;
    ASSERT_EQ(RunCalculation(theApp.m_model, RunKind::MonteCarlo, observer), RunOutcome::Completed);
    // The run was started directly and not from the frame, so the frame has to be told that there
    // are results before the result commands are sent.
    theApp.MainFrame()->UpdateResultMenus(true);
    const std::pair<UINT, const char*> commands[] = {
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
    for (const auto& [command, name] : commands) {
        ModalScript script;
        // The script is set up before the command is sent, because SendMessage returns only when
        // the modal dialog has closed. The name is copied into the lambda since a structured
        // binding can't be captured by reference in C++17.
        script.Dialog(IDD_RESULTS_CHART).Do([&, name = std::string(name)](CDialog& d) {
            auto& chart = static_cast<CResultsChartDlg&>(d);
            d.MoveWindow(0, 0, 900, 560);
            const std::pair<UINT, const char*> modes[] = {{CResultsChartDlg::ID_PERCENTILES, "percentiles"},
                                                          {CResultsChartDlg::ID_CUMULATIVE, "cumulative"},
                                                          {CResultsChartDlg::ID_EXCEEDANCE, "exceedance"}};
            // The mode in which the chart opens decides the number of pictures: three if it opens
            // on percentiles, otherwise two.
            const bool percentiles = chart.Mode() == CResultsChartDlg::kPercentiles;
            for (const auto& [mode, modeName] : modes) {
                if (mode == CResultsChartDlg::ID_PERCENTILES && !percentiles) continue;
                d.SendMessage(WM_COMMAND, mode, 0);
                Save(d, name + "-" + modeName);
            }
            // Closes the dialog, which lets the SendMessage that opened it return.
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        theApp.MainFrame()->SendMessage(WM_COMMAND, command, 0);
        // Also fails if the command opened no dialog, as then the scripted step is still waiting.
        EXPECT_TRUE(script.Finished()) << name << ": " << script.Report();
    }
    ModalScript script;
    script.Dialog(IDD_STATISTICS).Do([&](CDialog& d) { Save(d, "statistics"); }).Ok();
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_STATISTICS, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

}  // namespace
