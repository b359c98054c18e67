#pragma once
// The permanent frame of the phase view: a fixed 552 x 685 panel at the right edge of the main
// window. It cannot be closed, goes back to its place after every move or size, and offers every
// command to its window first, then to itself.
#include "app/PhaseWnd.h"
#include "platform/MdiFrame.h"

class CPhaseFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPhaseFrame)
public:
    static constexpr UINT kWindowId = AFX_IDW_PANE_FIRST;
    static constexpr int kWidth = 552;
    static constexpr int kHeight = 685;

    CPhaseWnd m_phaseWnd;
    bool m_inSize = false;
    bool m_created = false;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSetFocus(CWnd* pOld);
    void OnClose() {}
    void OnFileClose() { SendMessage(WM_CLOSE); }
    // One tab per phase of the model.
    void RefreshTabs() { m_phaseWnd.RefreshTabs(); }
    // Where the frame belongs: the right edge of the main window's client area, at the top.
    CRect HomeRect() const;

    DECLARE_MESSAGE_MAP()
};
