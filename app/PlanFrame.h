#pragma once
// The permanent frame of the site plan. It cannot be closed, always covers the main window's
// client area above the status bar, and offers every command to its window first.
#include "app/PlanWnd.h"
#include "platform/MdiFrame.h"

class CPlanFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPlanFrame)
public:
    static constexpr UINT kWindowId = AFX_IDW_PANE_FIRST;

    CPlanWnd m_planWnd;
    bool m_inSize = false;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* pOld);
    void OnClose() {}
    void OnFileClose() { SendMessage(WM_CLOSE); }
    void OnZoomIn() { m_planWnd.ZoomIn(); }
    void OnZoomOut() { m_planWnd.ZoomOut(); }
    void OnShowGrid() { m_planWnd.OnShowGrid(); }
    void OnSnap() { m_planWnd.OnSnap(); }
    void OnAlignScale() { m_planWnd.OnAlignScale(); }
    // The view commands follow whether this frame is the active one.
    LRESULT OnMdiActivate(WPARAM, LPARAM) {
        m_planWnd.UpdateCommandStates();
        return 0;
    }
    // The model's phases and view were replaced (a new or loaded model): the last drag is
    // forgotten and the plan drawn afresh at the starting zoom.
    void ModelReplaced();

    DECLARE_MESSAGE_MAP()
};

// The view frames have no minimise or maximise box and no client edge.
BOOL PrepareViewFrame(CREATESTRUCT& cs);
