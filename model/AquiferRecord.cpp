/*
 * Reads an aquifer record field by field in stored order, so moving one read would shift the
 * values after it. For files up to version 2.5.4 the Darcy flux fields keep what the record
 * already held.
 */
#include "model/AquiferRecord.h"

#include "model/CompFile.h"
#include "model/Version.h"

CompFile& operator>>(CompFile& file, CAquiferRecord& a) {
    file >> a.m_name >> a.m_thickness >> a.m_spare >> a.m_porosity >> a.m_hydraulicGradient >>
        a.m_hydraulicConductivity >> a.m_longitudinalDispersivity >> a.m_transverseDispersivity;
    file >> a.m_calculateMixingZone >> a.m_mixingZoneThickness >> a.m_relativeVerticalDispersivity >>
        a.m_sorptionFactor;
    ReadParameterMap(file, a.m_sorptionCoefficients);
    file >> a.m_bulkDensity;
    if (file.m_fileVersion > CVersion(2, 5, 4)) file >> a.m_useDarcyFlux >> a.m_darcyFlux;
    return file;
}
