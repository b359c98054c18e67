#pragma once
// A small framed window filled with one colour (the plume legend's class colours).
#include "platform/Wnd.h"

class CColorSwatchWnd : public CWnd {
public:
    CColorSwatchWnd() = default;
    // Copies carry the colour only; the copy has no window until it is created.
    CColorSwatchWnd(const CColorSwatchWnd& o) : CWnd(), m_colour(o.m_colour) {}
    CColorSwatchWnd& operator=(const CColorSwatchWnd& o) {
        m_colour = o.m_colour;
        return *this;
    }

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);
    void OnPaint();

    COLORREF m_colour = 0;

    DECLARE_MESSAGE_MAP()
};
