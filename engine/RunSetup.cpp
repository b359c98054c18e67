#include "engine/RunSetup.h"

#include <algorithm>
#include <cmath>

#include "engine/LeachateHead.h"
#include "engine/OutputTimes.h"
#include "engine/ResultStorage.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/SpoolFiles.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/ProgramPi.h"

namespace {

// Slope of the base along the resultant of two slopes given as one in N, in degrees.
double ResultantSlope(double n1, double n2) {
    const double a = std::atan(n1 / n2);
    const double g = std::cos(a) / n1 + std::sin(a) / n2;
    const double degrees = std::atan(g) * 180 / kProgramPi;
    // Two flat slopes (0 in both) have no resultant.
    return std::isfinite(degrees) ? degrees : 0;
}

}  // namespace

bool PrepareSiteGeometry(CLandfillModel& model, RunObserver& observer) {
    const bool plumeRun = model.m_plumeState != PlumeState::None;
    // The check before a run makes sure the compliance point exists.
    if (model.m_planPoints.empty() && !plumeRun) return false;
    const double xc = model.m_planPoints.empty() ? 0 : model.m_planPoints.front().m_x;

    bool downstream = false;
    for (CPhase& phase : model.m_phases) {
        CGeometryRecord& g = phase.m_geometry;
        g.m_planArea = g.m_cellLength * g.m_cellWidth / 10000;
        CDrainageRecord& d = phase.m_drainage;
        if (d.m_calculateHead && d.m_drainageKind == CDrainageRecord::kPiped)
            d.m_resultantSlope = ResultantSlope(d.m_firstSlope, d.m_secondSlope);
        if (!plumeRun && phase.m_x + phase.m_lengthX / 2 > xc) downstream = true;
    }
    if (!downstream) return true;
    return observer.AskYesNo(theLanguageTable.GetText(kTextEngineBeyondCompliance),
                             RunObserver::BoxYesNo | RunObserver::BoxIconStop);
}

bool InitialiseRun(CRunContext& run, CLandfillModel& model, RunObserver& observer,
                   const ResultFileOpener& openResultFiles) {
    // Values cached by an earlier run, or by an edit, are never reused. The state is the one
    // the run installed for this thread.
    InvalidateParameterCaches();
    const bool deterministic = model.m_deterministicRun != 0;
    run.m_realisationCount = model.m_realisationCount;
    run.m_storedRealisations = deterministic ? 1 : run.m_realisationCount;
    run.m_resampleInternals = deterministic;
    CurrentRunState().m_useBestEstimates = deterministic;
    run.m_runWarnings.fill(false);
    CRunWorkspace& ws = run.Workspace();
    ws.m_realisation = 0;
    ws.m_seriesOffset = 0;

    BuildOutputTimes(run, model);
    AllocateResults(run, model);
    if (!(openResultFiles ? openResultFiles(run.m_spoolFiles, model) : OpenSpoolFiles(run.m_spoolFiles, model)))
        return false;

    for (size_t i = 0; i < model.m_phases.size(); ++i) {
        CPhase& phase = model.m_phases[i];
        CPhaseRun& state = run.PhaseRun(i);
        // Not HasGeomembrane: a code outside the table, kept from an old file, counts as having one here.
        const LinerType type = phase.m_liner.Type();
        state.m_hasGeomembrane =
            type != LinerType::None && type != LinerType::Mineral && type != LinerType::DoubleMineral;
        const int kind = phase.m_drainage.m_drainageKind;
        if (kind == CDrainageRecord::kNone || kind == CDrainageRecord::kBlanket) DrainagePathLength(phase, state);
    }
    return PrepareSiteGeometry(model, observer);
}
