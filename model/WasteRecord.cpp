/*
 * Reads the waste record of a phase, thickness first.
 */
#include "model/WasteRecord.h"

#include "model/CompFile.h"

CompFile& operator>>(CompFile& file, CWasteRecord& w) {
    file >> w.m_wasteThickness >> w.m_fieldCapacity;
    // Set after the read, so the limits 0 and 1 replace whatever it left there.
    w.m_fieldCapacity.m_distribution.m_lowerLimit = 0;
    w.m_fieldCapacity.m_distribution.m_upperLimit = 1;
    return file;
}
