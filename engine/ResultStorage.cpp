/*
 * Sizes the containers that a run's realisations and statistics write into, in the model and in
 * the run context. AllocateResults comes first and sets the number of phase tables. In a plume run
 * it leaves the other contaminants' rows unsized, and AllocateUntreatedResults fills them in
 * later. Both go through SizeContaminantTables, so the two passes give the same shapes.
 */
#include "engine/ResultStorage.h"

#include <algorithm>

#include "engine/RunContext.h"
#include "model/LandfillModel.h"
#include "model/ResultSeries.h"
#include "model/SeriesStats.h"

void ResizeStatTable(StatTable& table, size_t rows, size_t columns) {
    table.resize(rows);
    for (auto& row : table) row.resize(columns, CResultStats(CString()));
}

void ResizeTable2D(DoubleTable& table, size_t rows, size_t columns) {
    table.resize(rows);
    // With no columns the rows keep whatever length they had, whereas ResizeStatTable would cut
    // them to nothing.
    if (rows < 1 || columns < 1) return;
    for (auto& row : table) row.resize(columns, 1.0);
}

namespace {

// The tables with a row per contaminant; a plume run sizes only the row of its contaminant.
void SizeContaminantTables(CRunContext& run, CLandfillModel& model, size_t t, size_t only) {
    // An index of c or more in only means every contaminant. With c = 5, only = 2 and t = 10, a
    // new table gets five rows, of which row 2 has ten cells and the rest are empty.
    const size_t c = model.m_contaminants.size();
    auto stats = [&](StatTable& table) {
        if (only >= c) return ResizeStatTable(table, c, t);
        table.resize(c);
        table[only].resize(t, CResultStats(CString()));
    };
    // New values start at 0.0 here, unlike the 1.0 of the double tables below.
    auto values = [&](ValueTable& table) {
        table.resize(c);
        for (size_t k = 0; k < c; ++k)
            if (only >= c || k == only) table[k].resize(t, 0.0);
    };
    auto doubles = [&](DoubleTable& table) {
        if (only >= c) return ResizeTable2D(table, c, t);
        table.resize(c);
        // Keeps the rule of ResizeTable2D: no output times, no change to the row's length.
        if (t > 0) table[only].resize(t, 1.0);
    };
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        CPhaseTables& p = run.Tables(i);
        for (const ResultSeries& s : AllResultSeries()) {
            if (s.m_owner != SeriesOwner::Phase || s.m_kind != SeriesKind::Concentration) continue;
            stats(model.PhaseStats(i)[s.m_id].m_table);
            values(p.m_values.ByContaminant(s.m_id));
        }
        for (DoubleTable* table : {&p.m_linerFluxTable, &p.m_unsaturatedInputTable, &p.m_verticalInputTable,
                                   &p.m_unsaturatedFluxTable, &p.m_aquiferInputTable, &p.m_receptorTable})
            doubles(*table);
    }
    for (CPlanPoint& point : model.m_planPoints) stats(point.m_concStats);
    // One table per plan point, in the order of m_planPoints; ValuesOver looks them up by that
    // index, with the receptor at 0.
    run.m_pointConc.resize(model.m_planPoints.size());
    for (ValueTable& conc : run.m_pointConc) values(conc);
}

}  // namespace

void AllocateResults(CRunContext& run, CLandfillModel& model) {
    const size_t t = model.m_outputTimes.size();
    // A negative count becomes 0 before the cast, which would otherwise turn it into an enormous
    // size.
    const size_t r = static_cast<size_t>(std::max(run.m_storedRealisations, 0));
    const size_t c = model.m_contaminants.size();
    const CResultStats blank{CString()};

    // Must precede every use of run.Tables(i), here and in SizeContaminantTables.
    run.m_phaseTables.resize(model.PhaseListSize());
    run.Workspace().m_solver.Reserve();
    for (size_t i = 0; i < model.PhaseListSize(); ++i) {
        CPhaseTables& p = run.Tables(i);
        p.m_unsatFluxCapped.resize(r, 0);
        for (DoubleTable* table : {&p.m_leakageRateTable, &p.m_cumulativeLeakageTable, &p.m_leakageAreaTable,
                                   &p.m_unsatVelocityTable, &p.m_unsatExcessVelocityTable, &p.m_aquiferFluxTable})
            ResizeTable2D(*table, t, r);
        PerSeries<CSeriesStats>& phaseStats = model.PhaseStats(i);
        for (const ResultSeries& s : AllResultSeries()) {
            if (s.m_owner != SeriesOwner::Phase) continue;
            // Sized by contaminant or by output time, as the series itself tells.
            if (s.m_kind == SeriesKind::Hydraulic || s.m_kind == SeriesKind::PeakTime)
                phaseStats[s.m_id].m_series.resize(s.PerContaminant() ? c : t, blank);
            // The values of a series over the output times, or the one value of the largest head.
            if (s.m_kind == SeriesKind::Hydraulic) p.m_values.Over(s.m_id).resize(t, 0.0);
            if (s.m_kind == SeriesKind::MaxHead) p.m_values.Over(s.m_id).resize(1, 0.0);
        }
    }
    // The statistics write each point's peak times as well as its concentrations.
    for (CPlanPoint& point : model.m_planPoints) point.m_peakTimeStats.resize(c, blank);
    // Most of the records are those of the contaminants a plume run leaves alone; they come
    // later, once the plume's workers have copied the model.
    const bool plume = model.m_plumeState != PlumeState::None && model.m_plumeContaminant >= 0;
    // Passing c singles out no contaminant, so an ordinary run gets all its rows at once.
    SizeContaminantTables(run, model, t, plume ? static_cast<size_t>(model.m_plumeContaminant) : c);
    CRunWorkspace& ws = run.Workspace();
    for (DoubleTable& table : ws.m_unsaturatedTable) ResizeTable2D(table, c, t);
    // Unlike the resized tables, this one is reset to 0 throughout, whatever an earlier run left.
    ws.m_velocity.assign(t, 0.0);
}

void AllocateUntreatedResults(CRunContext& run, CLandfillModel& model) {
    // Rows that already have their full length are resized to the same length, so the plume
    // contaminant's values stay in place.
    SizeContaminantTables(run, model, model.m_outputTimes.size(), model.m_contaminants.size());
}
