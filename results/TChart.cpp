/*
 * Draws XY curves on linear or logarithmic axes and passes mouse events to a sink. An axis takes
 * its range from set limits or from the points of the series, PlotRect lays out the plot around
 * the left axis's labels, and CalcPosValue and CalcPosPoint convert between values and pixels with
 * both. These results are worked out afresh at each call, so a setter only stores its value and
 * calls Changed, which asks for a repaint. The mouse handlers record the position first, because
 * the cursor tool reads its values from it.
 */
#include "results/TChart.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "base/DC.h"
#include "platform/Controls.h"
#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"
#include "results/ChartScale.h"

namespace {

// Layout metrics of the chart's text (the stock GUI font).
constexpr int kCharWidth = 6;
// Fixed sizes stand in for measured text, so PlotRect and the pixel conversions work without a
// device context.
constexpr int kTextHeight = 13;
constexpr int kMargin = 8;
constexpr int kLegendWidth = 100;
// Pixel coordinates stay within what the drawing takes.
constexpr double kPixelLimit = 30000;
// More ticks than this are never laid out.
constexpr double kMaxTicks = 500;
// Pixels between the labels of two neighbouring ticks on the left axis.
constexpr int kLabelGap = 4;

// Zero and negative values have no logarithm; they become -300, far below a usual axis, and
// CalcPosValue then limits the pixel.
double Transform(double v, bool log) {
    if (!log) return v;
    return std::log10(v > 0 ? v : 1e-300);
}

double Untransform(double t, bool log) { return log ? std::pow(10.0, t) : t; }

// A 1, 2 or 5 step that gives about `count` ticks over the span.
double RoundStep(double span, double count) {
    const double raw = span / std::max(count, 1.0);
    // A zero or non-finite span gives step 1, since its logarithm would be no use below.
    if (!(raw > 0) || !std::isfinite(raw)) return 1;
    // Splits the raw step into a power of ten and a factor. A span of 100 with a count of 8 gives
    // 12.5, so p is 10 and m is 1.25, which rounds up to 2 for a step of 20.
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / p;
    return (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * p;
}

QWidget* MakeChartWidget(QWidget* parent) {
    // Both are static because the window class is registered once and keeps using the brush.
    // CS_DBLCLKS is what makes the system send double-click messages.
    static CBrush white(RGB(255, 255, 255));
    static const char* cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, white);
    return CreateWindowWidget(parent, cls, WS_CHILD | WS_VISIBLE, 0);
}

}  // namespace

// ---- series ----

void CChartSeries::SetActive(BOOL active) {
    m_active = active != FALSE;
    // The placeholder series that CTChart::Series returns for a bad index has no owner to notify.
    if (m_owner) m_owner->Changed();
}

// Returns the index of the new point, or -1 without storing anything when the series belongs to no
// chart.
long CChartSeries::AddXY(double x, double y, const char* label, COLORREF colour) {
    if (!m_owner) return -1;
    m_points.push_back({x, y, label ? label : "", colour});
    m_owner->Changed();
    return GetCount() - 1;
}

double CChartSeries::GetXValue(long i) const {
    return i >= 0 && i < GetCount() ? m_points[static_cast<size_t>(i)].x : 0;
}
double CChartSeries::GetYValue(long i) const {
    return i >= 0 && i < GetCount() ? m_points[static_cast<size_t>(i)].y : 0;
}
COLORREF CChartSeries::GetPointColor(long i) const {
    return i >= 0 && i < GetCount() ? m_points[static_cast<size_t>(i)].colour : 0;
}

// ---- axes ----

void CChartAxis::SetAutomatic(BOOL automatic) {
    m_automatic = automatic != FALSE;
    m_owner->Changed();
}

// An automatic axis reports the range it maps. A fixed one reports the limits as set, even where
// Range adjusts them: on a logarithmic axis set to 0 and 100 this returns 0, while the mapping
// starts at 0.1.
double CChartAxis::GetMinimum() const {
    double lo = m_min, hi = m_max;
    if (m_automatic) Range(lo, hi);
    return lo;
}

double CChartAxis::GetMaximum() const {
    double lo = m_min, hi = m_max;
    if (m_automatic) Range(lo, hi);
    return hi;
}

// Accepts the limits in either order and ends automatic scaling, so the axis no longer follows the
// data.
void CChartAxis::SetMinMax(double min, double max) {
    if (min > max) std::swap(min, max);
    m_min = min;
    m_max = max;
    m_automatic = false;
    m_owner->Changed();
}

void CChartAxis::SetIncrement(double increment) {
    // Zero, negative or non-finite values are kept here and make LinearTicks choose its own step.
    m_increment = increment;
    m_owner->Changed();
}

void CChartAxis::SetValueFormat(const char* format) {
    m_format = format ? format : "";
    m_owner->Changed();
}

void CChartAxis::SetTitle(const char* title) {
    m_title = title ? title : "";
    m_owner->Changed();
}

void CChartAxis::SetGridVisible(BOOL visible) {
    m_grid = visible != FALSE;
    m_owner->Changed();
}

void CChartAxis::SetLogarithmic(BOOL log) {
    m_log = log != FALSE;
    m_owner->Changed();
}

void CChartAxis::SetOtherSide(BOOL otherSide) {
    m_otherSide = otherSide != FALSE;
    m_owner->Changed();
}

// The range the axis maps: the set one, or the data's when automatic; never empty, and positive
// on a logarithmic axis.
void CChartAxis::Range(double& lo, double& hi) const {
    lo = m_min;
    hi = m_max;
    if (m_automatic && !m_owner->DataRange(m_horizontal, lo, hi)) {
        lo = 0;
        hi = 1;
    }
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
    if (m_log) {
        // The upper limit is settled first because the lower one may be derived from it: 0 to 500
        // becomes 0.5 to 500. A single value of 10 widens to 1 to 100, and on a linear axis 5
        // widens to 4 to 6. The conversions divide by the length of the range, so it must not be
        // empty.
        if (hi <= 0) lo = 1, hi = 10;
        if (lo <= 0) lo = hi / 1000;
        if (lo == hi) lo /= 10, hi *= 10;
    } else if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
}

// The lower limit falls on the first pixel of the plot and the upper one on the last, hence the
// width less one. With plot.left 60, a width of 400 and a range of 0 to 10, the value 5 gives 60 +
// 0.5 * 399 = 259.5, rounded to 260. Vertical pixels count downwards, so that axis runs from the
// bottom. Values outside the range land outside the plot.
long CChartAxis::CalcPosValue(double value) const {
    double lo, hi;
    Range(lo, hi);
    const CRect plot = m_owner->PlotRect();
    const double t0 = Transform(lo, m_log), t1 = Transform(hi, m_log);
    const double f = (Transform(value, m_log) - t0) / (t1 - t0);
    double p = m_horizontal ? plot.left + f * (plot.Width() - 1) : plot.bottom - 1 - f * (plot.Height() - 1);
    // A NaN would pass through the clamp and has no meaningful integer form.
    if (!std::isfinite(p)) p = 0;
    return static_cast<long>(std::lround(std::clamp(p, -kPixelLimit, kPixelLimit)));
}

// The inverse of CalcPosValue, except for rounding and the pixel limit. A pixel outside the plot
// gives a value beyond the axis range, and a length of at least 1 keeps the division defined.
double CChartAxis::CalcPosPoint(long pixel) const {
    double lo, hi;
    Range(lo, hi);
    const CRect plot = m_owner->PlotRect();
    const double length = std::max(1, (m_horizontal ? plot.Width() : plot.Height()) - 1);
    const double f = m_horizontal ? (pixel - plot.left) / length : (plot.bottom - 1 - pixel) / length;
    const double t0 = Transform(lo, m_log), t1 = Transform(hi, m_log);
    return Untransform(t0 + f * (t1 - t0), m_log);
}

std::vector<double> CChartAxis::TickValues() const {
    double lo, hi;
    Range(lo, hi);
    std::vector<double> ticks;
    if (m_log) {
        // Ticks fall on whole powers of ten; the slack keeps a limit such as 1000 when its
        // logarithm is off by a rounding error. A range of 0.5 to 2000 gives 1, 10, 100 and 1000,
        // and one of 2 to 5 gives none.
        const int first = static_cast<int>(std::ceil(std::log10(lo) - 1e-9));
        const int last = static_cast<int>(std::floor(std::log10(hi) + 1e-9));
        // Long ranges are thinned: from 40 powers on every second one is kept, from 60 on every
        // third.
        const int every = std::max(1, (last - first + 1) / 20);
        for (int k = first; k <= last; k += every) ticks.push_back(std::pow(10.0, k));
        return ticks;
    }
    const CRect plot = m_owner->PlotRect();
    return LinearTicks(lo, hi, m_horizontal ? plot.Width() : plot.Height());
}

namespace {

std::vector<double> TicksEvery(double lo, double hi, double step) {
    std::vector<double> ticks;
    // The first multiple of the step at or above lo: with lo 3 and step 5 the ticks start at 5.
    // The slack keeps a multiple that rounding has put just below lo.
    const double start = std::ceil(lo / step - 1e-9) * step;
    for (int i = 0;; ++i) {
        // Computed from the start each time, so rounding errors don't add up along the axis.
        double v = start + i * step;
        if (v > hi + step * 1e-9 || i > kMaxTicks) break;
        // Turns a rounding remainder at the origin into an exact zero, so that its label doesn't
        // read as a tiny number.
        if (std::fabs(v) < step * 1e-9) v = 0;
        ticks.push_back(v);
    }
    return ticks;
}

}  // namespace

// The typed increment is a minimum: the step grows through its 2, 5 and 10 multiples until
// neighbouring labels keep a gap, a label taking its text height on the left axis and its
// width on the bottom one; it stops growing before fewer than two ticks would be left.
std::vector<double> CChartAxis::LinearTicks(double lo, double hi, int length) const {
    const double span = hi - lo;
    // An increment that is unset, not finite or longer than the range is replaced by a round step,
    // aiming at a tick about every 80 pixels across or 40 pixels up.
    double base = m_increment;
    if (!(base > 0) || !std::isfinite(base) || base > span)
        base = RoundStep(span, length / (m_horizontal ? 80.0 : 40.0));
    const double perUnit = std::max(1, length - 1) / span;
    std::vector<double> best;
    static const double kMultiples[] = {1, 2, 5};
    // With a range of 100 over 201 pixels on the left axis, perUnit is 2. An increment of 5 puts
    // labels 10 pixels apart, less than the 17 needed, so the step grows to 10, whose 20 pixels
    // are enough.
    for (double decade = 1; std::isfinite(decade); decade *= 10) {
        for (double multiple : kMultiples) {
            const double step = base * multiple * decade;
            if (!(step > 0) || !std::isfinite(step)) return best;
            // Steps this fine are passed over before any tick is built, which bounds the work for
            // a tiny increment.
            if (span / step > kMaxTicks) continue;
            std::vector<double> ticks = TicksEvery(lo, hi, step);
            // Keeps the previous, tighter ticks rather than leave fewer than two.
            if (ticks.size() < 2 && best.size() >= 2) return best;
            best = std::move(ticks);
            int need = kTextHeight + kLabelGap;
            if (m_horizontal) {
                size_t widest = 1;
                // The widest label sets the spacing, so the need is worked out again for each
                // step. Five characters need 5 * 6 + 12 = 42 pixels.
                for (double t : best) widest = std::max(widest, FormatChartNumber(t, m_format).size());
                need = static_cast<int>(std::min<size_t>(widest, 40)) * kCharWidth + 2 * kCharWidth;
            }
            if (step * perUnit >= need || best.size() < 2) return best;
        }
    }
    return best;
}

// The sensitive strip covers the labels as well as the axis line. Below the plot it is 19 pixels
// deep, or 36 with an axis title; on the left it reaches from the margin to the plot.
BOOL CChartAxis::Clicked(long x, long y) const {
    const CRect plot = m_owner->PlotRect();
    if (m_horizontal) {
        const int depth = kTextHeight + 6 + (m_title.empty() ? 0 : kTextHeight + 4);
        return x >= plot.left - 2 && x <= plot.right + 2 && y >= plot.bottom - 3 && y <= plot.bottom + depth;
    }
    return y >= plot.top - 2 && y <= plot.bottom + 2 && x >= kMargin - 2 && x <= plot.left + 2;
}

// ---- cursor tool ----

void CChartCursorTool::SetActive(BOOL active) {
    m_active = active != FALSE;
    m_owner->Changed();
}

// Converted from the last recorded mouse position on request, so it follows a later change of the
// axis range too.
double CChartCursorTool::GetXVal() const {
    return m_owner->m_axes.GetBottom().CalcPosPoint(static_cast<long>(m_owner->m_mouse.x));
}

double CChartCursorTool::GetYVal() const {
    return m_owner->m_axes.GetLeft().CalcPosPoint(static_cast<long>(m_owner->m_mouse.y));
}

// ---- the chart ----

const char* const CTChart::kClassName = "KelmoraChart";

void CTChart::RegisterControl() {
    // The static initialiser runs once, so repeated calls register the control a single time.
    static const bool registered = [] {
        RegisterCustomControl(kClassName, &MakeChartWidget);
        return true;
    }();
    (void)registered;
}

BEGIN_MESSAGE_MAP(CTChart, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ::msgmap::Mouse<ThisClass>(WM_RBUTTONDBLCLK, &ThisClass::OnRButtonDblClk), ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTChart::CTChart() = default;
CTChart::~CTChart() = default;

void CTChart::Changed() {
    // No erasing is asked for because Draw fills the whole area itself; before the window exists
    // there is nothing to repaint.
    if (m_hWnd) Invalidate(FALSE);
}

void CTChart::RemoveAllSeries() {
    // Destroys the series, so references obtained from Series must not be used afterwards.
    m_series.clear();
    Changed();
}

// The argument is ignored. Each series is allocated separately, so references from Series stay
// valid while more are added.
long CTChart::AddSeries(long) {
    m_series.push_back(std::unique_ptr<CChartSeries>(new CChartSeries(this)));
    Changed();
    return GetSeriesCount() - 1;
}

// A bad index gets a shared placeholder, emptied at each such call. It has no owner, so points
// added to it are dropped.
CChartSeries& CTChart::Series(long i) {
    if (i < 0 || i >= GetSeriesCount()) {
        m_noSeries = CChartSeries(nullptr);
        return m_noSeries;
    }
    return *m_series[static_cast<size_t>(i)];
}

// Inactive series count as well, so switching a curve off doesn't change an automatic range.
// Non-finite values are skipped, and without a usable value lo and hi stay as they were.
bool CTChart::DataRange(bool horizontal, double& lo, double& hi) const {
    bool any = false;
    for (const auto& s : m_series)
        for (const auto& p : s->m_points) {
            const double v = horizontal ? p.x : p.y;
            if (!std::isfinite(v)) continue;
            if (!any) lo = hi = v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            any = true;
        }
    return any;
}

void CTChart::ZoomRect(long x0, long y0, long x1, long y1) {
    const long left = std::min(x0, x1), right = std::max(x0, x1);
    const long top = std::min(y0, y1), bottom = std::max(y0, y1);
    // A rectangle without width or height would give an empty range, so it leaves the view as it
    // is.
    if (left == right || top == bottom) return;
    CChartAxis& h = m_axes.GetBottom();
    CChartAxis& v = m_axes.GetLeft();
    // All four values are read before either axis changes: a new left range can alter the label
    // width and so move the plot under the remaining conversions. The bottom pixel gives the
    // smaller Y value.
    const double xMin = h.CalcPosPoint(left), xMax = h.CalcPosPoint(right);
    const double yMin = v.CalcPosPoint(bottom), yMax = v.CalcPosPoint(top);
    h.SetMinMax(xMin, xMax);
    v.SetMinMax(yMin, yMax);
}

void CTChart::SetLegendVisible(BOOL visible) {
    m_legend = visible != FALSE;
    Changed();
}

void CTChart::SetTitle(const char* title) {
    m_title = title ? title : "";
    Changed();
}

void CTChart::SetPanelColor(COLORREF colour) {
    m_panel = colour;
    Changed();
}

void CTChart::SetHorizOffset(long pixels) {
    m_horizOffset = pixels;
    Changed();
}

void CTChart::SetVertOffset(long pixels) {
    m_vertOffset = pixels;
    Changed();
}

CRect CTChart::ClientArea() const {
    // A nominal size lets layout and conversions work before the window exists.
    CRect r(0, 0, 400, 300);
    if (m_hWnd) GetClientRect(&r);
    return r;
}

CRect CTChart::PlotRect() const {
    const CRect client = ClientArea();
    // The left margin fits the longest label of the left axis; its ticks depend on the height
    // only, so this does not go round in circles.
    const CChartAxis& v = m_axes.GetLeft();
    size_t longest = 1;
    double lo, hi;
    v.Range(lo, hi);
    std::vector<double> probes = {lo, hi};
    // The offsets are added to both opposite edges, so they move the plot without resizing it,
    // unless the minimum size applies.
    const int top =
        kMargin + (v.m_title.empty() ? 0 : kTextHeight + 6) + (m_title.empty() ? 0 : kTextHeight + 6) + m_vertOffset;
    const int bottom = client.bottom - kMargin - kTextHeight - 6 -
                       (m_axes.GetBottom().m_title.empty() ? 0 : kTextHeight + 4) + m_vertOffset;
    if (!v.m_log)
        for (double t : v.LinearTicks(lo, hi, std::max(bottom, top + 10) - top)) probes.push_back(t);
    // A logarithmic axis is judged by its two limits alone; a linear one also by its ticks, laid
    // out over the height the plot finally gets. Five characters make a width of 30 and, without
    // an offset, a left edge at 8 + 30 + 6 = 44.
    for (double p : probes) longest = std::max(longest, FormatChartNumber(p, v.m_format).size());
    const int labelWidth = static_cast<int>(std::min<size_t>(longest, 20)) * kCharWidth;
    CRect plot;
    plot.left = kMargin + labelWidth + 6 + m_horizOffset;
    plot.top = top;
    plot.right = client.right - 14 - (m_legend ? kLegendWidth : 0) + m_horizOffset;
    plot.bottom = bottom;
    // Keeps at least 10 pixels each way in a small window, so the conversions have a length to
    // work with.
    if (plot.right < plot.left + 10) plot.right = plot.left + 10;
    if (plot.bottom < plot.top + 10) plot.bottom = plot.top + 10;
    return plot;
}

// The area only says what to fill; the positions come from PlotRect and thus from the client area.
void CTChart::Draw(CDC& dc, const CRect& area) const {
    CBrush panel(m_panel);
    dc.FillRect(&area, &panel);
    const CRect plot = PlotRect();
    // Restoring this level at the end takes the local pens out of the device context before they
    // are destroyed.
    const int saved = dc.SaveDC();
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    const CChartAxis& h = m_axes.GetBottom();
    const CChartAxis& v = m_axes.GetLeft();
    CPen gridPen(PS_DOT, 1, RGB(192, 192, 192));
    CPen axisPen(PS_SOLID, 1, RGB(0, 0, 0));

    // Grids, ticks and labels.
    for (double t : h.TickValues()) {
        const long x = h.CalcPosValue(t);
        // The right edge is excluded, since the last pixel of the plot is plot.right - 1.
        if (x < plot.left || x >= plot.right) continue;
        if (h.m_grid) {
            dc.SelectObject(&gridPen);
            dc.MoveTo(x, plot.top);
            dc.LineTo(x, plot.bottom - 1);
        }
        dc.SelectObject(&axisPen);
        dc.MoveTo(x, plot.bottom);
        dc.LineTo(x, plot.bottom + 4);
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(x, plot.bottom + 5, CString(FormatChartNumber(t, h.m_format).c_str()));
    }
    for (double t : v.TickValues()) {
        const long y = v.CalcPosValue(t);
        if (y < plot.top || y >= plot.bottom) continue;
        if (v.m_grid) {
            dc.SelectObject(&gridPen);
            dc.MoveTo(plot.left, y);
            dc.LineTo(plot.right - 1, y);
        }
        dc.SelectObject(&axisPen);
        dc.MoveTo(plot.left - 4, y);
        dc.LineTo(plot.left, y);
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(plot.left - 6, y - kTextHeight / 2, CString(FormatChartNumber(t, v.m_format).c_str()));
    }
    dc.SelectObject(&axisPen);
    // Rectangle would otherwise fill the plot and cover the grid drawn before it.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&plot);

    // Titles.
    int titleTop = kMargin;
    if (!m_title.empty()) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut((plot.left + plot.right) / 2, titleTop, CString(m_title.c_str()));
        // Moves the left axis's title below the chart's, from 8 to 27, matching the room PlotRect
        // reserves.
        titleTop += kTextHeight + 6;
    }
    if (!v.m_title.empty()) {
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        dc.TextOut(kMargin, titleTop, CString(v.m_title.c_str()));
    }
    if (!h.m_title.empty()) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut((plot.left + plot.right) / 2, plot.bottom + kTextHeight + 8, CString(h.m_title.c_str()));
    }

    // Series, clipped to the plot.
    dc.SaveDC();
    // The clip belongs to the inner saved state; it has to be lifted before the legend, which lies
    // outside the plot.
    dc.IntersectClipRect(plot.left, plot.top, plot.right, plot.bottom);
    for (const auto& s : m_series) {
        if (!s->m_active || s->m_points.empty()) continue;
        std::vector<CPoint> points;
        points.reserve(s->m_points.size());
        for (const auto& p : s->m_points) {
            // A dropped point leaves no gap: the line joins its neighbours directly.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            points.emplace_back(static_cast<int>(h.CalcPosValue(p.x)), static_cast<int>(v.CalcPosValue(p.y)));
        }
        // The first point's colour serves for the whole curve; the colours of later points aren't
        // used here.
        CPen pen(PS_SOLID, 1, s->m_points.front().colour);
        dc.SelectObject(&pen);
        // One point makes no polyline, and LineTo leaves out its end, so a line one pixel long
        // marks it.
        if (points.size() == 1) {
            dc.MoveTo(points[0]);
            dc.LineTo(points[0].x + 1, points[0].y);
        } else if (!points.empty()) {
            dc.Polyline(points.data(), static_cast<int>(points.size()));
        }
        // The series pen is destroyed at the end of this pass, so another pen has to be selected
        // first.
        dc.SelectObject(&axisPen);
    }
    if (m_cursor.m_active) {
        CPen cursorPen(PS_SOLID, 1, RGB(0, 0, 255));
        dc.SelectObject(&cursorPen);
        const int x = static_cast<int>(m_mouse.x), y = static_cast<int>(m_mouse.y);
        dc.MoveTo(x, plot.top);
        dc.LineTo(x, plot.bottom);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        dc.SelectObject(&axisPen);
    }
    dc.RestoreDC(-1);

    if (m_legend) {
        int y = plot.top;
        for (const auto& s : m_series) {
            if (!s->m_active) continue;
            // An active series without points still gets its legend entry, with a black line.
            CPen pen(PS_SOLID, 2, s->m_points.empty() ? 0 : s->m_points.front().colour);
            dc.SelectObject(&pen);
            dc.MoveTo(plot.right + 8, y + kTextHeight / 2);
            dc.LineTo(plot.right + 24, y + kTextHeight / 2);
            dc.SelectObject(&axisPen);
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(plot.right + 28, y, CString(s->m_title.c_str()));
            y += kTextHeight + 2;
        }
    }
    dc.RestoreDC(saved);
}

void CTChart::OnPaint() {
    CPaintDC dc(this);
    Draw(dc, ClientArea());
}

void CTChart::NoteMouse(CPoint point) {
    m_mouse.x = point.x;
    m_mouse.y = point.y;
    // Moves cause repaints only while the cursor lines have to follow the mouse.
    if (m_cursor.m_active) Changed();
}

void CTChart::OnLButtonDown(UINT flags, CPoint point) {
    NoteMouse(point);
    // Capture makes the release arrive even when the button is let go outside the window.
    SetCapture();
    if (m_sink) m_sink->OnChartMouseDown(kChartButtonLeft, static_cast<long>(flags), point.x, point.y);
}

void CTChart::OnLButtonUp(UINT flags, CPoint point) {
    NoteMouse(point);
    // Released only if this window still holds it, so a capture taken over by another window in
    // the meantime is left alone.
    if (GetCapture() == this) ReleaseCapture();
    if (m_sink) m_sink->OnChartMouseUp(kChartButtonLeft, static_cast<long>(flags), point.x, point.y);
}

// The second press of a double click reports the double click first and then the press itself.
void CTChart::OnLButtonDblClk(UINT flags, CPoint point) {
    // The system sends this message in place of the second press, so the capture has to be taken
    // here too. The added flag lets the sink tell this press from a single one.
    NoteMouse(point);
    if (m_sink) m_sink->OnChartDblClick();
    SetCapture();
    if (m_sink)
        m_sink->OnChartMouseDown(kChartButtonLeft, static_cast<long>(flags) | kChartShiftDouble, point.x, point.y);
}

void CTChart::OnRButtonDown(UINT flags, CPoint point) {
    NoteMouse(point);
    // The right button takes no capture, so a release outside the window may go unreported.
    if (m_sink) m_sink->OnChartMouseDown(kChartButtonRight, static_cast<long>(flags), point.x, point.y);
}

// Reported as an ordinary press, without the double-click call or flag that the left button gives.
void CTChart::OnRButtonDblClk(UINT flags, CPoint point) { OnRButtonDown(flags, point); }

void CTChart::OnRButtonUp(UINT flags, CPoint point) {
    NoteMouse(point);
    if (m_sink) m_sink->OnChartMouseUp(kChartButtonRight, static_cast<long>(flags), point.x, point.y);
}

void CTChart::OnMouseMove(UINT flags, CPoint point) {
    NoteMouse(point);
    if (m_sink) m_sink->OnChartMouseMove(static_cast<long>(flags), point.x, point.y);
}
