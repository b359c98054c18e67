#pragma once
// Frame windows: a top-level frame over a QMainWindow (menu bar, status bar, client area) and
// the base of MDI frames (MdiFrame.h). A frame keeps its pane (child AFX_IDW_PANE_FIRST) filling
// its client area and offers commands to its active view before itself.
#include <memory>

#include "platform/RuntimeClass.h"
#include "platform/Wnd.h"

class QMainWindow;

class CView;
class CMenu;

inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD CBRS_TOP = 0x2000;
inline constexpr DWORD CBRS_BOTTOM = 0x8000;
inline constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
inline constexpr UINT WM_MDIRESTORE = 0x0223;
inline constexpr UINT WM_MDIGETACTIVE = 0x0229;

struct MINMAXINFO {
    CPoint ptReserved;
    CPoint ptMaxSize;
    CPoint ptMaxPosition;
    CPoint ptMinTrackSize;
    CPoint ptMaxTrackSize;
};

class CFrameWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static const CRuntimeClass classCFrameWnd;
    static CCmdTarget* CreateObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;

    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window: its menu and title from the resources of that id (when there are).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr);
    BOOL DestroyWindow() override;
    // The active view, then the frame itself; a top-level frame then offers it to the application.
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView) { m_pViewActive = pView; }
    // Keeps the pane child filling the client area.
    virtual void RecalcLayout();
    CFrameWnd* GetParentFrame() const;

    // Closing a frame destroys it; closing the main window ends the program.
    void OnClose();
    void OnSetFocus(CWnd* pOld);

    BOOL m_bAutoMenuEnable = TRUE;  // kept for the program; menu states are never changed by the layer

protected:
    // The shared steps of LoadFrame: the window made after PreCreateWindow (null when it
    // refuses or the frame exists), then the menu and WM_CREATE once the frame is attached.
    QMainWindow* BeginLoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CSize size, CREATESTRUCT& cs,
                                CString& title);
    BOOL FinishLoadFrame(UINT nIDResource, const CREATESTRUCT& cs);
    // Frames the layer made (CreateNewChild) delete themselves once destroyed.
    bool m_bAutoDelete = false;
    CView* m_pViewActive = nullptr;
    std::unique_ptr<CMenu> m_menuDefault;

private:
    friend class CMDIFrameWnd;
};

// The pane child of a window's client widget (the view of a frame).
QWidget* FindPane(QWidget* client);
