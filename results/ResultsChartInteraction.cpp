// The interactive side of the results chart: its menu bar, the series check boxes and their
// layout, the axis commands, and the mouse on the chart (read-out, axis dialog, zoom).
#include <string>
#include <vector>

#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhaseIdentity.h"
#include "model/ResultSeries.h"
#include "platform/MessageBox.h"
#include "platform/RectTracker.h"
#include "resources/CommandIds.h"
#include "results/AxisRangeDlg.h"
#include "results/MenuMnemonics.h"
#include "results/ResultsChartDlg.h"

namespace {

const char* TextOf(int id) { return theLanguageTable.GetText(id); }

// Detach gives up the handle, so that the local CMenu does not destroy, on leaving BuildMenu, a
// popup that now belongs to its parent menu.
UINT_PTR PopupHandle(CMenu& popup) { return reinterpret_cast<UINT_PTR>(popup.Detach()); }

// Commands and menu ids stay within their ranges of a hundred.
constexpr int kMaxMenuEntries = 100;

}  // namespace

// The range entries pass the id on, and the contaminant and phase handlers subtract the range's
// first id to get a list index, the reverse of what BuildMenu adds.
BEGIN_MESSAGE_MAP(CResultsChartDlg, CDialog)
    ON_COMMAND(ID_GRID, &CResultsChartDlg::OnGrid)
    ON_COMMAND(ID_COPY, &CResultsChartDlg::OnCopy)
    ON_COMMAND(ID_PRINT, &CResultsChartDlg::OnPrint)
    ON_COMMAND(ID_SCALE, &CResultsChartDlg::OnScale)
    ON_COMMAND(ID_UNZOOM, &CResultsChartDlg::OnUnzoom)
    ON_COMMAND(ID_ZOOM, &CResultsChartDlg::OnZoom)
    ON_COMMAND(ID_AXES, &CResultsChartDlg::OnAxes)
    ON_COMMAND(ID_CUMULATIVE, &CResultsChartDlg::OnCumulative)
    ON_COMMAND(ID_EXCEEDANCE, &CResultsChartDlg::OnExceedance)
    ON_COMMAND(ID_PERCENTILES, &CResultsChartDlg::OnPercentiles)
    ON_COMMAND(ID_EXPORT, &CResultsChartDlg::OnExport)
    ON_COMMAND_RANGE(ID_CONTAMINANT_FIRST, ID_CONTAMINANT_LAST, &CResultsChartDlg::OnContaminant)
    ON_COMMAND_RANGE(ID_PHASE_FIRST, ID_PHASE_LAST, &CResultsChartDlg::OnPhase)
    ON_COMMAND_RANGE(ID_LOCATION_RECEPTOR, ID_LOCATION_PHASE, &CResultsChartDlg::OnLocation)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_CHECK, IDC_LAST_CHECK, &CResultsChartDlg::OnCheck)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CResultsChartDlg::BuildMenu() {
    // The chart popup is appended to the bar before the others and so becomes submenu 0, the one
    // OnChartMouseDown opens on a right click. It has to stay in front.
    m_menu.CreateMenu();
    CMenu chart, axes, grid, mode;
    chart.CreatePopupMenu();
    axes.CreatePopupMenu();
    axes.AppendMenu(MF_STRING, ID_SCALE, TextOf(kTextChartScaleData));
    axes.AppendMenu(MF_STRING, ID_UNZOOM, TextOf(kTextChartUndoZoom));
    axes.AppendMenu(MF_STRING, ID_ZOOM, TextOf(kTextChartZoom));
    axes.AppendMenu(MF_STRING, ID_AXES, TextOf(kTextChartAxisRanges));
    chart.AppendMenu(MF_POPUP, PopupHandle(axes), TextOf(kTextChartAxes));
    grid.CreatePopupMenu();
    grid.AppendMenu(MF_STRING | MF_CHECKED, ID_GRID, TextOf(kTextChartGridLines));
    chart.AppendMenu(MF_POPUP, PopupHandle(grid), TextOf(kTextChartGrid));
    mode.CreatePopupMenu();
    mode.AppendMenu(MF_STRING, ID_CUMULATIVE, TextOf(kTextChartCumulativeProbability));
    mode.AppendMenu(MF_STRING, ID_EXCEEDANCE, TextOf(kTextChartExceedanceProbability));
    // The menu is built once, so the item depends on the mode the dialog opened with and stays
    // when the user changes to another mode.
    if (m_mode == kPercentiles) mode.AppendMenu(MF_STRING, ID_PERCENTILES, TextOf(kTextChartPercentilesOverTime));
    chart.AppendMenu(MF_POPUP, PopupHandle(mode), TextOf(kTextChartDisplay));
    chart.AppendMenu(MF_SEPARATOR);
    chart.AppendMenu(MF_STRING, ID_COPY, TextOf(kTextChartCopy));
    chart.AppendMenu(MF_STRING, ID_PRINT, TextOf(kTextChartPrint));
    chart.AppendMenu(MF_STRING, ID_EXPORT, TextOf(kTextMenuExport));
    chart.AppendMenu(MF_SEPARATOR);
    chart.AppendMenu(MF_STRING, IDOK, TextOf(kTextChartClose));
    m_menu.AppendMenu(MF_POPUP, PopupHandle(chart), TextOf(kTextChartMenu));

    if (Series() && Series()->PerContaminant()) {
        // The first included contaminant becomes the selection, and -1 remains if there is none.
        // Ids follow the place in the model's list, not in the menu: with only entries 1 and 3
        // included, the items carry offsets 1 and 3, and 1 is selected.
        m_selectedContaminant = -1;
        std::vector<MenuEntry> contaminants;
        const auto& list = m_model->m_contaminants;
        for (int i = 0; i < static_cast<int>(list.size()) && i < kMaxMenuEntries; ++i) {
            if (!list[static_cast<size_t>(i)].m_included) continue;
            contaminants.push_back({MF_STRING, static_cast<UINT>(ID_CONTAMINANT_FIRST + i),
                                    MenuTextOfName(list[static_cast<size_t>(i)].m_name)});
            if (m_selectedContaminant < 0) m_selectedContaminant = i;
        }
        AppendPopupWithMnemonics(m_menu, contaminants, TextOf(kTextStatsContaminant));
    }

    std::vector<MenuEntry> phases;
    for (int i = 0; i < static_cast<int>(m_model->PhaseListSize()) && i < kMaxMenuEntries; ++i)
        phases.push_back({MF_STRING, static_cast<UINT>(ID_PHASE_FIRST + i),
                          MenuTextOfName(m_model->PhaseIdentity(static_cast<size_t>(i)).m_name)});
    m_selectedPhase = 0;
    AppendPopupWithMnemonics(m_menu, phases, TextOf(kTextMenuPhase));

    // Commands whose series are kept both at the phase's own point and at the receptor.
    if (ChartSeries(m_commandId, false) != ChartSeries(m_commandId, true)) {
        m_location = ID_LOCATION_RECEPTOR;
        const bool compliancePoint = m_commandId == ID_RESULT_COMPLIANCE_POINT;
        AppendPopupWithMnemonics(m_menu,
                                 {{MF_STRING, ID_LOCATION_PHASE, TextOf(kTextStatsPhaseOwnPoint)},
                                  {MF_STRING, ID_LOCATION_RECEPTOR, TextOf(kTextStatsReceptor)}},
                                 TextOf(compliancePoint ? kTextStatsConcentrations : kTextStatsTime));
    }
    SetMenu(&m_menu);
}

void CResultsChartDlg::UpdateModeChecks() {
    // The mode ids must follow each other for this loop. CheckMenuItem does nothing for an id the
    // menu lacks, as happens when BuildMenu left the percentiles out.
    for (UINT id = ID_CUMULATIVE; id <= ID_PERCENTILES; ++id) m_menu.CheckMenuItem(id, MF_UNCHECKED);
    if (m_mode == kCumulative) m_menu.CheckMenuItem(ID_CUMULATIVE, MF_CHECKED);
    if (m_mode == kExceedance) m_menu.CheckMenuItem(ID_EXCEEDANCE, MF_CHECKED);
    if (m_mode == kPercentiles) m_menu.CheckMenuItem(ID_PERCENTILES, MF_CHECKED);
}

void CResultsChartDlg::LayoutControls(bool first) {
    // A size message can arrive before the data exchange has attached the controls, and then there
    // is nothing to move.
    if (!m_group.m_hWnd) return;
    CRect window;
    GetWindowRect(&window);
    const int W = window.Width(), H = window.Height();
    // The side holds the check boxes, wide enough for "Deterministic value", and right of each
    // the key of its curve's colour.
    constexpr int kCheckWidth = 124;
    // This strip is taken off the chart's width. With W = 800, S is 158, the group box starts at
    // 800 - 158 - 14 = 628, and the chart, from 7 with a width of 621, ends there too. A single
    // record has no boxes, so the chart gets the space.
    const int S = m_singleRecord ? 0 : kCheckWidth + 34;
    const int m = m_margin;
    auto box = [this](UINT id) -> CButton& { return m_checks[id - IDC_FIRST_CHECK]; };

    m_group.SetWindowText(TextOf(m_mode == kPercentiles ? kTextChartPercentiles : kTextChartTimeSlices));
    if (m_singleRecord) {
        m_group.ModifyStyle(WS_VISIBLE, 0);
        for (CButton& b : m_checks) b.ModifyStyle(WS_VISIBLE, 0);
    } else {
        m_group.MoveWindow(W - S - 14, m, S, m + 147);
        m_group.ShowWindow(SW_SHOW);
        if (m_mode == kPercentiles) {
            const bool deterministic = m_model->m_resultsRun.m_deterministic;
            const int count = m_model->m_resultsRun.m_realisations;
            // Percentile of each box, the top one (1 %) down to the bottom one (99 %).
            static const int percentile[7] = {99, 95, 90, 50, 10, 5, 1};
            for (int r = 0; r < 7; ++r) {
                // Rows run against the ids: row 0 is the last id, whose place 6 in the array is
                // the 1st percentile, and row 6 is the first id with the 99th.
                const UINT id = IDC_LAST_CHECK - r;
                CButton& b = box(id);
                b.MoveWindow(W - S - 7, m + 20 + 18 * r, kCheckWidth, 13);
                b.ShowWindow(SW_SHOW);
                CString label;
                if (id == IDC_P1_CHECK)
                    label.Format(TextOf(kTextChartPercentileSt), 1);
                else if (id == IDC_MEDIAN_CHECK && deterministic)
                    label = TextOf(kTextStatsDeterministicValue);
                else
                    label.Format(TextOf(kTextChartPercentileTh), percentile[id - IDC_FIRST_CHECK]);
                b.SetWindowText(label);
            }
            // The outer percentiles need enough realisations to mean anything.
            auto disable = [&](UINT a, UINT b2) {
                // Unticking matters as well as disabling, since UpdateSeriesVisibility looks only
                // at the tick and so hides these curves.
                for (UINT id : {a, b2}) {
                    box(id).SetCheck(BST_UNCHECKED);
                    box(id).EnableWindow(FALSE);
                }
            };
            // The limits themselves still count as too few. With 1000 realisations the 1st and
            // 99th are off and the other five on; with 100 only the median is left.
            if (deterministic || count <= 1000) disable(IDC_P1_CHECK, IDC_P99_CHECK);
            if (deterministic || count <= 200) disable(IDC_P5_CHECK, IDC_P95_CHECK);
            if (deterministic || count <= 100) disable(IDC_P10_CHECK, IDC_P90_CHECK);
            // On a resize first is false and the user's ticks stay. The limits below must match
            // those above, or a disabled box would be ticked.
            if (first) {
                box(IDC_MEDIAN_CHECK).SetCheck(BST_CHECKED);
                if (!deterministic) {
                    if (count > 100) box(IDC_P10_CHECK).SetCheck(BST_CHECKED), box(IDC_P90_CHECK).SetCheck(BST_CHECKED);
                    if (count > 200) box(IDC_P5_CHECK).SetCheck(BST_CHECKED), box(IDC_P95_CHECK).SetCheck(BST_CHECKED);
                    if (count > 1000) box(IDC_P1_CHECK).SetCheck(BST_CHECKED), box(IDC_P99_CHECK).SetCheck(BST_CHECKED);
                }
            }
        } else {
            const auto& slices = m_model->m_timeSlices;
            for (int r = 0; r < 5; ++r) {
                CButton& b = box(IDC_LAST_CHECK - r);
                b.MoveWindow(W - S - 7, m + 20 + 18 * r, kCheckWidth, 13);
                b.ShowWindow(SW_SHOW);
                // Percentile mode may have disabled this box, so it has to be enabled again here.
                b.EnableWindow(TRUE);
                CString label;
                if (r < static_cast<int>(slices.size())) label.Format("%d", slices[static_cast<size_t>(r)]);
                b.SetWindowText(label);
                if (first) b.SetCheck(BST_CHECKED);
            }
            box(IDC_P95_CHECK).ShowWindow(SW_HIDE);
            box(IDC_P99_CHECK).ShowWindow(SW_HIDE);
        }
    }
    m_chart.MoveWindow(7, m, W - S - 21, H - m - 50, FALSE);
    // Row r's box switches series r; its key shows that series' colour while the box can be used.
    for (int r = 0; r < 7; ++r) {
        CButton& b = box(IDC_LAST_CHECK - r);
        CSeriesKeyWnd& key = m_keys[IDC_LAST_CHECK - r - IDC_FIRST_CHECK];
        if (!key.m_hWnd) continue;
        key.m_colour = m_seriesColours[static_cast<size_t>(r)];
        // The box ends at W - S + 117 and the key starts at W - S + 121, 4 pixels further right;
        // one pixel lower centres its height of 11 on the box's 13.
        key.MoveWindow(W - S + kCheckWidth - 3, m + 21 + 18 * r, 20, 11);
        const int rows = m_mode == kPercentiles ? 7 : 5;
        // The enabled state is read here, so the keys must come after the boxes have been enabled
        // or disabled.
        const bool shown = !m_singleRecord && r < rows && b.IsWindowEnabled();
        key.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        key.Invalidate();
    }
    const UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    m_group.RedrawWindow(nullptr, nullptr, redraw);
    for (CButton& b : m_checks) b.RedrawWindow(nullptr, nullptr, redraw);
}

void CResultsChartDlg::UpdateSeriesVisibility() {
    const long count = m_chart.GetSeriesCount();
    // Box and series are matched by number alone, which needs a curve for every row. With other
    // counts, such as three slices or a single record, the curves are left as they are.
    if (!((m_mode == kPercentiles && count == 7) || (m_mode != kPercentiles && count == 5))) return;
    for (long k = 0; k < count; ++k) {
        const bool shown = SendDlgItemMessage(static_cast<int>(IDC_LAST_CHECK - k), BM_GETCHECK) == BST_CHECKED;
        m_chart.Series(k).SetActive(shown);
    }
}

// ---- commands ----

void CResultsChartDlg::OnGrid() {
    CChartAxes& axes = m_chart.GetAxis();
    // The left axis decides for both, so the two grids and the menu's tick stay in step.
    const bool v = !axes.GetLeft().GetGridVisible();
    axes.GetLeft().SetGridVisible(v);
    axes.GetBottom().SetGridVisible(v);
    m_menu.CheckMenuItem(ID_GRID, v ? MF_CHECKED : MF_UNCHECKED);
}

void CResultsChartDlg::OnCopy() { AfxMessageBox(TextOf(kTextMainCopyingChartNot), MB_OK); }
void CResultsChartDlg::OnPrint() { AfxMessageBox(TextOf(kTextMainPrintingNotAvailable), MB_OK); }
void CResultsChartDlg::OnExport() { AfxMessageBox(TextOf(kTextMainResultsCannotExported), MB_OK); }
void CResultsChartDlg::OnScale() { ScaleAxes(); }
// The saved ranges come from the last ScaleAxes or from just before the last zoom, whichever was
// later.
void CResultsChartDlg::OnUnzoom() { ApplyAxisRanges(m_savedRanges); }
void CResultsChartDlg::OnZoom() { m_zoomArmed = true; }
void CResultsChartDlg::OnAxes() { EditAxisRanges(); }

void CResultsChartDlg::SetMode(int mode) {
    m_mode = mode;
    UpdateModeChecks();
    UpdateChart();
}

void CResultsChartDlg::OnCumulative() { SetMode(kCumulative); }
void CResultsChartDlg::OnExceedance() { SetMode(kExceedance); }
void CResultsChartDlg::OnPercentiles() { SetMode(kPercentiles); }

void CResultsChartDlg::OnContaminant(UINT id) {
    m_selectedContaminant = static_cast<int>(id - ID_CONTAMINANT_FIRST);
    UpdateChart();
}

void CResultsChartDlg::OnPhase(UINT id) {
    m_selectedPhase = static_cast<int>(id - ID_PHASE_FIRST);
    UpdateChart();
}

void CResultsChartDlg::OnLocation(UINT id) {
    m_location = id;
    UpdateChart();
}

void CResultsChartDlg::OnCheck(UINT) {
    UpdateData(TRUE);
    // Nothing is plotted again, so the axes keep their ranges while curves come and go.
    UpdateSeriesVisibility();
}

void CResultsChartDlg::OnSize(UINT, int, int) {
    Default();
    LayoutControls(false);
}

// ---- axis ranges ----

void CResultsChartDlg::ReadAxisRanges(AxisRanges& out) {
    const CChartAxis& left = m_chart.GetAxis().GetLeft();
    // The automatic flag is saved with the limits so that ApplyAxisRanges can return an axis to
    // scaling itself.
    out.autoLeft = left.GetAutomatic() == 1;
    out.leftMin = left.GetMinimum();
    out.leftMax = left.GetMaximum();
    const CChartAxis& bottom = m_chart.GetAxis().GetBottom();
    out.autoBottom = bottom.GetAutomatic() == 1;
    out.bottomMin = bottom.GetMinimum();
    out.bottomMax = bottom.GetMaximum();
}

// Setting a range ends automatic scaling, so the flag is set after the range: an axis asked to
// scale itself then does.
void CResultsChartDlg::ApplyAxisRanges(const AxisRanges& r) {
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    left.SetMinMax(r.leftMin, r.leftMax);
    left.SetAutomatic(r.autoLeft);
    if (!r.autoLeft) left.SetIncrement(AxisStepForRange(r.leftMin, r.leftMax));
    CChartAxis& bottom = m_chart.GetAxis().GetBottom();
    bottom.SetMinMax(r.bottomMin, r.bottomMax);
    bottom.SetAutomatic(r.autoBottom);
    UpdateAxisFormats();
}

void CResultsChartDlg::EditAxisRanges() {
    // The dialog works on a copy, so leaving it other than by OK changes nothing on the chart.
    AxisRanges ranges;
    ReadAxisRanges(ranges);
    CAxisRangeDlg dlg(&ranges, nullptr);
    if (dlg.DoModal() == IDOK) ApplyAxisRanges(ranges);
}

// ---- the mouse on the chart ----

void CResultsChartDlg::OnChartMouseDown(long button, long, long, long) {
    // Handled before the two flags, so a right click uses up neither an armed zoom nor the press
    // to be ignored. The popup wants screen coordinates, which GetCursorPos gives.
    if (button == kChartButtonRight) {
        CPoint at;
        GetCursorPos(&at);
        if (CMenu* popup = m_menu.GetSubMenu(0)) popup->TrackPopupMenu(0, at.x, at.y, this);
        return;
    }
    // A double click or a finished zoom sets this flag, and one press is then swallowed.
    if (m_ignoreNextMouseDown) {
        m_ignoreNextMouseDown = false;
        return;
    }
    if (m_zoomArmed) {
        ZoomRubberBand();
        // One command allows one band: the flag falls even if the band was given up. It falls
        // after the band, so that OnChartMouseMove shows no position meanwhile.
        m_zoomArmed = false;
        return;
    }
    // The title must be kept before ShowCursorPosition overwrites it with the position;
    // OnChartMouseUp puts it back. An active tool 0 marks that a read-out is running.
    m_savedTitle = GetWindowText();
    m_chart.Tool(0).SetActive(TRUE);
    ShowCursorPosition();
}

void CResultsChartDlg::OnChartMouseMove(long, long, long) {
    if (!m_zoomArmed) ShowCursorPosition();
}

void CResultsChartDlg::OnChartMouseUp(long, long, long, long) {
    // A release that ends no read-out, such as after a right click, would otherwise set the title
    // to an old saved one.
    if (!m_chart.Tool(0).GetActive()) return;
    SetWindowText(m_savedTitle);
    m_chart.Tool(0).SetActive(FALSE);
}

void CResultsChartDlg::OnChartDblClick() {
    const CChartPoint p = m_chart.GetMousePosition();
    const long x = static_cast<long>(p.x), y = static_cast<long>(p.y);
    if (m_chart.GetAxis().GetLeft().Clicked(x, y) || m_chart.GetAxis().GetBottom().Clicked(x, y)) EditAxisRanges();
    m_ignoreNextMouseDown = true;
}

void CResultsChartDlg::ShowCursorPosition() {
    if (m_chart.GetToolCount() < 1 || !m_chart.Tool(0).GetActive()) return;
    CString title;
    title.Format("X=%g, Y=%g", m_chart.Tool(0).GetXVal(), m_chart.Tool(0).GetYVal());
    SetWindowText(title);
}

void CResultsChartDlg::ZoomRubberBand() {
    // Saved before the zoom so that OnUnzoom can go back one step; the ranges from ScaleAxes are
    // replaced.
    ReadAxisRanges(m_savedRanges);
    const CChartPoint press = m_chart.GetMousePosition();
    CPoint start;
    GetCursorPos(&start);
    m_chart.ScreenToClient(&start);
    CRectTracker tracker;
    tracker.m_nStyle = CRectTracker::solidLine;
    tracker.m_sizeMin = CSize(20, 20);
    // CRectTracker refuses to start while a window holds the mouse capture, and the chart may hold
    // it from the press.
    ReleaseCapture();
    if (!tracker.TrackRubberBand(&m_chart, start, TRUE)) return;
    // The band takes the mouse while it runs, so the release is its far corner.
    const CPoint release = tracker.m_rect.BottomRight();
    m_chart.ZoomRect(static_cast<long>(press.x), static_cast<long>(press.y), release.x, release.y);
    m_ignoreNextMouseDown = true;
    CChartAxis& left = m_chart.GetAxis().GetLeft();
    if (!left.GetAutomatic()) left.SetIncrement(AxisStepForRange(left.GetMinimum(), left.GetMaximum()));
    UpdateAxisFormats();
}
