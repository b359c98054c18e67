#include "engine/ResultStorage.h"

#include <algorithm>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"

void ResizeStatTable(StatTable& table, size_t rows, size_t columns) {
    table.resize(rows);
    for (auto& row : table) row.resize(columns, CResultStats(CString()));
}

void ResizeTable2D(DoubleTable& table, size_t rows, size_t columns) {
    table.resize(rows);
    if (rows < 1 || columns < 1) return;
    for (auto& row : table) row.resize(columns, 1.0);
}

void AllocateResults(CRunContext& run, CLandfillModel& model) {
    const size_t t = model.m_outputTimes.size();
    const size_t r = static_cast<size_t>(std::max(run.m_storedRealisations, 0));
    const size_t c = model.m_contaminants.size();
    const CResultStats blank{CString()};

    for (CPhase& phase : model.m_phases) {
        phase.m_unsatFluxCapped.resize(r, 0);
        for (DoubleTable* table : {&phase.m_leakageRateTable, &phase.m_cumulativeLeakageTable,
                                   &phase.m_leakageAreaTable, &phase.m_unsatVelocityTable,
                                   &phase.m_unsatExcessVelocityTable, &phase.m_aquiferFluxTable})
            ResizeTable2D(*table, t, r);
        for (std::vector<CResultStats>* series :
             {&phase.m_headOnEbsStats, &phase.m_ebsLeakageStats, &phase.m_breakoutStats,
              &phase.m_treatmentFlowStats, &phase.m_dilutionStats, &phase.m_aquiferFlowStats})
            series->resize(t, blank);
        for (StatTable* table : {&phase.m_sourceConcStats, &phase.m_linerBaseConcStats,
                                 &phase.m_verticalBaseConcStats, &phase.m_unsatBaseConcStats})
            ResizeStatTable(*table, c, t);
        for (DoubleTable* table : {&phase.m_linerFluxTable, &phase.m_unsaturatedInputTable,
                                   &phase.m_verticalInputTable, &phase.m_unsaturatedFluxTable,
                                   &phase.m_aquiferInputTable, &phase.m_receptorTable})
            ResizeTable2D(*table, c, t);
        phase.m_unsatPeakTimeStats.resize(c, blank);
    }
    // The statistics write each point's peak times as well as its concentrations.
    for (CPlanPoint& point : model.m_planPoints) {
        ResizeStatTable(point.m_concStats, c, t);
        point.m_peakTimeStats.resize(c, blank);
    }
    CRunWorkspace& ws = run.Workspace();
    for (DoubleTable& table : ws.m_unsaturatedTable) ResizeTable2D(table, c, t);
    ws.m_velocity.assign(t, 0.0);
}
