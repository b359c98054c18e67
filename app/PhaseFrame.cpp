/*
 * Hosts the phase window as a child and pins the frame to a rectangle worked out afresh from the
 * MDI client area. Command and focus handling test the child's handle first, so they can run
 * before OnCreate has made it. OnSize moves the frame itself, which can bring a second size
 * message, and m_inSize tells the two apart.
 */
#include "app/PhaseFrame.h"

#include "app/KelmoraApp.h"
#include "app/MainFrame.h"
#include "app/PlanFrame.h"

IMPLEMENT_DYNCREATE(CPhaseFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPhaseFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_CLOSE, &CPhaseFrame::OnFileClose)
END_MESSAGE_MAP()

BOOL CPhaseFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    return PrepareViewFrame(cs);
}

BOOL CPhaseFrame::OnCmdMsg(UINT nID, int nCode) {
    if (m_phaseWnd.m_hWnd && m_phaseWnd.OnCmdMsg(nID, nCode)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode);
}

int CPhaseFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    // The 10 by 10 size is only a start: the frame's layout stretches the pane with the
    // AFX_IDW_PANE_FIRST identifier over its client area.
    if (!m_phaseWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, kWindowId))
        return -1;
    m_created = true;
    return 0;
}

CRect CPhaseFrame::HomeRect() const {
    CMainFrame* main = theApp.MainFrame();
    CWnd* mdi = main ? CWnd::FromHandle(main->m_hWndMDIClient) : nullptr;
    CRect area;
    if (mdi) mdi->GetClientRect(&area);
    // A client area 1280 wide puts the left edge at 728. One narrower than 552 gives a negative
    // left, so the panel is cut off on the left and stays flush right.
    return CRect(area.right - kWidth, 0, area.right, kHeight);
}

void CPhaseFrame::OnSize(UINT type, int cx, int cy) {
    // The nested call caused by MoveWindow below; without this branch the two would keep calling
    // each other.
    if (m_inSize) {
        CMDIChildWnd::OnSize(type, cx, cy);
        return;
    }
    m_inSize = true;
    const CRect home = HomeRect();
    MoveWindow(home.left, home.top, kWidth, kHeight, TRUE);
    CMDIChildWnd::OnSize(SIZE_MAXIMIZED, kWidth, kHeight);
    m_inSize = false;
}

void CPhaseFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (!info) return;
    info->ptMaxSize = CPoint(kWidth, kHeight);
    info->ptMaxTrackSize = CPoint(kWidth, kHeight);
}

void CPhaseFrame::OnSetFocus(CWnd*) {
    if (m_phaseWnd.m_hWnd) m_phaseWnd.SetFocus();
}
