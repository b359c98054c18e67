#pragma once
// The series of one phase that a run's stages hand on to one another; the run context holds
// one per phase of the model, beside its CPhaseRun, and the run's set-up sizes them.
#include <vector>

#include "engine/RealisationValues.h"

using ResultTable = std::vector<std::vector<double>>;

class CPhaseTables {
public:
    // [t][r]: output time, then realisation. The leakage rate (m3/s per cell) that the
    // velocities below the barrier are made from: that of the recorded leakage.
    ResultTable m_leakageRateTable;
    ResultTable m_cumulativeLeakageTable;
    ResultTable m_unsatVelocityTable;
    ResultTable m_unsatExcessVelocityTable;
    ResultTable m_aquiferFluxTable;
    ResultTable m_leakageAreaTable;
    // [c][t]: contaminant, then output time, of the realisation in progress.
    ResultTable m_linerFluxTable;
    ResultTable m_unsaturatedInputTable;
    ResultTable m_verticalInputTable;
    ResultTable m_unsaturatedFluxTable;
    ResultTable m_aquiferInputTable;
    ResultTable m_receptorTable;
    // [r]: the unsaturated zone carried part of the flux in its second porosity.
    std::vector<char> m_unsatFluxCapped;
    // The values of the realisation in progress, shaped as the phase's statistics.
    CPhaseValues m_values;
};
