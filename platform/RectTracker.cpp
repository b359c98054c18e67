/*
 * Tracks a rubber band in a nested event loop: TrackRubberBand installs a filter that turns mouse
 * and key events into changes of the tracker's rectangle, and returns once the filter ends the
 * loop. Drawing inverts pixels, so one routine both shows and removes the outline. This holds only
 * while m_rect is the same for both draws, which is why the old outline is erased before the
 * rectangle is replaced.
 */
#include "platform/RectTracker.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <cstdlib>

#include "platform/WindowDC.h"
#include "platform/Wnd.h"

namespace {

// Takes the window's mouse and key events while the band is tracked.
class BandFilter : public QObject {
public:
    BandFilter(CRectTracker& tracker, CWnd* wnd, CPoint start, bool allowInvert, QEventLoop& loop)
        : m_tracker(tracker), m_wnd(wnd), m_start(start), m_allowInvert(allowInvert), m_loop(loop) {}
    bool accepted = false;

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            Move(CPoint(static_cast<int>(m->position().x()), static_cast<int>(m->position().y())));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) {
                // The release point is taken too, so the band ends there even if no move event
                // came before it.
                Move(CPoint(static_cast<int>(m->position().x()), static_cast<int>(m->position().y())));
                Finish(true);
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        // Qt sends a double click in place of the second press, so both cancel with the right
        // button.
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) Finish(false);
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) Finish(false);
            return true;
        case QEvent::Hide:
        // False lets the window go on to hide or close once the band has ended.
        case QEvent::Close: Finish(false); return false;
        default: return false;
        }
    }

    void Draw() {
        if (!m_drawn || !m_wnd->m_hWnd) return;
        CClientDC dc(m_wnd);
        m_tracker.DrawTrackerRect(&dc, m_tracker.m_rect);
    }

    void Move(CPoint p) {
        if (m_done) return;
        Erase();
        CRect r(m_start, p);
        if (!m_allowInvert) r.NormalizeRect();
        m_tracker.m_rect = r;
        m_drawn = true;
        Draw();
    }

    void Erase() {
        if (!m_drawn) return;
        // Draw does nothing unless m_drawn is set, so the flag is cleared after this second,
        // removing draw.
        Draw();
        m_drawn = false;
    }

    void Finish(bool ok) {
        // The filter sits on both the widget and the application, so one event can arrive twice;
        // the first outcome stands.
        if (m_done) return;
        Erase();
        m_done = true;
        accepted = ok;
        m_loop.quit();
    }

private:
    CRectTracker& m_tracker;
    CWnd* m_wnd;
    CPoint m_start;
    bool m_allowInvert;
    QEventLoop& m_loop;
    bool m_drawn = false;
    bool m_done = false;
};

}  // namespace

void CRectTracker::DrawTrackerRect(CDC* pDC, const CRect& rect) const {
    if (!pDC) return;
    CRect r = rect;
    r.NormalizeRect();
    if (m_nStyle & dottedLine) {
        pDC->DrawFocusRect(&r);
        return;
    }
    const int saved = pDC->SaveDC();
    pDC->SetROP2(R2_NOT);
    pDC->SelectStockObject(BLACK_PEN);
    // Without the null brush, Rectangle would invert the inside as well as the outline.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&r);
    pDC->RestoreDC(saved);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert) {
    if (!pWnd || !pWnd->m_hWnd) return FALSE;
    QPointer<QWidget> widget = pWnd->ClientWidget();  // mouse positions in client pixels
    m_rect = CRect(point, point);
    QEventLoop loop;
    BandFilter filter(*this, pWnd, point, bAllowInvert != FALSE, loop);
    widget->installEventFilter(&filter);
    qApp->installEventFilter(&filter);  // Escape wherever the focus is
    QObject::connect(widget.data(), &QObject::destroyed, &loop, [&] { filter.Finish(false); });
    pWnd->SetCapture();
    loop.exec();
    ReleaseCapture();
    qApp->removeEventFilter(&filter);
    // The window may be destroyed inside the loop; the QPointer is then null.
    if (widget) widget->removeEventFilter(&filter);
    if (!filter.accepted) return FALSE;
    // Sizes can be negative when inverting is allowed: from (10,10) to (4,30) the width is -6,
    // counted as 6.
    return std::abs(m_rect.Width()) >= m_sizeMin.cx && std::abs(m_rect.Height()) >= m_sizeMin.cy;
}
