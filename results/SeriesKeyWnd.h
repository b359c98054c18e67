#pragma once
// The key of one chart curve beside the check box that switches it: a short thick line in the
// curve's colour on the dialog's ground.
#include "platform/Wnd.h"

class CSeriesKeyWnd : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);
    void OnPaint();

    COLORREF m_colour = 0;

    DECLARE_MESSAGE_MAP()
};
