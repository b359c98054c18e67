// An edit asks for its colours before it paints, as a Win32 edit does: WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC for a disabled or read-only edit, goes to the edit itself first (a
// reflected notification) and then to its parent. A returned brush paints the background and
// the context's text colour the text; no brush keeps the system colours.
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/DC.h"
#include "platform/Controls.h"

namespace {

constexpr const char* kColouredProperty = "kelmoraColoured";

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

bool IsReadOnly(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->isReadOnly();
    return false;
}

}  // namespace

bool CEdit::HandleQtEvent(QEvent* event) {
    if (event->type() == QEvent::Paint && m_hWnd) ApplyColours();
    return CWnd::HandleQtEvent(event);
}

void CEdit::ApplyColours() {
    QWidget* w = m_hWnd;
    const UINT message = (!w->isEnabled() || IsReadOnly(w)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    CDC dc;
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    const WPARAM wParam = reinterpret_cast<WPARAM>(&dc);
    const LPARAM lParam = reinterpret_cast<LPARAM>(w);
    LRESULT result = 0;
    bool handled = false;
    GuardedCall([&] {
        handled = OnChildNotify(message, wParam, lParam, &result) != FALSE;
        if (!handled)
            if (CWnd* parent = GetParent()) {
                result = parent->SendMessage(message, wParam, lParam);
                handled = result != 0;
            }
    });
    const CBrush* brush = handled ? CBrush::FromHandle(reinterpret_cast<HBRUSH>(result)) : nullptr;
    if (!brush) {
        if (w->property(kColouredProperty).toBool()) {
            w->setProperty(kColouredProperty, false);
            w->setPalette(QPalette());
        }
        return;
    }
    QPalette p = w->palette();
    const QColor base = ToQColor(brush->Spec().lbColor), text = ToQColor(dc.GetTextColor());
    if (p.color(QPalette::Base) == base && p.color(QPalette::Text) == text) return;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    w->setProperty(kColouredProperty, true);
    w->setPalette(p);
}
