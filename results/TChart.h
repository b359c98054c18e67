#pragma once
// CTChart: the line chart of the results dialogs. A window of its own that keeps its series and
// axes and draws them, and reports the mouse to an event sink: button down, move, button up and
// double click, with the positions in chart pixels. Setting an axis range turns its automatic
// scaling off; an automatic axis takes the range of the data.
#include <memory>
#include <string>
#include <vector>

#include "platform/Wnd.h"

class CDC;
class CTChart;

// Codes of the mouse buttons in the chart's events.
inline constexpr long kChartButtonLeft = 1;
inline constexpr long kChartButtonRight = 2;
// Shift state bit of the button press that a double click brings.
inline constexpr long kChartShiftDouble = 0x40;

class CTChartEvents {
public:
    virtual ~CTChartEvents() = default;
    virtual void OnChartDblClick() {}
    virtual void OnChartMouseDown(long /*button*/, long /*shift*/, long /*x*/, long /*y*/) {}
    virtual void OnChartMouseMove(long /*shift*/, long /*x*/, long /*y*/) {}
    virtual void OnChartMouseUp(long /*button*/, long /*shift*/, long /*x*/, long /*y*/) {}
};

class CChartSeries {
public:
    BOOL GetActive() const { return m_active; }
    void SetActive(BOOL active);
    // Index of the new point.
    long AddXY(double x, double y, const char* label, COLORREF colour);
    long GetCount() const { return static_cast<long>(m_points.size()); }
    double GetXValue(long i) const;
    double GetYValue(long i) const;
    COLORREF GetPointColor(long i) const;
    void SetTitle(const char* title) { m_title = title ? title : ""; }
    const std::string& GetTitle() const { return m_title; }

private:
    friend class CTChart;
    struct Point {
        double x, y;
        std::string label;
        COLORREF colour;
    };
    explicit CChartSeries(CTChart* owner) : m_owner(owner) {}
    CTChart* m_owner;
    std::vector<Point> m_points;
    bool m_active = true;
    std::string m_title;
};

class CChartAxis {
public:
    BOOL GetAutomatic() const { return m_automatic; }
    void SetAutomatic(BOOL automatic);
    // In automatic scaling, the range the data give.
    double GetMinimum() const;
    double GetMaximum() const;
    // Swaps the two when min > max; automatic scaling goes off.
    void SetMinMax(double min, double max);
    // 0: the chart chooses the ticks.
    double GetIncrement() const { return m_increment; }
    void SetIncrement(double increment);
    const std::string& GetValueFormat() const { return m_format; }
    void SetValueFormat(const char* format);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const char* title);
    BOOL GetGridVisible() const { return m_grid; }
    void SetGridVisible(BOOL visible);
    BOOL GetLogarithmic() const { return m_log; }
    void SetLogarithmic(BOOL log);
    // The axis drawn on the far side of the plot (right, top).
    BOOL GetOtherSide() const { return m_otherSide; }
    void SetOtherSide(BOOL otherSide);
    // TRUE when the chart pixel is on the axis line, its labels or its title.
    BOOL Clicked(long x, long y) const;
    // Between data and chart pixels.
    long CalcPosValue(double value) const;
    double CalcPosPoint(long pixel) const;
    // The tick values the axis shows; on a linear axis no two labels overlap.
    std::vector<double> TickValues() const;

private:
    friend class CTChart;
    friend class CChartAxes;
    CChartAxis(CTChart* owner, bool horizontal) : m_owner(owner), m_horizontal(horizontal) {}
    void Range(double& lo, double& hi) const;
    // The ticks of a linear axis of that many pixels.
    std::vector<double> LinearTicks(double lo, double hi, int length) const;
    CTChart* m_owner;
    bool m_horizontal;
    bool m_automatic = true;
    double m_min = 0, m_max = 1;
    double m_increment = 0;
    std::string m_format = "0.###";
    std::string m_title;
    bool m_grid = true;
    bool m_log = false;
    bool m_otherSide = false;
};

class CChartAxes {
public:
    CChartAxis& GetLeft() { return m_left; }
    CChartAxis& GetBottom() { return m_bottom; }
    const CChartAxis& GetLeft() const { return m_left; }
    const CChartAxis& GetBottom() const { return m_bottom; }

private:
    friend class CTChart;
    explicit CChartAxes(CTChart* owner) : m_left(owner, false), m_bottom(owner, true) {}
    CChartAxis m_left;
    CChartAxis m_bottom;
};

// The cursor tool: while active it follows the mouse and reports the data under it.
class CChartCursorTool {
public:
    BOOL GetActive() const { return m_active; }
    void SetActive(BOOL active);
    double GetXVal() const;
    double GetYVal() const;

private:
    friend class CTChart;
    explicit CChartCursorTool(CTChart* owner) : m_owner(owner) {}
    CTChart* m_owner;
    bool m_active = false;
};

struct CChartPoint {
    double x = 0;
    double y = 0;
};

class CTChart : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // The window class name of the chart in dialog templates.
    static const char* const kClassName;
    // Makes chart windows for templates that name kClassName (once).
    static void RegisterControl();

    CTChart();
    ~CTChart() override;

    void SetEventSink(CTChartEvents* sink) { m_sink = sink; }

    // Series: indices count from 0 in order of creation.
    void RemoveAllSeries();
    long AddSeries(long kind);  // kind 0: a line series
    long GetSeriesCount() const { return static_cast<long>(m_series.size()); }
    // Out of range: a series that belongs to no chart and ignores what it is given.
    CChartSeries& Series(long i);

    CChartAxes& GetAxis() { return m_axes; }
    const CChartAxes& GetAxis() const { return m_axes; }

    // Chart pixels of the last mouse event.
    CChartPoint GetMousePosition() const { return m_mouse; }
    // Zooms both axes to the pixel rectangle (in either direction).
    void ZoomRect(long x0, long y0, long x1, long y1);
    // The chart's own mouse zoom; off, the mouse only reaches the event sink.
    BOOL GetZoomEnable() const { return m_zoomEnable; }
    void SetZoomEnable(BOOL enable) { m_zoomEnable = enable != FALSE; }

    long GetToolCount() const { return 1; }
    CChartCursorTool& Tool(long) { return m_cursor; }

    BOOL GetLegendVisible() const { return m_legend; }
    void SetLegendVisible(BOOL visible);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const char* title);
    COLORREF GetPanelColor() const { return m_panel; }
    void SetPanelColor(COLORREF colour);
    // Shift of the plot in pixels.
    void SetHorizOffset(long pixels);
    void SetVertOffset(long pixels);

    // The plot area in chart pixels as the last layout made it.
    CRect PlotRect() const;
    // Draws the chart on a context of the given size.
    void Draw(CDC& dc, const CRect& area) const;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    // The data range of the points on one axis; false when no series has points.
    bool DataRange(bool horizontal, double& lo, double& hi) const;

private:
    friend class CChartAxis;
    friend class CChartSeries;
    friend class CChartCursorTool;
    void Changed();
    void NoteMouse(CPoint point);
    CRect ClientArea() const;

    std::vector<std::unique_ptr<CChartSeries>> m_series;
    CChartSeries m_noSeries{nullptr};
    CChartAxes m_axes{this};
    CChartCursorTool m_cursor{this};
    CTChartEvents* m_sink = nullptr;
    CChartPoint m_mouse;
    bool m_zoomEnable = false;
    bool m_legend = false;
    std::string m_title;
    COLORREF m_panel = RGB(255, 255, 255);
    long m_horizOffset = 0;
    long m_vertOffset = 0;
};
