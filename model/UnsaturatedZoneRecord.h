#pragma once
// The unsaturated zone below a phase.
#include "model/ContaminantMaps.h"
#include "model/ParameterGroups.h"
#include "model/PathwayLayer.h"

class CompFile;

struct CUnsaturatedZoneRecord {
    CPathwayLayer m_layer;
    CParameter m_porosity;  // single porosity zone: turns the flux into a pore velocity
    // Dual porosity zone: flux limit, porosity carrying the flux up to it, porosity carrying the excess.
    CParameterTriple m_fluxLimitParams;
    SwitchMap m_useSorptionFactor;  // per contaminant: Kd = factor x the layer's coefficient

    CParameter& FluxLimit() { return m_fluxLimitParams.m_params[0]; }
    CParameter& MatrixPorosity() { return m_fluxLimitParams.m_params[1]; }
    CParameter& FissurePorosity() { return m_fluxLimitParams.m_params[2]; }
    const CParameter& FluxLimit() const { return m_fluxLimitParams.m_params[0]; }
    const CParameter& MatrixPorosity() const { return m_fluxLimitParams.m_params[1]; }
    const CParameter& FissurePorosity() const { return m_fluxLimitParams.m_params[2]; }

    bool operator==(const CUnsaturatedZoneRecord& o) const = default;
};

CompFile& operator>>(CompFile& file, CUnsaturatedZoneRecord& zone);
