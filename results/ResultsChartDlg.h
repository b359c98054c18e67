#pragma once
// The results chart: one result of the last run, either as its seven percentiles over the
// output times (mode 3) or as the distribution over the realisations at each time slice
// (mode 0 cumulative, mode 1 exceedance probability). Menus choose the contaminant, phase and
// location; check boxes show or hide the series; the mouse reads out positions and zooms.
#include <vector>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "resources/Resources.h"
#include "resources/ResultsChartIds.h"
#include "results/ChartScale.h"
#include "results/SeriesKeyWnd.h"
#include "results/TChart.h"

class CLandfillModel;
class CResultStats;
struct ResultSeries;

class CResultsChartDlg : public CDialog, public CResultsChartIds, private CTChartEvents {
    DECLARE_MESSAGE_MAP()
public:
    enum { IDD = IDD_RESULTS_CHART };
    enum ChartMode { kCumulative = 0, kExceedance = 1, kPercentiles = 3 };

    CResultsChartDlg(CLandfillModel* model, UINT commandId, CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void UpdateChart();
    void PlotSeries(const std::vector<CResultStats>& container, const CString& quantity);
    void PlotPercentilesOverTime(const std::vector<CResultStats>& container, const CString& quantity);
    void PlotTimeSlices(const std::vector<CResultStats>& container, const CString& quantity);
    void PlotSingleRecord(const CResultStats& record, const CString& quantity);
    void PlotSamples(const CResultStats& record, int k, bool first);
    void ScaleAxes();
    void UpdateAxisFormats();
    void SetAxisNumberFormat(CChartAxis& axis);
    void InitChartLook();
    void InitSeriesColours();

    void BuildMenu();
    void UpdateModeChecks();
    void LayoutControls(bool first);
    void UpdateSeriesVisibility();
    void ReadAxisRanges(AxisRanges& out);
    void ApplyAxisRanges(const AxisRanges& r);
    void ZoomRubberBand();
    void ShowCursorPosition();
    void EditAxisRanges();

    // Commands.
    void OnGrid();
    void OnPrint();
    void OnCopy();
    void OnScale();
    void OnUnzoom();
    void OnZoom();
    void OnAxes();
    void OnCumulative();
    void OnExceedance();
    void OnPercentiles();
    void OnExport();
    void OnContaminant(UINT id);
    void OnPhase(UINT id);
    void OnLocation(UINT id);
    void OnCheck(UINT id);
    void OnSize(UINT nType, int cx, int cy);

    // For tests and the caller.
    CTChart& Chart() { return m_chart; }
    int Mode() const { return m_mode; }
    const AxisRanges& SavedRanges() const { return m_savedRanges; }
    bool ZoomArmed() const { return m_zoomArmed; }
    bool IgnoringNextMouseDown() const { return m_ignoreNextMouseDown; }
    int SelectedContaminant() const { return m_selectedContaminant; }
    int SelectedPhase() const { return m_selectedPhase; }
    UINT Location() const { return m_location; }
    CMenu& ChartMenu() { return m_menu; }
    static COLORREF SeriesColour(int k);

private:
    void SetMode(int mode);
    bool PerContaminant() const;
    // The series the command and the chosen location show, or null.
    const ResultSeries* Series() const;

    // Chart events.
    void OnChartDblClick() override;
    void OnChartMouseDown(long button, long shift, long x, long y) override;
    void OnChartMouseMove(long shift, long x, long y) override;
    void OnChartMouseUp(long button, long shift, long x, long y) override;

    CLandfillModel* m_model;
    bool m_zoomArmed = false;
    int m_mode = kExceedance;
    bool m_ignoreNextMouseDown = false;
    int m_margin = 0;
    int m_selectedContaminant = -1;
    int m_selectedPhase = 0;
    UINT m_location = ID_LOCATION_RECEPTOR;
    UINT m_commandId;
    CMenu m_menu;
    CString m_savedTitle;
    double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
    AxisRanges m_savedRanges;
    std::vector<COLORREF> m_seriesColours;
    bool m_singleRecord = false;

    CTChart m_chart;
    CButton m_group;
    CButton m_checks[7];      // IDC_FIRST_CHECK to IDC_LAST_CHECK
    CSeriesKeyWnd m_keys[7];  // the colour of each check box's curve, beside it
};
