#pragma once
// Internal: which window object belongs to which widget, and the event bridge between them.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/WinTypes.h"

class CWnd;

// Dynamic properties the layer keeps on its widgets.
inline constexpr const char* kCtrlIdProperty = "kelmoraCtrlId";
inline constexpr const char* kStyleProperty = "kelmoraStyle";
inline constexpr const char* kClientOfProperty = "kelmoraClientOf";

// A window message posted to a widget.
class WndMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    WndMessageEvent(UINT m, WPARAM w, LPARAM l) : QEvent(EventType()), message(m), wParam(w), lParam(l) {}
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WndEventBridge : public QObject {
public:
    static WndEventBridge& Instance();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The widget that had the focus before the current focus change.
    QWidget* PreviousFocus() const { return m_previousFocus; }

private:
    WndEventBridge();
    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_previousFocus;
};

struct WndRegistry {
    // Routes the widget's events to its window objects; removes them when the widget goes.
    static void Track(QWidget* w);
    static CWnd* Permanent(QWidget* w);
    static void SetPermanent(QWidget* w, CWnd* wnd);
    static void RemovePermanent(QWidget* w, CWnd* wnd);
    static CWnd* Temporary(QWidget* w);
    // Makes the temporary window object of a control (the control classes install it).
    static void SetTemporaryFactory(std::function<CWnd*(QWidget*)> factory);
    // The widget whose window owns w's children: a dialog's client area stands for the dialog.
    static QWidget* WindowOf(QWidget* w);
};
