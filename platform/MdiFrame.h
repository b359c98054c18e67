#pragma once
// MDI: the main frame with its MDI client (a QMdiArea) and status bar, and child frames made by
// runtime class that share the main menu. While the active child is maximised, the menu bar holds
// that child's system menu at position 0, so every popup is one place further along, as the
// program's by-position menu code expects.
#include "platform/Frame.h"

class QMdiArea;
class QMdiSubWindow;
class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr) override;
    // Makes a frame of the class; it shows hMenu while active (none: the menu bar stays as it is).
    // Null when the class is no MDI child or the frame refuses to be made.
    CMDIChildWnd* CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu = nullptr, HACCEL hAccel = nullptr);
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    // The active child first, then this frame and the application.
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient = nullptr;

    // The layer's bookkeeping of activation and maximising.
    void ChildActivated(CMDIChildWnd* child);
    void ChildGone(CMDIChildWnd* child);
    void SyncMenuBar();

private:
    QMdiArea* Area() const;
    void SetPlaceholder(HMENU menu, bool present);
    void TellActivation(CMDIChildWnd* deactivated, CMDIChildWnd* activated);
    CMDIChildWnd* m_active = nullptr;
    HMENU m_placeholderMenu = nullptr;
    std::unique_ptr<CWnd> m_client;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    static const CRuntimeClass classCMDIChildWnd;
    const CRuntimeClass* GetRuntimeClass() const override;

    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // pParentWnd is the MDI frame.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr) override;
    BOOL DestroyWindow() override;
    CMDIFrameWnd* GetMDIFrame() const { return m_frame; }
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy() { DestroyWindow(); }
    QWidget* ClientWidget() const override { return m_inner; }
    QMdiSubWindow* SubWindow() const;
    // A move of the frame is also reported as WM_SIZE, as the change of a window's place is.
    bool HandleQtEvent(QEvent* event) override;

    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

private:
    CMDIFrameWnd* m_frame = nullptr;
    QWidget* m_inner = nullptr;
};
