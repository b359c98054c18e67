#pragma once
// The child frame in which a report is printed: it exists while one print preview runs and
// holds the print view. Closing it clears the application's pointer, so the next print
// request makes a fresh frame and paginates afresh.
#include "app/PrintView.h"
#include "platform/MdiFrame.h"

class CPrintFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPrintFrame)
    DECLARE_MESSAGE_MAP()
public:
    CPrintView m_view;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The view first, then the frame.
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOld);
    void OnClose();
};
