/*
 * Holds the site plan's child window and keeps the frame spread over the MDI client, whatever size
 * it is given. Commands and focus go on to the child once OnCreate has made it; before that its
 * handle is null and it is passed over.
 */
#include "app/PlanFrame.h"

#include "app/MainFrame.h"
#include "app/PlanWndOwner.h"
#include "platform/ScrollBars.h"

IMPLEMENT_DYNCREATE(CPlanFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPlanFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_CLOSE, &CPlanFrame::OnFileClose)
    ON_COMMAND(ID_ZOOM_IN, &CPlanFrame::OnZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, &CPlanFrame::OnZoomOut)
    ON_COMMAND(ID_SHOW_GRID, &CPlanFrame::OnShowGrid)
    ON_COMMAND(ID_SNAP, &CPlanFrame::OnSnap)
    ON_COMMAND(ID_ALIGN_SCALE, &CPlanFrame::OnAlignScale)
    ON_MESSAGE(WM_MDIACTIVATE, &CPlanFrame::OnMdiActivate)
END_MESSAGE_MAP()

BOOL PrepareViewFrame(CREATESTRUCT& cs) {
    cs.style &= ~static_cast<LONG>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CPlanFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The base class goes first, so that style bits it may set are cleared as well.
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    return PrepareViewFrame(cs);
}

BOOL CPlanFrame::OnCmdMsg(UINT nID, int nCode) {
    if (m_planWnd.m_hWnd && m_planWnd.OnCmdMsg(nID, nCode)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode);
}

int CPlanFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
    if (!m_planWnd.Create(nullptr, nullptr, style, CRect(0, 0, 10, 10), this, kWindowId)) return -1;
    // UpdateViewState enables the bars again once the zoom is above 2.
    m_planWnd.EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
    return 0;
}

void CPlanFrame::OnSize(UINT type, int cx, int cy) {
    // MoveWindow below sends WM_SIZE before it returns. That inner call ends here; without the
    // flag the two would call each other without end.
    if (m_inSize) {
        CMDIChildWnd::OnSize(type, cx, cy);
        return;
    }
    CMainFrame* main = CPlanWnd::Owner().MainFrame();
    CWnd* mdi = main ? CWnd::FromHandle(main->m_hWndMDIClient) : nullptr;
    if (!mdi) {
        CMDIChildWnd::OnSize(type, cx, cy);
        return;
    }
    // The main window's client area less the status bar is what the MDI client covers.
    CRect area;
    mdi->GetClientRect(&area);
    m_inSize = true;
    MoveWindow(0, 0, area.Width(), area.Height(), TRUE);
    m_inSize = false;
    CMDIChildWnd::OnSize(SIZE_MAXIMIZED, area.Width(), area.Height());
}

void CPlanFrame::OnSetFocus(CWnd*) {
    if (m_planWnd.m_hWnd) m_planWnd.SetFocus();
}

void CPlanFrame::ModelReplaced() {
    // RefreshGeometry paints at once, so the drag and the zoom must be reset before it.
    m_planWnd.ForgetDrag();
    m_planWnd.ResetZoom();
    m_planWnd.RefreshGeometry();
}
