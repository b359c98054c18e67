/*
 * Implements the scroll bar calls of CWnd on the bar state held by a CBufferedWindow. A setter
 * looks up the bar, changes its fields, brings the position back into range and then refreshes the
 * shown bar; getters read the same state. A window without such a bar gives 0 or FALSE, and
 * setters then change nothing.
 */
#include "platform/ScrollBars.h"

#include <algorithm>

#include "platform/WindowPaint.h"
#include "platform/Wnd.h"

namespace {

CBufferedWindow::Bar* BarOf(const CWnd* wnd, int nBar) {
    auto* b = wnd && wnd->m_hWnd ? dynamic_cast<CBufferedWindow*>(wnd->m_hWnd) : nullptr;
    return b ? b->ScrollBarState(nBar) : nullptr;
}

// Needs a non-null window; callers get here only after BarOf has found a bar.
void Refresh(const CWnd* wnd, int nBar) {
    if (auto* b = dynamic_cast<CBufferedWindow*>(wnd->m_hWnd)) b->UpdateScrollBar(nBar);
}

// Positions run from the minimum to the maximum less the page, as the system keeps them.
int Limit(const CBufferedWindow::Bar& b) { return std::max(b.min, b.max - std::max(static_cast<int>(b.page) - 1, 0)); }

// Limit is never below the minimum, as std::clamp requires. With range 0 to 99 and page 10 the
// limit is 90, so 95 becomes 90; with page 0 it is 99.
int Clamp(const CBufferedWindow::Bar& b, int pos) { return std::clamp(pos, b.min, Limit(b)); }

template <class F>
void ForBars(CWnd* wnd, int nBar, F f) {
    // Only bars 0 and 1 are visited: SB_BOTH matches both, SB_CTL neither.
    for (int n = 0; n < 2; ++n)
        if (nBar == SB_BOTH || nBar == n)
            if (CBufferedWindow::Bar* b = BarOf(wnd, n)) {
                f(*b);
                Refresh(wnd, n);
            }
}

}  // namespace

int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
    CBufferedWindow::Bar* b = BarOf(this, nBar);
    if (!b) return 0;
    const int old = b->pos;
    b->pos = Clamp(*b, nPos);
    Refresh(this, nBar);
    return old;
}

int CWnd::GetScrollPos(int nBar) const {
    const CBufferedWindow::Bar* b = BarOf(this, nBar);
    return b ? b->pos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL) {
    CBufferedWindow::Bar* b = BarOf(this, nBar);
    if (!b) return;
    b->min = nMinPos;
    b->max = nMaxPos;
    // The old position may lie outside the new range.
    b->pos = Clamp(*b, b->pos);
    b->shown = nMaxPos > nMinPos;  // an empty range hides the bar
    Refresh(this, nBar);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
    const CBufferedWindow::Bar* b = BarOf(this, nBar);
    if (lpMinPos) *lpMinPos = b ? b->min : 0;
    if (lpMaxPos) *lpMaxPos = b ? b->max : 0;
}

BOOL CWnd::SetScrollInfo(int nBar, SCROLLINFO* info, BOOL) {
    CBufferedWindow::Bar* b = BarOf(this, nBar);
    if (!b || !info) return FALSE;
    // Range comes first, then page, then position, because each is limited by the ones before it.
    // A range of 0 to 99 caps the page at 100.
    if (info->fMask & SIF_RANGE) {
        b->min = info->nMin;
        b->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        b->page = std::min<UINT>(info->nPage, static_cast<UINT>(std::max(b->max - b->min + 1, 0)));
    if (info->fMask & SIF_POS) b->pos = info->nPos;
    b->pos = Clamp(*b, b->pos);
    if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
        // There must be somewhere to scroll to: with range 0 to 99 a page of 99 still leaves
        // positions 0 and 1, while a page of 100 leaves only 0.
        const bool scrollable = b->max > b->min && static_cast<int>(b->page) <= b->max - b->min;
        // With this flag a bar that has nothing to scroll stays visible but disabled, instead of
        // being hidden.
        if (info->fMask & SIF_DISABLENOSCROLL) {
            b->shown = true;
            b->enabled = scrollable;
        } else {
            b->shown = scrollable;
        }
    }
    Refresh(this, nBar);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* info, UINT nMask) const {
    const CBufferedWindow::Bar* b = BarOf(this, nBar);
    if (!b || !info) return FALSE;
    // A mask set in the structure takes precedence over the argument.
    const UINT mask = info->fMask ? info->fMask : nMask;
    if (mask & SIF_RANGE) {
        info->nMin = b->min;
        info->nMax = b->max;
    }
    if (mask & SIF_PAGE) info->nPage = b->page;
    if (mask & SIF_POS) info->nPos = b->pos;
    // During a drag the slider can be ahead of pos, which changes only when the program sets it.
    if (mask & SIF_TRACKPOS) info->nTrackPos = b->widget ? b->widget->sliderPosition() : b->pos;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar) const {
    const CBufferedWindow::Bar* b = BarOf(this, nBar);
    return b ? Limit(*b) : 0;
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    bool any = false;
    ForBars(this, nSBFlags, [&](CBufferedWindow::Bar& b) {
        // The bar is switched as a whole; disabling a single arrow leaves it enabled.
        b.enabled = nArrowFlags != ESB_DISABLE_BOTH;
        any = true;
    });
    return any ? TRUE : FALSE;
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
    ForBars(this, nBar, [&](CBufferedWindow::Bar& b) { b.enabled = bEnable != FALSE; });
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ForBars(this, static_cast<int>(nBar), [&](CBufferedWindow::Bar& b) { b.shown = bShow != FALSE; });
}
