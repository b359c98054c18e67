#include "engine/RealisationCopy.h"

#include "engine/Hydraulics.h"
#include "engine/RunObserver.h"
#include "engine/Transport.h"
#include "model/Random.h"

namespace {

std::unique_ptr<CLandfillModel> CopyModel(const CLandfillModel& model) {
    auto copy = std::make_unique<CLandfillModel>(model);
    // The copy constructor keeps the inputs only; assignment carries results and working state.
    for (size_t i = 0; i < model.m_phases.size(); ++i) copy->m_phases[i] = model.m_phases[i];
    for (size_t i = 0; i < model.m_planPoints.size(); ++i) copy->m_planPoints[i] = model.m_planPoints[i];
    copy->m_runKind = model.m_runKind;
    copy->m_sliceIndices = model.m_sliceIndices;
    copy->m_plumeYear = model.m_plumeYear;
    copy->m_plumeTimeIndex = model.m_plumeTimeIndex;
    copy->m_plumeContaminant = model.m_plumeContaminant;
    copy->m_plumeState = model.m_plumeState;
    copy->m_plumePoint = model.m_plumePoint;
    // The shape of the spool files without the files: closing them stays the model's business.
    copy->m_resultTempFiles.assign(model.m_resultTempFiles.size(), CTempFile());
    for (CPhase& p : copy->m_phases) {
        p.m_hydraulicFiles.fill(CTempFile());
        for (std::vector<CTempFile>& files : p.m_contaminantFiles) files.assign(files.size(), CTempFile());
    }
    return copy;
}

void CopyRunState(const CRunContext& from, CRunContext& to) {
    to.m_perYear = from.m_perYear;
    to.m_years = from.m_years;
    to.m_outputTimes = from.m_outputTimes;
    to.m_realisationCount = from.m_realisationCount;
    to.m_storedRealisations = from.m_storedRealisations;
    to.m_resampleInternals = from.m_resampleInternals;
    to.m_runWarnings.fill(false);
    const CRunWorkspace& a = from.Workspace();
    CRunWorkspace& b = to.Workspace();
    b.m_unsaturatedTable = a.m_unsaturatedTable;
    b.m_velocity = a.m_velocity;
    b.m_solver.ShareSchedule(a.m_solver);
}

// The tables a realisation fills column by column.
template <class Phase, class F>
void ForEachColumnTable(Phase& phase, F f) {
    f(phase.m_leakageRateTable);
    f(phase.m_cumulativeLeakageTable);
    f(phase.m_leakageAreaTable);
    f(phase.m_unsatVelocityTable);
    f(phase.m_unsatExcessVelocityTable);
    f(phase.m_aquiferFluxTable);
}

}  // namespace

RealisationCopy::RealisationCopy(const CRunContext& run, const CLandfillModel& model) { Take(run, model); }

void RealisationCopy::Take(const CRunContext& run, const CLandfillModel& model) {
    m_model = CopyModel(model);
    CopyRunState(run, m_run);
}

uint32_t RealisationCopy::Calculate(int r, uint32_t start, bool transport, SpoolSink& sink) {
    SetRandomState(start);
    m_run.Workspace().m_spool = &sink;
    CalcHydraulics(m_run, *m_model, r, RunObserver::Silent());
    if (transport && m_model->m_runKind != RunKind::HeadOnly) CalcTransport(m_run, *m_model, r, RunObserver::Silent());
    return GetRandomState();
}

void TakeColumns(const CLandfillModel& model, size_t r, RealisationColumns& out) {
    out.m_values.clear();
    out.m_fluxCapped.clear();
    for (const CPhase& phase : model.m_phases) {
        ForEachColumnTable(phase, [&](const ResultTable& table) {
            for (const std::vector<double>& row : table)
                if (r < row.size()) out.m_values.push_back(row[r]);
        });
        if (r < phase.m_unsatFluxCapped.size()) out.m_fluxCapped.push_back(phase.m_unsatFluxCapped[r]);
    }
}

void PutColumns(const RealisationColumns& in, size_t r, CLandfillModel& model) {
    size_t v = 0, f = 0;
    for (CPhase& phase : model.m_phases) {
        ForEachColumnTable(phase, [&](ResultTable& table) {
            for (std::vector<double>& row : table)
                if (r < row.size() && v < in.m_values.size()) row[r] = in.m_values[v++];
        });
        if (r < phase.m_unsatFluxCapped.size() && f < in.m_fluxCapped.size())
            phase.m_unsatFluxCapped[r] = in.m_fluxCapped[f++];
    }
}
