// The data side of the results chart: the command table, the series and the axis scaling.
#include "results/ResultsChartDlg.h"

#include <algorithm>
#include <cmath>

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"
#include "model/ResultStats.h"
#include "platform/DataExchange.h"
#include "platform/MessageBox.h"
#include "resources/CommandIds.h"

namespace {

const char* TextOf(int id) { return theLanguageTable.GetText(id); }

// Series over the output times open on their percentiles, the others on their samples.
bool StartsWithPercentiles(UINT command) {
    // The flag asks for the receptor's series, as in Series(). A command without a series yields
    // null and counts as not running over time.
    const ResultSeries* series = ChartSeries(command, true);
    return series && series->PerOutputTime();
}

}  // namespace

CResultsChartDlg::CResultsChartDlg(CLandfillModel* model, UINT commandId, CWnd* pParent)
    : CDialog(IDD, pParent), m_model(model), m_commandId(commandId) {
    CTChart::RegisterControl();
    InitSeriesColours();
    // BuildMenu offers the percentiles only when this mode is set, so it must be chosen here,
    // before the dialog is shown.
    m_mode = StartsWithPercentiles(commandId) ? kPercentiles : kExceedance;
    const ResultSeries* series = ChartSeries(commandId, true);
    m_singleRecord = series && !series->PerOutputTime();
    m_chart.SetEventSink(this);
}

COLORREF CResultsChartDlg::SeriesColour(int k) {
    // COLORREF keeps red in the low byte and blue in the high one, so 0x0000FF is red and 0xFF0000
    // blue. An index outside 0 to 6 takes the nearest end.
    static const COLORREF colours[7] = {0x000000, 0x0000FF, 0xFF00FF, 0xBEBE00, 0x646464, 0x00FF00, 0xFF0000};
    return colours[std::clamp(k, 0, 6)];
}

void CResultsChartDlg::InitSeriesColours() {
    m_seriesColours.clear();
    for (int k = 0; k < 7; ++k) m_seriesColours.push_back(SeriesColour(k));
}

void CResultsChartDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP, m_group);
    // The ids must run without gaps, because the distance from the first one is the place in
    // m_checks.
    for (UINT id = IDC_FIRST_CHECK; id <= IDC_LAST_CHECK; ++id)
        DDX_Control(pDX, static_cast<int>(id), m_checks[id - IDC_FIRST_CHECK]);
    DDX_Control(pDX, IDC_CHART, m_chart);
}

BOOL CResultsChartDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Leaves before the menu, the keys and the chart are set up, since the menu starts on phase 0
    // and there is none.
    if (!m_model || m_model->m_phaseCount <= 0 || m_model->PhaseListSize() == 0) {
        AfxMessageBox(TextOf(kTextChartNoPhases), MB_OK);
        return FALSE;
    }
    // The order matters from here: BuildMenu picks the first contaminant and phase that
    // UpdateChart plots, UpdateModeChecks needs the finished menu, and LayoutControls uses the
    // margin and skips keys that have no window yet.
    m_margin = 7;
    for (int i = 0; i < 7; ++i) m_keys[i].Create(CRect(0, 0, 20, 11), this, static_cast<UINT>(IDC_FIRST_KEY + i));
    BuildMenu();
    UpdateModeChecks();
    InitChartLook();
    ScaleAxes();
    UpdateChart();
    LayoutControls(true);
    return TRUE;
}

void CResultsChartDlg::InitChartLook() {
    m_chart.SetHorizOffset(0);
    m_chart.SetVertOffset(0);
    m_chart.SetLegendVisible(FALSE);
    m_chart.SetZoomEnable(FALSE);
    m_chart.SetPanelColor(0xFFFFFF);
    m_chart.GetAxis().GetBottom().SetOtherSide(FALSE);
    m_chart.GetAxis().GetLeft().SetOtherSide(FALSE);
}

bool CResultsChartDlg::PerContaminant() const {
    return m_selectedContaminant >= 0 && m_selectedContaminant < static_cast<int>(m_model->m_contaminants.size());
}

const ResultSeries* CResultsChartDlg::Series() const {
    return ChartSeries(m_commandId, m_location == ID_LOCATION_RECEPTOR);
}

void CResultsChartDlg::UpdateChart() {
    CString caption = TextOf(kTextChartResults);
    // An index outside the phase list leaves the chart and the window title as they were.
    if (m_selectedPhase < 0 || m_selectedPhase >= static_cast<int>(m_model->PhaseListSize())) return;
    const CPhaseIdentity& phase = m_model->PhaseIdentity(static_cast<size_t>(m_selectedPhase));
    const std::string contaminant =
        PerContaminant() ? m_model->m_contaminants[static_cast<size_t>(m_selectedContaminant)].m_name : std::string();

    UpdateData(TRUE);
    // Passing true ticks the usable boxes again, so a new choice in a menu starts with their
    // curves shown. It must come before plotting, because UpdateSeriesVisibility reads the boxes.
    LayoutControls(true);

    // Results are indexed by the contaminant's place in the model's list; without a selection (no
    // contaminant included), or where the containers lack it, the chart gets nothing.
    static const std::vector<CResultStats> noSeries;
    static const CResultStats noRecord;
    const ResultSeries* shown = Series();
    if (shown) {
        const int c = m_selectedContaminant;
        const int p = m_selectedPhase;
        CString quantity;
        if (shown->m_kind == SeriesKind::PeakTime)
            quantity.Format(TextOf(kTextStatsTimePeakConcentration), TextOf(shown->m_nameText));
        else
            quantity = TextOf(shown->m_axisText);
        CString description;
        if (!shown->PerContaminant())
            description.Format("%s, %s", phase.m_name, quantity);
        else if (shown->m_owner == SeriesOwner::Receptor && shown->m_kind == SeriesKind::Concentration)
            description.Format("%s %s", contaminant, quantity);
        else
            description.Format("%s, %s %s", phase.m_name, contaminant, quantity);
        if (shown->PerOutputTime()) {
            const std::vector<CResultStats>* series = shown->OverTime(*m_model, p, c);
            // A missing container still goes through the plot, as an empty one, because that
            // removes the curves of the previous choice.
            PlotSeries(series ? *series : noSeries, quantity);
        } else {
            const CResultStats* record = shown->Record(*m_model, p, c, 0);
            PlotSingleRecord(record ? *record : noRecord, quantity);
        }
        caption += description;
    }
    SetWindowText(caption);
    ScaleAxes();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CResultsChartDlg::PlotSeries(const std::vector<CResultStats>& container, const CString& quantity) {
    if (m_mode == kPercentiles)
        PlotPercentilesOverTime(container, quantity);
    else
        PlotTimeSlices(container, quantity);
}

void CResultsChartDlg::PlotPercentilesOverTime(const std::vector<CResultStats>& container, const CString& quantity) {
    m_chart.RemoveAllSeries();
    long seriesCount = 0;
    const std::vector<int>& times = m_model->m_outputTimes;
    // One index serves both lists, so they must have equal length; otherwise the chart stays
    // cleared.
    if (container.size() != times.size() || container.empty()) return;
    m_xMin = m_xMax = times[0];
    const CResultStats& first = container[0];
    m_yMin = m_yMax = first.m_percentiles.empty() ? 0 : first.GetPercentile(0);
    for (size_t i = 0; i < container.size(); ++i) {
        const double t = times[i];
        const CResultStats& r = container[i];
        for (int k = 0; k < static_cast<int>(r.m_percentiles.size()); ++k) {
            // k rises by one from 0 in each record, so a series is added the first time its
            // percentile turns up, and series k holds percentile k.
            if (k >= seriesCount) {
                m_chart.AddSeries(0);
                ++seriesCount;
            }
            const double value = r.GetPercentile(k);
            m_chart.Series(k).AddXY(t, value, "", m_seriesColours[static_cast<size_t>(std::min(k, 6))]);
            if (value < m_yMin) m_yMin = value;
            if (value > m_yMax) m_yMax = value;
        }
        if (t < m_xMin) m_xMin = t;
        if (t > m_xMax) m_xMax = t;
    }
    UpdateSeriesVisibility();
    // With a largest time of 0, the limits -1 and 1 give the axis a width. ScaleAxes turns them
    // into 0 to 1.05: -1 - 0.1 is raised to 0, then 0.05 of 1 is added.
    if (m_xMax == 0) {
        m_xMin = -1;
        m_xMax = 1;
    }
    m_chart.GetAxis().GetLeft().SetTitle(quantity);
    m_chart.GetAxis().GetBottom().SetTitle(TextOf(kTextChartTime));
}

void CResultsChartDlg::PlotTimeSlices(const std::vector<CResultStats>& container, const CString& quantity) {
    m_chart.RemoveAllSeries();
    const std::vector<int>& slices = m_model->m_sliceIndices;
    for (size_t s = 0; s < slices.size(); ++s) {
        // A slice outside the container has nothing to show.
        const int index = slices[s];
        if (index < 0 || index >= static_cast<int>(container.size())) continue;
        // The slice's place in the list picks the colour, so it keeps its colour even if an
        // earlier slice is skipped.
        PlotSamples(container[static_cast<size_t>(index)], static_cast<int>(s), s == 0);
    }
    if (m_xMax == 0) {
        m_xMin = -1;
        m_xMax = 1;
    }
    m_chart.GetAxis().GetBottom().SetTitle(quantity);
}

void CResultsChartDlg::PlotSingleRecord(const CResultStats& record, const CString& quantity) {
    m_chart.RemoveAllSeries();
    PlotSamples(record, 3, true);
    m_chart.GetAxis().GetBottom().SetTitle(quantity);
    if (m_xMax == 0) {
        m_xMin = -1;
        m_xMax = 1;
    }
}

void CResultsChartDlg::PlotSamples(const CResultStats& record, int k, bool first) {
    const int n0 = record.GetPointCount();
    std::vector<double> work;
    work.reserve(static_cast<size_t>(n0));
    // Only finite samples can be sorted and drawn.
    for (int i = 0; i < n0; ++i)
        if (std::isfinite(record.GetPoint(i))) work.push_back(record.GetPoint(i));
    std::sort(work.begin(), work.end());
    // Rank i is plotted at probability i * step. Five samples give a step of 0.25 and the values
    // 0, 0.25, 0.5, 0.75 and 1; sorted downwards for exceedance, the largest sample gets 0 and the
    // smallest 1.
    if (m_mode == kExceedance) std::reverse(work.begin(), work.end());
    m_chart.GetAxis().GetLeft().SetTitle(TextOf(kTextChartProbability));
    const int n = static_cast<int>(work.size());
    if (n == 0) return;
    // One sample has no spread: it is drawn at probability 0 on an axis up to 1.
    const double step = n > 1 ? 1.0 / (n - 1) : 1.0;
    const long j = m_chart.AddSeries(0);
    // The first curve restarts the x extents from a real sample, and later ones only widen them.
    if (first) m_xMin = m_xMax = work[0];
    const COLORREF colour = m_seriesColours[static_cast<size_t>(std::clamp(k, 0, 6))];
    auto add = [&](int i) {
        const double v = work[static_cast<size_t>(i)];
        if (v > m_xMax) m_xMax = v;
        if (v < m_xMin) m_xMin = v;
        m_chart.Series(j).AddXY(v, i * step, "", colour);
    };
    // Exceedance samples lie in falling order, so they are added from the back: x rises along the
    // curve in both modes.
    if (m_mode == kExceedance)
        for (int i = n - 1; i >= 0; --i) add(i);
    else
        for (int i = 0; i < n; ++i) add(i);
    m_yMin = 0;
    // Ends one step above 1, which leaves room over the last point: 5 samples give 1.25, 101 give
    // 1.01.
    m_yMax = n > 1 ? n * step : 1.0;
}

void CResultsChartDlg::ScaleAxes() {
    // Equal limits would make an axis without width. A single value of 4 gives 0 to 8, and 0 gives
    // 0 to 1, before the margins below.
    if (m_xMin == m_xMax) {
        m_xMin = 0;
        m_xMax = 2 * m_xMax;
        if (m_xMax == 0) m_xMax = 1;
    }
    m_yMin = 0;
    if (m_yMax == 0) m_yMax = 1;
    // The margin is 5 % on each side, the lower limit stops at 0, and the upper margin uses the
    // lower limit already moved: 10 to 30 becomes 9, then 30 + 0.05 * 21 = 31.05.
    m_xMin = m_xMin - 0.05 * (m_xMax - m_xMin);
    if (m_xMin < 0) m_xMin = 0;
    m_xMax = m_xMax + 0.05 * (m_xMax - m_xMin);

    CChartAxis& left = m_chart.GetAxis().GetLeft();
    left.SetMinMax(m_yMin, m_yMax);
    if (!left.GetAutomatic()) left.SetIncrement(AxisStepForRange(m_yMin, m_yMax));
    m_chart.GetAxis().GetBottom().SetMinMax(m_xMin, m_xMax);
    // These are the ranges OnUnzoom returns to until a zoom saves newer ones.
    ReadAxisRanges(m_savedRanges);
    UpdateAxisFormats();
}

void CResultsChartDlg::SetAxisNumberFormat(CChartAxis& axis) {
    // The format depends on the axis maximum, so this has to run after the range is set.
    axis.SetValueFormat(AxisNumberFormat(axis.GetMaximum()));
}

void CResultsChartDlg::UpdateAxisFormats() {
    SetAxisNumberFormat(m_chart.GetAxis().GetLeft());
    SetAxisNumberFormat(m_chart.GetAxis().GetBottom());
}
