/*
 * Draws one text link and reports the mouse to the phase window that is its parent. A move
 * highlights the link through the parent and then makes it hot; a click opens the parent's dialog
 * for the same index. Nothing here notices the mouse leaving, so turning the link back is up to a
 * caller of ClearHot.
 */
#include "app/LinkLabelWnd.h"

#include "app/PhaseWnd.h"
#include "platform/WindowDC.h"

BEGIN_MESSAGE_MAP(CLinkLabelWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CLinkLabelWnd::CLinkLabelWnd(const CLinkLabelWnd& other)
    : CWnd(), m_hotColour(other.m_hotColour), m_normalColour(other.m_normalColour) {}

CLinkLabelWnd& CLinkLabelWnd::operator=(const CLinkLabelWnd& other) {
    // Text, index and hot state stay as they are, and the new colours show at the next paint.
    m_hotColour = other.m_hotColour;
    m_normalColour = other.m_normalColour;
    return *this;
}

void CLinkLabelWnd::SetHot() {
    if (m_hot) return;
    m_hot = true;
    if (m_hWnd) Invalidate(TRUE);
}

void CLinkLabelWnd::ClearHot() {
    if (!m_hot) return;
    m_hot = false;
    if (m_hWnd) Invalidate(TRUE);
}

void CLinkLabelWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(m_hot ? m_hotColour : m_normalColour);
    const int length = static_cast<int>(m_text.size());
    const CSize extent = dc.GetTextExtent(m_text.c_str(), length);
    // Centred both ways: in a client 100 wide, a text of 40 starts at 50 - 20 = 30. A text of 120
    // starts at -10 and is cut at both ends.
    dc.TextOut(client.Width() / 2 - extent.cx / 2, client.Height() / 2 - extent.cy / 2, m_text.c_str(), length);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

namespace {

CPhaseWnd* PhaseWindowOf(const CWnd& link) { return dynamic_cast<CPhaseWnd*>(link.GetParent()); }

}  // namespace

void CLinkLabelWnd::OnMouseMove(UINT, CPoint) {
    if (m_index != -1)
        if (CPhaseWnd* owner = PhaseWindowOf(*this)) owner->HighlightLink(m_index);
    // Comes after HighlightLink, so this link ends up hot whatever the parent did to its links.
    SetHot();
}

void CLinkLabelWnd::OnLButtonDown(UINT, CPoint) {
    if (m_index == -1) return;
    if (CPhaseWnd* owner = PhaseWindowOf(*this)) owner->OpenComponentDialog(m_index);
}
