/*
 * Reads an unsaturated zone record; the reads follow the stored order and must keep it.
 */
#include "model/UnsaturatedZoneRecord.h"

#include "model/CompFile.h"

CompFile& operator>>(CompFile& file, CUnsaturatedZoneRecord& zone) {
    file >> zone.m_layer >> zone.m_porosity >> zone.m_fluxLimitParams;
    ReadSwitchMap(file, zone.m_useSorptionFactor);
    return file;
}
