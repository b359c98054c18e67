#pragma once
// The unsaturated zone below a phase.
#include "model/ContaminantMaps.h"
#include "model/ParameterGroups.h"
#include "model/PathwayLayer.h"

class CompFile;

struct CUnsaturatedZoneRecord {
    CPathwayLayer m_layer;
    CParameter m_porosity;  // zone type 1: turns the flux into a pore velocity
    // Other zone types: flux limit, porosity carrying the flux up to it, porosity carrying the excess.
    CParameterTriple m_fluxLimitParams;
    SwitchMap m_useSorptionFactor;  // per contaminant: Kd = factor x the layer's coefficient

    bool operator==(const CUnsaturatedZoneRecord& o) const = default;
};

CompFile& operator>>(CompFile& file, CUnsaturatedZoneRecord& zone);
