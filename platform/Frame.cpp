/*
 * Builds the native window of a top-level frame in two halves around Attach, routes commands, and
 * takes the frame down again. BeginLoadFrame makes the QMainWindow, the caller gives it a central
 * widget and attaches it, and FinishLoadFrame adds the menu and sends WM_CREATE, which needs the
 * attached window. Commands and focus go to the active view first. Destruction runs through
 * DestroyWindow, which can queue the deletion of the frame object itself.
 */
#include "platform/Frame.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMetaObject>

#include "platform/Menu.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/WndRegistry.h"

const CRuntimeClass CFrameWnd::classCFrameWnd = {"CFrameWnd", &CFrameWnd::CreateObject, nullptr};
CCmdTarget* CFrameWnd::CreateObject() { return new CFrameWnd; }
const CRuntimeClass* CFrameWnd::GetRuntimeClass() const { return &classCFrameWnd; }

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
// The flag is cleared and the base version called directly, so no deletion is queued for an object
// already being destroyed.
CFrameWnd::~CFrameWnd() {
    if (m_hWnd) {
        m_bAutoDelete = false;
        CWnd::DestroyWindow();
    }
}

// Looks at direct children only and returns the first whose control id matches; null when there is
// none or client is null.
QWidget* FindPane(QWidget* client) {
    if (!client) return nullptr;
    for (QObject* o : client->children()) {
        if (!o->isWidgetType()) continue;
        QVariant id = o->property(kCtrlIdProperty);
        if (id.isValid() && id.toUInt() == AFX_IDW_PANE_FIRST) return static_cast<QWidget*>(o);
    }
    return nullptr;
}

QMainWindow* CFrameWnd::BeginLoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CSize size,
                                       CREATESTRUCT& cs, CString& title) {
    if (m_hWnd) return nullptr;
    cs.style = static_cast<LONG>(dwDefaultStyle);
    cs.cx = size.cx;
    cs.cy = size.cy;
    LoadResourceString(nIDResource, title);
    // cs points into title's buffer, so the caller must keep title unchanged until WM_CREATE has
    // been sent.
    cs.lpszName = title.GetString();
    if (!PreCreateWindow(cs)) return nullptr;
    auto* main = new QMainWindow(pParentWnd ? pParentWnd->m_hWnd : nullptr);
    main->setProperty(kStyleProperty, static_cast<qulonglong>(static_cast<DWORD>(cs.style)));
    main->setWindowTitle(QString::fromUtf8(title.GetString()));
    // Style and size are read back from cs because PreCreateWindow may have changed them.
    main->resize(cs.cx, cs.cy);
    m_exStyle = cs.dwExStyle;
    return main;
}

BOOL CFrameWnd::FinishLoadFrame(UINT nIDResource, const CREATESTRUCT& cs) {
    auto menu = std::make_unique<CMenu>();
    // A missing menu resource is no failure; the frame then has no menu of its own.
    if (menu->LoadMenu(nIDResource)) {
        m_menuDefault = std::move(menu);
        SetMenu(m_menuDefault.get());
    }
    CREATESTRUCT create = cs;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd) {
    CREATESTRUCT cs;
    CString title;
    QMainWindow* main = BeginLoadFrame(nIDResource, dwDefaultStyle, pParentWnd, CSize(800, 600), cs, title);
    if (!main) return FALSE;
    main->setCentralWidget(new QWidget(main));
    Attach(main);
    if (!FinishLoadFrame(nIDResource, cs)) return FALSE;
    // A pane made by the WM_CREATE handler gets its first size here.
    RecalcLayout();
    return TRUE;
}

BOOL CFrameWnd::DestroyWindow() {
    if (m_pViewActive) m_pViewActive = nullptr;
    const BOOL done = CWnd::DestroyWindow();
    if (done && m_bAutoDelete) {
        m_bAutoDelete = false;
        // The deletion waits for the event loop because callers still use the object after this
        // returns: CMDIChildWnd::DestroyWindow passes it to ChildGone. Clearing the flag first
        // keeps a second call from queueing another delete.
        QMetaObject::invokeMethod(
            qApp, [this] { delete this; }, Qt::QueuedConnection);
    }
    return done;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    if (AfxGetMainWnd() == this)
        if (CWinApp* app = AfxGetApp()) return app->OnCmdMsg(nID, nCode);
    return FALSE;
}

void CFrameWnd::RecalcLayout() {
    QWidget* client = ClientWidget();
    // A top-level frame's pane lies in the central widget; a child frame's client widget holds it
    // directly.
    if (auto* main = qobject_cast<QMainWindow*>(client)) client = main->centralWidget();
    if (QWidget* pane = FindPane(client)) pane->setGeometry(0, 0, client->width(), client->height());
}

CFrameWnd* CFrameWnd::GetParentFrame() const {
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (auto* f = dynamic_cast<CFrameWnd*>(p)) return f;
    return nullptr;
}

void CFrameWnd::OnClose() {
    // Compared before the window goes, so the answer does not depend on what destruction changes.
    const bool main = AfxGetMainWnd() == this;
    DestroyWindow();
    if (main) QCoreApplication::quit();
}

void CFrameWnd::OnSetFocus(CWnd*) {
    if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
}
