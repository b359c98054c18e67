/*
 * Draws a filled sketch of a distribution type's shape, independent of its values. SetType stores
 * the type and invalidates the window; the next paint message reaches Draw, which clears the
 * client area and fills the outline from PreviewPolygon. The outline is worked out from the
 * current client rectangle on each draw, so it follows the window's size.
 */
#include "dialogs/DistributionPreviewWnd.h"

#include <cmath>
#include <numbers>

#include "platform/WindowDC.h"
#include "platform/WindowPaint.h"

namespace {

constexpr COLORREF kShapeColour = RGB(0, 100, 0);

// The window class is registered on first use and stays for the rest of the run.
const char* PreviewClass() {
    static const char* name = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    return name;
}

int Trunc(double v) { return static_cast<int>(v); }

// Height of the standard bell at offset s, as a fraction of the client height.
double Bell(double s) {
    // The bell has a deviation of 5 and is scaled by 10, so its peak at offset 0 is about 0.8 of
    // the height and its ends at 25 are practically 0.
    return 10.0 * std::exp(-0.5 * (0.2 * s) * (0.2 * s)) / (5.0 * std::sqrt(2.0 * std::numbers::pi));
}

void FillClientWhite(CDC& dc, const CRect& client) {
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush brush(RGB(255, 255, 255));
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(client);
    // The old pen and brush go back before the local ones are destroyed, since a selected object
    // must not be deleted.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDistributionPreviewWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

std::vector<CPoint> PreviewPolygon(DistributionType type, const CRect& client) {
    const double L = client.left, R = client.right, B = client.bottom;
    const double W = client.Width(), H = client.Height();
    std::vector<CPoint> p;
    auto add = [&p](double x, double y) { p.emplace_back(Trunc(x), Trunc(y)); };
    // A value that is no type draws as none.
    switch (Describe(type).type) {
    case UNDEFINED:
    case SINGLE:  // narrow bar
        add(L + 0.45 * W, B);
        add(L + 0.45 * W, B - 5 * H / 6);
        add(L + 0.55 * W, B - 5 * H / 6);
        add(L + 0.55 * W, B);
        break;
    case UNIFORM:
    case LOGUNIFORM:  // box
        add(L + 0.15 * W, B);
        add(L + 0.15 * W, B - 0.4 * H);
        add(L + 0.85 * W, B - 0.4 * H);
        add(L + 0.85 * W, B);
        break;
    case TRIANGULAR:
    case LOGTRIANGULAR:
        add(L, B);
        // Heights are subtracted because y grows downward: in a client area of 120 by 60 at the
        // origin the apex is at (60, 10).
        add(L + W / 2, B - 5 * H / 6);
        add(R, B);
        break;
    case NORMAL:
    case LOGNORMAL:  // bell curve
        // The offset runs from -25 to 24, so x goes from the left edge to 0.98 of the width.
        // Polygon closes the outline along the bottom.
        for (int i = 0; i < 50; ++i) {
            const double u = i - 25;
            add(L + W * (0.5 + 0.02 * u), B - H * Bell(u));
        }
        break;
    case POISSON:
    case BINOMIAL:  // bars under a bell
        for (int j = 0; j < 18; ++j) {
            // k advances by 4 and a bar spans 2, so bars and gaps are equally wide. The tenth bar
            // (k = 37) has offset 0 and reaches the peak.
            const int k = 1 + 4 * j;
            const double a = (k - 37) * 25.0 / 36.0, b = (k - 35) * 25.0 / 36.0;
            const double xa = L + W * (0.5 + a / 72), xb = L + W * (0.5 + b / 72);
            const double top = B - H * Bell(a);
            add(xa, B);
            add(xa, top);
            add(xb, top);
            add(xb, B);
        }
        break;
    case EXPONENTIAL:
    case BOOLEAN: {  // decay curve
        const int left = client.left, width = client.Width();
        // The curve starts at full height and has dropped to about 0.001 of it at the last step;
        // the two corners added below close the area along the bottom.
        for (int i = 0; i < 48; ++i) add(left + (i * width) / 49, B - H * std::exp(-i / 7.0));
        add(R, B);
        add(L, B);
        break;
    }
    }
    return p;
}

BOOL CDistributionPreviewWnd::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    if (!CreateEx(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, PreviewClass(), "", dwStyle, rect, pParentWnd, nID))
        return FALSE;
    Invalidate();
    return TRUE;
}

void CDistributionPreviewWnd::SetType(DistributionType type) {
    m_type = type;
    Invalidate();
}

void CDistributionPreviewWnd::Draw() {
    if (!m_hWnd) return;
    CDC* dc = GetDC();
    if (!dc) return;
    CRect client;
    GetClientRect(&client);
    FillClientWhite(*dc, client);
    const std::vector<CPoint> shape = PreviewPolygon(m_type, client);
    CPen pen(PS_SOLID, 1, kShapeColour);
    CBrush brush(kShapeColour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    dc->Polygon(shape.data(), static_cast<int>(shape.size()));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    ReleaseDC(dc);
}

void CDistributionPreviewWnd::OnPaint() {
    // Constructing the paint context validates the window. Without it paint messages would keep
    // coming, although Draw paints through a context of its own.
    CPaintDC dc(this);
    Draw();
}
