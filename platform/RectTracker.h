#pragma once
// The rubber band: from a point, the rectangle follows the mouse, drawn inverted on the window
// (drawing it again removes it), until the left button is released (confirmed) or Escape or the
// right button cancels. Mouse messages go to the tracker meanwhile, not to the window.
#include "base/Geometry.h"
#include "platform/WinTypes.h"

class CWnd;
class CDC;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };

    CRectTracker() = default;
    CRectTracker(const CRect* rect, UINT style) : m_rect(rect ? *rect : CRect()), m_nStyle(style) {}
    virtual ~CRectTracker() = default;

    // True when confirmed with a rectangle at least m_sizeMin in both directions. Without
    // bAllowInvert the rectangle is kept normalised while tracking.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    // The outline of m_rect in the tracker's style, inverted.
    void DrawTrackerRect(CDC* pDC, const CRect& rect) const;

    CRect m_rect;
    CSize m_sizeMin = CSize(0, 0);
    UINT m_nStyle = solidLine;
    int m_nHandleSize = 8;
};
