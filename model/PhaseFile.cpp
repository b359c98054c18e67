// The phase record of a model file.
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/CompFile.h"
#include "model/DefaultJustifications.h"
#include "model/FileChecks.h"
#include "model/ParameterGroups.h"
#include "model/Phase.h"
#include "model/Version.h"

namespace {

// The codes the engine and the views branch or index on.
void CheckCodes(CompFile& file, const CPhase& p) {
    // CheckRange refuses the file when a code falls outside the two bounds. The unsaturated zone's
    // type is checked separately, because it comes later in the record.
    CheckRange(file, p.m_drainage.m_drainageKind, CDrainageRecord::kNone, CDrainageRecord::kBlanket);
    CheckRange(file, p.m_linerDrainage.m_drainageKind, CDrainageRecord::kNone, CDrainageRecord::kBlanket);
    CheckRange(file, p.m_liner.m_linerType, static_cast<int>(LinerType::None),
               static_cast<int>(LinerType::DoubleComposite));
}

}  // namespace

// Reads straight into p in the order the fields are stored, so a field can't be moved or skipped
// without misreading all that follows. A field the file's version lacks keeps the value p already
// had.
CompFile& operator>>(CompFile& file, CPhase& p) {
    file >> p.m_id >> p.m_planPointIndex >> p.m_name >> p.m_timeOffset;
    file >> p.m_aquiferPathWidth >> p.m_aquiferPathLength >> p.m_infiltration;
    file >> p.m_geometry >> p.m_drainage >> p.m_linerDrainage >> p.m_liner >> p.m_unsaturatedZone;
    CheckCodes(file, p);
    // Files before 2.5.3 hold two more parameter pairs at this place; they are read and thrown
    // away so that the source concentrations start at the right position.
    if (file.m_fileVersion < CVersion(2, 5, 3)) {
        CParameterPair dropped;
        file >> dropped >> dropped;
    }
    ReadParameterMap(file, p.m_sourceConcentrations);
    ReadParameterMap(file, p.m_unsaturatedKd);
    file >> p.m_waste >> p.m_unsaturatedZoneType;
    CheckRange(file, p.m_unsaturatedZoneType, static_cast<int>(UnsaturatedZoneType::SinglePorosity),
               static_cast<int>(UnsaturatedZoneType::DualPorosity));
    file >> p.m_x >> p.m_y >> p.m_lengthX >> p.m_lengthY;
    // The file stores top before left and bottom before right, unlike CRect's own member order.
    file >> p.m_screenRect.top >> p.m_screenRect.left >> p.m_screenRect.bottom >> p.m_screenRect.right;
    ReadJustificationList(file, p.m_justifications);
    if (file.m_fileVersion < CVersion(2, 5, 9)) {
        // Older files had no record for the liner's retardation.
        CJustification* j = p.GetJustification(19, theLanguageTable.GetText(kTextJustifyLinerRetardation));
        j->m_name = theLanguageTable.GetText(kTextJustifyLinerRetardation);
        j->m_text = DefaultJustificationText();
    }
    if (file.m_fileVersion > CVersion(2, 5, 0)) {
        file >> p.m_infiltrationEarly >> p.m_infiltrationLate;
        file >> p.m_infiltrationChangeYear >> p.m_infiltrationRampStart;
        // The ramp's end sits between its start and its switch. Files after 2.5.0 and up to 2.5.4
        // have the other two but not this one, so p's end year stays.
        if (file.m_fileVersion > CVersion(2, 5, 4)) file >> p.m_infiltrationRampEnd;
        file >> p.m_infiltrationRamp;
    }
    if (file.m_fileVersion > CVersion(2, 5, 1)) file >> p.m_provisionYears >> p.m_hasHourlyInflow >> p.m_hourlyInflow;
    if (file.m_fileVersion > CVersion(2, 5, 3)) {
        ReadParameterMap(file, p.m_linerKd);
        ReadSwitchMap(file, p.m_linerKdFromOrganicCarbon);
    }
    return file;
}
