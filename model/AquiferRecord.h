#pragma once
// The aquifer below the site.
#include <string>

#include "model/ContaminantMaps.h"
#include "model/Parameter.h"

class CompFile;

struct CAquiferRecord {
    std::string m_name;  // geological unit
    CParameter m_thickness;
    CParameter m_spare;  // reserved: kept, stored and compared only
    CParameter m_porosity;
    CParameter m_hydraulicGradient;  // regional
    CParameter m_hydraulicConductivity;
    CParameter m_longitudinalDispersivity;
    CParameter m_transverseDispersivity;
    bool m_calculateMixingZone = false;
    CParameter m_mixingZoneThickness;  // used when it is not calculated
    CParameter m_relativeVerticalDispersivity;
    CParameter m_sorptionFactor;  // times a contaminant's coefficient gives its Kd
    ParameterMap m_sorptionCoefficients;
    CParameter m_bulkDensity;  // dry
    bool m_useDarcyFlux = false;
    CParameter m_darcyFlux;

    bool operator==(const CAquiferRecord& o) const = default;
};

// The Darcy flux fields came after 2.5.4.
CompFile& operator>>(CompFile& file, CAquiferRecord& aquifer);
