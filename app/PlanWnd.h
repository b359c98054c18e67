#pragma once
// The site plan window: the metre-to-pixel view of the model's plan, zoom and scrolling, the
// drawing of the site, and the mouse (hover, drag with undo, context menus).
#include "base/CString.h"
#include "base/GdiObjects.h"
#include "platform/Menu.h"
#include "platform/WindowPaint.h"
#include "platform/Wnd.h"
#include "resources/CommandIds.h"
#include "resources/PlanResourceIds.h"

class CDC;
class CLandfillModel;
class CMainFrame;
class CPlanWndOwner;

enum PlanObjectKind { kPlanNone = 0, kPlanPhase = 1, kPlanPoint = 2 };

class CPlanWnd : public CWnd, public CPlanWndIds {
public:
    static constexpr int kMaxZoom = 8;
    static constexpr int kStartZoom = 2;

    CPlanWnd();
    ~CPlanWnd() override;

    // The program around every plan window; installed before the first one is made.
    static void SetOwner(CPlanWndOwner* owner);
    static CPlanWndOwner& Owner();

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
    // The main menu's view commands and Undo Drag: enabled only while they can act, which needs
    // the plan frame to be the active one, as the main menu's commands reach the plan through it.
    void UpdateCommandStates();

    // Drawing.
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void DrawAquiferButton(CDC* dc);
    // False when the plume was cleared while it was drawn, which ends the drawing there.
    bool DrawPlume(CDC* dc, const CLandfillModel& model);
    void DrawScaleBar(CDC* dc, const CLandfillModel& model);
    void CheckAlignScale(bool check);
    void CheckShowGrid(bool check);
    void CheckSnap(bool check);

    // Where a window of that size (in screen pixels, its title bar not counted) can stand over
    // the plan without hiding a plan point or the receptor's name: the middle of the main window
    // or else a corner of the plan. False when each of them hides one.
    bool SpotClearOfPoints(CSize size, CPoint& topLeft);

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
    bool FrameActive() const;
    void OfferUndo(bool offer);

    // A paint asked for while another was in progress (a message pumped while drawing the
    // plume) is made once the first one ends.
    bool m_repaintWanted = false;
    // A drag was started that Undo Drag can take back.
    bool m_undoOffered = false;
};
