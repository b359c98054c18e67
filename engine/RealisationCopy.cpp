/*
 * Copies what one realisation needs out of a set-up run into a second run context, calculates
 * realisations there, and moves single result columns between runs. Take fills the copy and must
 * come before Calculate, which runs the hydraulics and then, where wanted, the transport on the
 * copied state while reading the shared model. TakeColumns then lifts one realisation's column out
 * of a run into flat lists, and PutColumns writes such lists into a run of the same shape. Both
 * walk the tables through ForEachColumnTable, so the order of the values is fixed in one place.
 */
#include "engine/RealisationCopy.h"

#include "engine/Hydraulics.h"
#include "engine/RunObserver.h"
#include "engine/Transport.h"
#include "model/Random.h"

#include <utility>

namespace {

// The contaminants the realisations calculate; the others' rows of a table stay empty in a
// copy, as the engine and the spool files pass over them.
std::vector<bool> TreatedContaminants(const CLandfillModel& model) {
    // Outside a plume run each included contaminant counts. In a plume run with contaminant 2 of
    // four, the result is {false, false, true, false}, or all false when contaminant 2 is not
    // included.
    std::vector<bool> treated(model.m_contaminants.size());
    for (size_t c = 0; c < treated.size(); ++c)
        treated[c] = (model.m_plumeState == PlumeState::None || static_cast<int>(c) == model.m_plumeContaminant) &&
                     model.m_contaminants[c].m_included;
    return treated;
}

void TreatedRows(const ResultTable& from, ResultTable& to, const std::vector<bool>& treated) {
    // Clearing first drops rows left by an earlier Take, which resize alone would keep. The row
    // count still matches the source, so a contaminant's index means the same row in both tables.
    to.clear();
    to.resize(from.size());
    for (size_t c = 0; c < from.size(); ++c)
        if (c < treated.size() && treated[c]) to[c] = from[c];
}

// The series a realisation writes; of those by contaminant, the treated rows alone.
void TakeTables(const CPhaseTables& from, CPhaseTables& to, const std::vector<bool>& treated) {
    // By output time, then realisation.
    for (auto [a, b] : {std::pair{&from.m_leakageRateTable, &to.m_leakageRateTable},
                        {&from.m_cumulativeLeakageTable, &to.m_cumulativeLeakageTable},
                        {&from.m_unsatVelocityTable, &to.m_unsatVelocityTable},
                        {&from.m_unsatExcessVelocityTable, &to.m_unsatExcessVelocityTable},
                        {&from.m_aquiferFluxTable, &to.m_aquiferFluxTable},
                        {&from.m_leakageAreaTable, &to.m_leakageAreaTable}})
        *b = *a;
    // By contaminant, then output time.
    for (auto [a, b] : {std::pair{&from.m_linerFluxTable, &to.m_linerFluxTable},
                        {&from.m_unsaturatedInputTable, &to.m_unsaturatedInputTable},
                        {&from.m_verticalInputTable, &to.m_verticalInputTable},
                        {&from.m_unsaturatedFluxTable, &to.m_unsaturatedFluxTable},
                        {&from.m_aquiferInputTable, &to.m_aquiferInputTable},
                        {&from.m_receptorTable, &to.m_receptorTable}})
        TreatedRows(*a, *b, treated);
    to.m_unsatFluxCapped = from.m_unsatFluxCapped;
    // Every series' values, by the series.
    for (size_t k = 0; k < kSeriesCount; ++k) {
        const CSeriesValues& a = from.m_values.m_series.m_items[k];
        CSeriesValues& b = to.m_values.m_series.m_items[k];
        b.m_overTime = a.m_overTime;
        TreatedRows(a.m_byContaminant, b.m_byContaminant, treated);
    }
}

void CopyRunState(const CRunContext& from, CRunContext& to, const std::vector<bool>& treated) {
    to.m_perYear = from.m_perYear;
    to.m_years = from.m_years;
    to.m_outputTimes = from.m_outputTimes;
    to.m_realisationCount = from.m_realisationCount;
    to.m_storedRealisations = from.m_storedRealisations;
    to.m_resampleInternals = from.m_resampleInternals;
    // Warnings already raised in the source run are not carried over; the copy starts with none
    // set.
    to.m_runWarnings.fill(false);
    // Whole records: the phases' states as the run's set-up left them.
    to.m_phaseRuns = from.m_phaseRuns;
    to.m_phaseTables.resize(from.m_phaseTables.size());
    for (size_t i = 0; i < from.m_phaseTables.size(); ++i)
        TakeTables(from.m_phaseTables[i], to.m_phaseTables[i], treated);
    to.m_pointConc.resize(from.m_pointConc.size());
    for (size_t k = 0; k < from.m_pointConc.size(); ++k) TreatedRows(from.m_pointConc[k], to.m_pointConc[k], treated);
    const CRunWorkspace& a = from.Workspace();
    CRunWorkspace& b = to.Workspace();
    b.m_unsaturatedTable = a.m_unsaturatedTable;
    b.m_velocity = a.m_velocity;
    b.m_plumePoint = a.m_plumePoint;
    // The schedule is shared before Reserve is called, so keep these two calls in this order.
    b.m_solver.ShareSchedule(a.m_solver);
    b.m_solver.Reserve();
    // The shape of the spool files without the files: writing and removing them stays the
    // run's business.
    to.m_spoolFiles.TakeShape(from.m_spoolFiles);
}

// The tables a realisation fills column by column.
template <class Tables, class F>
void ForEachColumnTable(Tables& tables, F f) {
    // This order is the layout of m_values. With T output times per table, the value of phase p,
    // table k and time t sits at (6p + k)T + t: for T = 3, phase 1, the leakage area (k = 2) and t
    // = 1 that is 25.
    f(tables.m_leakageRateTable);
    f(tables.m_cumulativeLeakageTable);
    f(tables.m_leakageAreaTable);
    f(tables.m_unsatVelocityTable);
    f(tables.m_unsatExcessVelocityTable);
    f(tables.m_aquiferFluxTable);
}

}  // namespace

RealisationCopy::RealisationCopy(const CRunContext& run, const CLandfillModel& model) { Take(run, model); }

void RealisationCopy::Take(const CRunContext& run, const CLandfillModel& model) {
    m_model = &model;
    CopyRunState(run, m_run, TreatedContaminants(model));
    // The copy's solver is given the source run's own stop flag, so a STOP there reaches the copy
    // too, and the source run has to outlive the copy's calculations.
    m_run.Workspace().m_solver.SetStop(&run.m_stop);
    // Draws of its own, so that a forecast on the calling thread leaves that thread's draws alone.
    m_run.m_state = WorkerRunState(CurrentRunState());
}

uint32_t RealisationCopy::Calculate(int r, uint32_t start, bool transport, SpoolSink& sink) {
    // The scope has to open before the generator is set, so that the start state goes into the
    // copy's run state. The return value is read before the scope closes, and so still comes from
    // that state.
    CRunStateScope state(m_run.m_state);
    SetRandomState(start);
    // Set again on every call, as each may bring another sink; the workspace keeps only the
    // address, so the sink must live until the calculation is over.
    m_run.Workspace().m_spool = &sink;
    CalcHydraulics(m_run, *m_model, r, RunObserver::Silent());
    if (transport && m_model->m_runKind != RunKind::HeadOnly) CalcTransport(m_run, *m_model, r, RunObserver::Silent());
    return GetRandomState();
}

void TakeColumns(const CRunContext& run, size_t r, RealisationColumns& out) {
    // Emptied but not released, so a caller that reuses one RealisationColumns saves allocations.
    out.m_values.clear();
    out.m_fluxCapped.clear();
    for (const CPhaseTables& tables : run.m_phaseTables) {
        ForEachColumnTable(tables, [&](const ResultTable& table) {
            for (const std::vector<double>& row : table)
                if (r < row.size()) out.m_values.push_back(row[r]);
        });
        if (r < tables.m_unsatFluxCapped.size()) out.m_fluxCapped.push_back(tables.m_unsatFluxCapped[r]);
    }
}

void PutColumns(const RealisationColumns& in, size_t r, CRunContext& run) {
    // Both positions run on across the phases and advance only when a value is written. A row too
    // short for r is skipped without using up a value, just as TakeColumns stores none for it, so
    // the two stay in step only if the runs have the same shape.
    size_t v = 0, f = 0;
    for (CPhaseTables& tables : run.m_phaseTables) {
        ForEachColumnTable(tables, [&](ResultTable& table) {
            for (std::vector<double>& row : table)
                if (r < row.size() && v < in.m_values.size()) row[r] = in.m_values[v++];
        });
        if (r < tables.m_unsatFluxCapped.size() && f < in.m_fluxCapped.size())
            tables.m_unsatFluxCapped[r] = in.m_fluxCapped[f++];
    }
}
