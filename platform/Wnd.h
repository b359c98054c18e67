#pragma once
// CWnd: a window of the program over a Qt widget. Qt events reach the window's message map as
// window messages (WindowProc), control notifications as WM_COMMAND and WM_NOTIFY to the
// parent, so the program's windows handle them as they name them.
#include <QPointer>

#include "base/CString.h"
#include "platform/CmdTarget.h"

class QEvent;
class CMenu;
class CDataExchange;
class CDC;
class CScrollBar;
struct SCROLLINFO;

class CWnd : public CCmdTarget {
    DECLARE_MESSAGE_MAP()
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The window object of a widget: the one attached to it, else a temporary one of the
    // control's class that lives as long as the widget.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd) { return Attach(hWnd); }
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // A child window of its own (a custom window class); sends WM_CREATE.
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                  const CRect& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL DestroyWindow();
    BOOL IsWindow() const { return m_hWnd != nullptr; }

    // Children and identity.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;

    // Text.
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, const char* text);
    int GetDlgItemText(int nID, CString& text) const;
    void SetDlgItemInt(int nID, UINT value, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* pTranslated = nullptr, BOOL bSigned = TRUE) const;

    // State.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    DWORD GetStyle() const;
    DWORD GetExStyle() const { return m_exStyle; }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Buttons of a dialog.
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    // Geometry (pixels; a window rectangle in screen coordinates, a client one from 0, 0).
    void GetWindowRect(CRect* rect) const;
    void GetClientRect(CRect* rect) const;
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void BringWindowToTop();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* rect, BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(const CRect* rect = nullptr, void* rgn = nullptr, UINT flags = RDW_INVALIDATE);

    // Painting (WindowPaint.cpp): a window made by Create draws into a back buffer that its
    // widget shows; Invalidate and the paint and client contexts work on that buffer.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    void ValidateRect(const CRect* rect);
    BOOL GetUpdateRect(CRect* rect, BOOL bErase = FALSE);

    // Window scroll bars of a window made with WS_HSCROLL or WS_VSCROLL (ScrollBars.cpp).
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    BOOL SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask = 0x17) const;
    int GetScrollLimit(int nBar) const;
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = 0);
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);

    // Mouse capture: moves and releases come to this window until ReleaseCapture.
    CWnd* SetCapture();

    // Menu bar of a top-level window.
    BOOL SetMenu(CMenu* pMenu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    // Data exchange.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // No help file exists on this platform: the request is recorded and nothing else happens.
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The layer's own handling of the message being processed (Qt's, for a Qt event).
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification sent by this control to its parent, offered to the control first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Translates one Qt event of this window into its window message. Returns true when the
    // event was consumed. Windows with events of their own (painting) extend it.
    virtual bool HandleQtEvent(QEvent* event);

    // The widget the window's controls are children of (a dialog's client area).
    virtual QWidget* ClientWidget() const;

    // Base handlers: each passes the message to the layer's own handling.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    void OnClose() { Default(); }
    void OnDestroy() { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    BOOL OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }

    // Called after the widget gained or lost the focus (controls notify their parent).
    virtual void OnFocusChanged(bool /*gained*/) {}

protected:
    // Makes this object the owner of widget w (created by the layer) and routes its events.
    void AttachNew(HWND w);
    // Sends a notification from this control to its parent window.
    void NotifyParent(int code);
    void NotifyParentNmhdr(int code);

    DWORD m_exStyle = 0;
    CMenu* m_pMenu = nullptr;

private:
    friend class WndEventBridge;
    friend struct WndRegistry;
    struct CurrentEvent {
        QEvent* event;
        UINT message;
        bool defaultDone;
    };
    CurrentEvent* m_currentEvent = nullptr;
    bool m_temporary = false;
    UINT m_lastMessage = 0;
    WPARAM m_lastWParam = 0;
    LPARAM m_lastLParam = 0;
};

// The last help request, for tests.
struct HelpRequest {
    DWORD context = 0;
    UINT command = 0;
    int count = 0;
};
HelpRequest LastHelpRequest();
void ResetHelpRequests();

CWnd* GetCapture();
BOOL ReleaseCapture();

// The last cursor position in screen pixels (tests may set it).
BOOL GetCursorPos(CPoint* point);
void SetCursorPos(int x, int y);

template <class T>
MessageEntry msgmap::Focus(UINT message, void (T::*pmf)(CWnd*)) {
    return {message, 0, 0, 0, [pmf](CCmdTarget* p, UINT, WPARAM w, LPARAM, LRESULT&) {
                (Target<T>(p)->*pmf)(CWnd::FromHandle(reinterpret_cast<HWND>(w)));
                return true;
            }};
}
