/*
 * Creates a framed child window and paints its whole client area in the current m_colour each time
 * it is asked to draw.
 */
#include "results/ColorSwatchWnd.h"

#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"

BEGIN_MESSAGE_MAP(CColorSwatchWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CColorSwatchWnd::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    // One class for every swatch, kept for the program's life.
    static const char* const swatchClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    if (!CreateEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE, swatchClass, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
    Invalidate();
    return TRUE;
}

void CColorSwatchWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CBrush fill(m_colour);
    CBrush* previous = dc.SelectObject(&fill);
    dc.Rectangle(&client);
    // The old brush goes back before fill is destroyed, as a brush must not be deleted while
    // selected.
    dc.SelectObject(previous);
}
