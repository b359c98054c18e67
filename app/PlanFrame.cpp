#include "PlanFrame.h"

IMPLEMENT_DYNCREATE(CPlanFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPlanFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(57602, &CPlanFrame::OnFileClose)
END_MESSAGE_MAP()

BOOL PrepareViewFrame(CREATESTRUCT& cs) {
    cs.style &= ~static_cast<LONG>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CPlanFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    return PrepareViewFrame(cs);
}

BOOL CPlanFrame::OnCmdMsg(UINT nID, int nCode) {
    if (m_planWnd.m_hWnd && m_planWnd.OnCmdMsg(nID, nCode)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode);
}

int CPlanFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_planWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), this, kWindowId))
        return -1;
    return 0;
}
