#pragma once
// The permanent frame of the phase view. It cannot be closed, and offers every command to its
// window first, then to itself.
#include "MdiFrame.h"

class CPhaseFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPhaseFrame)
public:
    static constexpr UINT kWindowId = 59648;

    CWnd m_phaseWnd;
    bool m_created = false;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose() {}
    void OnFileClose() { SendMessage(WM_CLOSE); }
    // One tab per phase of the model.
    void RefreshTabs() {}

    DECLARE_MESSAGE_MAP()
};
