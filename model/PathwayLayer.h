#pragma once
// A layer that contaminants cross: a mineral liner layer, the unsaturated zone or the
// vertical pathway.
#include <string>

#include "model/ContaminantMaps.h"
#include "model/Parameter.h"

class CompFile;

struct CPathwayLayer {
    std::string m_name;
    CParameter m_thickness;  // the path length through the layer
    CParameter m_spare1;     // reserved: kept, stored and compared only
    CParameter m_spare2;     // reserved: kept, stored and compared only
    CParameter m_porosity;
    CParameter m_hydraulicConductivity;
    CParameter m_dispersivity;    // longitudinal
    CParameter m_sorptionFactor;  // times a contaminant's coefficient gives its Kd
    ParameterMap m_sorptionCoefficients;
    CParameter m_bulkDensity;  // dry

    bool operator==(const CPathwayLayer& o) const = default;
};

// Files before 2.5.4 hold a third parameter after each of three pairs; it is dropped.
CompFile& operator>>(CompFile& file, CPathwayLayer& layer);
