/*
 * Builds the child window around the print view and passes it commands and the focus. The view is
 * created as the frame's first pane, and a failure there makes the creation of the frame fail too.
 */
#include "app/PrintFrame.h"

#include "app/KelmoraApp.h"
#include "platform/WindowPaint.h"

IMPLEMENT_DYNCREATE(CPrintFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CPrintFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CPrintFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.lpszClass = AfxRegisterWndClass(0);
    return TRUE;
}

BOOL CPrintFrame::OnCmdMsg(UINT nID, int nCode) {
    if (m_view.m_hWnd && m_view.OnCmdMsg(nID, nCode)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode);
}

int CPrintFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE | WS_BORDER;
    if (!m_view.Create(nullptr, nullptr, style, CRect(), this, AFX_IDW_PANE_FIRST)) return -1;
    return 0;
}

void CPrintFrame::OnSetFocus(CWnd* pOld) {
    CFrameWnd::OnSetFocus(pOld);
    if (m_view.m_hWnd) m_view.SetFocus();
}

void CPrintFrame::OnClose() {
    CFrameWnd::OnClose();
    // Only the address is compared here: the base class may already have destroyed the frame, so
    // no member may be used after its OnClose.
    if (theApp.m_pPrintFrame == this) theApp.m_pPrintFrame = nullptr;
}
