/*
 * Runs the MDI windows on a QMdiArea and keeps three things in step: Qt's active sub window,
 * m_active and the menu bar. Activation arrives from Qt's signal, from a raised window or from
 * MDIActivate, and all of these end in ChildActivated, which syncs the bar and then tells both
 * children. A closing child reports to ChildGone, which picks a successor. Size and state changes
 * are turned into WM_SIZE messages and menu bar updates by event filters and signal handlers.
 */
#include "platform/MdiFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QResizeEvent>

#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "platform/WndRegistry.h"

namespace {

constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_CLOSE = 0xF060;

// Null when the widget's permanent window object is no MDI child; callers test for it.
CMDIChildWnd* ChildOf(QWidget* w) { return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(w)); }

// The client area of a child frame: keeps the frame's pane filling it.
class FrameClient : public QWidget {
public:
    FrameClient(QWidget* parent, CFrameWnd* owner) : QWidget(parent), m_owner(owner) {}

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The base handler runs first, then the pane is fitted to the client's new size.
        QWidget::resizeEvent(e);
        if (m_owner) m_owner->RecalcLayout();
    }

private:
    CFrameWnd* m_owner;
};

// Raising a child frame (BringWindowToTop) makes it the active one, as it does for MDI windows.
class RaiseActivates : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Activating a window raises it, which brings another ZOrderChange; m_busy stops that from
        // recursing. The filter returns false on every path, so Qt still handles the event.
        if (e->type() != QEvent::ZOrderChange || m_busy) return false;
        auto* sub = qobject_cast<QMdiSubWindow*>(o);
        QMdiArea* area = sub ? sub->mdiArea() : nullptr;
        if (area && area->currentSubWindow() != sub) {
            m_busy = true;
            area->setActiveSubWindow(sub);
            if (CMDIChildWnd* child = ChildOf(sub))
                if (CMDIFrameWnd* frame = child->GetMDIFrame()) frame->ChildActivated(child);
            m_busy = false;
        }
        return false;
    }

private:
    bool m_busy = false;
};

// A child frame is told its size after any change of its place and whenever the MDI client
// changes size, maximised or not, even when its maximum size keeps its size as it was. Frames
// that keep a place of their own (docked to an edge, covering the client area) put themselves
// back from there.
void SendSizeToChild(CMDIChildWnd* child) {
    QMdiSubWindow* sub = child ? child->SubWindow() : nullptr;
    // A child not yet shown, or hidden, is told nothing.
    if (!sub || !sub->isVisible()) return;
    const WPARAM type = sub->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    // Width in the low word, height in the high word: 400 by 300 gives 300 * 65536 + 400 =
    // 0x012C0190.
    const LPARAM size = static_cast<LPARAM>(static_cast<WORD>(sub->width())) |
                        (static_cast<LPARAM>(static_cast<WORD>(sub->height())) << 16);
    GuardedCall([&] { child->SendMessage(WM_SIZE, type, size); });
}

class ClientResized : public QObject {
public:
    explicit ClientResized(QMdiArea* area) : QObject(area), m_area(area) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Resize) return false;
        // After the area has laid out its maximised child.
        QMetaObject::invokeMethod(
            m_area,
            [area = m_area] {
                for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) SendSizeToChild(ChildOf(sub));
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QMdiArea* m_area;
};

// The MDI client window: the MDI messages sent to it act on the frame.
class CMDIClientWnd : public CWnd {
public:
    explicit CMDIClientWnd(CMDIFrameWnd* frame) : m_frame(frame) {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Code that holds only the client's handle can send these four messages to it; the frame's
        // DefWindowProc carries them out. Everything else gets the default treatment. The frame
        // owns this object, so m_frame stays valid.
        if (message == WM_MDIMAXIMIZE || message == WM_MDIACTIVATE || message == WM_MDIRESTORE ||
            message == WM_MDIGETACTIVE)
            return m_frame->DefWindowProc(message, wParam, lParam);
        return CWnd::DefWindowProc(message, wParam, lParam);
    }

private:
    CMDIFrameWnd* m_frame;
};

}  // namespace

// ---- main frame ----

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// The placeholder is taken out because the menu carrying it may be one shared by the children and
// live on after this frame. The client wrapper goes before the base destructor destroys the main
// window, and the area with it.
CMDIFrameWnd::~CMDIFrameWnd() {
    if (m_placeholderMenu) SetPlaceholder(m_placeholderMenu, false);
    m_client.reset();
}

// Null until LoadFrame has made the area.
QMdiArea* CMDIFrameWnd::Area() const { return qobject_cast<QMdiArea*>(m_hWndMDIClient); }

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd) {
    CREATESTRUCT cs;
    CString title;
    QMainWindow* main = BeginLoadFrame(nIDResource, dwDefaultStyle, pParentWnd, CSize(1000, 750), cs, title);
    if (!main) return FALSE;
    auto* area = new QMdiArea(main);
    // The same value as AFX_IDW_PANE_FIRST.
    area->setProperty(kCtrlIdProperty, 0xE900);
    area->setActivationOrder(QMdiArea::StackingOrder);
    // Activating another child while one is maximised does not maximise the new one, which is why
    // SyncMenuBar looks at all sub windows and not just the active one.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The filter sits on the viewport, the widget the sub windows are laid out in.
    area->viewport()->installEventFilter(new ClientResized(area));
    main->setCentralWidget(area);
    // Set before FinishLoadFrame, so that a WM_CREATE handler can already create child frames;
    // their LoadFrame fails without an area.
    m_hWndMDIClient = area;
    Attach(main);
    m_client = std::make_unique<CMDIClientWnd>(this);
    m_client->Attach(area);
    // A null sub window means Qt has deactivated the last one. That is ignored, so m_active keeps
    // the child until another is activated or it is destroyed.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
        if (CMDIChildWnd* child = sub ? ChildOf(sub) : nullptr) ChildActivated(child);
    });
    return FinishLoadFrame(nIDResource, cs);
}

// The class must make a CMDIChildWnd; any other object is deleted again. On success the child owns
// itself and is deleted some time after its DestroyWindow, so callers must not delete it.
CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel) {
    if (!pClass || !m_hWnd) return nullptr;
    CCmdTarget* made = pClass->CreateObject();
    auto* child = dynamic_cast<CMDIChildWnd*>(made);
    if (!child) {
        delete made;
        return nullptr;
    }
    // Stored before LoadFrame, so that an activation while the window is being made already finds
    // the menu.
    child->m_hMenuShared = hMenu;
    child->m_hAccelTable = hAccel;
    // m_bAutoDelete is still false here, so a DestroyWindow inside a failing LoadFrame queues no
    // deletion and the delete below is the only one. It is set once the child exists for good.
    if (!child->LoadFrame(nResource, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this)) {
        delete child;
        return nullptr;
    }
    child->m_bAutoDelete = true;
    QMdiSubWindow* sub = child->SubWindow();
    if (child->GetStyle() & WS_MAXIMIZE)
        sub->showMaximized();
    else
        sub->show();
    MDIActivate(child);
    return child;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    // With no active child the flag is set to false and the result is null.
    if (pbMaximized) *pbMaximized = m_active && m_active->SubWindow() && m_active->SubWindow()->isMaximized();
    return m_active;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    if (!child || !child->SubWindow() || !Area()) return;
    Area()->setActiveSubWindow(child->SubWindow());
    // Qt gives no signal when the sub window is already its active one, so the bookkeeping is done
    // here too. If the signal did come, this second call finds the same child and sends no
    // messages.
    ChildActivated(child);
}

// Does not activate the child; only its state and the menu bar change. Null or another kind of
// window is ignored.
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    auto* child = dynamic_cast<CMDIChildWnd*>(pWnd);
    if (!child || !child->SubWindow()) return;
    child->SubWindow()->showMaximized();
    SyncMenuBar();
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    auto* child = dynamic_cast<CMDIChildWnd*>(pWnd);
    if (!child || !child->SubWindow()) return;
    child->SubWindow()->showNormal();
    SyncMenuBar();
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode) {
    // The child asks its own view first. Not being the main window, it does not ask the
    // application, which is reached only through the base call below.
    if (m_active && m_active->OnCmdMsg(nID, nCode)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam carries the child's window handle. A zero handle becomes null, which the three
    // methods ignore.
    auto target = [wParam] { return wParam ? CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)) : nullptr; };
    switch (message) {
    case WM_MDIMAXIMIZE: MDIMaximize(target()); return 0;
    case WM_MDIRESTORE: MDIRestore(target()); return 0;
    case WM_MDIACTIVATE: MDIActivate(target()); return 0;
    case WM_MDIGETACTIVE: {
        BOOL maximised = FALSE;
        CMDIChildWnd* active = MDIGetActive(&maximised);
        // lParam is an optional address for the maximised flag.
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = maximised;
        return reinterpret_cast<LRESULT>(active ? active->m_hWnd : nullptr);
    }
    default: return CFrameWnd::DefWindowProc(message, wParam, lParam);
    }
}

// m_active changes before SyncMenuBar, which takes the menu from it. The bar is synced even for
// the same child, since its state may have changed, but WM_MDIACTIVATE goes out only on a real
// change.
void CMDIFrameWnd::ChildActivated(CMDIChildWnd* child) {
    CMDIChildWnd* previous = m_active;
    m_active = child;
    SyncMenuBar();
    if (previous != child) TellActivation(previous, child);
}

void CMDIFrameWnd::ChildGone(CMDIChildWnd* child) {
    // The loss of an inactive child leaves the activation as it is.
    if (m_active != child) return;
    m_active = nullptr;
    if (QMdiArea* area = Area())
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
            if (CMDIChildWnd* other = ChildOf(sub); other && other != child) m_active = other;
    SyncMenuBar();
    // The lost child has no window any more, so null stands for it and only the successor is told.
    TellActivation(nullptr, m_active);
}

// As the MDI client tells them: both children get WM_MDIACTIVATE with the one losing the
// activation in wParam and the one gaining it in lParam.
void CMDIFrameWnd::TellActivation(CMDIChildWnd* deactivated, CMDIChildWnd* activated) {
    const WPARAM from = reinterpret_cast<WPARAM>(deactivated ? deactivated->m_hWnd : nullptr);
    const LPARAM to = reinterpret_cast<LPARAM>(activated ? activated->m_hWnd : nullptr);
    // The window test leaves out a child that is already destroyed.
    for (CMDIChildWnd* child : {deactivated, activated})
        if (child && child->m_hWnd) GuardedCall([&] { child->SendMessage(WM_MDIACTIVATE, from, to); });
}

// The placeholder is recognised at position 0 by carrying both MF_POPUP and MF_SEPARATOR, so
// repeated calls neither add a second one nor remove an ordinary popup. With File and Edit in the
// bar, adding it moves them from positions 0 and 1 to 1 and 2.
void CMDIFrameWnd::SetPlaceholder(HMENU menu, bool present) {
    if (!menu) return;
    const bool has = !menu->items.empty() && (menu->items[0].flags & MF_POPUP) && (menu->items[0].flags & MF_SEPARATOR);
    if (present && !has) {
        // The maximised child's system menu; shown as nothing in the Qt menu bar.
        auto* sys = new MenuData;
        sys->parent = menu;
        sys->items.push_back(MenuItem{MF_STRING, SC_RESTORE, "Restore", nullptr});
        sys->items.push_back(MenuItem{MF_STRING, SC_CLOSE, "Close", nullptr});
        // MF_SEPARATOR makes the Qt side draw a separator, while the popup pointer lets
        // GetSubMenu(0) return the system menu.
        menu->items.insert(menu->items.begin(), MenuItem{MF_POPUP | MF_SEPARATOR, 0, "", sys});
        m_placeholderMenu = menu;
    } else if (!present && has) {
        // Frees the system menu's items along with any CMenu that FromHandle made for it.
        delete menu->items[0].popup;
        menu->items.erase(menu->items.begin());
        if (m_placeholderMenu == menu) m_placeholderMenu = nullptr;
    }
}

// Works in a fixed order: choose the active child's menu, look for a maximised child, take the
// placeholder out of a menu that should not have it, then put it in the current bar. Does nothing
// before the frame has a window.
void CMDIFrameWnd::SyncMenuBar() {
    if (!m_hWnd) return;
    // A child without a shared menu leaves the bar as it is, and a menu already shown is not set
    // again.
    if (m_active && m_active->m_hMenuShared && (!GetMenu() || GetMenu()->m_hMenu != m_active->m_hMenuShared))
        SetMenu(CMenu::FromHandle(m_active->m_hMenuShared));
    HMENU bar = GetMenu() ? GetMenu()->m_hMenu : nullptr;
    // Activating a child leaves a maximised one maximised, so its system menu stays in the bar.
    bool maximised = false;
    if (QMdiArea* area = Area())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (sub->isMaximized()) maximised = true;
    // Removal comes before insertion because m_placeholderMenu remembers only one menu; otherwise
    // the previous bar would keep its extra item.
    if (m_placeholderMenu && (m_placeholderMenu != bar || !maximised)) SetPlaceholder(m_placeholderMenu, false);
    if (maximised && bar) SetPlaceholder(bar, true);
    // The items were edited directly, so the Qt bar has to be brought up to date.
    DrawMenuBar();
}

// ---- child frame ----

const CRuntimeClass CMDIChildWnd::classCMDIChildWnd = {"CMDIChildWnd", nullptr, &CFrameWnd::classCFrameWnd};
const CRuntimeClass* CMDIChildWnd::GetRuntimeClass() const { return &classCMDIChildWnd; }

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
    if (m_hWnd) {
        // The child is already being deleted, so none may be queued. DestroyWindow still runs in
        // this class's version and tells the main frame.
        m_bAutoDelete = false;
        DestroyWindow();
    }
}

QMdiSubWindow* CMDIChildWnd::SubWindow() const { return qobject_cast<QMdiSubWindow*>(m_hWnd); }

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd) {
    if (m_hWnd) return FALSE;
    // Without a parent the main window is tried; if it is no MDI frame with a client area, nothing
    // is made.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd : AfxGetMainWnd());
    auto* area = frame ? qobject_cast<QMdiArea*>(frame->m_hWndMDIClient) : nullptr;
    if (!area) return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = area;
    cs.style = static_cast<LONG>(dwDefaultStyle);
    cs.cx = 400;
    cs.cy = 300;
    CString title;
    LoadResourceString(nIDResource, title);
    cs.lpszName = title.GetString();
    if (!PreCreateWindow(cs)) return FALSE;
    const DWORD style = static_cast<DWORD>(cs.style);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    auto* sub = new QMdiSubWindow(nullptr, flags);
    // Otherwise Qt could delete the sub window on closing while m_hWnd still refers to it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The window menu offers what the frame's own boxes and commands do, not Qt's extras
    // (Stay on Top, keyboard move and size).
    auto* system = new QMenu(sub);
    if (style & WS_MAXIMIZEBOX) system->addAction(QMdiSubWindow::tr("&Restore"), sub, &QWidget::showNormal);
    if (style & WS_MINIMIZEBOX) system->addAction(QMdiSubWindow::tr("Mi&nimize"), sub, &QWidget::showMinimized);
    if (style & WS_MAXIMIZEBOX) system->addAction(QMdiSubWindow::tr("Ma&ximize"), sub, &QWidget::showMaximized);
    if (!system->isEmpty()) system->addSeparator();
    system->addAction(QMdiSubWindow::tr("&Close"), sub, &QWidget::close);
    sub->setSystemMenu(system);
    // WS_MAXIMIZE is left out of the stored style; the window state set further down carries it.
    sub->setProperty(kStyleProperty, static_cast<qulonglong>(style & ~WS_MAXIMIZE));
    sub->setWindowTitle(QString::fromUtf8(title.GetString()));
    m_inner = new FrameClient(sub, this);
    // Links the inner client widget back to the sub window it belongs to.
    m_inner->setProperty(kClientOfProperty, QVariant::fromValue<QObject*>(sub));
    sub->setWidget(m_inner);
    area->addSubWindow(sub);
    sub->resize(cs.cx, cs.cy);
    sub->installEventFilter(new RaiseActivates(sub));
    // Set before Attach and WM_CREATE, so that handlers can already use GetMDIFrame.
    m_frame = frame;
    m_exStyle = cs.dwExStyle;
    Attach(sub);
    // The title bar buttons and the window menu change the state without passing through
    // MDIMaximize or MDIRestore, so the menu bar follows the signal. The child is looked up each
    // time, as the connection lives as long as the sub window and not the frame object.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub] {
        if (CMDIChildWnd* child = ChildOf(sub))
            if (CMDIFrameWnd* f = child->GetMDIFrame()) f->SyncMenuBar();
    });
    CREATESTRUCT create = cs;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    MINMAXINFO mmi;
    // A handler that leaves these values alone imposes no limits. Only the two track sizes are
    // read back afterwards.
    mmi.ptMinTrackSize = CPoint(0, 0);
    mmi.ptMaxTrackSize = CPoint(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mmi.ptMaxSize = mmi.ptMaxTrackSize;
    SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    sub->setMinimumSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
    sub->setMaximumSize(mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y);
    // Maximising waits until the size limits are in place.
    if (style & WS_MAXIMIZE) sub->setWindowState(Qt::WindowMaximized);
    RecalcLayout();
    return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow() {
    // Both pointers are cleared before the window goes, so a state change during teardown finds no
    // frame to sync and ClientWidget no dying widget. ChildGone comes last and can still use this
    // object because the base class only queues its deletion; on a second call frame is null and
    // nothing is reported twice.
    CMDIFrameWnd* frame = m_frame;
    m_frame = nullptr;
    m_inner = nullptr;
    const BOOL done = CFrameWnd::DestroyWindow();
    if (frame) frame->ChildGone(this);
    return done;
}

bool CMDIChildWnd::HandleQtEvent(QEvent* event) {
    if (event->type() == QEvent::Move && m_hWnd) SendSizeToChild(this);
    if (event->type() != QEvent::Resize || !m_hWnd) return CFrameWnd::HandleQtEvent(event);
    // The size handler may destroy the window, so it is watched through a QPointer and no member
    // is touched after the base call.
    QPointer<QWidget> sub = m_hWnd;
    const QSize reported = static_cast<QResizeEvent*>(event)->size();
    const bool consumed = CFrameWnd::HandleQtEvent(event);
    // A frame that put itself elsewhere from its size handler while being shown gets no event of
    // its own for that (Qt drops it), so the frame's layout is told the size it now has.
    if (sub && sub->size() != reported) {
        // If the event reported 400 by 300 and the handler made the frame 400 by 100, a second
        // event now says 400 by 100 with 400 by 300 as the old size.
        QResizeEvent now(sub->size(), reported);
        QCoreApplication::sendEvent(sub, &now);
    }
    return consumed;
}

void CMDIChildWnd::MDIActivate() {
    if (m_frame) m_frame->MDIActivate(this);
}

void CMDIChildWnd::MDIMaximize() {
    if (m_frame) m_frame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore() {
    if (m_frame) m_frame->MDIRestore(this);
}
