/*
 * Limits user input to one window while a modal interaction runs. Each ModalInputScope pushes an
 * entry on a stack, and an application-wide event filter judges events by the top entry alone.
 * Input for other windows is swallowed, while menu commands for them are held and posted again
 * when the last scope ends. Scopes must therefore end in the reverse order of their creation.
 */
#include "platform/ModalInput.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "platform/WndRegistry.h"

namespace {

// The flag records whether a window was given at all. The pointer can't tell, since it also turns
// null when the window is destroyed; from then on only open popups get input.
struct Scope {
    QPointer<QWidget> window;
    bool keepsInput;
};

// A copy of the message, because Qt deletes a posted event after delivery. The receiver may be
// destroyed while the command waits, hence the QPointer.
struct HeldCommand {
    QPointer<QObject> to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Scope>& Scopes() {
    static std::vector<Scope> s;
    return s;
}

std::vector<HeldCommand>& Held() {
    static std::vector<HeldCommand> h;
    return h;
}

// Painting, timers and the like are not listed, so blocked windows keep updating. Close is listed
// so that they can't be closed meanwhile.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close: return true;
    default: return false;
    }
}

// The walk goes on past window borders, so a dialog whose parent is the window counts as inside.
// With a null window only a visible popup qualifies.
bool WidgetInside(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (p == window) return true;
        // A popup (a combo box's list, a context menu) takes the input while it is open.
        if (p->isWindow() && p->windowType() == Qt::Popup && p->isVisible()) return true;
    }
    return false;
}

bool Inside(QObject* o, const QWidget* window) {
    if (auto* w = qobject_cast<QWidget*>(o)) return WidgetInside(w, window);
    // The window system hands its events to a native window object first, which passes them on
    // to the widget they are for, and that widget decides. A native window that holds the
    // interaction's window (the main window around the print preview) lets them pass too.
    if (auto* handle = qobject_cast<QWindow*>(o)) {
        const QWidget* w = QWidget::find(handle->winId());
        return w && window && (WidgetInside(w, window) || w->isAncestorOf(window));
    }
    if (auto* a = qobject_cast<QAction*>(o)) {
        for (QObject* owner : a->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(owner); w && WidgetInside(w, window)) return true;
        return false;
    }
    // Other objects are judged by their nearest widget ancestor; without one they count as
    // outside.
    for (QObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (auto* w = qobject_cast<QWidget*>(p)) return WidgetInside(w, window);
    return false;
}

class InputFilter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (Scopes().empty()) return false;
        const Scope& top = Scopes().back();
        const QWidget* window = top.keepsInput ? top.window.data() : nullptr;
        if (e->type() == WndMessageEvent::EventType()) {
            auto* m = static_cast<WndMessageEvent*>(e);
            // A menu command for another window runs once the interaction is over.
            if (m->message != WM_COMMAND || m->lParam != 0 || Inside(o, window)) return false;
            // Only commands with a zero LPARAM get here: those come from menus, while control
            // notifications carry the control and pass at once.
            Held().push_back({o, m->message, m->wParam, m->lParam});
            return true;
        }
        if (!IsUserInput(e->type()) || Inside(o, window)) return false;
        // An ignored close event leaves the window open.
        e->ignore();
        return true;
    }
};

void Install() {
    static InputFilter* filter = [] {
        auto* f = new InputFilter;
        qApp->installEventFilter(f);
        return f;
    }();
    (void)filter;
}

}  // namespace

ModalInputScope::ModalInputScope(QWidget* window) {
    // Without an application object the scope still counts, and a later one installs the filter.
    if (qApp) Install();
    Scopes().push_back({window, window != nullptr});
}

ModalInputScope::~ModalInputScope() {
    Scopes().pop_back();
    // Commands held during nested scopes wait for the outermost one.
    if (!Scopes().empty()) return;
    std::vector<HeldCommand> held;
    held.swap(Held());
    // They are posted in their original order and pass the filter again, so a scope opened before
    // delivery can hold them once more.
    for (const HeldCommand& c : held)
        if (c.to) QCoreApplication::postEvent(c.to, new WndMessageEvent(c.message, c.wParam, c.lParam));
}

// False when the top scope's window has been destroyed, although ModalInputWindow() then returns
// null as well.
bool ModalInputBlocksAll() { return !Scopes().empty() && !Scopes().back().keepsInput; }

QWidget* ModalInputWindow() { return Scopes().empty() ? nullptr : Scopes().back().window.data(); }
