// Body of model files of versions 2.02 to 2.04, read onto a model that Load has just reset.
#include <algorithm>
#include <map>

#include "model/DefaultJustifications.h"
#include "model/FileChecks.h"
#include "model/LandfillModel.h"
#include "model/LegacyInput.h"
#include "model/LegacyRecords.h"
#include "model/Phase.h"

namespace {

constexpr int kTimeSliceCount = 5;
constexpr int kLastYear = 20000;
// The count term of the contaminant section is offset by this many.
constexpr int kContaminantCountOffset = 48;
// Contaminants from this legacy id up count twice in the section when they are included.
constexpr int kFirstLateLegacyId = 57;
// As in the current layout: the preferences accept no more, and the run's tables are sized by it.
constexpr int kMaxRealisations = 1001;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The category text of a justification code of the file; other codes are the text itself.
std::string JustificationText(const std::string& code) {
    // The order must match g_justificationCategories, because the index of the matching code picks
    // the text: J_E takes entry 2.
    static const char* const kCodes[] = {"J_S", "J_C", "J_E", "J_D"};
    DefaultJustificationText();  // fetches the categories when start-up has not
    for (int i = 0; i < 4; ++i)
        if (code == kCodes[i]) return g_justificationCategories[i].str();
    return code;
}

void SetModelJustification(CLandfillModel& model, const std::string& name, const std::string& text) {
    SetJustificationText(model.m_justifications, name, text);
}

void SetPhaseJustification(CLandfillModel& model, int phase, const std::string& name, const std::string& text) {
    SetJustificationText(model.m_phases[static_cast<size_t>(phase)].m_justifications, name, text);
}

// Reads the body in one forward pass, so the order of the calls in Read is the order of the file.
// ReadContaminants fills m_translation, Read uses it to turn the file's id list into contaminant
// ids, and the layer, aquifer and phase readers key their tables by that list.
class LegacyBody {
public:
    LegacyBody(CLandfillModel& model, LegacyInput& in) : m(model), in(in) {}
    void Read();

private:
    void ReadPlanScale();
    void ReadContaminants(int countTerm, int sourceShape);
    int AddContaminant();
    void ReadPhases();
    void ReadPhase();
    void ReadPlanPoints();
    void ReadJustifications();

    // The reader's two references keep short names: nearly every line reads them.
    CLandfillModel& m;                 // NOLINT(readability-identifier-naming)
    LegacyInput& in;                   // NOLINT(readability-identifier-naming)
    std::map<int, int> m_translation;  // legacy id -> contaminant id
};

}  // namespace

// Values without a place in the model are still read, as each read moves the file on to the next
// field.
void LegacyBody::Read() {
    in.Int16();
    // The model's path is overwritten here, but the reader holds its own copy, so a later failure
    // still names the file being loaded.
    m.m_filePath = ReadLegacyString(in).str();
    m.m_footerText = ReadLegacyString(in).str();
    for (std::string& info : m.m_projectInfo) info = ReadLegacyString(in).str();
    ReadLegacyString(in);
    m.m_worldWidth = in.Int16();
    m.m_worldHeight = in.Int16();
    ReadPlanScale();
    m.m_realisationsRead = in.InRange(in.Int16(), kMaxRealisations);
    in.Int16();
    m.m_deterministicRun = in.Int16();
    for (bool* option : {&m.m_unsaturatedNoSorption, &m.m_unsaturatedDecay, &m.m_verticalNoSorption, &m.m_verticalDecay,
                         &m.m_aquiferNoSorption, &m.m_aquiferDecay})
        *option = in.Flag();
    m.m_timeSlicePreset = in.Int16();
    m.m_timeSlices.assign(kTimeSliceCount, 0);
    // A negative slice refuses the file, while one past the limit is cut: 25000 becomes 20000.
    for (int& slice : m.m_timeSlices) slice = std::min(in.InRange(in.Int32()), kLastYear);
    m.m_hasVerticalPathway = in.Flag();
    m.m_runKind = RunKindFromFileFlags(false, in.Flag());
    m.m_detailedTimeGrid = in.Flag();
    // Needed by ReadContaminants for its count. Negative values are refused, because this becomes
    // the size of the id list.
    m.m_legacyIdCount = in.InRange(in.Int16());
    const int sourceShape = in.Int16();
    m.m_inventoryOption = in.Int16();
    const int countTerm = in.Int16();
    ReadContaminants(countTerm, sourceShape);
    m.m_useKappa = in.Flag();

    m.m_legacyContaminantIds.assign(static_cast<size_t>(m.m_legacyIdCount), 0);
    // An id without a contaminant record stays as read. If legacy id 12 ended up as contaminant
    // 70, the tables for 12 land under 70.
    for (int& id : m.m_legacyContaminantIds) {
        id = in.Int16();
        auto it = m_translation.find(id);
        if (it != m_translation.end()) id = it->second;
    }
    ReadLegacyVerticalLayer(in, m.m_legacyContaminantIds, m.m_verticalPathway);
    ReadLegacyAquifer(in, m.m_legacyContaminantIds, m.m_aquifer);
    ReadPhases();
    ReadPlanPoints();
    ReadJustifications();
    m.m_currentPhase = 0;
}

// The scale comes from the height alone and serves both axes, and the width read from the file is
// replaced to fit the client area. A height of 1000 on a client area of 800 by 500 gives a scale
// of 2 and a width of 1600.
void LegacyBody::ReadPlanScale() {
    // A plan without height has no scale.
    if (!(m.m_worldHeight > 0)) in.Fail();
    const CSize client = m.ClientSize();
    const double s = m.m_worldHeight / client.cy;
    m.m_metresPerPixelX = m.m_metresPerPixelY = s;
    m.m_worldWidth = client.cx * s;
    double w = client.cx, h = client.cy;
    m.PixelsToMetres(&w, &h);
    m.m_viewWidth = w;
    m.m_viewHeight = h;
}

// The section has no plain record count. remaining starts at the count term plus the id count less
// the offset, so 50 and 10 give 12, and records are read until it is used up. A start of zero or
// less reads none.
void LegacyBody::ReadContaminants(int countTerm, int sourceShape) {
    // Contaminants without a record in the file stay excluded; each record brings its own flag.
    for (CContaminant& c : m.m_contaminants) c.m_included = false;
    int remaining = countTerm + m.m_legacyIdCount - kContaminantCountOffset;
    while (remaining > 0) {
        const int legacyId = in.Int16();
        int i = m.FindContaminantById(legacyId);
        if (i < 0) i = AddContaminant();

        CContaminant r;
        ReadLegacyContaminant(in, r);
        // The slot found by id may hold another substance. If the names differ in more than case,
        // the record goes to a new slot and takes that slot's id: "Lead" accepts "lead" but not
        // "Zinc". A slot with an empty name accepts any record, and a record named cyanide stays
        // where it is.
        const std::string own = Lower(m.m_contaminants[static_cast<size_t>(i)].m_name);
        if (!own.empty() && own != Lower(r.m_name) && Lower(r.m_name) != "cyanide") {
            i = AddContaminant();
            r.m_id = m.m_contaminants[static_cast<size_t>(i)].m_id;
        }
        // An id another contaminant holds would merge the two in every per-contaminant map.
        for (size_t k = 0; k < m.m_contaminants.size(); ++k)
            if (static_cast<int>(k) != i && m.m_contaminants[k].m_id == r.m_id)
                r.m_id = m.m_contaminants[static_cast<size_t>(i)].m_id;
        m_translation[legacyId] = r.m_id;

        // The record's own type only tells whether the concentration is defined; the shape is set
        // for the whole file by sourceShape.
        if (r.m_sourceConcentration.m_distribution.m_type != UNDEFINED)
            r.m_sourceConcentration.m_distribution.m_type = sourceShape == 1 ? LOGTRIANGULAR : TRIANGULAR;

        // Taken after any AddContaminant, since adding may move the elements.
        CContaminant& target = m.m_contaminants[static_cast<size_t>(i)];
        // The record lacks these fields, and the assignment below replaces the whole contaminant,
        // so the slot's values are carried over first.
        r.m_fixedSource = target.m_fixedSource;
        r.m_meanOfDraws = target.m_meanOfDraws;
        r.m_exponentialDepletion = target.m_exponentialDepletion;
        r.m_kappaC = target.m_kappaC;
        r.m_kappaM = target.m_kappaM;
        target = r;

        --remaining;
        // Some included records count for two, so with remaining at 12 such a record leaves 10.
        // Charging one would make the loop read on into the fields after the section.
        if (target.m_included && (i >= m.m_databaseContaminantCount || legacyId >= kFirstLateLegacyId)) --remaining;
    }
}

int LegacyBody::AddContaminant() {
    if (m.m_contaminants.size() >= static_cast<size_t>(kMaxFileContaminants)) in.Fail();
    return m.AddContaminant("", true);
}

void LegacyBody::ReadPhases() {
    const int count = in.InRange(in.Int16(), kMaxFilePhases);
    // The model always has a phase.
    if (count < 1) in.Fail();
    m.m_phases.clear();
    m.m_phaseCount = 0;
    m.m_currentPhase = -1;
    m.m_planPoints.clear();
    m.m_planPointCount = 0;
    m.AddPlanPoint(m.m_defaultReceptorPos[0], m.m_defaultReceptorPos[1], "1");
    for (int p = 0; p < count; ++p) ReadPhase();
}

void LegacyBody::ReadPhase() {
    const std::string name = in.Name30();
    // The file stores the lengths before the position, whereas AddPhase takes the position first.
    const double lx = in.Finite(in.Float64());
    const double ly = in.Finite(in.Float64());
    const double x = in.Finite(in.Float64());
    const double y = in.Finite(in.Float64());
    const int index = m.AddPhase(x, y, lx, ly, name);
    CPhase& phase = m.m_phases[static_cast<size_t>(index)];
    phase.m_id = index;
    const std::vector<int>& ids = m.m_legacyContaminantIds;

    phase.m_timeOffset = in.Int16();
    ReadLegacyParameter(in, phase.m_aquiferPathWidth.m_distribution);
    ReadLegacyParameter(in, phase.m_aquiferPathLength.m_distribution);
    in.Float64();
    in.Float64();
    ReadLegacyParameter(in, phase.m_infiltration.m_distribution);
    CGeometryRecord& g = phase.m_geometry;
    g.m_cellCount = in.Int16();
    for (double* v : {&g.m_cellBaseArea, &g.m_cellTopArea, &g.m_cellLength, &g.m_cellWidth, &g.m_planArea})
        *v = in.Float64();
    ReadLegacyDrainage(in, phase.m_drainage);
    ReadLegacyDrainage(in, phase.m_linerDrainage);
    ReadLegacyLiner(in, phase.m_liner);
    // Where these two parameters go depends on the zone type, which comes only after the waste
    // fields, so they wait in kept.
    const LegacyZoneParameters kept = ReadLegacyUnsaturatedZone(in, ids, phase.m_unsaturatedZone);
    ReadLegacyContaminantTable(in, ids, phase.m_sourceConcentrations);
    ReadLegacyContaminantTable(in, ids, phase.m_unsaturatedKd);
    ReadLegacyParameter(in, phase.m_waste.m_wasteThickness.m_distribution);
    CDistribution& capacity = phase.m_waste.m_fieldCapacity.m_distribution;
    ReadLegacyParameter(in, capacity);
    // Stored in percent: 30 becomes 0.3. The limits are set after scaling, so that they bound the
    // fraction whatever the record held.
    capacity.Scale(0.01);
    capacity.m_lowerLimit = 0;
    capacity.m_upperLimit = 1;

    // Unknown zone types take the first phase's; the first phase still holds the default then.
    const int code = in.Int16();
    const bool known = code == static_cast<int>(UnsaturatedZoneType::SinglePorosity) ||
                       code == static_cast<int>(UnsaturatedZoneType::DualPorosity);
    phase.m_unsaturatedZoneType = known ? code : m.m_phases.front().m_unsaturatedZoneType;
    CUnsaturatedZoneRecord& zone = phase.m_unsaturatedZone;
    const bool single = phase.ZoneType() == UnsaturatedZoneType::SinglePorosity;
    zone.m_layer.m_hydraulicConductivity.m_distribution = single ? kept.a : kept.b;
    zone.FluxLimit().m_distribution = kept.a;
}

// Point 0 is the receptor and point j belongs to phase j - 1, hence the limit of one more than the
// phases. With three phases and a count of 3, phases 0 and 1 get points 1 and 2, and phase 2 gets
// a new one.
void LegacyBody::ReadPlanPoints() {
    const int count = in.InRange(in.Int16(), m.m_phaseCount + 1);
    m.m_planPoints.clear();
    m.m_planPointCount = 0;
    // Without this point the list would have no receptor, and index 0 would fall to a phase.
    if (count == 0) m.AddPlanPoint(m.m_defaultReceptorPos[0], m.m_defaultReceptorPos[1], "Monitor 1");
    for (int j = 0; j < count; ++j) {
        const std::string name = in.Name30();
        const double x = in.Finite(in.Float64());
        const double y = in.Finite(in.Float64());
        m.AddPlanPoint(x, y, name);
        if (j > 0) m.m_phases[static_cast<size_t>(j - 1)].m_planPointIndex = j;
    }
    // A phase without a point of the file gets a new one, as a new phase would.
    for (int p = std::max(count - 1, 0); p < m.m_phaseCount; ++p) {
        CPhase& phase = m.m_phases[static_cast<size_t>(p)];
        phase.m_planPointIndex = m.AddPlanPoint(phase.m_x + phase.m_lengthX * 0.5 + 5, phase.m_y, "");
    }

    const double r = m.m_planPoints.front().m_x;
    for (CPhase& phase : m.m_phases) {
        if (phase.m_planPointIndex > 0)
            m.m_planPoints[static_cast<size_t>(phase.m_planPointIndex)].MoveTo(m, phase.m_x + phase.m_lengthX / 2 + 5,
                                                                               phase.m_y, false, true, true);
        // m_x is the centre of the phase, so the bounds are the distances from the receptor to its
        // two edges: centre 100, length 40 and receptor at 300 give 180 to 220. This replaces the
        // path length ReadPhase took from the file.
        phase.m_aquiferPathLength.m_distribution.SetUniform(r - (phase.m_x + phase.m_lengthX / 2),
                                                            r - (phase.m_x - phase.m_lengthX / 2));
    }
}

// total covers the model's entries and those of a single phase, and each phase then has that many.
// A total of 12 with 5 for the model leaves 7, so three phases hold 21 pairs. A total below the
// model's count leaves none.
void LegacyBody::ReadJustifications() {
    const int total = in.Int16();
    const int modelCount = in.InRange(in.Int16(), kMaxFileJustifications);
    for (int k = 0; k < modelCount; ++k) {
        const std::string name = ReadLegacyString(in).str();
        SetModelJustification(m, name, JustificationText(ReadLegacyString(in).str()));
    }
    const int phaseCount = in.InRange(std::max(total - modelCount, 0), kMaxFileJustifications);
    for (int p = 0; p < m.m_phaseCount; ++p) {
        for (int k = 0; k < phaseCount; ++k) {
            const std::string name = ReadLegacyString(in).str();
            SetPhaseJustification(m, p, name, JustificationText(ReadLegacyString(in).str()));
        }
    }
}

bool CLandfillModel::ReadLegacy(FILE* file) {
    // Load has set the path of the file, so that the failure names it.
    LegacyInput in(file, m_filePath);
    try {
        LegacyBody(*this, in).Read();
    } catch (...) {
        // What was read so far may leave phases without points or no phase at all: the failed
        // load leaves the reset model instead.
        Reset();
        throw;
    }
    return true;
}
