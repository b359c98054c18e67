/*
 * Sets up the landfill model and keeps its plan consistent while phases and points are added. A
 * reset reads the contaminant database, sizes the plan, then adds the receptor and the first
 * phase, in that order, since later steps use the results of earlier ones. Later phases take their
 * sources and path ranges from the first. Plan coordinates are metres, tied to pixels by one scale
 * for both axes, which has to be renewed when the plan's size changes.
 */
#include "model/LandfillModel.h"

#include <algorithm>
#include <cmath>

#include "base/TextFormat.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/DefaultJustifications.h"
#include "model/Phase.h"

CVersion g_programVersion(2, 5, 14);

namespace {

constexpr double kPlanHeight = 2000;  // metres shown in the height of a new plan

}  // namespace

// From deep blue through cyan, green and yellow to dark red, in steps of equal perceived
// difference, so that no two classes of a map look alike.
std::array<uint32_t, CLandfillModel::kPlumeClassCount> CLandfillModel::DefaultPlumeColours() {
    static constexpr uint8_t kRgb[kPlumeClassCount][3] = {
        {70, 54, 153},  {74, 81, 212},  {65, 115, 244}, {48, 154, 246}, {39, 184, 229}, {37, 204, 209},
        {43, 224, 183}, {72, 247, 137}, {155, 249, 78}, {212, 227, 54}, {243, 201, 43}, {255, 168, 36},
        {255, 125, 29}, {238, 83, 21},  {203, 47, 13},  {155, 15, 0}};
    std::array<uint32_t, kPlumeClassCount> colours{};
    for (int c = 0; c < kPlumeClassCount; ++c) {
        const uint8_t* rgb = kRgb[c];
        // PlanColour puts red in the low byte, so the first class, 70, 54, 153, becomes
        // 0x00993646.
        colours[static_cast<size_t>(c)] = PlanColour(rgb[0], rgb[1], rgb[2]);
    }
    return colours;
}

// Sets only the plan's size; the phases, points and contaminants stay empty until a reset or a
// load.
CLandfillModel::CLandfillModel() { SetPlanForClient(kDefaultClientWidth, kDefaultClientHeight, false); }

CLandfillModel::~CLandfillModel() = default;

// A member left out of this list starts with its default from the class, so a new stored field has
// to be added here too or copies lose it.
CLandfillModel::CLandfillModel(const CLandfillModel& o)
    : PlanSite(),
      m_phases(o.m_phases),
      m_planPoints(o.m_planPoints),
      m_phaseCount(o.m_phaseCount),
      m_planPointCount(o.m_planPointCount),
      m_viewOriginY(o.m_viewOriginY),
      m_viewOriginX(o.m_viewOriginX),
      m_viewHeight(o.m_viewHeight),
      m_viewWidth(o.m_viewWidth),
      m_worldWidth(o.m_worldWidth),
      m_worldHeight(o.m_worldHeight),
      m_metresPerPixelX(o.m_metresPerPixelX),
      m_metresPerPixelY(o.m_metresPerPixelY),
      m_defaultPhasePos(o.m_defaultPhasePos),
      m_defaultReceptorPos(o.m_defaultReceptorPos),
      m_gridSpacing(o.m_gridSpacing),
      m_verticalPathway(o.m_verticalPathway),
      m_aquifer(o.m_aquifer),
      m_hasVerticalPathway(o.m_hasVerticalPathway),
      m_untitledName(o.m_untitledName),
      m_filePath(o.m_filePath),
      m_footerText(o.m_footerText),
      m_projectInfo(o.m_projectInfo),
      m_version(o.m_version),
      m_deterministicRun(o.m_deterministicRun),
      m_linerNoSorption(o.m_linerNoSorption),
      m_linerDecay(o.m_linerDecay),
      m_unsaturatedNoSorption(o.m_unsaturatedNoSorption),
      m_unsaturatedDecay(o.m_unsaturatedDecay),
      m_verticalNoSorption(o.m_verticalNoSorption),
      m_verticalDecay(o.m_verticalDecay),
      m_aquiferNoSorption(o.m_aquiferNoSorption),
      m_aquiferDecay(o.m_aquiferDecay),
      // Of the run kinds only a head-only one counts as stored content.
      m_runKind(o.m_runKind == RunKind::HeadOnly ? RunKind::HeadOnly : RunKind::MonteCarlo),
      m_detailedTimeGrid(o.m_detailedTimeGrid),
      m_timeSlicePreset(o.m_timeSlicePreset),
      m_outputTimes(o.m_outputTimes),
      m_timeSlices(o.m_timeSlices),
      m_currentPhase(o.m_currentPhase),
      m_contaminants(o.m_contaminants),
      m_contaminantCount(o.m_contaminantCount),
      m_databaseContaminantCount(o.m_databaseContaminantCount),
      m_legacyIdCount(o.m_legacyIdCount),
      m_defaultContaminant(o.m_defaultContaminant),
      m_inventoryOption(o.m_inventoryOption),
      m_useKappa(o.m_useKappa),
      m_snapToGrid(o.m_snapToGrid),
      m_showGrid(o.m_showGrid),
      m_justifications(o.m_justifications),
      m_untitled(o.m_untitled),
      m_realisationCount(o.m_realisationCount) {}

// The height is fixed and the width follows the client's proportions: 1024 x 730 pixels give about
// 2.74 m per pixel and a width of about 2805.5 m, or 2805 when whole metres are asked for. h must
// not be 0, as it divides.
void CLandfillModel::SetPlanForClient(int w, int h, bool wholeMetreWidth) {
    m_viewOriginX = m_viewOriginY = 0;
    m_worldHeight = kPlanHeight;
    m_metresPerPixelX = m_metresPerPixelY = kPlanHeight / h;
    m_worldWidth = wholeMetreWidth ? std::floor(w * (kPlanHeight / h)) : w * kPlanHeight / h;
    double vw = w, vh = h;
    // Needs the scale set above; the view then covers the whole client area.
    PixelsToMetres(&vw, &vh);
    m_viewWidth = vw;
    m_viewHeight = vh;
}

CSize CLandfillModel::ClientSize() const {
    CSize size = Host().MainClientSize();
    // A size of zero would end up as a divisor in the plan's scale, so the default size stands in.
    if (size.cx <= 0 || size.cy <= 0) return CSize(kDefaultClientWidth, kDefaultClientHeight);
    return size;
}

bool CLandfillModel::Reset() {
    if (!ResetRecords()) return false;
    m_realisationCount = m_realisationsRead;
    return true;
}

bool CLandfillModel::ResetRecords() {
    // Comes first because AddPhase copies each contaminant's source concentration and Kd into the
    // first phase, and because a failure then leaves before the steps below replace the plan,
    // points and phases.
    if (!ReadContaminantDatabase(false)) return false;

    CSize client = ClientSize();
    // Has to precede the default positions, which use the plan's height, and the point and phase,
    // which are given its scale.
    SetPlanForClient(client.cx, client.cy, true);
    m_gridSpacing = 100;
    m_plumeYear = 0;
    m_plumeContaminant = 0;
    m_plumeCellSize = 100;
    m_plumeState = PlumeState::None;
    m_defaultPhasePos = {1000, m_worldHeight * 0.5};
    m_defaultReceptorPos = {1550, m_worldHeight * 0.5};

    m_planPoints.clear();
    m_planPointCount = 0;
    // The receptor has to be the first point, since ExtendPlan moves the front one as the
    // receptor. The point that AddPhase adds for the phase then gets index 1.
    AddPlanPoint(m_defaultReceptorPos[0], m_defaultReceptorPos[1], "1");
    m_phases.clear();
    // With no phases left, AddPhase takes its sources from the contaminant list and not from a
    // phase of the model before.
    m_phaseCount = 0;
    AddPhase(m_defaultPhasePos[0], m_defaultPhasePos[1], 900, 500,
             FormatText("%s 1", theLanguageTable.GetText(kTextMainPhase)));

    m_currentPhase = 0;
    m_hasVerticalPathway = true;
    m_untitledName = theLanguageTable.GetText(kTextMainUntitled);
    m_filePath = m_untitledName;
    constexpr int kProjectInfoTexts[] = {kTextMainNewProjectTitle, kTextMainNewSiteName, kTextMainNewPreparedBy,
                                         kTextMainNewNotes};
    for (int i = 0; i < 4; ++i) m_projectInfo[static_cast<size_t>(i)] = theLanguageTable.GetText(kProjectInfoTexts[i]);
    m_version = {g_programVersion.m_major, g_programVersion.m_minor, g_programVersion.m_build};

    m_realisationsRead = 100;
    m_deterministicRun = 0;
    m_linerNoSorption = m_unsaturatedNoSorption = m_verticalNoSorption = m_aquiferNoSorption = true;
    m_linerDecay = m_unsaturatedDecay = m_verticalDecay = m_aquiferDecay = false;
    m_runKind = RunKind::MonteCarlo;
    m_resultsRun = CResultsRun{};
    m_detailedTimeGrid = true;
    m_timeSlicePreset = 1;
    m_timeSlices = {30, 100, 300, 1000, 20000};
    m_inventoryOption = 1;
    m_useKappa = 1;

    CPhase& first = m_phases.front();
    for (CContaminant& c : m_contaminants) {
        double max = first.m_sourceConcentrations[c.m_id].m_distribution.GetMax();
        // A source without a positive maximum has no scale (its logarithm would not be finite).
        if (max > 0 && std::isfinite(max)) {
            // The scale runs from ten decades below the largest source concentration to one above
            // it. A maximum of 500 gives about -7.30 for the low end, -8 when rounded down, and
            // 3.70 for the high end.
            double l = std::log10(max) - 10;
            c.m_logScale[0] = l;
            c.m_logScale[1] = std::floor(l);
            c.m_logScale[2] = l + 11;
        }
    }

    CPhase& current = m_phases[static_cast<size_t>(m_currentPhase)];
    // Matches the default layout: the receptor at x = 1550 is 100 m from the near edge of the 900
    // m long phase centred on 1000, and 1000 m from its far edge. A change to either position or
    // to the length calls for a new range.
    current.m_aquiferPathLength.m_distribution.SetUniform(100, 1000);

    // The pathway and aquifer records are members that outlive a reset, so their distributions are
    // put back one by one; one missing from this list would keep the value of the model before.
    for (CParameter* p :
         {&m_verticalPathway.m_thickness, &m_verticalPathway.m_spare2, &m_verticalPathway.m_porosity,
          &m_verticalPathway.m_dispersivity, &current.m_aquiferPathWidth, &m_aquifer.m_mixingZoneThickness,
          &m_aquifer.m_thickness, &m_aquifer.m_spare, &m_aquifer.m_porosity, &m_aquifer.m_hydraulicConductivity,
          &m_aquifer.m_hydraulicGradient, &m_aquifer.m_longitudinalDispersivity, &m_aquifer.m_transverseDispersivity})
        p->m_distribution.Reset();
    // A load reads the sorption tables into the records as they stand; left over from the
    // model before, entries the file lacks would survive the load.
    m_verticalPathway.m_sorptionCoefficients.clear();
    m_aquifer.m_sorptionCoefficients.clear();
    m_aquifer.m_calculateMixingZone = false;
    m_aquifer.m_useDarcyFlux = false;
    m_aquifer.m_name = "";

    ResetJustifications();
    return true;
}

// The stored index, the position in the list and the result are the same number as long as
// m_planPointCount equals the list's size. Adding a point can move the list, so keep the index and
// not a reference.
int CLandfillModel::AddPlanPoint(double x, double y, std::string name) {
    CPlanPoint point(x, y, std::move(name), GetPlanScale());
    point.m_index = m_planPointCount;
    m_planPoints.push_back(std::move(point));
    return m_planPointCount++;
}

// (x, y) is the centre and lx, ly are the full side lengths. The phase is built apart and joins
// m_phases only at the end, so the reference to the first phase stays valid throughout and code
// that walks the list during MoveTo does not meet the new phase there.
int CLandfillModel::AddPhase(double x, double y, double lx, double ly, std::string name) {
    CPhase phase(x, y, lx, ly, std::move(name));
    phase.m_id = m_phaseCount;
    phase.m_timeOffset = 0;
    phase.UpdateScreenRect(GetPlanScale());

    if (m_phaseCount == 0 || m_phases.empty()) {
        for (const CContaminant& c : m_contaminants) {
            phase.m_sourceConcentrations[c.m_id] = c.m_sourceConcentration;
            phase.m_unsaturatedKd[c.m_id] = c.m_unsaturatedKd;
        }
    } else {
        const CPhase& reference = m_phases.front();
        double x0 = 0, y0 = 0;
        reference.GetPosition(&x0, &y0);
        phase.m_sourceConcentrations = reference.m_sourceConcentrations;
        phase.m_unsaturatedKd = reference.m_unsaturatedKd;

        // Names the new phase's own distribution, which the next line overwrites with a copy; the
        // first phase is not changed by the steps that follow.
        CDistribution& length = phase.m_aquiferPathLength.m_distribution;
        phase.m_aquiferPathLength = reference.m_aquiferPathLength;
        // Moves the range with the centre, then d allows for the different length. From a first
        // phase at 1000, 900 long, with a range of 100 to 1000, a phase at 1050 that is 500 long
        // gets 50 to 950 and, with d = 200, 250 to 750. The result is uniform whatever the shape
        // copied.
        length.Shift(x0 - x);
        double d = (reference.m_lengthX - lx) * 0.5;
        length.SetUniform(length.GetMin() + d, length.GetMax() - d);

        phase.m_aquiferPathWidth = reference.m_aquiferPathWidth;
        // Only the limits follow the new size, from 0.6 of the shorter side to the diagonal: 900 x
        // 500 gives 300 to about 1030.
        phase.m_aquiferPathWidth.m_distribution.m_lowerLimit = std::min(lx, ly) * 0.6;
        phase.m_aquiferPathWidth.m_distribution.m_upperLimit = std::sqrt(lx * lx + ly * ly);
    }

    // The phase's own point starts 5 m beyond its high x edge: a centre of 1000 and a length of
    // 900 put it at 1455.
    phase.m_planPointIndex = AddPlanPoint(x + lx * 0.5 + 5.0, y, "");

    // A phase that would cross the low edge is moved in by its own length: at x = 300 with lx =
    // 900 its edge would lie at -150, so it goes to x = 1200.
    double sx = x >= lx / 2 ? 0 : std::max(lx, -(x + lx));
    double sy = y >= ly / 2 ? 0 : std::max(ly, -(y + ly));
    if (sx != 0 || sy != 0) phase.MoveTo(*this, x + sx, y + sy, false, true);

    m_phases.push_back(std::move(phase));
    int number = m_phaseCount++;
    // The host is told last, when the list and the count both include the new phase.
    Host().RefreshPhaseTabs();
    Host().RedrawPlan();
    return number;
}

void CLandfillModel::ResetJustifications() { m_justifications = DefaultModelJustifications(); }

CJustification* CLandfillModel::GetJustification(int id, const char* name) {
    // The leading :: selects the shared function; without it the name would mean this member.
    return ::GetJustification(m_justifications, id, name, DefaultJustificationText());
}

CJustification* CLandfillModel::FindJustification(const char* name, int id) {
    return ::FindJustification(m_justifications, name, id, DefaultJustificationText());
}

// Returns a copy, so whoever keeps one has to ask again after the plan's size or view changes.
PlanScale CLandfillModel::GetPlanScale() const {
    PlanScale s;
    s.viewOriginX = m_viewOriginX;
    s.viewOriginY = m_viewOriginY;
    s.worldHeight = m_worldHeight;
    s.metresPerPixelX = m_metresPerPixelX;
    s.metresPerPixelY = m_metresPerPixelY;
    return s;
}

void CLandfillModel::ShiftPathwayLengths(double dx) {
    for (CPhase& p : m_phases) p.m_aquiferPathLength.m_distribution.Shift(dx);
}

void CLandfillModel::OnPlanEdited() {
    Host().EnableMenuCommand(ModelHost::CommandSave, true);
    Host().UpdateResultMenus(false);
}

// The low sides come first: coordinates start at 0, so room there is made by enlarging the plan
// and moving its contents up. Each enlargement also scales the other dimension, which keeps the
// plan's proportions. x and y are copies, so the caller does not see the shift in them.
void CLandfillModel::ExtendPlan(double x, double y, double lengthX, double lengthY) {
    const double h = ClientSize().cy;
    // Reads m_worldHeight, so the new height has to be set before the call; f is the growth factor
    // for the view.
    auto rescale = [&](double f) {
        m_metresPerPixelX = m_metresPerPixelY = m_worldHeight / h;
        m_viewWidth *= f;
        m_viewHeight *= f;
    };
    // Runs after rescale, so that MoveTo is handed a plan that already has its new size. Of the
    // points, only the receptor is moved directly here.
    auto moveAll = [&](double dx, double dy) {
        for (CPhase& p : m_phases) p.MoveTo(*this, p.m_x + dx, p.m_y + dy, false, false);
        if (!m_planPoints.empty()) {
            CPlanPoint& receptor = m_planPoints.front();
            receptor.MoveTo(*this, receptor.m_x + dx, receptor.m_y + dy, false, false, false);
        }
    };

    if (x < lengthX / 2) {
        double s = std::max(lengthX, -(x + lengthX));
        // Both f and r need the old width, so they are taken before it changes. On a plan of 2800
        // x 2000 m, x = 300 with a length of 900 gives s = 900, f = 3700 / 2800, a new height of
        // about 2643 and x = 1200.
        double f = 1 + s / m_worldWidth;
        double r = m_worldWidth / m_worldHeight;
        m_worldWidth += s;
        m_worldHeight = m_worldWidth / r;
        rescale(f);
        moveAll(s, 0);
        x += s;
    }
    // Works on the plan as the x step left it, which may already be larger in both directions.
    if (y < lengthY / 2) {
        double s = std::max(lengthY, -(y + lengthY));
        double f = 1 + s / m_worldHeight;
        double r = m_worldWidth / m_worldHeight;
        m_worldHeight += s;
        m_worldWidth = m_worldHeight * r;
        rescale(f);
        moveAll(0, s);
        y += s;
    }
    // Growth on the high sides leaves existing coordinates as they are, so nothing is moved from
    // here on.
    bool beyondX = x > m_worldWidth - lengthX / 2;
    bool beyondY = y > m_worldHeight - lengthY / 2;
    if (!beyondX && !beyondY) return;
    double r = m_worldWidth / m_worldHeight;
    double f = 1;
    if (beyondY) {
        // Leaves half a length free beyond the rectangle: y = 1900 with a length of 500 reaches
        // 2150, and a plan 2000 high grows to 2400.
        f = (y + lengthY) / m_worldHeight;
        m_worldHeight = y + lengthY;
        m_worldWidth = m_worldHeight * r;
    }
    // Tested afresh because a greater height has also widened the plan, and x may fit by now.
    if (x > m_worldWidth - lengthX / 2) {
        f = (x + lengthX) / m_worldWidth;
        m_worldWidth = x + lengthX;
        m_worldHeight = m_worldWidth / r;
    }
    rescale(f);
}

// Defined here because these need the complete phase type. The references they return point into
// m_phases and end when a phase is added and the vector moves.
size_t CLandfillModel::PhaseListSize() const { return m_phases.size(); }
CPhase& CLandfillModel::PhaseAt(size_t i) { return m_phases.at(i); }
const CPhase& CLandfillModel::PhaseAt(size_t i) const { return m_phases.at(i); }
// Yields the same phase seen through one of its parts, so a change made this way is a change to
// the phase itself.
CPhaseIdentity& CLandfillModel::PhaseIdentity(size_t i) { return m_phases.at(i); }
const CPhaseIdentity& CLandfillModel::PhaseIdentity(size_t i) const { return m_phases.at(i); }
CPhasePlacement& CLandfillModel::PhasePlacement(size_t i) { return m_phases.at(i); }
const CPhasePlacement& CLandfillModel::PhasePlacement(size_t i) const { return m_phases.at(i); }
PerSeries<CSeriesStats>& CLandfillModel::PhaseStats(size_t i) { return m_phases.at(i).m_stats; }
const PerSeries<CSeriesStats>& CLandfillModel::PhaseStats(size_t i) const { return m_phases.at(i).m_stats; }
LinerType CLandfillModel::PhaseLinerType(size_t i) const { return m_phases.at(i).m_liner.Type(); }
