#pragma once
// Where a phase lies on the plan and on the screen: what the plan views need of a phase, apart
// from the phase whole (model/Phase.h).
#include "base/Geometry.h"

class CPhasePlacement {
public:
    void GetPosition(double* x, double* y) const {
        *x = m_x;
        *y = m_y;
    }
    bool HasScreenRect() const { return m_screenRect.Width() > 0 && m_screenRect.Height() > 0; }
    bool HitTest(const CPoint& point) const { return HasScreenRect() && m_screenRect.PtInRect(point); }

    double m_x = 0;
    double m_y = 0;
    double m_lengthX = 0;
    double m_lengthY = 0;
    CRect m_screenRect;
};
