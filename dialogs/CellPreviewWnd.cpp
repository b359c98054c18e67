#include "dialogs/CellPreviewWnd.h"

#include <cmath>

#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"

namespace {

// The window class is registered on first use and stays for the rest of the run.
const char* PreviewClass() {
    static const char* name = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    return name;
}

// Corners are truncated to whole pixels; a size that is no finite number draws nothing.
int Trunc(double v) { return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CCellPreviewWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRect CellPreviewRect(double length, double width, const CRect& client) {
    const double cw = client.Width(), ch = client.Height();
    const double scale = length > width ? 0.9 * cw / length : 0.9 * ch / width;
    const double w = length * scale, h = width * scale;
    const double left = client.left + (cw - w) / 2, top = client.top + (ch - h) / 2;
    return CRect(Trunc(left), Trunc(top), Trunc(left + w), Trunc(top + h));
}

BOOL CCellPreviewWnd::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (!CreateEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, PreviewClass(), "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    Invalidate();
    return TRUE;
}

void CCellPreviewWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    {
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        CBrush brush(RGB(255, 255, 255));
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.Rectangle(client);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    // A cell of no size (0 by 0, as a new phase has) has nothing to scale.
    if (!(m_length > 0 || m_width > 0)) return;
    dc.Rectangle(CellPreviewRect(m_length, m_width, client));
}
