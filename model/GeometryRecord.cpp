/*
 * Reads the cell geometry in file order, skipping the parameters that the file's version does not
 * have.
 */
#include "model/GeometryRecord.h"

#include "model/CompFile.h"
#include "model/Version.h"

CompFile& operator>>(CompFile& file, CGeometryRecord& g) {
    file >> g.m_cellCount >> g.m_cellBaseArea >> g.m_cellTopArea >> g.m_cellLength >> g.m_cellWidth >> g.m_planArea;
    if (file.m_fileVersion > CVersion(2, 5, 5)) file >> g.m_breakoutHead >> g.m_porosity;
    if (file.m_fileVersion > CVersion(2, 5, 6)) file >> g.m_wasteDensity;
    // Set after the read, so the limits hold whatever the file's version.
    g.m_porosity.m_distribution.m_lowerLimit = 0;
    g.m_porosity.m_distribution.m_upperLimit = 1;
    return file;
}
