/*
 * Puts a message-driven window class on top of Qt widgets. Maps keyed by widget connect each
 * tracked widget to a CWnd object, and one shared event filter uses them to find the object for an
 * incoming event. HandleQtEvent turns the event into a message, WindowProc offers it to the
 * message maps through OnWndMsg, and DefWindowProc takes what was not handled. The record in
 * m_currentEvent carries back whether Qt should still do its own work. Control ids and styles are
 * kept as properties on the widget, so they stay with it when CWnd objects come and go.
 */
#include "platform/Wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "platform/ControlWidgets.h"
#include "platform/DataExchange.h"
#include "platform/Menu.h"
#include "platform/WinApp.h"
#include "platform/WindowPaint.h"
#include "platform/WndRegistry.h"

namespace {

// Permanent entries point at objects that belong to the program and are not deleted here.
// Temporary entries own wrappers made on demand for widgets that have no object of their own.
struct Maps {
    // Keyed by address; the QPointer tells a live widget from a dead one at a reused address.
    std::unordered_map<QWidget*, std::pair<QPointer<QWidget>, CWnd*>> permanent;
    std::unordered_map<QWidget*, std::pair<QPointer<QWidget>, std::unique_ptr<CWnd>>> temporary;
    std::function<CWnd*(QWidget*)> factory;
};

Maps& TheMaps() {
    static Maps* maps = new Maps;  // outlives every widget, also those destroyed at exit
    return *maps;
}

HelpRequest g_help;
// Set by the first SetCursorPos; from then on GetCursorPos answers with g_cursor instead of asking
// Qt.
bool g_cursorSet = false;
CPoint g_cursor;

// Letters, digits and F1 to F12 are mapped by their distance from the first key of their run, as
// Qt numbers each run without gaps: Key_C is 2 after Key_A and gives 'A' + 2 = 'C'. The remaining
// keys need a case of their own.
UINT VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    default: return static_cast<UINT>(key & 0xFF);
    }
}

// Qt's buttons() gives the state after the event, so a press includes the button just pressed,
// while a release no longer includes the one let go.
UINT MouseFlags(const QMouseEvent* e) {
    UINT f = 0;
    if (e->buttons() & Qt::LeftButton) f |= MK_LBUTTON;
    if (e->buttons() & Qt::RightButton) f |= MK_RBUTTON;
    if (e->modifiers() & Qt::ShiftModifier) f |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// Packs x into the low 16 bits and y into the 16 bits above. The cast to WORD stops a negative x
// from spreading its sign into y: x = -3, y = 5 gives 0xFFFD | 0x50000 = 0x5FFFD. A reader must
// take each half back as a short to get the sign.
LPARAM PackPoint(int x, int y) {
    return static_cast<LPARAM>(static_cast<WORD>(static_cast<short>(x))) |
           (static_cast<LPARAM>(static_cast<WORD>(static_cast<short>(y))) << 16);
}

// F1: WM_HELP goes to the window of the widget and then to its parents until one handles it.
bool SendHelp(QWidget* from) {
    HELPINFO info;
    info.iContextType = HELPINFO_WINDOW;
    // The item reported is the widget with the focus, which need not be the one the key event was
    // sent to.
    QWidget* item = QApplication::focusWidget() ? QApplication::focusWidget() : from;
    info.hItemHandle = item;
    info.iCtrlId = item ? item->property(kCtrlIdProperty).toInt() : 0;
    GetCursorPos(&info.MousePos);
    for (QWidget* w = from; w; w = w->parentWidget()) {
        QWidget* owner = WndRegistry::WindowOf(w);
        // A widget that is the client area of another window is passed over, since the message is
        // meant for windows themselves.
        if (owner != w) continue;
        // Asks for permanent objects only; a temporary wrapper carries no handlers of the
        // program's windows, and none is made just for this search.
        CWnd* wnd = CWnd::FromHandlePermanent(w);
        if (!wnd) continue;
        LRESULT r = 0;
        bool handled = false;
        GuardedCall([&] { handled = wnd->OnWndMsg(WM_HELP, 0, reinterpret_cast<LPARAM>(&info), &r) != FALSE; });
        if (handled) return true;
        // The search ends at the top-level window, so a dialog's F1 does not reach the window that
        // owns the dialog.
        if (w->isWindow()) break;
    }
    // True even when no window took the message, so the filter swallows F1 and the widget gets no
    // WM_KEYDOWN for it.
    return true;
}

// Enables or disables a window. A disabled window of the program's own classes lets the mouse
// through to the window under it, as the window system passes the mouse on past a disabled
// child; Qt would stop a move there.
void SetWindowEnabled(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    if (WindowSurfaceOf(w)) w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

}  // namespace

// ---- registry and bridge ----

QEvent::Type WndMessageEvent::EventType() {
    // Registered once, on the first call, so that posting and receiving compare the same number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WndEventBridge& WndEventBridge::Instance() {
    static WndEventBridge* bridge = new WndEventBridge;
    return *bridge;
}

// The instance is made once and connects only if the application object exists, so its first use
// has to come after that object is made.
WndEventBridge::WndEventBridge() {
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            m_previousFocus = old;
            m_focus = now;
        });
}

// Returning true keeps the event from the widget; returning false lets Qt deliver it as usual. An
// event of a client-area widget goes to the object of the window it belongs to, because FromHandle
// resolves the owner.
bool WndEventBridge::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    QWidget* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) return SendHelp(w);
    CWnd* wnd = CWnd::FromHandle(w);
    if (!wnd) return false;
    // Qt emits focusChanged only after the focus events, so at this point m_focus still names the
    // widget that had the focus before. HandleQtEvent reads it through PreviousFocus for
    // WM_SETFOCUS, so this has to run first.
    if (event->type() == QEvent::FocusIn) m_previousFocus = m_focus;
    bool consumed = false;
    GuardedCall([&] { consumed = wnd->HandleQtEvent(event); });
    return consumed;
}

namespace {
// Runs from the destroyed signal, when the widget part of the object is already gone. The pointer
// serves only as a key and must not be dereferenced.
void Forget(QWidget* w) {
    Maps& m = TheMaps();
    auto p = m.permanent.find(w);
    if (p != m.permanent.end()) {
        // The program's object outlives its widget, so its handle is cleared. The comparison
        // spares an object that has been attached to another widget since.
        if (p->second.second->m_hWnd == w) p->second.second->m_hWnd = nullptr;
        m.permanent.erase(p);
    }
    auto t = m.temporary.find(w);
    if (t != m.temporary.end()) {
        // Moved out before the erase, so that the wrapper is destroyed at the end of this block,
        // when the map no longer holds it and its handle is null.
        std::unique_ptr<CWnd> gone = std::move(t->second.second);
        m.temporary.erase(t);
        gone->m_hWnd = nullptr;
    }
}
}  // namespace

// The mark on the widget makes repeated calls harmless: without it each Attach would add another
// destroyed connection. A new widget at a reused address has no mark and is tracked afresh.
void WndRegistry::Track(QWidget* w) {
    if (w->property("kelmoraTracked").toBool()) return;
    w->setProperty("kelmoraTracked", true);
    w->installEventFilter(&WndEventBridge::Instance());
    QObject::connect(w, &QObject::destroyed, &WndEventBridge::Instance(), [w](QObject*) { Forget(w); });
}

CWnd* WndRegistry::Permanent(QWidget* w) {
    auto& m = TheMaps().permanent;
    auto it = m.find(w);
    if (it == m.end()) return nullptr;
    if (!it->second.first) {
        m.erase(it);
        return nullptr;
    }
    return it->second.second;
}

void WndRegistry::SetPermanent(QWidget* w, CWnd* wnd) {
    Track(w);
    // Replaces an earlier entry for the widget. A temporary wrapper may stay in its own map; it is
    // hidden while this entry exists, because FromHandle looks for a permanent object first.
    TheMaps().permanent[w] = {QPointer<QWidget>(w), wnd};
}

void WndRegistry::RemovePermanent(QWidget* w, CWnd* wnd) {
    auto& m = TheMaps().permanent;
    auto it = m.find(w);
    // Compares the object too, so that one whose entry has been replaced cannot remove its
    // successor's.
    if (it != m.end() && it->second.second == wnd) m.erase(it);
}

// Gives the same wrapper on each call while the widget lives, making it on the first. The map owns
// it and deletes it with the widget, so callers must neither delete it nor keep the pointer longer
// than that.
CWnd* WndRegistry::Temporary(QWidget* w) {
    Maps& m = TheMaps();
    auto it = m.temporary.find(w);
    if (it != m.temporary.end()) {
        if (it->second.first) return it->second.second.get();
        m.temporary.erase(it);
    }
    // The program's factory is asked first and may return null to leave the choice to
    // MakeControlWrapper, whose result is used without a check and so must not be null.
    CWnd* made = m.factory ? m.factory(w) : nullptr;
    if (!made) made = MakeControlWrapper(w);
    made->m_hWnd = w;
    // Tells the destructor that this object has no permanent entry to remove.
    made->m_temporary = true;
    Track(w);
    m.temporary[w] = {QPointer<QWidget>(w), std::unique_ptr<CWnd>(made)};
    return made;
}

void WndRegistry::SetTemporaryFactory(std::function<CWnd*(QWidget*)> factory) {
    TheMaps().factory = std::move(factory);
}

// Maps a client-area widget to the window it belongs to, and any widget without that property to
// itself. Code that walks Qt parents needs this, as a parent widget may be just a client area.
QWidget* WndRegistry::WindowOf(QWidget* w) {
    if (!w) return nullptr;
    QVariant owner = w->property(kClientOfProperty);
    if (owner.isValid()) return static_cast<QWidget*>(owner.value<QObject*>());
    return w;
}

// ---- CWnd ----

const MessageMap* CWnd::GetMessageMap() const { return &ThisMessageMap(); }
const MessageMap& CWnd::ThisMessageMap() {
    static const MessageMap map(&CCmdTarget::ThisMessageMap(), {});
    return map;
}

// Ends the link but leaves the widget alive; a later FromHandle then makes a temporary wrapper for
// it.
CWnd::~CWnd() {
    if (m_hWnd && !m_temporary) {
        WndRegistry::RemovePermanent(m_hWnd, this);
        m_hWnd = nullptr;
    }
}

// Null means that the program has attached no object; unlike FromHandle, this makes no wrapper.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd) return nullptr;
    return WndRegistry::Permanent(WndRegistry::WindowOf(hWnd));
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    hWnd = WndRegistry::WindowOf(hWnd);
    if (CWnd* p = WndRegistry::Permanent(hWnd)) return p;
    return WndRegistry::Temporary(hWnd);
}

// Fails on a null handle and on an object that already has a window, which must be detached first.
BOOL CWnd::Attach(HWND hWnd) {
    if (!hWnd || m_hWnd) return FALSE;
    m_hWnd = hWnd;
    WndRegistry::SetPermanent(hWnd, this);
    return TRUE;
}

// Hands the widget back without destroying or hiding it.
HWND CWnd::Detach() {
    HWND w = m_hWnd;
    if (w) WndRegistry::RemovePermanent(w, this);
    m_hWnd = nullptr;
    return w;
}

void CWnd::AttachNew(HWND w) { Attach(w); }

// The item found may be a temporary wrapper for the control. After the attach this object is the
// one FromHandle returns for the same widget, so messages for the control arrive here.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    CWnd* item = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    if (!item) return FALSE;
    return Attach(item->m_hWnd);
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const CRect& rect,
                  CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (m_hWnd) return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->ClientWidget() : nullptr;
    CREATESTRUCT pre;
    pre.hwndParent = parent;
    pre.x = rect.left;
    pre.y = rect.top;
    pre.cx = rect.Width();
    pre.cy = rect.Height();
    pre.style = static_cast<LONG>(dwStyle);
    pre.lpszName = lpszWindowName;
    pre.lpszClass = lpszClassName;
    pre.dwExStyle = dwExStyle;
    // PreCreateWindow can refuse the window before a widget exists, or change the class, style and
    // extended style, which are read back from pre.
    if (!PreCreateWindow(pre)) return FALSE;
    dwStyle = static_cast<DWORD>(pre.style);
    dwExStyle = pre.dwExStyle;
    QWidget* w = CreateWindowWidget(parent, pre.lpszClass, dwStyle, dwExStyle);
    // Id and style are stored before WM_CREATE is sent, so a handler can already use GetDlgCtrlID
    // and GetStyle.
    w->setProperty(kCtrlIdProperty, static_cast<int>(nID));
    w->setProperty(kStyleProperty, static_cast<qulonglong>(dwStyle));
    if (lpszWindowName) w->setWindowTitle(QString::fromUtf8(lpszWindowName));
    w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    m_exStyle = dwExStyle;
    // The widget has to be attached before WM_CREATE, because handlers make child windows and call
    // members that do nothing without a handle.
    AttachNew(w);
    CREATESTRUCT cs;
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.dwExStyle = dwExStyle;
    // Only -1 stops the creation; 0, the result when nobody handles the message, lets it go on.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (dwStyle & WS_DISABLED) SetWindowEnabled(w, false);
    if (!parent || (dwStyle & WS_VISIBLE)) w->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    QWidget* w = m_hWnd;
    // Clears the handle first, so the events caused by hiding and reparenting no longer reach this
    // object.
    Detach();
    // The window may be destroyed from inside one of its own handlers: hide now, delete later.
    w->hide();
    // Taken from its parent at once, so that GetDlgItem stops finding it and its id can be used
    // again before the delayed deletion runs.
    w->setParent(nullptr);
    w->deleteLater();
    return TRUE;
}

QWidget* CWnd::ClientWidget() const { return WindowClientWidget(m_hWnd); }

// Searches the direct children of the client area only. With duplicate ids the first child in Qt's
// order wins.
CWnd* CWnd::GetDlgItem(int nID) const {
    QWidget* client = ClientWidget();
    if (!client) return nullptr;
    for (QObject* o : client->children()) {
        if (!o->isWidgetType()) continue;
        QVariant id = o->property(kCtrlIdProperty);
        // The check for validity matters for id 0: a widget without the property would also
        // convert to 0 and match.
        if (id.isValid() && id.toInt() == nID) return FromHandle(static_cast<QWidget*>(o));
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->property(kCtrlIdProperty).toInt() : 0; }
void CWnd::SetDlgCtrlID(int nID) {
    if (m_hWnd) m_hWnd->setProperty(kCtrlIdProperty, nID);
}

// A top-level window has no parent here, even when its widget has a Qt parent, as an owned dialog
// does.
CWnd* CWnd::GetParent() const {
    if (!m_hWnd || m_hWnd->isWindow()) return nullptr;
    return FromHandle(WndRegistry::WindowOf(m_hWnd->parentWidget()));
}

CWnd* CWnd::GetTopLevelParent() const { return m_hWnd ? FromHandle(m_hWnd->window()) : nullptr; }

void CWnd::SetWindowText(const char* text) {
    if (!m_hWnd) return;
    // A child widget is first offered the text as control text; if it takes none, the window title
    // stores it. GetWindowText reads in the same order, so the text comes back either way.
    if (m_hWnd->isWindow() || !SetControlText(m_hWnd, text ? text : ""))
        m_hWnd->setWindowTitle(QString::fromUtf8(text ? text : ""));
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const {
    if (!m_hWnd) return CString();
    std::string text;
    if (!m_hWnd->isWindow() && GetControlText(m_hWnd, text)) return CString(text);
    return CString(m_hWnd->windowTitle().toUtf8().toStdString());
}

int CWnd::GetWindowTextLength() const { return GetWindowText().GetLength(); }

void CWnd::SetDlgItemText(int nID, const char* text) {
    if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int nID, CString& text) const {
    CWnd* w = GetDlgItem(nID);
    // A missing item empties the text, so the caller does not go on with an old value.
    text = w ? w->GetWindowText() : CString();
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT value, BOOL bSigned) {
    SetDlgItemText(nID, bSigned ? FormatText("%d", static_cast<int>(value)).c_str() : FormatText("%u", value).c_str());
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* pTranslated, BOOL bSigned) const {
    CString text;
    GetDlgItemText(nID, text);
    long long v = 0;
    // With bSigned false a negative number counts as a failure: -5 gives 0 and FALSE in
    // pTranslated. With bSigned it returns 4294967291, which is -5 again once cast to int. A
    // result of 0 alone does not tell failure from a real zero.
    bool ok = bSigned ? ParseDialogInt(text, v) : ParseDialogInt(text, v) && v >= 0;
    if (pTranslated) *pTranslated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (!m_hWnd) return FALSE;
    // Returns the state before the call: nonzero if the window was disabled.
    BOOL wasDisabled = !m_hWnd->isEnabled();
    SetWindowEnabled(m_hWnd, bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd) return FALSE;
    BOOL was = m_hWnd->isVisible();
    switch (nCmdShow) {
    case SW_HIDE: m_hWnd->hide(); break;
    case SW_SHOWMAXIMIZED: m_hWnd->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: m_hWnd->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: m_hWnd->isWindow() ? m_hWnd->showNormal() : m_hWnd->show(); break;
    default: m_hWnd->show(); break;
    }
    // The window has its new size when the call returns, as WM_SIZE is sent at once, so that
    // windows made next inside it see their final client area.
    if (m_hWnd->isWindow() && m_hWnd->layout()) m_hWnd->layout()->activate();
    return was;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

CWnd* CWnd::SetFocus() {
    // Read before the change, because setFocus can run focus handlers at once.
    CWnd* old = GetFocus();
    if (m_hWnd) m_hWnd->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus() { return FromHandle(QApplication::focusWidget()); }

DWORD CWnd::GetStyle() const {
    if (!m_hWnd) return 0;
    DWORD style = static_cast<DWORD>(m_hWnd->property(kStyleProperty).toULongLong());
    // These four bits are taken from the widget as it is now, since showing, enabling or
    // maximizing does not update the stored style.
    style &= ~(WS_VISIBLE | WS_DISABLED | WS_MAXIMIZE | WS_MINIMIZE);
    if (m_hWnd->isVisible()) style |= WS_VISIBLE;
    if (!m_hWnd->isEnabled()) style |= WS_DISABLED;
    if (m_hWnd->isMaximized() || (m_hWnd->windowState() & Qt::WindowMaximized)) style |= WS_MAXIMIZE;
    if (m_hWnd->isMinimized()) style |= WS_MINIMIZE;
    return style;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT) {
    if (!m_hWnd) return FALSE;
    DWORD style = static_cast<DWORD>(m_hWnd->property(kStyleProperty).toULongLong());
    // Removal comes before adding, so a bit in both masks ends up set: style 5, remove 1, add 2
    // gives 4 | 2 = 6. Visibility and the disabled state are also applied to the widget below;
    // other bits are only recorded.
    DWORD changed = (style & ~dwRemove) | dwAdd;
    m_hWnd->setProperty(kStyleProperty, static_cast<qulonglong>(changed));
    if (dwRemove & WS_VISIBLE) m_hWnd->hide();
    if (dwAdd & WS_VISIBLE) m_hWnd->show();
    if (dwRemove & WS_DISABLED) SetWindowEnabled(m_hWnd, true);
    if (dwAdd & WS_DISABLED) SetWindowEnabled(m_hWnd, false);
    return changed != style;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (CWnd* w = GetDlgItem(nIDButton)) w->SendMessage(BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    CWnd* w = GetDlgItem(nIDButton);
    return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    // The buttons of a group need consecutive ids. If nIDCheckButton lies outside the range, the
    // whole group is cleared.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the id of the first checked button, or 0 when none is.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

void CWnd::GetWindowRect(CRect* rect) const {
    if (!rect) return;
    if (!m_hWnd) {
        rect->SetRectEmpty();
        return;
    }
    // A top-level window is measured with its frame. A child's geometry is relative to its parent,
    // so only its size is used and the position comes from mapToGlobal. Right and bottom lie one
    // past the last pixel: left 10 and width 100 give right 110, where QRect::right() would give
    // 109.
    QRect g = m_hWnd->isWindow() ? m_hWnd->frameGeometry() : m_hWnd->geometry();
    QPoint tl = m_hWnd->isWindow() ? g.topLeft() : m_hWnd->mapToGlobal(QPoint(0, 0));
    *rect = CRect(tl.x(), tl.y(), tl.x() + g.width(), tl.y() + g.height());
}

void CWnd::GetClientRect(CRect* rect) const {
    if (!rect) return;
    QWidget* c = ClientWidget();
    const CSize client = c ? WindowClientSize(c) : CSize();
    *rect = CRect(0, 0, client.cx, client.cy);
}

void CWnd::ScreenToClient(CPoint* point) const {
    QWidget* c = ClientWidget();
    if (!c || !point) return;
    QPoint p = c->mapFromGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
}

void CWnd::ScreenToClient(CRect* rect) const {
    // The rectangle must not be null, unlike the point in the other overload. Without a client
    // widget both corners stay as they are.
    CPoint tl = rect->TopLeft(), br = rect->BottomRight();
    ScreenToClient(&tl);
    ScreenToClient(&br);
    *rect = CRect(tl, br);
}

void CWnd::ClientToScreen(CPoint* point) const {
    QWidget* c = ClientWidget();
    if (!c || !point) return;
    QPoint p = c->mapToGlobal(QPoint(point->x, point->y));
    *point = CPoint(p.x(), p.y());
}

void CWnd::ClientToScreen(CRect* rect) const {
    CPoint tl = rect->TopLeft(), br = rect->BottomRight();
    ClientToScreen(&tl);
    ClientToScreen(&br);
    *rect = CRect(tl, br);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (!m_hWnd) return;
    m_hWnd->setGeometry(x, y, nWidth, nHeight);
    if (bRepaint) m_hWnd->update();
}

void CWnd::MoveWindow(const CRect& rect, BOOL bRepaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), bRepaint);
}

// The first argument is ignored, so the stacking order does not change. Position and size are
// applied separately, each skipped by its own flag.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
    if (!m_hWnd) return FALSE;
    if (!(nFlags & SWP_NOMOVE)) m_hWnd->move(x, y);
    if (!(nFlags & SWP_NOSIZE)) m_hWnd->resize(cx, cy);
    if (nFlags & SWP_SHOWWINDOW) m_hWnd->show();
    if (nFlags & SWP_HIDEWINDOW) m_hWnd->hide();
    return TRUE;
}

void CWnd::BringWindowToTop() {
    if (!m_hWnd) return;
    m_hWnd->raise();
    if (m_hWnd->isWindow()) m_hWnd->activateWindow();
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

// A buffered window collects the area in its surface, together with the wish to erase; a plain
// widget gets a Qt update, where bErase has no effect.
void CWnd::InvalidateRect(const CRect* rect, BOOL bErase) {
    if (!m_hWnd) return;
    if (CWindowSurface* s = WindowSurfaceOf(m_hWnd))
        s->Invalidate(rect, bErase != FALSE);
    else if (rect)
        m_hWnd->update(rect->left, rect->top, rect->Width(), rect->Height());
    else
        m_hWnd->update();
}

void CWnd::UpdateWindow() {
    if (!m_hWnd) return;
    if (CWindowSurface* s = WindowSurfaceOf(m_hWnd))
        s->PaintNow();
    else if (m_hWnd->isVisible())
        m_hWnd->repaint();
}

BOOL CWnd::RedrawWindow(const CRect* rect, void*, UINT flags) {
    if (!m_hWnd) return FALSE;
    RedrawWindowTree(m_hWnd, rect, flags);
    return TRUE;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    if (!m_hWnd) return FALSE;
    m_pMenu = pMenu;
    MenuBarSync::Install(this, pMenu);
    return TRUE;
}

CMenu* CWnd::GetMenu() const { return m_pMenu; }

void CWnd::DrawMenuBar() {
    if (m_hWnd) MenuBarSync::Refresh(this);
}

// Runs the same DoDataExchange in either direction. A failing field throws and ends the exchange
// there, so fields handled before it have already been transferred when FALSE comes back. Other
// exceptions pass through.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Only records the request, without opening anything; the count tells repeated identical requests
// apart.
void CWnd::WinHelp(DWORD dwData, UINT nCmd) {
    g_help.context = dwData;
    g_help.command = nCmd;
    ++g_help.count;
}

HelpRequest LastHelpRequest() { return g_help; }
void ResetHelpRequests() { g_help = HelpRequest(); }

BOOL GetCursorPos(CPoint* point) {
    if (!point) return FALSE;
    if (g_cursorSet) {
        *point = g_cursor;
    } else {
        QPoint p = QCursor::pos();
        *point = CPoint(p.x(), p.y());
    }
    return TRUE;
}

void SetCursorPos(int x, int y) {
    // The point is remembered as well, so GetCursorPos returns it even where the platform does not
    // let a program move the pointer.
    g_cursorSet = true;
    g_cursor = CPoint(x, y);
    QCursor::setPos(x, y);
}

// Runs the handlers before returning and needs no widget, so it also works on an object that has
// no window.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(message, wParam, lParam); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return FALSE;
    // Qt owns the event and drops it if the widget is destroyed first. Delivery goes through the
    // event filter to whichever object stands for the widget by then, so anything lParam points at
    // must live until that time.
    QCoreApplication::postEvent(m_hWnd, new WndMessageEvent(message, wParam, lParam));
    return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* w = GetDlgItem(nID);
    return w ? w->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

// TRUE means that an entry was found and called, whatever the handler returned, and pResult is
// written only then. Commands and notifications take their own paths, because they are looked up
// by control id and code and not by message alone.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
    } else if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &r)) return FALSE;
    } else {
        const MessageMap* map = GetMessageMap();
        const MessageEntry* e = map ? map->FindMessage(message) : nullptr;
        if (!e) return FALSE;
        // Kept for Default, which passes the same message and parameters on.
        m_lastMessage = message;
        m_lastWParam = wParam;
        m_lastLParam = lParam;
        e->call(this, message, wParam, lParam, r);
    }
    if (pResult) *pResult = r;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: SetWindowText(reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_COMMAND: return 0;
    case WM_PAINT:
        if (DefaultPaint(this)) return 0;
        break;
    case WM_ERASEBKGND:
        if (WindowSurfaceOf(m_hWnd)) return EraseWindowBackground(this, reinterpret_cast<CDC*>(wParam));
        break;
    default: break;
    }
    (void)wParam;
    // Only the message made from the current event releases that event to Qt. Another message sent
    // from inside a handler may also end here, but it does not match and leaves the event alone.
    if (m_currentEvent && !m_currentEvent->defaultDone && message == m_currentEvent->message) {
        // Not handled by the program: Qt handles the event the usual way.
        m_currentEvent->defaultDone = true;
        // Done with a null event is the sign by which HandleQtEvent knows that Qt still has to
        // run; Default leaves the event set.
        m_currentEvent->event = nullptr;
    }
    return 0;
}

// Lets a handler run the usual handling in the middle of its own work. The flag is set first, so a
// second call for the same event does not run Qt again.
LRESULT CWnd::Default() {
    if (m_currentEvent && !m_currentEvent->defaultDone && m_currentEvent->event && m_hWnd) {
        m_currentEvent->defaultDone = true;
        // Calling event() directly goes past the event filter, which would otherwise send the
        // message a second time. The cast is needed because event() is protected in QWidget but
        // public in QObject.
        static_cast<QObject*>(m_hWnd)->event(m_currentEvent->event);
        return 0;
    }
    if (m_currentEvent) return DefWindowProc(m_currentEvent->message, m_lastWParam, m_lastLParam);
    return DefWindowProc(m_lastMessage, m_lastWParam, m_lastLParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    // The code goes through short to keep its sign: a high word of 0xFFFF becomes -1, as
    // NotifyParent may have packed it.
    int code = static_cast<short>(HIWORD(wParam));
    if (lParam) {
        CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        LRESULT r = 0;
        // The control that sent the command gets it first, through its own reflected handlers; if
        // it takes it, the parent's map is not searched.
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
    }
    if (OnCmdMsg(id, code)) return TRUE;
    // A menu command nobody took goes to the application when it reached the main window.
    if (!lParam && AfxGetApp() && AfxGetMainWnd() == this) return AfxGetApp()->OnCmdMsg(id, code);
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr) return FALSE;
    const MessageMap* map = GetMessageMap();
    const MessageEntry* e = map ? map->FindControl(WM_NOTIFY, hdr->code, hdr->idFrom) : nullptr;
    if (!e) return FALSE;
    LRESULT r = 0;
    e->call(this, WM_NOTIFY, hdr->idFrom, lParam, r);
    if (pResult) *pResult = r;
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_COMMAND) return FALSE;
    const MessageMap* map = GetMessageMap();
    // Reflected entries are looked up under a shifted message number, so a control's handler for
    // its own notification is kept apart from those for commands of its children.
    const MessageEntry* e =
        map ? map->FindControl(kReflectBase + WM_COMMAND, static_cast<short>(HIWORD(wParam)), LOWORD(wParam)) : nullptr;
    if (!e) return FALSE;
    LRESULT r = 0;
    bool handled = e->call(this, message, wParam, lParam, r);
    if (pResult) *pResult = r;
    // Passes on the handler's own answer, unlike OnNotify, so a control can react and return false
    // to let the parent see the command too.
    return handled;
}

void CWnd::NotifyParent(int code) {
    CWnd* parent = GetParent();
    if (!parent || !m_hWnd) return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CWnd::NotifyParentNmhdr(int code) {
    CWnd* parent = GetParent();
    if (!parent || !m_hWnd) return;
    NMHDR hdr;
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    hdr.code = code;
    // The header lives on this stack frame, which works because SendMessage returns only after the
    // handlers have run; it must not be posted.
    parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Returns true when the event is finished and false when Qt should deliver it to the widget.
bool CWnd::HandleQtEvent(QEvent* event) {
    UINT message = 0;
    WPARAM w = 0;
    LPARAM l = 0;
    bool focusChange = false, gained = false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        w = VirtualKey(k->key());
        l = (k->isAutoRepeat() ? 1 : 1) | (static_cast<LPARAM>(k->nativeScanCode() & 0xFF) << 16);
        break;
    }
    case QEvent::FocusIn:
        message = WM_SETFOCUS;
        w = reinterpret_cast<WPARAM>(WndEventBridge::Instance().PreviousFocus());
        focusChange = gained = true;
        break;
    case QEvent::FocusOut:
        message = WM_KILLFOCUS;
        // Qt has already switched its focus widget when it sends FocusOut, so this is the widget
        // gaining the focus, or null if none does.
        w = reinterpret_cast<WPARAM>(QApplication::focusWidget());
        focusChange = true;
        break;
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        message = WM_MOUSEMOVE;
        w = MouseFlags(m);
        l = PackPoint(static_cast<int>(m->position().x()), static_cast<int>(m->position().y()));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        bool right = m->button() == Qt::RightButton;
        // Other buttons have no message here and are left to Qt.
        if (m->button() != Qt::LeftButton && !right) return false;
        if (event->type() == QEvent::MouseButtonPress)
            message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
        else if (event->type() == QEvent::MouseButtonRelease)
            message = right ? WM_RBUTTONUP : WM_LBUTTONUP;
        else
            message = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        w = MouseFlags(m);
        l = PackPoint(static_cast<int>(m->position().x()), static_cast<int>(m->position().y()));
        break;
    }
    case QEvent::Resize: {
        auto* r = static_cast<QResizeEvent*>(event);
        message = WM_SIZE;
        w = (m_hWnd && m_hWnd->isMaximized()) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        // A buffered window lays out its client area first and reports the client size, once.
        CSize client(r->size().width(), r->size().height());
        if (m_hWnd && !WindowResized(m_hWnd, &client)) return false;
        l = PackPoint(client.cx, client.cy);
        break;
    }
    case QEvent::Paint:
        if (m_hWnd && WindowSurfaceOf(m_hWnd)) return false;  // the widget shows its buffer
        message = WM_PAINT;
        break;
    case QEvent::Close: message = WM_CLOSE; break;
    default:
        if (event->type() == WndMessageEvent::EventType()) {
            auto* m = static_cast<WndMessageEvent*>(event);
            // A posted message has no Qt behaviour behind it, so it is always consumed and its
            // result dropped.
            WindowProc(m->message, m->wParam, m->lParam);
            return true;
        }
        return false;
    }
    CurrentEvent current{event, message, false};
    // A handler can cause further events for the same window, for example by resizing it. Each
    // call keeps its own record on the stack and puts the outer one back afterwards.
    CurrentEvent* outer = m_currentEvent;
    m_currentEvent = &current;
    m_lastMessage = message;
    m_lastWParam = w;
    m_lastLParam = l;
    WindowProc(message, w, l);
    m_currentEvent = outer;
    // There are three outcomes. If nobody handled the message, DefWindowProc cleared the event and
    // Qt runs. If the handler called Default, the event is still set, Qt has already run and the
    // event is consumed. If the handler did neither, it is consumed without Qt.
    bool letQtRun = current.defaultDone && current.event == nullptr;
    bool consumed = !letQtRun;
    // A close the program handled itself leaves the window open unless the handler destroyed it.
    if (message == WM_CLOSE && consumed) event->ignore();
    if (focusChange) {
        if (letQtRun && m_hWnd) {
            // For a focus change Qt's part runs here and not after the return, so that
            // OnFocusChanged sees the widget already updated. The event then counts as consumed,
            // or Qt would handle it twice.
            static_cast<QObject*>(m_hWnd)->event(event);
            consumed = true;
        }
        OnFocusChanged(gained);
    }
    return consumed;
}
