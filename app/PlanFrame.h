#pragma once
// The permanent frame of the site plan. It cannot be closed, and offers every command to its
// window first, then to itself.
#include "MdiFrame.h"

class CPlanFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPlanFrame)
public:
    static constexpr UINT kWindowId = 59648;

    CWnd m_planWnd;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose() {}
    void OnFileClose() { SendMessage(WM_CLOSE); }

    DECLARE_MESSAGE_MAP()
};

// The view frames have no minimise or maximise box and no client edge.
BOOL PrepareViewFrame(CREATESTRUCT& cs);
