// The chart window: axis ranges and automatic scaling, the pixel transform and its zoom, tick
// bounds, what it draws, the axis hit tests and the mouse events it reports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "base/RecordingDC.h"
#include "platform/WindowPaint.h"
#include "results/ChartScale.h"
#include "results/TChart.h"
#include "tests/support/app/ShellFixture.h"

namespace {

// Turns each event into a line of text, so that one comparison checks the kinds, the order and the
// positions together. Of the shift flags only the double-click bit is kept, and a release keeps
// only its button.
struct Recorder : CTChartEvents {
    std::vector<std::string> events;
    void OnChartDblClick() override { events.push_back("dblclick"); }
    void OnChartMouseDown(long button, long shift, long x, long y) override {
        events.push_back("down " + std::to_string(button) + (shift & kChartShiftDouble ? " double " : " ") +
                         std::to_string(x) + "," + std::to_string(y));
    }
    void OnChartMouseMove(long, long x, long y) override {
        events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void OnChartMouseUp(long button, long, long, long) override { events.push_back("up " + std::to_string(button)); }
};

class TChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget, so this precedes the creation of
        // the window.
        EnsureTestApplication();
        // The class style CS_DBLCLKS is what makes a window receive double clicks; the mouse test
        // depends on it. The size of 400 by 300 is used again where the labels are drawn.
        ASSERT_TRUE(m_chart.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "chart", WS_VISIBLE, CRect(0, 0, 400, 300),
                                     nullptr, 1));
        m_chart.SetEventSink(&m_events);
        QApplication::processEvents();
    }
    void TearDown() override { m_chart.DestroyWindow(); }

    // Counts the pixels of a colour after a paint.
    int Pixels(COLORREF colour) {
        // RDW_UPDATENOW paints before the call returns, so the image read next shows the current
        // state of the chart.
        m_chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const QImage& image = WindowSurfaceOf(m_chart.m_hWnd)->Image();
        // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the colour is
        // rebuilt from its parts. The mask in the loop drops the alpha byte.
        const QRgb want = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == (want & 0xFFFFFFu);
        return n;
    }
    // Fills the button fields as Qt does: a move has no button that caused it, and after a release
    // the button no longer counts as held. sendEvent delivers at once, so the recorded events can
    // be read straight afterwards.
    void Send(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* w = m_chart.ClientWidget();
        QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)),
                      type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    CTChart m_chart;
    Recorder m_events;
};

TEST_F(TChartTest, SettingARangeEndsAutomaticScalingAndAnAutomaticAxisTakesTheData) {
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    EXPECT_TRUE(left.GetAutomatic());
    EXPECT_DOUBLE_EQ(left.GetMaximum(), 1) << "no data";
    // AddSeries returns the index by which Series finds the new series.
    const long s = m_chart.AddSeries(0);
    m_chart.Series(s).AddXY(3, -2, "", 0);
    m_chart.Series(s).AddXY(5, 7, "", 0);
    EXPECT_DOUBLE_EQ(left.GetMinimum(), -2);
    EXPECT_DOUBLE_EQ(left.GetMaximum(), 7);
    // The bounds are given in the wrong order and come back sorted as 4 and 10. Setting them also
    // ends automatic scaling, so the data's range of -2 to 7 no longer counts until it is switched
    // on again.
    left.SetMinMax(10, 4);
    EXPECT_FALSE(left.GetAutomatic());
    EXPECT_DOUBLE_EQ(left.GetMinimum(), 4);
    EXPECT_DOUBLE_EQ(left.GetMaximum(), 10);
    left.SetAutomatic(TRUE);
    EXPECT_DOUBLE_EQ(left.GetMaximum(), 7);

    m_chart.RemoveAllSeries();
    EXPECT_EQ(m_chart.GetSeriesCount(), 0);
    EXPECT_EQ(m_chart.AddSeries(0), 0) << "indices count from 0 again";
    // Asking for an index that does not exist still gives something that can be called; the point
    // is refused with -1 and the one real series stays empty.
    EXPECT_EQ(m_chart.Series(5).AddXY(1, 1, "", 0), -1) << "no such series";
    EXPECT_EQ(m_chart.Series(0).GetCount(), 0);
}

TEST_F(TChartTest, PixelsAndDataMapBothWaysAndZoomTakesTheRectangle) {
    for (bool log : {false, true}) {
        CChartAxis& bottom = m_chart.GetAxis().GetBottom();
        CChartAxis& left = m_chart.GetAxis().GetLeft();
        bottom.SetLogarithmic(log);
        // The logarithmic range starts at 1 because 0 has no logarithm. Both ranges are set anew
        // in each pass, as the first pass ends with them zoomed.
        bottom.SetMinMax(log ? 1 : 0, 1000);
        left.SetMinMax(0, 50);
        const CRect plot = m_chart.PlotRect();
        // The right and bottom edges of a CRect lie just outside it, so the last pixel of the plot
        // is one less.
        EXPECT_EQ(bottom.CalcPosValue(1000), plot.right - 1);
        EXPECT_EQ(left.CalcPosValue(0), plot.bottom - 1);
        EXPECT_EQ(left.CalcPosValue(50), plot.top);
        if (log) {
            EXPECT_NEAR(bottom.CalcPosValue(10), plot.left + (plot.Width() - 1) / 3.0, 1) << "a third of three decades";
        }
        const long x0 = plot.left + 30, x1 = plot.left + 130, y0 = plot.top + 40, y1 = plot.top + 100;
        // The data values at the corners are read before the zoom, because ZoomRect changes the
        // very mapping that gives them.
        const double xa = bottom.CalcPosPoint(x0), xb = bottom.CalcPosPoint(x1);
        // Pixel rows count downwards, so the lower row y1 gives the smaller value ya.
        const double ya = left.CalcPosPoint(y1), yb = left.CalcPosPoint(y0);
        m_chart.ZoomRect(x1, y1, x0, y0);  // dragged up and to the left
        EXPECT_NEAR(bottom.GetMinimum(), xa, 1e-9 * xb) << "log " << log;
        EXPECT_NEAR(bottom.GetMaximum(), xb, 1e-9 * xb);
        EXPECT_NEAR(left.GetMinimum(), ya, 1e-9);
        EXPECT_NEAR(left.GetMaximum(), yb, 1e-9);
    }
}

TEST_F(TChartTest, TicksStayBoundedAndLogarithmicAxesTickAtDecades) {
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    left.SetMinMax(0, 1e6);
    // Taken literally, this increment would give 1e15 ticks over the range, so the axis has to
    // limit their number itself.
    left.SetIncrement(1e-9);
    EXPECT_LE(left.TickValues().size(), 502u) << "an increment far too small for the range";
    left.SetIncrement(250000);
    EXPECT_EQ(left.TickValues(), (std::vector<double>{0, 250000, 500000, 750000, 1000000}));
    left.SetMinMax(5, 5);
    EXPECT_FALSE(left.TickValues().empty()) << "an empty range still maps";
    left.SetLogarithmic(TRUE);
    // From 0.5 to 2000 the powers of ten inside the range are 1, 10, 100 and 1000; the increment
    // set above has no effect on them.
    left.SetMinMax(0.5, 2000);
    EXPECT_EQ(left.TickValues(), (std::vector<double>{1, 10, 100, 1000}));
    left.SetMinMax(-3, 100);
    // The larger value must still lie higher, which means a smaller pixel row, although the lower
    // bound of -3 has no logarithm.
    EXPECT_GT(left.CalcPosValue(50), left.CalcPosValue(100)) << "a logarithmic axis ignores values below 0";
}

// The label cells of one axis as the chart draws them: the left axis's end just before the
// plot, the bottom axis's stand just under it.
std::vector<CRect> AxisLabels(const CTChart& chart, bool left) {
    // Records the drawing calls and picks the labels by the edge of their cells: 6 pixels left of
    // the plot or 5 below it. These distances must match those the chart draws with; if they
    // change there, the list comes back empty.
    CRecordingDC dc;
    const CRect plot = chart.PlotRect();
    chart.Draw(dc, CRect(0, 0, 400, 300));
    std::vector<CRect> cells;
    for (const DrawRecord& r : dc.Texts())
        if (left ? r.rect.right == plot.left - 6 : r.rect.top == plot.bottom + 5) cells.push_back(r.rect);
    return cells;
}

// Two labels overlap unless a gap separates them: along the left axis their cells, along the
// bottom axis their widths.
bool Apart(std::vector<CRect> cells, bool left) {
    // Sorts its own copy, then requires at least 2 pixels between neighbours. Fewer than two cells
    // count as apart, so callers have to check the number of cells too.
    std::sort(cells.begin(), cells.end(),
              [&](const CRect& a, const CRect& b) { return left ? a.top < b.top : a.left < b.left; });
    for (size_t i = 1; i < cells.size(); ++i)
        if ((left ? cells[i].top - cells[i - 1].bottom : cells[i].left - cells[i - 1].right) < 2) return false;
    return true;
}

TEST_F(TChartTest, LabelsNeverOverlapWhateverRangeOrIncrementIsTyped) {
    struct Case {
        double lo, hi;
    };
    // The ranges include one over many orders of magnitude and one so narrow that its labels need
    // many digits or look alike. The second increment asks for a million steps in each.
    const Case cases[] = {{0, 1}, {0, 1000}, {0, 500}, {1e-5, 3e5}, {5, 5.0000001}};
    for (const Case& c : cases) {
        // The increment as the chart dialog sets it, then one far too small.
        for (double increment : {NiceAxisStep(c.hi - c.lo), (c.hi - c.lo) * 1e-6}) {
            for (bool left : {true, false}) {
                CChartAxis& axis = left ? m_chart.GetAxis().GetLeft() : m_chart.GetAxis().GetBottom();
                axis.SetMinMax(c.lo, c.hi);
                axis.SetIncrement(increment);
                axis.SetValueFormat(AxisNumberFormat(c.hi));
                const std::vector<CRect> cells = AxisLabels(m_chart, left);
                const std::string what = std::to_string(c.lo) + " to " + std::to_string(c.hi) + " by " +
                                         std::to_string(increment) + (left ? ", left" : ", bottom");
                // Keeps the next check from passing on an empty list. The last one requires as
                // many ticks as labels, so crowding is solved by fewer ticks and not by leaving
                // labels out.
                EXPECT_GE(cells.size(), 2u) << what;
                EXPECT_TRUE(Apart(cells, left)) << what << ": " << cells.size() << " labels";
                EXPECT_EQ(cells.size(), axis.TickValues().size()) << what << ": a label for every tick";
            }
        }
    }
    // An increment that leaves room is kept.
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    left.SetMinMax(0, 1000);
    left.SetIncrement(250);
    EXPECT_EQ(left.TickValues(), (std::vector<double>{0, 250, 500, 750, 1000}));
}

TEST_F(TChartTest, DrawsOnlyActiveSeriesInTheirColourAndTheGridWhenAsked) {
    // A COLORREF holds red in the low byte, so this is pure red.
    const COLORREF red = 0x0000FF;
    const long s = m_chart.AddSeries(0);
    m_chart.Series(s).AddXY(0, 0, "", red);
    m_chart.Series(s).AddXY(10, 10, "", red);
    m_chart.GetAxis().GetBottom().SetMinMax(0, 10);
    m_chart.GetAxis().GetLeft().SetMinMax(0, 10);
    EXPECT_GT(Pixels(red), 100);
    const COLORREF grid = RGB(192, 192, 192);
    // Counted while the grid is visible, as the measure for the check after it is switched off.
    const int gridPixels = Pixels(grid);
    EXPECT_GT(gridPixels, 100);
    m_chart.Series(s).SetActive(FALSE);
    EXPECT_EQ(Pixels(red), 0);
    m_chart.GetAxis().GetLeft().SetGridVisible(FALSE);
    m_chart.GetAxis().GetBottom().SetGridVisible(FALSE);
    EXPECT_LT(Pixels(grid), gridPixels / 20) << "at most a shade of the text";
    // Values far outside the range stay drawable.
    m_chart.Series(s).SetActive(TRUE);
    // A pixel position computed from such a value would not fit an integer, so the chart has to
    // limit it and still draw the line.
    m_chart.Series(s).AddXY(1e300, -1e300, "", red);
    EXPECT_GT(Pixels(red), 100);
}

TEST_F(TChartTest, AxesAnswerHitsOnTheirLineLabelsAndTitle) {
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    CChartAxis& bottom = m_chart.GetAxis().GetBottom();
    // The title is set before the plot rectangle is read, so the positions below belong to the
    // chart with its title.
    bottom.SetTitle("Time");
    const CRect plot = m_chart.PlotRect();
    const CPoint centre = plot.CenterPoint();
    EXPECT_TRUE(left.Clicked(plot.left, centre.y));
    EXPECT_TRUE(left.Clicked(plot.left - 15, centre.y)) << "labels";
    EXPECT_FALSE(left.Clicked(centre.x, centre.y));
    EXPECT_TRUE(bottom.Clicked(centre.x, plot.bottom + 8));
    EXPECT_TRUE(bottom.Clicked(centre.x, plot.bottom + 25)) << "title";
    EXPECT_FALSE(bottom.Clicked(centre.x, centre.y));
    // The point lies among the left axis's labels, where that axis answered above, so the two axes
    // do not claim the same place.
    EXPECT_FALSE(bottom.Clicked(plot.left - 15, centre.y));
}

TEST_F(TChartTest, ReportsTheMouseAndTheCursorToolFollowsIt) {
    Send(QEvent::MouseButtonPress, 50, 60);
    Send(QEvent::MouseMove, 55, 65);
    Send(QEvent::MouseButtonRelease, 55, 65);
    // Qt sends a double click in place of the second press and a release after it. The chart
    // reports this as "dblclick" followed by a press with the double flag.
    Send(QEvent::MouseButtonDblClick, 55, 65);
    Send(QEvent::MouseButtonRelease, 55, 65);
    Send(QEvent::MouseButtonPress, 70, 80, Qt::RightButton);
    EXPECT_EQ(m_events.events, (std::vector<std::string>{"down 1 50,60", "move 55,65", "up 1", "dblclick",
                                                         "down 1 double 55,65", "up 1", "down 2 70,80"}));
    EXPECT_DOUBLE_EQ(m_chart.GetMousePosition().x, 70);
    EXPECT_DOUBLE_EQ(m_chart.GetMousePosition().y, 80);
    m_chart.GetAxis().GetBottom().SetMinMax(0, 100);
    m_chart.GetAxis().GetLeft().SetMinMax(0, 10);
    const CRect plot = m_chart.PlotRect();
    // The tool is switched on before the move, since it takes its values from the mouse. The top
    // right pixel of the plot stands for both maxima, 100 and 10.
    m_chart.Tool(0).SetActive(TRUE);
    Send(QEvent::MouseMove, plot.right - 1, plot.top);
    EXPECT_DOUBLE_EQ(m_chart.Tool(0).GetXVal(), 100);
    EXPECT_DOUBLE_EQ(m_chart.Tool(0).GetYVal(), 10);
}

}  // namespace
