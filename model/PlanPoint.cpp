/*
 * Places points on the site plan, converts their position in metres to a small pixel box and reads
 * them from a model file. A move snaps, rebuilds the box, pushes the point clear of its neighbours
 * through PushApart and only then tells the site what changed. The overlap test compares the pixel
 * boxes, so each change of position has to be followed by UpdateScreenBox before the next test.
 */
#include "model/PlanPoint.h"

#include <climits>
#include <cmath>

#include "model/CompFile.h"
#include "model/PushApart.h"

namespace {

// Whole pixels that fit an int comfortably; anything else (a zero scale, a point far off the
// plan) gives no box rather than an undefined conversion.
bool ToPixel(double v, int& out) {
    // The range is tested before the cast because converting a double that doesn't fit an int is
    // undefined. A quarter of the int range leaves room to add the box size afterwards.
    const double f = std::floor(v);
    if (!std::isfinite(f) || f < INT_MIN / 4 || f > INT_MAX / 4) return false;
    out = static_cast<int>(f);
    return true;
}

}  // namespace

CPlanPoint::CPlanPoint(double x, double y, std::string name, const PlanScale& scale)
    : m_x(x), m_y(y), m_name(std::move(name)) {
    UpdateScreenBox(scale);
}

CPlanPoint::CPlanPoint(const CPlanPoint& o)
    : m_x(o.m_x), m_y(o.m_y), m_name(o.m_name), m_index(o.m_index), m_screenBox(o.m_screenBox) {}

void CPlanPoint::UpdateScreenBox(const PlanScale& s) {
    // Plan y grows upwards and pixels downwards, hence worldHeight - m_y. With origin 0 and 2
    // metres per pixel, x = 100 gives px = 50 and a box from 47 to 52.
    const double px = (m_x - s.viewOriginX) / s.metresPerPixelX;
    const double py = (s.worldHeight - m_y - s.viewOriginY) / s.metresPerPixelY;
    int left = 0, top = 0;
    if (!ToPixel(px - 2.5, left) || !ToPixel(py - 2.5, top)) {
        m_screenBox.SetRectEmpty();
        return;
    }
    m_screenBox.SetRect(left, top, left + kBoxSize, top + kBoxSize);
}

bool CPlanPoint::MoveTo(PlanSite& site, double x, double y, bool extendPlan, bool keepPathwayLengths,
                        bool avoidOverlap) {
    const double oldX = m_x, oldY = m_y;
    const CRect oldBox = m_screenBox;

    double step = kPushStep;
    const double g = site.GridSpacing();
    // A spacing of 0 would divide by zero and push by nothing; such a grid does not snap.
    if (site.SnapToGrid() && m_index == 0 && g > 0 && std::isfinite(g)) {
        // Rounds down, also below zero: with g = 10, 37 becomes 30 and -3 becomes -10. Pushing in
        // steps of g then keeps the receptor on the grid.
        x = std::floor(x / g) * g;
        y = std::floor(y / g) * g;
        step = g;
    }
    m_x = x;
    m_y = y;
    UpdateScreenBox(site.GetPlanScale());

    const PushRules rules{step, kMaxPushSteps, kMaxPushPasses, true};
    // Width and height are in pixels; PushApart only compares them with each other to choose a
    // direction. A point recognises itself by its index.
    auto overlaps = [this](const CPlanPoint& other, double& w, double& h) {
        CRect common;
        if (other.m_index == m_index || !common.IntersectRect(m_screenBox, other.m_screenBox)) return false;
        w = common.Width();
        h = common.Height();
        return true;
    };
    // PushApart changes m_x and m_y in place, so a failed push has to restore both and the box.
    if (avoidOverlap &&
        !PushApart(m_x, m_y, site.PlanPoints(), rules, overlaps, [&] { UpdateScreenBox(site.GetPlanScale()); })) {
        m_x = oldX;
        m_y = oldY;
        m_screenBox = oldBox;
        return false;
    }

    // The shift is measured after snapping and pushing, so path lengths follow the distance really
    // moved.
    if (!keepPathwayLengths && m_index == 0 && m_x != oldX) site.ShiftPathwayLengths(m_x - oldX);
    if (m_x != oldX || m_y != oldY) site.OnPlanEdited();
    if (extendPlan) site.ExtendPlan(m_x, m_y, 20.0, 20.0);
    return true;
}

CRect CPlanPoint::GridCellsAround(double g) const {
    if (!(g > 0) || !std::isfinite(g)) return m_screenBox;
    const CRect& b = m_screenBox;
    // With g = 10.5, a box from 23 to 28 widens to 21 on the left and 32 on the right, since 31.5
    // is rounded up.
    int l = 0, t = 0, r = 0, bt = 0;
    // Outer edges round outwards, so a cell that starts between two pixels is covered.
    if (!ToPixel(std::floor(b.left / g) * g, l) || !ToPixel(std::floor(b.top / g) * g, t) ||
        !ToPixel(-std::floor(-(std::floor(b.right / g) + 1) * g), r) ||
        !ToPixel(-std::floor(-(std::floor(b.bottom / g) + 1) * g), bt))
        return m_screenBox;
    return CRect(l, t, r, bt);
}

CompFile& operator>>(CompFile& file, CPlanPoint& p) {
    file >> p.m_x >> p.m_y >> p.m_name >> p.m_index;
    file >> p.m_screenBox.top >> p.m_screenBox.left >> p.m_screenBox.bottom >> p.m_screenBox.right;
    return file;
}
