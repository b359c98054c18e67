#pragma once
// A named point on the site plan: point 0 is the receptor, every phase owns one more.
// The point also carries the statistics of the last run at its position.
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "model/ResultStats.h"

class CompFile;
class CPhase;
class CPlanPoint;

// How plan metres map to plan pixels: the top-left of the visible area (y measured from the
// top of the world), the world height and the scale.
struct PlanScale {
    double viewOriginX = 0;
    double viewOriginY = 0;
    double worldHeight = 0;
    double metresPerPixelX = 1;
    double metresPerPixelY = 1;
};

// What moving a point or a phase needs of the model that holds it.
class PlanSite {
public:
    virtual ~PlanSite() = default;
    virtual PlanScale GetPlanScale() const = 0;
    virtual bool SnapToGrid() const = 0;
    virtual double GridSpacing() const = 0;
    virtual std::vector<CPlanPoint>& PlanPoints() = 0;
    virtual std::vector<CPhase>& Phases() = 0;
    // The receptor moved dx metres along x: every phase's aquifer path length follows.
    virtual void ShiftPathwayLengths(double dx) = 0;
    // A point or phase changed place: Save is offered and the results no longer match the model.
    virtual void OnPlanEdited() = 0;
    virtual void ExtendPlan(double x, double y, double marginX, double marginY) = 0;
};

class CPlanPoint {
public:
    static constexpr int kBoxSize = 5;
    static constexpr double kPushStep = 5.0;
    // Bounds of the overlap pushes; a point that cannot be freed within them stays put.
    static constexpr int kMaxPushPasses = 10000;
    static constexpr long kMaxPushSteps = 1000000;

    CPlanPoint() = default;
    // The box stays empty until UpdateScreenBox places the point on a plan.
    CPlanPoint(double x, double y, std::string name) : m_x(x), m_y(y), m_name(std::move(name)) {}
    CPlanPoint(double x, double y, std::string name, const PlanScale& scale);
    // A copy is the place only: number and box come along, the run results do not.
    CPlanPoint(const CPlanPoint& o);
    CPlanPoint(CPlanPoint&&) noexcept = default;
    CPlanPoint& operator=(const CPlanPoint&) = default;
    CPlanPoint& operator=(CPlanPoint&&) noexcept = default;
    virtual ~CPlanPoint() = default;

    void GetPosition(double& x, double& y) const {
        x = m_x;
        y = m_y;
    }
    void UpdateScreenBox(const PlanScale& scale);
    bool HasScreenBox() const { return m_screenBox.right > m_screenBox.left && m_screenBox.bottom > m_screenBox.top; }
    bool HitTest(int x, int y) const { return HasScreenBox() && m_screenBox.PtInRect(CPoint(x, y)); }
    // Snaps the receptor to the grid, pushes the point off the others, carries the phases'
    // path lengths along with the receptor and grows the plan. False when the point could not
    // be freed from the others; it then stays where it was and nothing else changes.
    bool MoveTo(PlanSite& site, double x, double y, bool extendPlan, bool keepPathwayLengths, bool avoidOverlap);
    // The box widened to whole grid cells of gridPixels, for redrawing the grid under the point.
    CRect GridCellsAround(double gridPixels) const;

    bool operator==(const CPlanPoint& o) const { return m_name == o.m_name && m_x == o.m_x && m_y == o.m_y; }

    double m_x = 0;
    double m_y = 0;
    std::string m_name;
    int m_index = -1;
    std::vector<std::vector<CResultStats>> m_concStats;
    std::vector<CResultStats> m_peakTimeStats;
    CRect m_screenBox;
};

CompFile& operator>>(CompFile& file, CPlanPoint& point);
