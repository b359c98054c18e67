/*
 * Reads a liner record from a model file in stored order, choosing the layout of the mineral
 * layers and the presence of the defect growth fields by file version.
 */
#include "model/LinerRecord.h"

#include "model/CompFile.h"
#include "model/Version.h"

CompFile& operator>>(CompFile& file, CLinerRecord& liner) {
    file >> liner.m_linerType;
    for (CGeomembrane& g : liner.m_geomembranes)
        for (CDefectPopulation& d : g.m_populations) file >> d;
    file >> liner.m_geomembraneParams;
    if (file.m_fileVersion < CVersion(2, 5, 4)) {
        for (CPathwayLayer& layer : liner.m_mineralLayers) {
            CParameterTriple t;
            file >> t;
            // Clears values left from before, which the triple does not cover.
            layer = CPathwayLayer();
            layer.m_thickness = t.m_params[0];
            layer.m_hydraulicConductivity = t.m_params[1];
            layer.m_bulkDensity = t.m_params[2];
        }
    } else {
        for (CPathwayLayer& layer : liner.m_mineralLayers) file >> layer;
    }
    file >> liner.m_compositeParams >> liner.m_liningOption >> liner.m_liningFlag >> liner.m_linerParameter;
    // Version 2.5.4 itself has full layers but no growth fields, so these keep their earlier
    // values.
    if (file.m_fileVersion > CVersion(2, 5, 4)) file >> liner.m_defectGrowthStart >> liner.m_defectDoublingTime;
    return file;
}
