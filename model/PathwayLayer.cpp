/*
 * Fills a layer in the fixed order of the stored fields, with the file's version deciding what is
 * skipped.
 */
#include "model/PathwayLayer.h"

#include "model/CompFile.h"
#include "model/Version.h"

CompFile& operator>>(CompFile& file, CPathwayLayer& layer) {
    const bool old = file.m_fileVersion < CVersion(2, 5, 4);
    // Takes the old files' extra parameters, so that the reads after them stay aligned.
    CParameter dropped;
    file >> layer.m_name;
    file >> layer.m_thickness >> layer.m_spare1;
    if (old) file >> dropped;
    file >> layer.m_spare2 >> layer.m_porosity;
    if (old) file >> dropped;
    file >> layer.m_hydraulicConductivity >> layer.m_dispersivity;
    if (old) file >> dropped;
    file >> layer.m_sorptionFactor;
    ReadParameterMap(file, layer.m_sorptionCoefficients);
    file >> layer.m_bulkDensity;
    return file;
}
