/*
 * Holds a phase's inputs and keeps its place on the plan in step with everything derived from it.
 * Position and lengths are in metres, with m_x and m_y at the centre; the whole-metre box for
 * overlap tests and the pixel rectangle are both computed from them. MoveTo and SetSize change
 * these values and then carry along the screen rectangle, the phase's own plan point and the
 * aquifer path inputs, and notify the site. IsEqual compares the inputs, which lets the model tell
 * whether it differs from its file.
 */
#include "model/Phase.h"

#include <algorithm>
#include <cmath>

#include "model/DefaultJustifications.h"
#include "model/PushApart.h"

namespace {

// Just below 1, so that 1 minus a porosity at this limit is still above zero.
constexpr double kPorosityCeiling = 0.9999999999;
// The push distance in metres when there is no grid to snap to, or its spacing is below a metre.
constexpr double kDefaultPushStep = 5.0;
// Bound of the overlap pushes of one move; a phase that cannot be freed within it stays put.
constexpr long kMaxPushSteps = 1000000;

// A per-contaminant map equals another of the same size whose look-up of every key of the
// first gives the same value; a missing key reads as the default without being added.
template <class Map>
bool SameEntries(const Map& a, const Map& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (!(value == (it == b.end() ? typename Map::mapped_type() : it->second))) return false;
    }
    return true;
}

// Whole-metre rectangle with y upwards; kept in doubles so far-off phases cannot overflow.
struct MetreBox {
    double left, bottom, right, top;
};

// The edges are cut towards zero: a centre at 10 with a length of 5 gives 7 to 12, from 7.5 and
// 12.5.
MetreBox BoxOf(const CPhase& p) {
    return {std::trunc(p.m_x - p.m_lengthX / 2), std::trunc(p.m_y - p.m_lengthY / 2),
            std::trunc(p.m_x + p.m_lengthX / 2), std::trunc(p.m_y + p.m_lengthY / 2)};
}

// Width and height of the intersection; both positive when the boxes overlap.
bool Overlap(const MetreBox& a, const MetreBox& b, double& width, double& height) {
    // Boxes from 0 to 10 and 8 to 20 overlap by 2. Touching edges give 0, which doesn't count as
    // overlap, and a gap gives a negative number.
    width = std::min(a.right, b.right) - std::max(a.left, b.left);
    height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return width > 0 && height > 0;
}

// The range is checked before the cast, because converting a double that doesn't fit an int is
// undefined. The bound of 1e9 also leaves room for adding two results, such as left + w, without
// overflow. On failure out is left untouched.
bool ToPixel(double v, int& out) {
    double t = std::trunc(v);
    if (!std::isfinite(t) || t < -1e9 || t > 1e9) return false;
    out = static_cast<int>(t);
    return true;
}

}  // namespace

CPhase::CPhase() { SetDefaults(); }

CPhase::CPhase(double x, double y, double lx, double ly, std::string name) : CPhase() {
    m_name = std::move(name);
    m_x = x;
    m_y = y;
    m_lengthX = lx;
    m_lengthY = ly;
    // These two inputs are fractions, so they are limited to 0 to 1.
    m_geometry.m_porosity.m_distribution.m_lowerLimit = 0;
    m_geometry.m_porosity.m_distribution.m_upperLimit = 1;
    m_waste.m_fieldCapacity.m_distribution.m_lowerLimit = 0;
    m_waste.m_fieldCapacity.m_distribution.m_upperLimit = 1;
}

// Every field that SetDefaults sets is among the inputs copied here, so the copy needs no
// defaults of its own; results keep their initial values.
// The screen rectangle follows from the position and the model's view, which a copy shares.
// The highlight is the view's, not an input.
CPhase::CPhase(const CPhase& o)
    : PhaseFileIds(o),
      CPhaseIdentity(o),
      CPhasePlacement(o),
      m_aquiferPathWidth(o.m_aquiferPathWidth),
      m_aquiferPathLength(o.m_aquiferPathLength),
      m_infiltration(o.m_infiltration),
      m_infiltrationEarly(o.m_infiltrationEarly),
      m_infiltrationLate(o.m_infiltrationLate),
      m_infiltrationChangeYear(o.m_infiltrationChangeYear),
      m_infiltrationRampStart(o.m_infiltrationRampStart),
      m_infiltrationRampEnd(o.m_infiltrationRampEnd),
      m_infiltrationRamp(o.m_infiltrationRamp),
      m_hasHourlyInflow(o.m_hasHourlyInflow),
      m_hourlyInflow(o.m_hourlyInflow),
      m_geometry(o.m_geometry),
      m_drainage(o.m_drainage),
      m_linerDrainage(o.m_linerDrainage),
      m_liner(o.m_liner),
      m_unsaturatedZone(o.m_unsaturatedZone),
      m_sourceConcentrations(o.m_sourceConcentrations),
      m_unsaturatedKd(o.m_unsaturatedKd),
      m_linerKd(o.m_linerKd),
      m_linerKdFromOrganicCarbon(o.m_linerKdFromOrganicCarbon),
      m_waste(o.m_waste),
      m_unsaturatedZoneType(o.m_unsaturatedZoneType),
      m_justifications(o.m_justifications) {
    m_highlighted = false;
}

// Unlike the copy constructor, assignment takes over every member, including results, the screen
// rectangle and the highlight.
CPhase& CPhase::operator=(const CPhase& o) = default;

void CPhase::SetDefaults() {
    ResetJustifications();
    m_timeOffset = 0;

    m_geometry.m_cellCount = 0;
    m_geometry.m_cellBaseArea = m_geometry.m_cellTopArea = 0;
    m_geometry.m_cellLength = m_geometry.m_cellWidth = m_geometry.m_planArea = 0;

    CDrainageRecord& d = m_drainage;
    d.m_calculateHead = false;
    d.m_drainageKind = 0;
    d.m_firstSlope = d.m_baseSlope = d.m_secondSlope = 0;
    d.m_layout = 0;
    d.m_pipeValue1 = 0;
    d.m_pipeValue2 = 0;
    d.m_drainOption = 0;
    d.m_drainValue = 150.0;
    d.m_drainSpacing = 0;
    d.m_drainFailureProbability = 0;
    d.m_resultantSlope = 0;

    m_unsaturatedZoneType = static_cast<int>(UnsaturatedZoneType::SinglePorosity);
    // MoveTo skips phases with an equal id when it looks for overlaps, so phases still at -1 don't
    // push each other apart.
    m_id = -1;

    // Must follow the block above, so that the liner drainage starts from the same defaults as the
    // main one.
    m_linerDrainage = m_drainage;
    m_linerDrainage.m_calculateHead = false;

    m_liner.m_linerType = static_cast<int>(LinerType::None);
    m_liner.m_liningOption = 1;
    m_liner.m_liningFlag = false;
    m_liner.m_defectDoublingTime = 100;
    m_liner.m_defectGrowthStart = 150;
    static const char* const kDensities[CGeomembrane::kPopulationCount] = {
        "TRIANGULAR(0, 0, 25)", "TRIANGULAR(0, 0, 5)", "TRIANGULAR(0, 0.1, 2)"};
    // Each geomembrane gets the same three densities; the position in the table pairs a text with
    // its population.
    for (CGeomembrane& g : m_liner.m_geomembranes)
        for (int i = 0; i < CGeomembrane::kPopulationCount; ++i)
            g.m_populations[static_cast<size_t>(i)].m_density.m_distribution.Parse(kDensities[i]);

    for (CPathwayLayer& layer : m_liner.m_mineralLayers)
        layer.m_porosity.m_distribution.m_upperLimit = kPorosityCeiling;
    m_unsaturatedZone.m_porosity.m_distribution.m_upperLimit = kPorosityCeiling;
    m_unsaturatedZone.MatrixPorosity().m_distribution.m_upperLimit = kPorosityCeiling;
    m_unsaturatedZone.FissurePorosity().m_distribution.m_upperLimit = kPorosityCeiling;
    m_unsaturatedZone.m_layer.m_name = "";

    m_infiltrationChangeYear = 0;
    m_infiltrationRampStart = 250;
    m_infiltrationRampEnd = 1000;
    m_infiltrationRamp = false;
    m_hasHourlyInflow = false;
    m_provisionYears = 0;
}

void CPhase::ResetJustifications() { m_justifications = DefaultPhaseJustifications(); }

// Results, the screen rectangle and the highlight are left out, so a run or a selection doesn't
// make the model count as modified. A new stored input has to be added here, or IsModified won't
// notice a change to it.
bool CPhase::IsEqual(const CPhase& o) const {
    return m_id == o.m_id && m_planPointIndex == o.m_planPointIndex && m_name == o.m_name &&
           m_timeOffset == o.m_timeOffset && m_aquiferPathWidth == o.m_aquiferPathWidth &&
           m_aquiferPathLength == o.m_aquiferPathLength && m_infiltration == o.m_infiltration &&
           m_infiltrationEarly == o.m_infiltrationEarly && m_infiltrationLate == o.m_infiltrationLate &&
           m_infiltrationRamp == o.m_infiltrationRamp && m_infiltrationRampEnd == o.m_infiltrationRampEnd &&
           m_infiltrationChangeYear == o.m_infiltrationChangeYear &&
           m_infiltrationRampStart == o.m_infiltrationRampStart && m_geometry == o.m_geometry &&
           m_drainage == o.m_drainage && m_linerDrainage == o.m_linerDrainage && m_liner == o.m_liner &&
           m_unsaturatedZone == o.m_unsaturatedZone && SameEntries(m_sourceConcentrations, o.m_sourceConcentrations) &&
           SameEntries(m_unsaturatedKd, o.m_unsaturatedKd) && SameEntries(m_linerKd, o.m_linerKd) &&
           SameEntries(m_linerKdFromOrganicCarbon, o.m_linerKdFromOrganicCarbon) && m_waste == o.m_waste &&
           m_unsaturatedZoneType == o.m_unsaturatedZoneType && m_x == o.m_x && m_y == o.m_y &&
           m_lengthX == o.m_lengthX && m_lengthY == o.m_lengthY && m_justifications == o.m_justifications &&
           m_hourlyInflow == o.m_hourlyInflow && m_hasHourlyInflow == o.m_hasHourlyInflow &&
           m_provisionYears == o.m_provisionYears;
}

CJustification* CPhase::GetJustification(int id, const char* name) {
    // The leading :: selects the free function; without it the name would find this member again.
    return ::GetJustification(m_justifications, id, name, DefaultJustificationText());
}

CJustification* CPhase::FindJustification(const char* name, int id) {
    return ::FindJustification(m_justifications, name, id, DefaultJustificationText());
}

// With y upwards, the rectangle's top holds the lower edge and its bottom the upper one. If any
// side is out of range the result is an empty rectangle.
CRect CPhase::MetreRect() const {
    MetreBox b = BoxOf(*this);
    int l = 0, t = 0, r = 0, bt = 0;
    if (!ToPixel(b.left, l) || !ToPixel(b.bottom, t) || !ToPixel(b.right, r) || !ToPixel(b.top, bt)) return CRect();
    return CRect(l, t, r, bt);
}

void CPhase::UpdateScreenRect(const PlanScale& s) {
    int w = 0, h = 0, left = 0, top = 0;
    // The screen's y runs downwards, so the position is measured from the world's upper edge. With
    // a world height of 1000, y = 300, origin 0, 2 metres per pixel and a length of 100, h is 50
    // and top is 700 / 2 - 25 = 325.
    if (!ToPixel(m_lengthX / s.metresPerPixelX, w) || !ToPixel(m_lengthY / s.metresPerPixelY, h) ||
        !ToPixel((m_x - s.viewOriginX) / s.metresPerPixelX - w * 0.5, left) ||
        !ToPixel((s.worldHeight - m_y - s.viewOriginY) / s.metresPerPixelY - h * 0.5, top)) {
        // An empty rectangle replaces the old one, which would no longer match the position.
        m_screenRect.SetRectEmpty();
        return;
    }
    m_screenRect.SetRect(left, top, left + w, top + h);
}

// Returns false only when the overlap pushes fail. Position and rectangle are then restored, and
// the plan point, the path length and the site haven't been touched yet, so that order must be
// kept.
bool CPhase::MoveTo(PlanSite& site, double x, double y, bool extendPlan, bool avoidOverlap) {
    const double oldX = m_x, oldY = m_y;
    const CRect oldRect = m_screenRect;

    double step = kDefaultPushStep;
    const double g = site.GridSpacing();
    if (site.SnapToGrid() && g > 0 && std::isfinite(g)) {
        // The centre snaps to the grid line at or below it: with a spacing of 10, 27 becomes 20
        // and -3 becomes -10.
        x = std::floor(x / g) * g;
        y = std::floor(y / g) * g;
        // A spacing below a metre would push by nothing.
        step = std::trunc(g) >= 1 ? std::trunc(g) : kDefaultPushStep;
    }
    m_x = x;
    m_y = y;
    const PlanScale scale = site.GetPlanScale();
    UpdateScreenRect(scale);

    const PushRules rules{step, kMaxPushSteps, 0, false};
    // The box is rebuilt from the current m_x and m_y at each call, so every test sees the phase
    // where the last push left it. The id test keeps the phase from overlapping itself.
    auto overlaps = [this](const CPhase& other, double& w, double& h) {
        return other.m_id != m_id && Overlap(BoxOf(*this), BoxOf(other), w, h);
    };
    if (avoidOverlap && !PushApart(m_x, m_y, site.Phases(), rules, overlaps, [&] { UpdateScreenRect(scale); })) {
        m_x = oldX;
        m_y = oldY;
        m_screenRect = oldRect;
        return false;
    }

    std::vector<CPlanPoint>& points = site.PlanPoints();
    // The phase's point goes 5 metres beyond its right edge: a centre at 100 and a length of 40
    // put it at 125. A phase whose index isn't in the list has no point to move.
    if (m_planPointIndex >= 0 && m_planPointIndex < static_cast<int>(points.size()))
        points[static_cast<size_t>(m_planPointIndex)].MoveTo(site, m_x + m_lengthX / 2 + 5, m_y, false, avoidOverlap,
                                                             true);
    // Done after snapping and pushing, so the shift matches the final position. A phase moved from
    // x = 100 to 130 gets 30 metres closer, and its path length range shifts by -30.
    m_aquiferPathLength.m_distribution.Shift(oldX - m_x);
    if (extendPlan) site.ExtendPlan(m_x, m_y, m_lengthX, m_lengthY);
    site.OnPlanEdited();
    return true;
}

void CPhase::SetSize(PlanSite& site, double lengthX, double lengthY, bool keepPathRange) {
    lengthX = std::fabs(lengthX);
    // Narrowed by 2d, the phase's near edge is d further from the compliance point and its far
    // edge d nearer.
    const double d = keepPathRange ? 0 : (m_lengthX - lengthX) / 2;
    // Overwritten only now, because d is worked out from the old length.
    m_lengthX = lengthX;
    m_lengthY = lengthY;
    std::vector<CPlanPoint>& points = site.PlanPoints();
    // The centre stays where it is but the right edge has moved, so the point is placed again,
    // this time without overlap avoidance.
    if (m_planPointIndex >= 0 && m_planPointIndex < static_cast<int>(points.size()))
        points[static_cast<size_t>(m_planPointIndex)].MoveTo(site, m_x + m_lengthX / 2 + 5, m_y, false, false, true);

    CDistribution& width = m_aquiferPathWidth.m_distribution;
    // The path width may run from 0.6 of the shorter side up to the diagonal: a phase of 30 by 40
    // gives 18 to 50.
    width.m_lowerLimit = 0.6 * std::min(m_lengthX, m_lengthY);
    width.m_upperLimit = std::sqrt(m_lengthX * m_lengthX + m_lengthY * m_lengthY);

    CDistribution& length = m_aquiferPathLength.m_distribution;
    // Narrowing from 100 to 80 makes d 10, so a range of 50 to 150 becomes 60 to 140; widening
    // makes d negative and spreads the range. The distribution becomes uniform whatever it was
    // before, even when keepPathRange leaves d at 0.
    length.SetUniform(length.GetMin() + d, length.GetMax() - d);

    site.OnPlanEdited();
    UpdateScreenRect(site.GetPlanScale());
}
