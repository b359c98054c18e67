#pragma once
// The scaled picture of one cell beside the geometry dialog's inputs: a rectangle of the cell's
// length and width, as large as fits 90 % of the picture, on white.
#include "platform/Wnd.h"

class CCellPreviewWnd : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT kControlId = 1235;

    CCellPreviewWnd() = default;

    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    void OnPaint();

    double m_length = 0;
    double m_width = 0;
};

// The cell's rectangle in a client area: the longer side (the length when longer than the
// width, else the width against the height) fills 90 % of the client, centred.
CRect CellPreviewRect(double length, double width, const CRect& client);
