// Operations on the site plan as a whole, and the choosers of a phase or a point on it.
#include <algorithm>
#include <cmath>

#include "model/LandfillModel.h"
#include "model/Phase.h"

namespace {

// The plan window has four zoom levels; more steps than that never fit anything more.
constexpr int kMaxZoomOutSteps = 8;
constexpr double kPointMargin = 20.0;

// Below 0 gives 0, beyond the far edge the far edge; a view larger than the world starts at 0.
double ClampOrigin(double origin, double world, double view) {
    origin = std::min(origin, world - view);
    return std::max(origin, 0.0);
}

}  // namespace

bool CLandfillModel::SelectCurrentPhase() { return Host().ChooseFromPlan(false, nullptr) != ModelHost::AnswerCancel; }

int CLandfillModel::ChoosePlanPoint() {
    int point = -1;
    if (Host().ChooseFromPlan(true, &point) != ModelHost::AnswerOk) return -1;
    return point;
}

int CLandfillModel::FindPhaseByPlanPoint(int pointIndex) const {
    for (size_t i = 0; i < m_phases.size(); ++i)
        if (m_phases[i].m_planPointIndex == pointIndex) return static_cast<int>(i);
    return -1;
}

void CLandfillModel::UpdatePhaseRects(const PlanScale& scale) {
    for (CPhase& p : m_phases) p.UpdateScreenRect(scale);
}

bool CLandfillModel::MovePhase(size_t i, double x, double y, bool extendPlan, bool avoidOverlap) {
    return m_phases.at(i).MoveTo(*this, x, y, extendPlan, avoidOverlap);
}

void CLandfillModel::ResizePhase(size_t i, double lengthX, double lengthY, bool keepPathRange) {
    m_phases.at(i).SetSize(*this, lengthX, lengthY, keepPathRange);
}

bool CLandfillModel::CentrePlanOn(double x, double y, double width, double height) {
    m_viewOriginX = ClampOrigin(x - m_viewWidth / 2, m_worldWidth, m_viewWidth);
    m_viewOriginY = ClampOrigin((m_worldHeight - y) - m_viewHeight / 2, m_worldHeight, m_viewHeight);
    Host().RefreshPlanGeometry();
    for (int step = 0; step < kMaxZoomOutSteps; ++step) {
        if (m_viewHeight >= height && m_viewWidth >= width) return true;
        if (!Host().ZoomOutPlan()) break;
    }
    return m_viewHeight >= height && m_viewWidth >= width;
}

void CLandfillModel::FitPlan() {
    if (!(m_worldWidth > 0) || !(m_worldHeight > 0)) return;
    const double r = m_worldWidth / m_worldHeight;

    double minX = 1e308, minY = 1e308, maxX = 0, maxY = 0;
    auto cover = [&](double left, double bottom, double right, double top) {
        minX = std::min(minX, left);
        minY = std::min(minY, bottom);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, top);
    };
    // Each phase with half its size to spare beyond every edge.
    for (const CPhase& p : m_phases)
        cover(p.m_x - p.m_lengthX, p.m_y - p.m_lengthY, p.m_x + p.m_lengthX, p.m_y + p.m_lengthY);
    for (const CPlanPoint& p : m_planPoints)
        cover(p.m_x - kPointMargin, p.m_y - kPointMargin, p.m_x + kPointMargin, p.m_y + kPointMargin);

    double w = maxX - minX, height = maxY - minY;
    if (!(w > 0) || !(height > 0) || !std::isfinite(w) || !std::isfinite(height)) return;
    if (height * r < w) {
        // Wider than the plan's shape: centred vertically.
        const double fitted = w / r;
        minY -= (fitted - height) / 2;
        height = fitted;
    }

    for (CPhase& p : m_phases) p.MoveTo(*this, p.m_x - minX, p.m_y - minY, false, false);
    if (!m_planPoints.empty()) {
        CPlanPoint& receptor = m_planPoints.front();
        receptor.MoveTo(*this, receptor.m_x - minX, receptor.m_y - minY, false, false, false);
    }

    m_worldHeight = height;
    m_worldWidth = height * r;
    m_viewWidth = m_worldWidth;
    m_viewHeight = m_worldHeight;
    m_viewOriginX = m_viewOriginY = 0;
    // The whole plan fills the window's height.
    m_metresPerPixelX = m_metresPerPixelY = m_worldHeight / ClientSize().cy;
    Host().ResetPlanZoom();
    Host().RefreshPlanGeometry();
}
