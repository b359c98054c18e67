#pragma once
// The site plan window: the metre-to-pixel view of the model's plan, zoom and scrolling, the
// drawing of the site, and the mouse (hover, drag with undo, context menus).
#include "CString.h"
#include "GdiObjects.h"
#include "Menu.h"
#include "WindowPaint.h"
#include "Wnd.h"

class CDC;
class CLandfillModel;
class CMainFrame;

enum PlanObjectKind { kPlanNone = 0, kPlanPhase = 1, kPlanPoint = 2 };

class CPlanWnd : public CWnd {
public:
    // Commands of the context menus.
    enum : UINT {
        ID_PLAN_ZOOM_IN = 32820, ID_PLAN_ZOOM_OUT = 32821, ID_PLAN_SHOW_GRID = 32822, ID_PLAN_SNAP = 32823,
        ID_PLAN_ALIGN_SCALE = 32824, ID_PLAN_PLUME_LEGEND = 32825, ID_PLAN_REDRAW_PLUME = 32826,
        ID_PLAN_NEW_PHASE = 32827, ID_PLAN_EDIT_RECEPTOR = 32828, ID_PLAN_CONTAMINANT_PLUME = 32829,
        ID_PLAN_DELETE_PHASE = 32830, ID_PLAN_EDIT_PHASE = 32831,
    };
    // The same commands in the main menu.
    enum : UINT { ID_ZOOM_IN = 32779, ID_ZOOM_OUT = 32780, ID_SHOW_GRID = 32781, ID_SNAP = 32782, ID_ALIGN_SCALE = 32783 };
    // Menu resources of the context menus and the pictures.
    enum : UINT { IDR_PHASE_MENU = 150, IDR_POINT_MENU = 151, IDR_PLAN_MENU = 152 };
    enum : unsigned {
        IDB_SITE = 131, IDB_PHASE_HOT = 133, IDB_PHASE = 134, IDB_AQUIFER_HOT = 135, IDB_AQUIFER = 136,
        IDB_AQUIFER_MASK = 132,
    };
    static constexpr int kMaxZoom = 8;
    static constexpr int kStartZoom = 2;

    CPlanWnd();
    ~CPlanWnd() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void SetMenuTexts();
    void UpdateViewState();
    void RefreshGeometry();
    // One step each; false when the level was already at its end.
    bool ZoomIn();
    bool ZoomOut();
    void ResetZoom() { m_zoom = kStartZoom; }
    int Zoom() const { return m_zoom; }
    // Forgets the last drag, so Undo Drag has nothing to move (the phases were replaced).
    void ForgetDrag();

    // Drawing.
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void DrawAquiferButton(CDC* dc);
    void DrawPlume(CDC* dc, CLandfillModel& model);
    void DrawScaleBar(CDC* dc, const CLandfillModel& model);
    void CheckAlignScale(bool check);
    void CheckShowGrid(bool check);
    void CheckSnap(bool check);

    // Mouse and commands.
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnZoomIn() { ZoomIn(); }
    void OnZoomOut() { ZoomOut(); }
    void OnShowGrid();
    void OnSnap();
    void OnAlignScale();
    void OnPlumeLegend();
    void OnRedrawPlume();
    void OnNewPhase();
    void OnEditReceptorPoint();
    void OnContaminantPlume();
    void OnDeletePhase();
    void OnEditPhase();
    void OnUndoDrag();

    CBitmap m_background;
    CBitmap m_aquiferButtonHotBitmap;
    CBitmap m_aquiferButtonBitmap;
    CBitmap m_aquiferButtonMask;
    double m_downPos[2] = {0, 0};
    double m_mousePos[2] = {0, 0};
    double m_undoPos[2] = {0, 0};
    int m_undoKind = kPlanNone;
    int m_undoIndex = 0;
    bool m_scaleNotAligned = false;
    bool m_painting = false;
    bool m_updatingView = false;
    bool m_inMouseMove = false;
    bool m_aquiferHot = false;
    double m_aquiferRect[4] = {0, 0, 0, 0};  // left, right, top, bottom
    int m_dragKind = kPlanNone;
    int m_hoverKind = kPlanNone;
    int m_hoverIndex = -1;
    HCURSOR m_savedCursor = nullptr;
    int m_zoom = kStartZoom;
    double m_clientWidth = 0;
    double m_clientHeight = 0;
    int m_lastMouse[2] = {0, 0};
    CMenu m_planMenu;
    CMenu m_phaseMenu;
    CMenu m_pointMenu;

    DECLARE_MESSAGE_MAP()

private:
    static CLandfillModel& Model();
    static CMainFrame* MainFrame();
    void SetStatus(int pane, const char* text);
    void UpdateScreenGeometry();
    void Redraw();
    // The aquifer button as whole pixels.
    CRect AquiferRect() const;
    bool AtPressPosition(CPoint point) const { return point.x == m_downPos[0] && point.y == m_downPos[1]; }
    void Hover(CPoint point);
    void SetHighlight(int phase, bool on);
    void SetCheck(UINT mainCommand, UINT planCommand, bool check);

    // A paint asked for while another was in progress (a message pumped while drawing the
    // plume) is made once the first one ends.
    bool m_repaintWanted = false;
};
