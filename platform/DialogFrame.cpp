#include "platform/DialogFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/Dialog.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

namespace {

constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

void BackToNormal(QWidget* window) {
    // The owners first: the window manager shows a transient window only with its owner.
    for (QWidget* o = window->parentWidget(); o; o = o->parentWidget()) {
        QWidget* owner = o->window();
        if (owner->isVisible() && (owner->windowState() & Qt::WindowMinimized))
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        o = owner;
    }
    window->setWindowState(window->windowState() & ~kNotNormal);
    window->show();
    window->raise();
    window->activateWindow();
}

class NormalFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::WindowStateChange) return false;
        auto* w = static_cast<QWidget*>(o);
        // After the state change has been handled, as the window manager sees it.
        if (w->isVisible() && (w->windowState() & kNotNormal)) QTimer::singleShot(0, w, [w] { BackToNormal(w); });
        return false;
    }
};

}  // namespace

QWidget* DialogOwner(QWidget* owner) {
    // A widget inside a window stays the owner: the box of the print preview belongs to it.
    if (owner) return owner;
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? main->m_hWnd->window() : nullptr;
}

void MakeDialogFrame(QWidget* window) {
    window->setWindowFlags(kDialogWindowFlags);
    window->installEventFilter(new NormalFrame(window));
}
