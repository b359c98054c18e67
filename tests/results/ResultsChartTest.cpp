// The results chart dialog on a small model whose results the test fills in: the series of each
// kind of command, the check boxes and their defaults, the menu commands, the mouse on the chart
// (read-out, double click on an axis, rubber-band zoom, context menu) and the axis dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "base/RecordingDC.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ResultSeries.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "results/AxisRangeDlg.h"
#include "results/PercentileRule.h"
#include "results/ResultsChartDlg.h"
#include "results/StatisticsDlg.h"
#include "tests/support/TestLanguage.h"
#include "tests/support/app/ShellFixture.h"
#include "tests/support/gui/DialogProbe.h"
#include "tests/support/gui/ModalScript.h"
#include "tests/support/gui/WindowInput.h"

namespace {

using Dlg = CResultsChartDlg;
using Axes = CAxisRangeDlg;

// Twelve output times in ascending order. The expected values below rest on both the count and the
// positions: index 11 is 20000, and a record's position i enters its percentiles as i + 1.
const std::vector<int> kTimes = {0, 1, 10, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};

// Percentiles of output time i, scaled by f; 50 shuffled samples 1..50 scaled by f.
CResultStats Record(size_t i, double f) {
    // The record is filled from a default-constructed one: the percentiles are written by index,
    // so that array must already hold seven entries, while the samples are appended to an empty
    // list.
    CResultStats r;
    // Every percentile differs from its neighbours by f * (i + 1), so a swapped series shows at
    // once. At the last time with f = 2, i = 11 gives 24, 48 and so on up to 2 * 7 * 12 = 168.
    for (size_t k = 0; k < 7; ++k) r.m_percentiles[k] = f * static_cast<double>((k + 1) * (i + 1));
    // 17 and 50 share no factor, so j * 17 % 50 takes each value from 0 to 49 once. The samples
    // start 1, 18, 35, 2, which means a distribution chart that did not sort them would fail the
    // checks on its points.
    for (int j = 0; j < 50; ++j) r.m_points.push_back(f * ((j * 17) % 50 + 1));
    return r;
}

// The default count matches the output times record for record. Another count gives a container
// that does not fit them, as the test of an empty chart needs.
std::vector<CResultStats> Series(double f, size_t count = kTimes.size()) {
    std::vector<CResultStats> s;
    for (size_t i = 0; i < count; ++i) s.push_back(Record(i, f));
    return s;
}

// Two phases (factors 1 and 2) with their own plan points 1 and 2 (factors 30 and 40), the
// receptor (factor 20), three contaminants of which the last two are included.
void FillModel(CLandfillModel& m) {
    m.m_outputTimes = kTimes;
    m.m_timeSlices = {100, 500, 1000, 5000, 20000};
    // Positions of the five time slices in m_outputTimes: index 4 holds 100, 6 holds 500, 7 holds
    // 1000, 9 holds 5000 and 11 holds 20000. Both lists must change together with kTimes.
    m.m_sliceIndices = {4, 6, 7, 9, 11};
    m.m_contaminants.assign(3, CContaminant());
    const char* names[] = {"Chloride", "Ammonium", "Cadmium"};
    for (int c = 0; c < 3; ++c) {
        m.m_contaminants[static_cast<size_t>(c)].m_name = names[c];
        // Chloride, at index 0, is left out, so the first contaminant a chart can show is index 1
        // with factor 2. A chart that took index 0 regardless would show half the expected values.
        m.m_contaminants[static_cast<size_t>(c)].m_included = c > 0;
    }
    m.m_phases.assign(2, CPhase());
    m.m_phaseCount = 2;
    m.m_planPoints.clear();
    // The receptor must go in first: it is plan point 0, and the loop appends each phase's own
    // point after it, where m_planPointIndex = p + 1 expects it.
    m.m_planPoints.emplace_back(0, 0, "Receptor");
    for (int p = 0; p < 2; ++p) {
        CPhase& phase = m.m_phases[static_cast<size_t>(p)];
        phase.m_name = p == 0 ? "North" : "South";
        phase.m_planPointIndex = p + 1;
        const double f = p + 1;
        phase.m_stats[SeriesId::SourceConc].m_table.clear();
        phase.m_stats[SeriesId::UnsatPeakTime].m_series.clear();
        // The excluded contaminant gets records as well, because these containers are indexed by
        // the contaminant's number in the model and not by its place among the included ones.
        for (int c = 0; c < 3; ++c) {
            phase.m_stats[SeriesId::SourceConc].m_table.push_back(Series(f * (c + 1)));
            // A peak time is a single record per contaminant, so the time index is 0. For North
            // and Ammonium the factor is 100 * 1 * 2 = 200 and the samples run from 200 to 10000.
            phase.m_stats[SeriesId::UnsatPeakTime].m_series.push_back(Record(0, 100 * f * (c + 1)));
        }
        // The leakage has one record per output time and no contaminant dimension. For North its
        // percentiles end at 7 * 12 = 84, for South at 168.
        phase.m_stats[SeriesId::EbsLeakage].m_series = Series(f);
        phase.m_stats[SeriesId::MaxHead].m_record = Record(0, f);
        m.m_planPoints.emplace_back(10.0 * p, 5, phase.m_name + " point");
    }
    for (size_t i = 0; i < m.m_planPoints.size(); ++i) {
        CPlanPoint& point = m.m_planPoints[i];
        // The factor follows from the position: point 0 gives 20, point 1 gives 30 and point 2
        // gives 40. The receptor and the phases' own points therefore never share a value for the
        // same contaminant, time and percentile.
        const double f = 10.0 * static_cast<double>(i + 2);
        point.m_concStats.clear();
        point.m_peakTimeStats.clear();
        for (int c = 0; c < 3; ++c) {
            point.m_concStats.push_back(Series(f * (c + 1)));
            point.m_peakTimeStats.push_back(Record(0, f * (c + 1)));
        }
    }
}

// Mouse events as the chart's widget gets them.
void Mouse(CWnd& chart, QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton, bool post = false) {
    QWidget* w = chart.ClientWidget();
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    // Qt reports the button that caused an event apart from those held during it. A move has no
    // causing button but keeps one held, and a release names its button while none is held any
    // more.
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    if (post) {
        // A posted event must be on the heap, since Qt's queue owns and deletes it. It is
        // delivered when an event loop next runs, which lets a test queue the rest of a drag
        // before the press that starts it.
        QCoreApplication::postEvent(w, new QMouseEvent(type, local, global, which, held, Qt::NoModifier));
    } else {
        // A sent event is handled before sendEvent returns and is not deleted by Qt, so it can
        // live on the stack and the test can check its effect on the next line.
        QMouseEvent e(type, local, global, which, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

void Press(CWnd& chart, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    const QPoint global = chart.ClientWidget()->mapToGlobal(QPoint(x, y));
    // The cursor is moved along with the event, so code that asks for the cursor position and code
    // that reads the event's own position get the same point.
    SetCursorPos(global.x(), global.y());
    Mouse(chart, QEvent::MouseButtonPress, x, y, button);
}

void DoubleClick(CWnd& chart, int x, int y) {
    // Qt replaces the second press of a double click by the double-click event, and a release
    // follows each of the two. The order here is the one a widget gets from a real mouse.
    Press(chart, x, y);
    Mouse(chart, QEvent::MouseButtonRelease, x, y);
    Mouse(chart, QEvent::MouseButtonDblClick, x, y);
    Mouse(chart, QEvent::MouseButtonRelease, x, y);
}

bool Checked(CDialog& d, int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; }
// SendMessage returns after the command has been handled, so the checks can follow directly. If
// the command opens a modal window, the call lasts until the test's script has closed it.
void Command(CDialog& d, UINT id) { d.SendMessage(WM_COMMAND, id, 0); }
// The click goes through the button itself, so it toggles the box and tells the dialog as a user's
// click would. Setting the check state alone would not test that, and on a disabled button click()
// does nothing.
void Click(CDialog& d, int id) { qobject_cast<QAbstractButton*>(d.GetDlgItem(id)->m_hWnd)->click(); }
// The check boxes from the top (1 %) down: "e" enabled or "-" disabled, then "x" checked or
// "."; a hidden box is "h.".
std::string Boxes(CDialog& d) {
    std::string s;
    // The ids fall from the top box to the bottom one, so the loop counts down and yields fourteen
    // characters for seven boxes. Position k in the text is the box P1_CHECK - k, which switches
    // series k.
    for (int id = Dlg::IDC_P1_CHECK; id >= Dlg::IDC_P99_CHECK; --id) {
        if (!Visible(d, id)) {
            // A hidden box is reported without its check state, so the expected texts do not
            // depend on what a box last held before it was hidden.
            s += "h.";
            continue;
        }
        s += Enabled(d, id) ? 'e' : '-';
        s += Checked(d, id) ? 'x' : '.';
    }
    return s;
}

// Fixture for the dialog opened directly on a model of its own, without the main frame. Each test
// gets a fresh filled model, may change it, and then runs its checks inside the dialog's modal
// loop.
class ResultsChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        InstallTestLanguage();
        RegisterProgramResources();
        // With 1001 realisations all seven percentiles are offered. Tests about boxes that are not
        // available lower this count before they open the chart.
        m_model.m_resultsRun.m_realisations = 1001;
        FillModel(m_model);
    }

    // Opens the chart for a command and runs the check on the open dialog, then closes it.
    void WithChart(UINT command, const std::function<void(CResultsChartDlg&)>& check,
                   const std::function<void(ModalScript&)>& nested = nullptr) {
        ModalScript script;
        // The script must be complete before DoModal, which blocks until the dialog closes. The
        // check and the closing IDOK are separate steps: an ASSERT that fails inside the check
        // leaves just that function, and closing the dialog does not depend on its last line.
        auto& steps =
            script.Dialog(IDD_RESULTS_CHART).Do([&](CDialog& d) { check(static_cast<CResultsChartDlg&>(d)); });
        steps.Do([](CDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
        // Windows that the check itself causes, such as message boxes or the axis dialog, are
        // scripted after the chart's own entry, in the order in which they open.
        if (nested) nested(script);
        CResultsChartDlg dlg(&m_model, command, nullptr);
        dlg.DoModal();
        // An entry that was never used up, for example a message box that did not appear, fails
        // here. Without this line a test whose dialog never opened would pass with none of its
        // checks run.
        EXPECT_TRUE(script.Finished()) << script.Report();
    }

    // The dialogs get a pointer to this model, so it has to outlive them. What a test changes
    // before WithChart is what the chart reads.
    CLandfillModel m_model;
};

TEST_F(ResultsChartTest, PercentilesOverTimeGiveSevenSeriesOverTheOutputTimes) {
    WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
        CTChart& chart = d.Chart();
        ASSERT_EQ(chart.GetSeriesCount(), 7);
        // The first included contaminant (Ammonium, factor 2) of phase North (factor 1).
        EXPECT_EQ(d.GetWindowText().str(), "T230021North, Ammonium T230024");
        // Series k holds percentile k for every output time. The last point is the factor 2 times
        // (k + 1) times 12, so 24 for the first series and 168 for the last one.
        for (long k = 0; k < 7; ++k) {
            ASSERT_EQ(chart.Series(k).GetCount(), 12);
            EXPECT_EQ(chart.Series(k).GetPointColor(0), CResultsChartDlg::SeriesColour(static_cast<int>(k)));
            EXPECT_DOUBLE_EQ(chart.Series(k).GetXValue(11), 20000);
            EXPECT_DOUBLE_EQ(chart.Series(k).GetYValue(11), 2.0 * (k + 1) * 12);
        }
        const CChartAxis& left = chart.GetAxis().GetLeft();
        const CChartAxis& bottom = chart.GetAxis().GetBottom();
        EXPECT_EQ(left.GetTitle(), "T230024");
        EXPECT_EQ(bottom.GetTitle(), "T230022");
        // y from 0 to the largest value without margin; x with 5 % margin, not below 0.
        EXPECT_DOUBLE_EQ(left.GetMinimum(), 0);
        EXPECT_DOUBLE_EQ(left.GetMaximum(), 168);
        // The step is compared with NiceAxisStep for the same span and not with a fixed number, so
        // this test does not change when the rounding of steps does.
        EXPECT_DOUBLE_EQ(left.GetIncrement(), NiceAxisStep(168));
        EXPECT_DOUBLE_EQ(bottom.GetMinimum(), 0);
        // The times span 0 to 20000, and 5 % of that is 1000. The upper end becomes 21000, while
        // the lower end would be -1000 and is held at 0.
        EXPECT_DOUBLE_EQ(bottom.GetMaximum(), 21000);
        EXPECT_EQ(left.GetValueFormat(), "#,##0.###");
        EXPECT_EQ(bottom.GetValueFormat(), "#,##0.###");
        EXPECT_FALSE(d.SavedRanges().autoLeft);
        EXPECT_DOUBLE_EQ(d.SavedRanges().bottomMax, 21000);

        // Another contaminant and phase from the menus.
        Command(d, Dlg::ID_CONTAMINANT_FIRST + 2);
        Command(d, Dlg::ID_PHASE_FIRST + 1);
        EXPECT_EQ(d.GetWindowText().str(), "T230021South, Cadmium T230024");
        // South has factor 2 and Cadmium factor 3. The first percentile at the first time
        // multiplies that by 1 * 1, so 6 is expected, where North and Ammonium gave 2.
        EXPECT_DOUBLE_EQ(chart.Series(0).GetYValue(0), 2.0 * 3);
    });
}

TEST_F(ResultsChartTest, AContainerThatDoesNotMatchTheOutputTimesLeavesTheChartEmpty) {
    // Eleven records are one short of the twelve output times, and zero is an empty container.
    // Neither may be drawn in part, since the records carry no time of their own and could be
    // matched to the wrong ones.
    for (size_t count : {size_t(11), size_t(0)}) {
        for (CPhase& p : m_model.m_phases) p.m_stats[SeriesId::EbsLeakage].m_series = Series(1, count);
        WithChart(ID_RESULT_LEAKAGE_EBS, [&](CResultsChartDlg& d) {
            EXPECT_EQ(d.Chart().GetSeriesCount(), 0) << count << " records";
            EXPECT_EQ(d.GetWindowText().str(), "T230021North, T226038");
        });
    }
}

TEST_F(ResultsChartTest, PercentileBoxesFollowTheRealisationCount) {
    // The counts sit on both sides of the limits. At 100 the median stands alone and at 150 its
    // neighbours join; 200 adds nothing yet. At 1000 the outermost pair is still withheld, and
    // 1001 offers all seven. The last case shows that a deterministic run has the median alone,
    // however large the count.
    const struct {
        int count;
        int deterministic;
        const char* boxes;  // from the top (1 %) down to the bottom (99 %)
    } cases[] = {
        {150, 0, "-.-.exexex-.-."}, {1001, 0, "exexexexexexex"}, {1000, 0, "-.exexexexex-."},
        {200, 0, "-.-.exexex-.-."}, {100, 0, "-.-.-.ex-.-.-."},  {5000, 1, "-.-.-.ex-.-.-."},
    };
    for (const auto& c : cases) {
        m_model.m_resultsRun.m_realisations = c.count;
        m_model.m_resultsRun.m_deterministic = c.deterministic != 0;
        WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
            EXPECT_EQ(Boxes(d), c.boxes) << c.count << " realisations, deterministic " << c.deterministic;
            EXPECT_EQ(d.GetDlgItem(Dlg::IDC_GROUP)->GetWindowText().str(), "T230041");
            EXPECT_EQ(Text(d, Dlg::IDC_MEDIAN_CHECK), c.deterministic ? "T226021" : "T230023 50");
            EXPECT_EQ(d.GetDlgItem(Dlg::IDC_P1_CHECK)->GetWindowText().str(), "T230020 1");
            // Each series is shown exactly when its box is checked (series k, the k-th box from the top).
            for (long k = 0; k < 7; ++k)
                EXPECT_EQ(d.Chart().Series(k).GetActive() != FALSE, Checked(d, Dlg::IDC_P1_CHECK - static_cast<int>(k)))
                    << "series " << k << ", " << c.count << " realisations";
        });
    }
}

TEST_F(ResultsChartTest, BoxesShowAndHideTheirSeriesAndKeepTheirStateOverAResize) {
    // At 150 realisations three boxes are usable and checked by default, so the chart has both
    // active and inactive series before the click.
    m_model.m_resultsRun.m_realisations = 150;
    WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
        CTChart& chart = d.Chart();
        // A click on the 50 % box hides the median series.
        Click(d, Dlg::IDC_MEDIAN_CHECK);
        EXPECT_FALSE(chart.Series(3).GetActive());
        EXPECT_TRUE(chart.Series(2).GetActive());
        CRect before;
        d.GetWindowRect(&before);
        d.MoveWindow(before.left, before.top, before.Width() + 120, before.Height() + 60);
        // The resize events are worked off before anything is measured. Otherwise the sizes below
        // could still be those of the old layout.
        QApplication::processEvents();
        EXPECT_FALSE(Checked(d, Dlg::IDC_MEDIAN_CHECK)) << "a resize keeps the checks";
        CRect window, chartRect;
        d.GetWindowRect(&window);
        chart.GetWindowRect(&chartRect);
        EXPECT_EQ(chartRect.Width(), window.Width() - 158 - 21);  // beside the side of the boxes
        EXPECT_EQ(chartRect.Height(), window.Height() - 7 - 50);
        // Another phase lays out afresh with the default checks.
        Command(d, Dlg::ID_PHASE_FIRST + 1);
        EXPECT_TRUE(Checked(d, Dlg::IDC_MEDIAN_CHECK));
        EXPECT_TRUE(chart.Series(3).GetActive());
    });
}

TEST_F(ResultsChartTest, TimeSliceModesDrawTheDistributionAtEachSlice) {
    m_model.m_resultsRun.m_realisations = 150;
    WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
        CTChart& chart = d.Chart();
        Command(d, Dlg::ID_CUMULATIVE);
        // Mode 0 is the cumulative distribution. The two menu checks that follow show that the
        // modes exclude each other: checking one removes the check from the other.
        EXPECT_EQ(d.Mode(), 0);
        EXPECT_TRUE(d.ChartMenu().GetMenuState(Dlg::ID_CUMULATIVE, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(d.ChartMenu().GetMenuState(Dlg::ID_PERCENTILES, MF_BYCOMMAND) & MF_CHECKED);
        // The same seven controls now stand for time slices. Five slices use the five topmost
        // boxes and the last two are hidden. All five are enabled although 150 realisations offer
        // just three percentiles, because that rule does not apply to slices.
        EXPECT_EQ(Boxes(d), "exexexexexh.h.");
        EXPECT_EQ(d.GetDlgItem(Dlg::IDC_GROUP)->GetWindowText().str(), "T230013");
        EXPECT_EQ(d.GetDlgItem(Dlg::IDC_P1_CHECK)->GetWindowText().str(), "100");
        // The fifth box from the top carries the fifth slice, whatever percentile its id names. In
        // the same way P10, the third from the top, switches series 2 further down.
        EXPECT_EQ(d.GetDlgItem(Dlg::IDC_P90_CHECK)->GetWindowText().str(), "20000");
        ASSERT_EQ(chart.GetSeriesCount(), 5);
        // Cumulative: ascending samples 2..100 (factor 2) at j / 49.
        const CChartSeries& s = chart.Series(0);
        ASSERT_EQ(s.GetCount(), 50);
        // The shuffled samples must come out in order. Point i is the factor 2 times i + 1, and
        // its probability i / 49 runs from exactly 0 to exactly 1.
        for (long i = 0; i < 50; ++i) {
            EXPECT_DOUBLE_EQ(s.GetXValue(i), 2.0 * (i + 1));
            EXPECT_DOUBLE_EQ(s.GetYValue(i), i / 49.0);
        }
        EXPECT_EQ(s.GetPointColor(0), CResultsChartDlg::SeriesColour(0));
        EXPECT_EQ(chart.Series(4).GetPointColor(0), CResultsChartDlg::SeriesColour(4));
        // The highest probability is 49 / 49 = 1, and the axis reaches one sample step further, to
        // 50 / 49 or about 1.02, so the end of the curve does not lie on the frame.
        EXPECT_DOUBLE_EQ(chart.GetAxis().GetLeft().GetMaximum(), 50.0 / 49.0);
        EXPECT_EQ(chart.GetAxis().GetLeft().GetTitle(), "T230038");
        EXPECT_EQ(chart.GetAxis().GetBottom().GetTitle(), "T230024");
        // x from 2 less 5 %, kept at 0, to 100 and 5 % more.
        EXPECT_DOUBLE_EQ(chart.GetAxis().GetBottom().GetMinimum(), 0);
        EXPECT_DOUBLE_EQ(chart.GetAxis().GetBottom().GetMaximum(), 105);

        // Exceedance: from the smallest value at 1 down to the largest at 0.
        Command(d, Dlg::ID_EXCEEDANCE);
        // The series is fetched again because the mode command has built the chart anew. The
        // points keep their ascending values, and the probabilities now fall from 1 to 0.
        const CChartSeries& e = chart.Series(0);
        EXPECT_DOUBLE_EQ(e.GetXValue(0), 2);
        EXPECT_DOUBLE_EQ(e.GetYValue(0), 1);
        EXPECT_DOUBLE_EQ(e.GetXValue(49), 100);
        EXPECT_DOUBLE_EQ(e.GetYValue(49), 0);

        // Unchecking a slice hides its series.
        Click(d, Dlg::IDC_P10_CHECK);
        EXPECT_FALSE(chart.Series(2).GetActive());

        // Back to percentiles: the availability rule again.
        Command(d, Dlg::ID_PERCENTILES);
        EXPECT_EQ(Boxes(d), "-.-.exexex-.-.");
        EXPECT_EQ(chart.GetSeriesCount(), 7);
    });
}

TEST_F(ResultsChartTest, SingleRecordsHaveNoBoxesAndAOneSeriesChart) {
    // The largest value is the record's factor times the top sample 50: factor 1 for the head
    // gives 50, 100 * 2 for the unsaturated zone gives 10000, and the receptor's 20 * 2 for the
    // saturated zone gives 2000.
    const struct {
        UINT command;
        const char* caption;
        double largest;
    } cases[] = {
        {ID_RESULT_MAX_HEAD, "T230021North, T226047", 50},
        {ID_RESULT_TIME_UNSATURATED_ZONE, "T230021North, Ammonium T226020 T226019", 100 * 2 * 50},
        {ID_RESULT_TIME_SATURATED_ZONE, "T230021North, Ammonium T226020 T226017", 20 * 2 * 50},
    };
    for (const auto& c : cases) {
        WithChart(c.command, [&](CResultsChartDlg& d) {
            EXPECT_EQ(d.GetWindowText().str(), c.caption);
            EXPECT_FALSE(Visible(d, Dlg::IDC_GROUP));
            for (int id = Dlg::IDC_P99_CHECK; id <= Dlg::IDC_P1_CHECK; ++id) EXPECT_FALSE(Visible(d, id)) << id;
            ASSERT_EQ(d.Chart().GetSeriesCount(), 1);
            // A single curve takes colour 3, the one the median has among the seven percentiles.
            EXPECT_EQ(d.Chart().Series(0).GetPointColor(0), CResultsChartDlg::SeriesColour(3));
            // The smallest sample is the factor times 1, which is the largest one divided by 50.
            // For the maximum head the curve starts at 1 and for the unsaturated zone at 200.
            EXPECT_DOUBLE_EQ(d.Chart().Series(0).GetXValue(0), c.largest / 50) << "exceedance from the smallest";
            CRect window, chart;
            d.GetWindowRect(&window);
            d.Chart().GetWindowRect(&chart);
            // Without boxes the chart gets their side of the dialog too: 21 pixels are kept back
            // here, against 158 + 21 in a chart with boxes.
            EXPECT_EQ(chart.Width(), window.Width() - 21);
            // GetMenuState returns -1, all bits set, when the menu has no such item. The exact
            // comparison is needed: testing for MF_CHECKED with & would take -1 for a checked
            // item.
            EXPECT_EQ(d.ChartMenu().GetMenuState(Dlg::ID_PERCENTILES, MF_BYCOMMAND), static_cast<UINT>(-1))
                << "no percentile mode";
        });
    }
}

TEST_F(ResultsChartTest, TheLocationMenuChoosesTheReceptorOrThePhasePoint) {
    WithChart(ID_RESULT_COMPLIANCE_POINT, [&](CResultsChartDlg& d) {
        EXPECT_EQ(d.Location(), 2400u);
        EXPECT_EQ(d.GetWindowText().str(), "T230021Ammonium T230026");
        // The receptor is plan point 0 with factor 20, and Ammonium doubles it to 40. After the
        // switch North's own point with factor 30 gives 60, so the number tells which location was
        // read.
        EXPECT_DOUBLE_EQ(d.Chart().Series(0).GetYValue(0), 20 * 2);
        CString text;
        // The location popup is asked for by position, as the fourth entry of the bar, since a
        // popup has no command id of its own.
        d.ChartMenu().GetMenuString(3, text, MF_BYPOSITION);
        EXPECT_EQ(text.str(), "T226009");
        Command(d, Dlg::ID_LOCATION_PHASE);
        EXPECT_EQ(d.GetWindowText().str(), "T230021North, Ammonium T230042");
        EXPECT_DOUBLE_EQ(d.Chart().Series(0).GetYValue(0), 30 * 2);
    });
}

TEST_F(ResultsChartTest, WithoutAnIncludedContaminantTheChartStaysEmpty) {
    for (CContaminant& c : m_model.m_contaminants) c.m_included = false;
    WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
        // -1 means that no contaminant is selected. Code that uses the selection as an index has
        // to test for it first.
        EXPECT_EQ(d.SelectedContaminant(), -1);
        EXPECT_EQ(d.ChartMenu().GetSubMenu(1)->GetMenuItemCount(), 0) << "the popup is there, empty";
        EXPECT_EQ(d.Chart().GetSeriesCount(), 0);
    });
}

TEST_F(ResultsChartTest, AModelWithoutPhasesSaysSo) {
    // Only the count is set to 0, the two phases stay in the container: m_phaseCount decides.
    // WithChart does not fit here, because the message box has to be scripted ahead of the dialog.
    m_model.m_phaseCount = 0;
    ModalScript script;
    script.MessageBox("T230000").Type(MB_OK);
    script.Dialog(IDD_RESULTS_CHART).Escape();
    CResultsChartDlg dlg(&m_model, ID_RESULT_SOURCE, nullptr);
    dlg.DoModal();
    EXPECT_TRUE(script.Finished()) << script.Report();
}

TEST_F(ResultsChartTest, MessageCommandsOnlyShowTheirMessage) {
    WithChart(
        ID_RESULT_LEAKAGE_EBS,
        [&](CResultsChartDlg& d) {
            const int series = d.Chart().GetSeriesCount();
            // Each command shows one message box and returns when the script has answered it. The
            // three boxes must therefore be scripted in the order of these ids.
            for (UINT id : {2002u, 2003u, 2012u}) Command(d, id);
            EXPECT_EQ(d.Chart().GetSeriesCount(), series);
        },
        [](ModalScript& s) {
            s.MessageBox("T600024").Type(MB_OK);
            s.MessageBox("T600023").Type(MB_OK);
            s.MessageBox("T600027").Type(MB_OK);
        });
}

TEST_F(ResultsChartTest, TheGridCommandTogglesBothGridsAndItsCheck) {
    WithChart(ID_RESULT_LEAKAGE_EBS, [&](CResultsChartDlg& d) {
        CChartAxes& axes = d.Chart().GetAxis();
        EXPECT_TRUE(axes.GetLeft().GetGridVisible());
        EXPECT_TRUE(d.ChartMenu().GetMenuState(Dlg::ID_GRID, MF_BYCOMMAND) & MF_CHECKED);
        // One command switches both grids together with the menu's check mark. The second call
        // below shows that it toggles and does not merely switch off.
        Command(d, Dlg::ID_GRID);
        EXPECT_FALSE(axes.GetLeft().GetGridVisible());
        EXPECT_FALSE(axes.GetBottom().GetGridVisible());
        EXPECT_FALSE(d.ChartMenu().GetMenuState(Dlg::ID_GRID, MF_BYCOMMAND) & MF_CHECKED);
        Command(d, Dlg::ID_GRID);
        EXPECT_TRUE(axes.GetBottom().GetGridVisible());
    });
}

TEST_F(ResultsChartTest, PressingShowsTheCursorPositionUntilTheRelease) {
    WithChart(ID_RESULT_LEAKAGE_EBS, [&](CResultsChartDlg& d) {
        CTChart& chart = d.Chart();
        const CRect plot = chart.PlotRect();
        const std::string caption = d.GetWindowText().str();
        const int x = plot.CenterPoint().x, y = plot.CenterPoint().y;
        Press(chart, x, y);
        char expected[64];
        std::snprintf(expected, sizeof expected, "X=%g, Y=%g", chart.GetAxis().GetBottom().CalcPosPoint(x),
                      chart.GetAxis().GetLeft().CalcPosPoint(y));
        EXPECT_EQ(d.GetWindowText().str(), expected);
        // Ten pixels to the right change X, so the text can no longer equal the one built for the
        // centre.
        Mouse(chart, QEvent::MouseMove, x + 10, y);
        EXPECT_NE(d.GetWindowText().str(), expected) << "the read-out follows the mouse";
        Mouse(chart, QEvent::MouseButtonRelease, x + 10, y);
        EXPECT_EQ(d.GetWindowText().str(), caption);
        EXPECT_FALSE(chart.Tool(0).GetActive());
        // This move still reports the left button as held, which is the default of Mouse. The
        // caption stays as it is, so the read-out depends on a press the dialog has seen and not
        // on the buttons of the move.
        Mouse(chart, QEvent::MouseMove, x, y + 10);
        EXPECT_EQ(d.GetWindowText().str(), caption) << "no read-out without a press";
    });
}

TEST_F(ResultsChartTest, DoubleClickOnAnAxisOpensTheRangesOnceAndTheNextPressIsIgnored) {
    WithChart(
        ID_RESULT_LEAKAGE_EBS,
        [&](CResultsChartDlg& d) {
            CTChart& chart = d.Chart();
            const CRect plot = chart.PlotRect();
            const std::string caption = d.GetWindowText().str();
            // Six pixels below the plot is the area of the bottom axis. The call returns after the
            // script has filled in and accepted the axis dialog, so the new range can be checked
            // at once.
            DoubleClick(chart, plot.CenterPoint().x, plot.bottom + 6);
            EXPECT_FALSE(d.IgnoringNextMouseDown()) << "the press of the double click was the ignored one";
            EXPECT_EQ(d.GetWindowText().str(), caption) << "no read-out";
            const CChartAxis& bottom = chart.GetAxis().GetBottom();
            EXPECT_DOUBLE_EQ(bottom.GetMinimum(), 100);
            EXPECT_DOUBLE_EQ(bottom.GetMaximum(), 5000);
            // The typed range makes the bottom axis fixed, while the click on the box for the left
            // axis leaves that one automatic. The two settings are independent of each other.
            EXPECT_FALSE(bottom.GetAutomatic());
            EXPECT_TRUE(chart.GetAxis().GetLeft().GetAutomatic());
            // A double click inside the plot opens nothing.
            DoubleClick(chart, plot.CenterPoint().x, plot.CenterPoint().y);
            EXPECT_EQ(d.GetWindowText().str(), caption);
        },
        [](ModalScript& s) {
            s.Dialog(IDD_AXIS_RANGES)
                .Do([](CDialog& a) {
                    EXPECT_EQ(a.GetWindowText().str(), "T230200");
                    EXPECT_EQ(a.GetDlgItem(Axes::IDC_BOTTOM_MIN_LABEL)->GetWindowText().str(), "T230201");
                    EXPECT_EQ(a.GetDlgItem(Axes::IDC_LEFT_MAX_LABEL)->GetWindowText().str(), "T230204");
                    EXPECT_EQ(a.GetDlgItem(Axes::IDC_AUTO_LEFT)->GetWindowText().str(), "T230206");
                    // The dialog starts from the ranges in force: 21000 is the last output time
                    // 20000 with its 5 % margin, and the automatic box is clear because that range
                    // was set explicitly.
                    EXPECT_EQ(a.GetDlgItem(Axes::IDC_BOTTOM_MAX)->GetWindowText().str(), "21000");
                    EXPECT_FALSE(a.IsDlgButtonChecked(Axes::IDC_AUTO_BOTTOM));
                })
                .SetText(Axes::IDC_BOTTOM_MIN, "100")
                .SetText(Axes::IDC_BOTTOM_MAX, "5000")
                .Click(Axes::IDC_AUTO_LEFT)
                .Ok();
        });
}

TEST_F(ResultsChartTest, TheAxisDialogKeepsABadNumberAndCancelChangesNothing) {
    WithChart(
        ID_RESULT_LEAKAGE_EBS,
        [&](CResultsChartDlg& d) {
            // The ranges are noted before the dialog is opened twice. The first time a bad number
            // is refused and the dialog then cancelled, the second time a valid number is typed
            // and cancelled.
            const AxisRanges before = d.SavedRanges();
            Command(d, Dlg::ID_AXES);
            Command(d, Dlg::ID_AXES);
            AxisRanges now;
            // ReadAxisRanges takes what the axes use now, whereas SavedRanges is the stored copy.
            // Comparing the two shows that a cancelled dialog did not reach the axes.
            d.ReadAxisRanges(now);
            EXPECT_DOUBLE_EQ(now.leftMax, before.leftMax);
            EXPECT_DOUBLE_EQ(now.bottomMin, before.bottomMin);
        },
        [](ModalScript& s) {
            s.Dialog(IDD_AXIS_RANGES)
                .SetText(Axes::IDC_LEFT_MIN, "low")
                .Ok()
                .Pump()
                .SetText(Axes::IDC_LEFT_MIN, "1")
                .Cancel();
            // The box opens from the OK of the first axis dialog, so its entry stands between
            // those of the two dialogs. The first dialog stays open behind it and takes a new text
            // afterwards.
            s.MessageBoxExactly(kDdxEnterNumber);
            s.Dialog(IDD_AXIS_RANGES).SetText(Axes::IDC_LEFT_MAX, "7").Cancel();
        });
}

TEST_F(ResultsChartTest, ArmedZoomDragsARectangleAndUndoReturnsToTheRangesBefore) {
    WithChart(ID_RESULT_LEAKAGE_EBS, [&](CResultsChartDlg& d) {
        CTChart& chart = d.Chart();
        const AxisRanges scaled = d.SavedRanges();
        const CRect plot = chart.PlotRect();
        const int x0 = plot.left + 20, y0 = plot.top + 20, x1 = plot.left + 120, y1 = plot.top + 90;
        // The corners are turned into axis values before the zoom, since the zoom changes the
        // scale they are read from. Pixels grow downwards, so y0, the upper corner, gives the
        // higher value and y1 the lower one.
        const double xLo = chart.GetAxis().GetBottom().CalcPosPoint(x0);
        const double xHi = chart.GetAxis().GetBottom().CalcPosPoint(x1);
        const double yHi = chart.GetAxis().GetLeft().CalcPosPoint(y0);
        const double yLo = chart.GetAxis().GetLeft().CalcPosPoint(y1);
        Command(d, Dlg::ID_ZOOM);
        EXPECT_TRUE(d.ZoomArmed());
        // The move and the release are queued first because the press starts the drag and does not
        // return until it is over. Sent after the press, they would come too late for it.
        Mouse(chart, QEvent::MouseMove, x1, y1, Qt::LeftButton, true);
        Mouse(chart, QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, true);
        Press(chart, x0, y0);
        EXPECT_FALSE(d.ZoomArmed());
        EXPECT_TRUE(d.IgnoringNextMouseDown());
        const CChartAxis& left = chart.GetAxis().GetLeft();
        const CChartAxis& bottom = chart.GetAxis().GetBottom();
        EXPECT_NEAR(bottom.GetMinimum(), xLo, 1e-9);
        EXPECT_NEAR(bottom.GetMaximum(), xHi, 1e-9);
        EXPECT_NEAR(left.GetMinimum(), yLo, 1e-9);
        EXPECT_NEAR(left.GetMaximum(), yHi, 1e-9);
        EXPECT_DOUBLE_EQ(left.GetIncrement(), NiceAxisStep(yHi - yLo));
        // The saved ranges still hold the scaling to the data after the zoom. Undo Zoom goes back
        // to them, as the checks further down show.
        EXPECT_DOUBLE_EQ(d.SavedRanges().bottomMax, scaled.bottomMax);
        EXPECT_EQ(left.GetValueFormat(), AxisNumberFormat(yHi));
        // The press after a zoom is ignored: no read-out.
        const std::string caption = d.GetWindowText().str();
        // This press uses up the flag the zoom has set. The flag is gone afterwards, so a
        // following press would show the read-out again.
        Press(chart, x0, y0);
        Mouse(chart, QEvent::MouseButtonRelease, x0, y0);
        EXPECT_FALSE(d.IgnoringNextMouseDown());
        EXPECT_FALSE(chart.Tool(0).GetActive());

        Command(d, Dlg::ID_UNZOOM);
        EXPECT_DOUBLE_EQ(bottom.GetMinimum(), scaled.bottomMin);
        EXPECT_DOUBLE_EQ(bottom.GetMaximum(), scaled.bottomMax);
        EXPECT_DOUBLE_EQ(left.GetMaximum(), scaled.leftMax);

        // A band below the minimum size zooms nothing and keeps the next press.
        Command(d, Dlg::ID_ZOOM);
        // A release ten pixels from the press makes too small a band. The zoom is disarmed all the
        // same, so the user has to choose the command again for another attempt.
        Mouse(chart, QEvent::MouseButtonRelease, x0 + 10, y0 + 10, Qt::LeftButton, true);
        Press(chart, x0, y0);
        EXPECT_DOUBLE_EQ(bottom.GetMaximum(), scaled.bottomMax);
        EXPECT_FALSE(d.ZoomArmed());
    });
}

// The label cells of the left axis as the chart draws them, top to bottom.
std::vector<CRect> LeftLabels(CTChart& chart) {
    // The chart is drawn into a recording context, which gives the label rectangles exactly as
    // laid out, without reading pixels.
    CRecordingDC dc;
    CRect client;
    chart.GetClientRect(&client);
    const CRect plot = chart.PlotRect();
    chart.Draw(dc, client);
    std::vector<CRect> cells;
    // Labels of the left axis end six pixels left of the plot, which tells them from titles and
    // the labels of the bottom axis. The match is exact: if the chart's label offset changes, this
    // number must follow, or the list comes out empty.
    for (const DrawRecord& r : dc.Texts())
        if (r.rect.right == plot.left - 6) cells.push_back(r.rect);
    // The axis may draw its ticks in any order. Sorted by their tops, neighbours in the list are
    // neighbours on the screen, which the measurement of gaps relies on.
    std::sort(cells.begin(), cells.end(), [](const CRect& a, const CRect& b) { return a.top < b.top; });
    return cells;
}

// Digits of a number's text from the first that is not 0, the exponent left out.
int SignificantDigits(const std::string& text) {
    // Without an exponent find_first_of gives npos, and substr then takes the whole text.
    const std::string mantissa = text.substr(0, text.find_first_of("eE"));
    int digits = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c < '0' || c > '9') continue;
        // Leading zeros do not count, later ones do: 0.0120 has three digits, 21000 has five and
        // 1.5E+05 has two. A plain 0 has none.
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

TEST_F(ResultsChartTest, TheAxisDialogShowsSixDigitsAndATypedRangeKeepsItsLabelsApart) {
    // The value passes from the chart's check to the script of the axis dialog. Both hold it by
    // reference, and it is set before the command that opens the dialog.
    double zoomedMax = 0;
    WithChart(
        ID_RESULT_LEAKAGE_EBS,
        [&](CResultsChartDlg& d) {
            CTChart& chart = d.Chart();
            const CRect plot = chart.PlotRect();
            // A zoomed range is no round number.
            Command(d, Dlg::ID_ZOOM);
            const int x0 = plot.left + 21, y0 = plot.top + 17, x1 = plot.left + 123, y1 = plot.top + 93;
            Mouse(chart, QEvent::MouseMove, x1, y1, Qt::LeftButton, true);
            Mouse(chart, QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, true);
            Press(chart, x0, y0);
            zoomedMax = chart.GetAxis().GetLeft().GetMaximum();
            // The call returns once the script has typed 0 and 1000 and pressed OK, so the axis
            // read below already has the typed range.
            Command(d, Dlg::ID_AXES);
            const CChartAxis& left = chart.GetAxis().GetLeft();
            EXPECT_DOUBLE_EQ(left.GetMaximum(), 1000);
            const std::vector<CRect> labels = LeftLabels(chart);
            EXPECT_GE(labels.size(), 2u);
            // The gap starts above any distance expected here and shrinks to the smallest one.
            // Overlapping labels give a negative distance, which fails the check as well.
            int gap = 1000;
            for (size_t i = 1; i < labels.size(); ++i) gap = std::min(gap, labels[i].top - labels[i - 1].bottom);
            EXPECT_GE(gap, 2) << "the closest two of " << labels.size() << " labels";
        },
        [&](ModalScript& s) {
            s.Dialog(IDD_AXIS_RANGES)
                .Do([&](CDialog& a) {
                    for (int id :
                         {Axes::IDC_BOTTOM_MIN, Axes::IDC_BOTTOM_MAX, Axes::IDC_LEFT_MIN, Axes::IDC_LEFT_MAX}) {
                        const std::string text = a.GetDlgItem(id)->GetWindowText().str();
                        EXPECT_LE(SignificantDigits(text), 6) << id << ": " << text;
                    }
                    double shown = 0;
                    // The text is read back by the same parser the dialog uses. Rounding to six
                    // digits moves a value by at most 5 parts in a million, which the relative
                    // tolerance of 1e-5 allows.
                    ASSERT_TRUE(ParseDialogDouble(Text(a, Axes::IDC_LEFT_MAX).c_str(), shown));
                    EXPECT_NEAR(shown, zoomedMax, 1e-5 * std::fabs(zoomedMax)) << "rounded, not cut";
                })
                .SetText(Axes::IDC_LEFT_MIN, "0")
                .SetText(Axes::IDC_LEFT_MAX, "1000")
                .Ok();
        });
}

TEST_F(ResultsChartTest, RightButtonOpensTheChartMenuAndKeepsTheZoomArmed) {
    WithChart(
        ID_RESULT_LEAKAGE_EBS,
        [&](CResultsChartDlg& d) {
            // The command is given twice to show that it arms the zoom and does not toggle it.
            Command(d, Dlg::ID_ZOOM);
            Command(d, Dlg::ID_ZOOM);
            const CRect plot = d.Chart().PlotRect();
            // A right press must not start the drag that an armed zoom waits for. It opens the
            // menu instead and leaves the zoom ready for the next left press.
            Press(d.Chart(), plot.CenterPoint().x, plot.CenterPoint().y, Qt::RightButton);
            EXPECT_TRUE(d.ZoomArmed());
            QApplication::processEvents();  // the chosen command arrives after the menu
            EXPECT_FALSE(d.Chart().GetAxis().GetLeft().GetGridVisible());
        },
        [](ModalScript& s) { s.ContextMenu(Dlg::ID_GRID, Dlg::ID_SCALE); });
}

// Every result kept per output time, for the commands that need more than FillModel gives.
void FillEverySeries(CLandfillModel& m, double f = 1) {
    for (CPhase& phase : m.m_phases) {
        // The source table is copied to the three other concentration series, so FillModel must
        // have run before. These keep their values whatever f is; just the six series below are
        // scaled by it.
        phase.m_stats[SeriesId::UnsatBaseConc].m_table = phase.m_stats[SeriesId::VerticalBaseConc].m_table =
            phase.m_stats[SeriesId::LinerBaseConc].m_table = phase.m_stats[SeriesId::SourceConc].m_table;
        // Pointers let one loop fill the six hydraulic series in place. Each gets a record per
        // output time, and all phases get the same values.
        for (auto* s : {&phase.m_stats[SeriesId::HeadOnEbs].m_series, &phase.m_stats[SeriesId::EbsLeakage].m_series,
                        &phase.m_stats[SeriesId::Dilution].m_series, &phase.m_stats[SeriesId::AquiferFlow].m_series,
                        &phase.m_stats[SeriesId::TreatmentFlow].m_series, &phase.m_stats[SeriesId::Breakout].m_series})
            *s = Series(f);
    }
}

// The colour a user sees at a point of a control, in the dialog's picture.
COLORREF SeenColour(const QImage& picture, QWidget* w, QPoint local) {
    // The point is mapped to the coordinates of the top-level window, so the picture has to be a
    // grab of that whole window and not of the control.
    const QColor c = picture.pixelColor(w->mapTo(w->window(), local));
    return RGB(c.red(), c.green(), c.blue());
}

// In English, every axis that shows a quantity names its unit as the report does; the time axis
// is in years, and probabilities and the dilution factor have none.
TEST_F(ResultsChartTest, QuantityAxesNameTheirUnits) {
    // The other tests see placeholder texts such as T230024, which carry no units. This one needs
    // the real English texts.
    ASSERT_TRUE(theLanguageTable.Load("English"));
    FillEverySeries(m_model);
    const std::map<UINT, const char*> units = {
        {ID_RESULT_SOURCE, "(mg/l)"},
        {ID_RESULT_BASE_OF_UNSATURATED_ZONE, "(mg/l)"},
        {ID_RESULT_BASE_OF_VERTICAL, "(mg/l)"},
        {ID_RESULT_COMPLIANCE_POINT, "(mg/l)"},
        {ID_RESULT_BASE_OF_LINER, "(mg/l)"},
        {ID_RESULT_HEAD_ON_EBS, "(m)"},
        {ID_RESULT_LEAKAGE_EBS, "(l/day)"},
        {ID_RESULT_LEAKAGE_FLOW, "(m3/year)"},
        {ID_RESULT_TREATMENT_FLOW, "(l/day)"},
        {ID_RESULT_BREAKOUT, "(l/day)"},
        {ID_RESULT_MAX_HEAD, "(m)"},
        {ID_RESULT_TIME_UNSATURATED_ZONE, "(years)"},
        {ID_RESULT_TIME_SATURATED_ZONE, "(years)"},
        {ID_RESULT_DILUTION, ""},
    };
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Every command of the series table.
    std::set<UINT> commands;
    // A set opens each command once, even where two series of the table share it.
    for (const ResultSeries& s : AllResultSeries()) commands.insert(s.m_chartCommand);
    for (UINT command : commands) {
        // A series added to the table under a new command stops the test here until its unit is
        // given above, so no axis goes unchecked.
        const auto expected = units.find(command);
        ASSERT_TRUE(expected != units.end()) << "no unit given for command " << command;
        WithChart(command, [&, unit = std::string(expected->second)](CResultsChartDlg& d) {
            // The mode at opening tells whether the chart has percentiles at all. Single records
            // do not, and for them the first of the three modes is skipped.
            const bool percentiles = d.Mode() == Dlg::kPercentiles;
            for (UINT mode : {UINT(Dlg::ID_PERCENTILES), UINT(Dlg::ID_CUMULATIVE), UINT(Dlg::ID_EXCEEDANCE)}) {
                if (mode == Dlg::ID_PERCENTILES && !percentiles) continue;
                Command(d, mode);
                const CChartAxes& axes = d.Chart().GetAxis();
                // The quantity changes sides with the mode: it is on the left over time, and at
                // the bottom in the two distributions, where the left axis shows the probability.
                const std::string quantity =
                    mode == Dlg::ID_PERCENTILES ? axes.GetLeft().GetTitle() : axes.GetBottom().GetTitle();
                const std::string other =
                    mode == Dlg::ID_PERCENTILES ? axes.GetBottom().GetTitle() : axes.GetLeft().GetTitle();
                SCOPED_TRACE("command " + std::to_string(command) + ", mode " + std::to_string(mode));
                ASSERT_FALSE(quantity.empty());
                // Without a unit the title must hold no bracket at all, so a wrong unit is found
                // too. Otherwise the unit has to end the title, after a space.
                if (unit.empty())
                    EXPECT_EQ(quantity.find('('), std::string::npos) << quantity;
                else
                    EXPECT_TRUE(endsWith(quantity, " " + unit)) << quantity;
                EXPECT_EQ(other, mode == Dlg::ID_PERCENTILES ? "Time (years)" : "Probability");
            }
        });
    }
    // The language table is shared by the whole program, so the placeholder texts are put back for
    // whatever runs next.
    InstallTestLanguage();
}

// Beside each check box that can be used is the colour of the curve it switches, and only there.
TEST_F(ResultsChartTest, EveryCheckBoxShowsTheColourOfItsCurve) {
    for (UINT mode : {UINT(Dlg::ID_PERCENTILES), UINT(Dlg::ID_CUMULATIVE)}) {
        // 1001 realisations make all seven percentile boxes usable, 150 just three. In the
        // cumulative mode five boxes are usable with either count and two are hidden, so the
        // colour keys are tested beside enabled, disabled and hidden boxes.
        for (int count : {1001, 150}) {
            m_model.m_resultsRun.m_realisations = count;
            WithChart(ID_RESULT_SOURCE, [&](CResultsChartDlg& d) {
                Command(d, mode);
                SCOPED_TRACE("mode " + std::to_string(mode) + ", " + std::to_string(count) + " realisations");
                CTChart& chart = d.Chart();
                QApplication::processEvents();
                for (int id = Dlg::IDC_FIRST_CHECK; id <= Dlg::IDC_LAST_CHECK; ++id) {
                    // The keys' ids run parallel to those of the boxes, so the offset of a box
                    // from the first one finds its key.
                    CWnd* key = d.GetDlgItem(Dlg::IDC_FIRST_KEY + (id - Dlg::IDC_FIRST_CHECK));
                    ASSERT_NE(key, nullptr);
                    const bool usable = Visible(d, id) && Enabled(d, id);
                    EXPECT_EQ(Visible(d, Dlg::IDC_FIRST_KEY + (id - Dlg::IDC_FIRST_CHECK)), usable) << id;
                    if (!usable) continue;
                    // The key stands on the box's row, right of it, inside the group.
                    QWidget* box = d.GetDlgItem(id)->m_hWnd;
                    QWidget* swatch = key->m_hWnd;
                    // geometry() is relative to the parent widget. The rectangles of box, key and
                    // group can be compared directly as long as all three are children of the same
                    // dialog.
                    const QRect b = box->geometry(), k = swatch->geometry();
                    EXPECT_GE(k.left(), b.right()) << id;
                    EXPECT_LE(std::abs(k.center().y() - b.center().y()), 2) << id;
                    EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_GROUP)->m_hWnd->geometry().contains(k)) << id;
                    // The box a user clicks hides the curve of the key's colour.
                    const QImage picture = d.m_hWnd->grab().toImage();
                    const COLORREF seen = SeenColour(picture, swatch, swatch->rect().center());
                    // On its box, where a user clicks.
                    auto click = [&] { ClickAt(d, box, QPoint(6, box->height() / 2)); };
                    // The state before the click is noted, so a curve that was inactive all along,
                    // such as a percentile not on offer, is not taken for the one this click hid.
                    std::vector<bool> shown;
                    for (long s = 0; s < chart.GetSeriesCount(); ++s) shown.push_back(chart.Series(s).GetActive());
                    click();
                    long hidden = -1;
                    for (long s = 0; s < chart.GetSeriesCount(); ++s)
                        if (shown[static_cast<size_t>(s)] && !chart.Series(s).GetActive()) hidden = s;
                    // The second click restores the curve, so each box is tested from the same
                    // state.
                    click();
                    EXPECT_TRUE(Checked(d, id));
                    ASSERT_GE(hidden, 0) << "box " << id << " hid no curve";
                    EXPECT_EQ(seen, chart.Series(hidden).GetPointColor(0)) << "box " << id;
                }
            });
        }
    }
}

// Results of the hydraulics up to 1.4E+05 and other sizes: the left axis as scaled to the data
// has at least four labelled ticks over them, after Scale and Undo Zoom too.
TEST_F(ResultsChartTest, TheLeftAxisLabelsAtLeastFourTicksOverTheData) {
    // The sizes lie just above, below and on round numbers and reach from 0.012 to 7 million,
    // because the risk of too few ticks depends on how the largest value falls against the step.
    for (double largest : {1.4e5, 1.05e5, 1.9e5, 2.2e4, 1e5, 0.012, 3.5, 7e6}) {
        // The largest percentile is 7 * 12 = 84 times f. For 1.4E+05 the factor is about 1667,
        // which brings the top value back to 140000.
        FillEverySeries(m_model, largest / 84);  // the percentiles go up to 84 f
        for (UINT command :
             {ID_RESULT_LEAKAGE_EBS, ID_RESULT_LEAKAGE_FLOW, ID_RESULT_TREATMENT_FLOW, ID_RESULT_BREAKOUT}) {
            WithChart(command, [&](CResultsChartDlg& d) {
                // Step 0 stands for the chart as it opened and sends no command. Undo Zoom is
                // given here without a zoom before it and must leave the scaled range as it was.
                for (UINT step : {0u, UINT(Dlg::ID_SCALE), UINT(Dlg::ID_UNZOOM)}) {
                    if (step) Command(d, step);
                    SCOPED_TRACE("largest " + std::to_string(largest) + ", command " + std::to_string(command) +
                                 ", after " + std::to_string(step));
                    const CChartAxis& left = d.Chart().GetAxis().GetLeft();
                    ASSERT_DOUBLE_EQ(left.GetMaximum(), largest);
                    const CRect plot = d.Chart().PlotRect();
                    // The set holds the labels' texts, not the ticks: two ticks that the number
                    // format rounds to the same text count once. A format too coarse for the step
                    // therefore fails as well.
                    std::set<std::string> labels;
                    for (double t : left.TickValues()) {
                        const long y = left.CalcPosValue(t);
                        // Ticks outside the data or outside the plot do not count, nor does one
                        // that lies on the plot's bottom edge itself.
                        if (t >= 0 && t <= largest && y >= plot.top && y < plot.bottom)
                            labels.insert(FormatChartNumber(t, left.GetValueFormat()));
                    }
                    EXPECT_GE(labels.size(), 4u) << "ticks every " << left.GetIncrement();
                }
            });
        }
    }
}

// Fixture for tests through the started program. They work on the program's own model and send
// their commands to the main frame, so the path from command to chart is covered too.
class ResultCommandTest : public StartedProgram {};

TEST_F(ResultCommandTest, TheMainFrameResultCommandsOpenTheChartOnTheProgramModel) {
    FillModel(theApp.m_model);
    theApp.MainFrame()->UpdateResultMenus(true);
    // The ids are written as numbers so that a change of the command constants shows here. One
    // opens the leakage with its seven percentiles, the other a single record with one curve.
    for (UINT command : {32803u, 32806u}) {
        ModalScript script;
        // The main frame creates the dialog itself, so WithChart cannot be used and the script
        // closes the dialog as its last action.
        script.Dialog(IDD_RESULTS_CHART).Do([command](CDialog& d) {
            auto& chart = static_cast<CResultsChartDlg&>(d);
            EXPECT_EQ(chart.Chart().GetSeriesCount(), command == ID_RESULT_LEAKAGE_EBS ? 7 : 1) << command;
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        theApp.MainFrame()->SendMessage(WM_COMMAND, command, 0);
        EXPECT_TRUE(script.Finished()) << script.Report();
    }
}

}  // namespace

namespace {

// The demo model after a short run: the chart takes the containers the run filled.
TEST_F(ResultCommandTest, ChartsTheResultsOfARun) {
    // Ten realisations keep the run short. They also fix what is expected below: the median as the
    // one percentile on offer, and ten points in each distribution.
    theApp.m_model.m_realisationCount = 10;
    theApp.m_model.m_deterministicRun = 0;
    HeadlessObserver observer;
    ASSERT_EQ(RunCalculation(theApp.m_model, RunKind::MonteCarlo, observer), RunOutcome::Completed);
    theApp.MainFrame()->UpdateResultMenus(true);
    const size_t times = theApp.m_model.m_outputTimes.size();
    ModalScript script;
    script.Dialog(IDD_RESULTS_CHART).Do([&](CDialog& d) {
        auto& dlg = static_cast<CResultsChartDlg&>(d);
        CTChart& chart = dlg.Chart();
        ASSERT_EQ(chart.GetSeriesCount(), 7);
        // Every percentile has a point for each output time, also the six that ten realisations do
        // not offer. Those are hidden, not left out.
        for (long k = 0; k < 7; ++k) EXPECT_EQ(chart.Series(k).GetCount(), static_cast<long>(times));
        EXPECT_EQ(Boxes(d), "-.-.-.ex-.-.-.") << "10 realisations: the median only";
        d.SendMessage(WM_COMMAND, Dlg::ID_CUMULATIVE, 0);
        ASSERT_EQ(chart.GetSeriesCount(), 5);
        for (long k = 0; k < 5; ++k) EXPECT_EQ(chart.Series(k).GetCount(), 10) << "slice " << k;
        EXPECT_GT(chart.GetAxis().GetBottom().GetMaximum(), chart.GetAxis().GetBottom().GetMinimum());
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RESULT_SOURCE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();
}

// The results count by the run that made them: the preferences changed after the run change
// neither the count shown nor the percentiles offered.
TEST_F(ResultCommandTest, StatisticsAndChartCountTheRunNotTheLaterSetting) {
    // Twenty realisations allow the median alone. The setting made after the run would allow every
    // percentile, so the two cannot be confused.
    theApp.m_model.m_realisationCount = 20;
    HeadlessObserver observer;
    ASSERT_EQ(RunCalculation(theApp.m_model, RunKind::MonteCarlo, observer), RunOutcome::Completed);
    theApp.MainFrame()->UpdateResultMenus(true);
    // As the preferences leave it: a count with every percentile, and a deterministic run.
    theApp.m_model.m_realisationCount = 1001;
    theApp.m_model.m_deterministicRun = 1;
    // Opens the statistics dialog and compares the count, the title and the 99th percentile with
    // the run. The title names the count for a run with realisations, as in T226041 20, and has a
    // text of its own for a deterministic one.
    auto statistics = [](const std::string& count, bool deterministic) {
        ModalScript script;
        script.Dialog(IDD_STATISTICS).Do([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItem(CStatisticsDlg::IDC_REALISATIONS)->GetWindowText().str(), count);
            const std::string title = d.GetDlgItem(CStatisticsDlg::IDC_TITLE)->GetWindowText().str();
            EXPECT_NE(title.find(deterministic ? "T226055" : "T226041 " + count), std::string::npos) << title;
            EXPECT_EQ(d.GetDlgItem(CStatisticsDlg::IDC_PERCENTILE_99_LABEL)->GetWindowText().str(), "T226001 99");
            EXPECT_EQ(d.GetDlgItem(CStatisticsDlg::kPercentileValueIds[0])->GetWindowText().str(), kNoValueText)
                << "no 99th percentile of " << count;
            d.SendMessage(WM_COMMAND, IDOK, 0);
        });
        // The temporary dialog lives until the end of the statement, and DoModal returns within
        // it, after the script has pressed OK.
        CStatisticsDlg(&theApp.m_model, nullptr).DoModal();
        EXPECT_TRUE(script.Finished()) << script.Report();
    };
    statistics("20", false);
    ModalScript script;
    script.Dialog(IDD_RESULTS_CHART).Do([](CDialog& d) {
        EXPECT_EQ(Boxes(d), "-.-.-.ex-.-.-.") << "20 realisations: the median only";
        EXPECT_EQ(Text(d, Dlg::IDC_MEDIAN_CHECK), "T230023 50");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    theApp.MainFrame()->SendMessage(WM_COMMAND, ID_RESULT_SOURCE, 0);
    EXPECT_TRUE(script.Finished()) << script.Report();

    // The same question the other way round: a deterministic run counts as 1 although the setting
    // still says 1001.
    ASSERT_EQ(RunCalculation(theApp.m_model, RunKind::Deterministic, observer), RunOutcome::Completed);
    // Afterwards the settings are made to look like a run of 20 realisations. The dialog must
    // still report 1 and the deterministic title.
    theApp.m_model.m_realisationCount = 20;
    theApp.m_model.m_deterministicRun = 0;
    statistics("1", true);
}

}  // namespace
