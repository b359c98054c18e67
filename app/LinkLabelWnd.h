#pragma once
// One text link over the phase view's pictures: a borderless child window that shows its text
// in the hot colour while the mouse is on it and tells the phase window about moves and clicks.
#include <string>

#include "base/Gdi.h"
#include "platform/Wnd.h"

class CLinkLabelWnd : public CWnd {
public:
    CLinkLabelWnd() = default;
    // A copy takes the colours only: it is another window, with no text and reporting nothing.
    CLinkLabelWnd(const CLinkLabelWnd& other);
    CLinkLabelWnd& operator=(const CLinkLabelWnd& other);

    std::string m_text;
    int m_index = -1;                        // -1 reports nothing
    COLORREF m_hotColour = RGB(96, 0, 192);  // a violet that reads on the light pictures
    COLORREF m_normalColour = RGB(0, 0, 0);
    bool m_hot = false;

    // Each redraws only when the state changes.
    void SetHot();
    void ClearHot();
    void SetHotColour(COLORREF colour) { m_hotColour = colour; }
    void SetNormalColour(COLORREF colour) { m_normalColour = colour; }

    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT, CPoint) {}

    DECLARE_MESSAGE_MAP()
};
