/*
 * Starts the three defect populations with adjoining uniform size ranges, meeting at 5 and 100
 * mm2, and reads a population in file order.
 */
#include "model/Geomembrane.h"

#include "model/CompFile.h"

CGeomembrane::CGeomembrane() {
    m_populations[kSmall].m_size.m_distribution.SetUniform(0.1, 5);
    m_populations[kMedium].m_size.m_distribution.SetUniform(5, 100);
    m_populations[kLarge].m_size.m_distribution.SetUniform(100, 10000);
}

CompFile& operator>>(CompFile& file, CDefectPopulation& d) { return file >> d.m_density >> d.m_count >> d.m_size; }
