/*
 * Paints a full-width bar four pixels high, centred vertically, over a ground filled with the
 * button face colour.
 */
#include "results/SeriesKeyWnd.h"

#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"

BEGIN_MESSAGE_MAP(CSeriesKeyWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CSeriesKeyWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID) {
    static const char* const keyClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW);
    return CreateEx(0, keyClass, "", WS_CHILD, rect, pParentWnd, nID);
}

void CSeriesKeyWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The window class is registered without a background brush, so the ground has to be filled
    // before the bar.
    CBrush ground(GetSysColor(COLOR_BTNFACE));
    dc.FillRect(&client, &ground);
    // Thicker than the curve, so that its colour is plain to see.
    CRect line(client.left, client.CenterPoint().y - 2, client.right, client.CenterPoint().y + 2);
    CBrush colour(m_colour);
    dc.FillRect(&line, &colour);
}
