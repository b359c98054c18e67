#include "PhaseFrame.h"

#include "PlanFrame.h"

IMPLEMENT_DYNCREATE(CPhaseFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPhaseFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(57602, &CPhaseFrame::OnFileClose)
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
    if (!m_phaseWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, kWindowId))
        return -1;
    m_created = true;
    return 0;
}
