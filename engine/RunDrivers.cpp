#include "engine/RunDrivers.h"

#include "engine/Hydraulics.h"
#include "engine/KeptResults.h"
#include "engine/ParallelRun.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "engine/RunSetup.h"
#include "engine/RunStatistics.h"
#include "engine/RunThreads.h"
#include "engine/RunWarnings.h"
#include "engine/SpoolFiles.h"
#include "engine/Transport.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"

namespace {

// The set-up; Failed when the spool files could not be opened, Stopped when the user chose
// not to go on, Completed when the run can start.
RunOutcome Initialise(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    // A run that could not open its files fails before its tables take any memory.
    if (!SpoolFilesFit(model)) return RunOutcome::Failed;
    bool opened = true;
    auto open = [&opened](CSpoolFiles& files, const CLandfillModel& m) { return opened = OpenSpoolFiles(files, m); };
    if (InitialiseRun(run, model, observer, open)) return RunOutcome::Completed;
    run.m_spoolFiles.Remove();
    return opened ? RunOutcome::Stopped : RunOutcome::Failed;
}

// A stopped run's spool files go as it ends.
RunOutcome Stopped(CRunContext& run) {
    run.m_spoolFiles.Remove();
    return RunOutcome::Stopped;
}

// Realisation after realisation on the model itself; false on STOP. transport false: the
// hydraulics only, with no transport stage.
bool CalcSerially(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                  bool transport) {
    const int count = run.m_storedRealisations;
    for (int r = 0; r < count; ++r) {
        if (transport) progress.ShowStageText(kTextProgressCalculatingHydraulics);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (run.StopPressed(observer)) return false;
        CalcHydraulics(run, model, r, observer);
        if (!transport || model.m_runKind == RunKind::HeadOnly) continue;
        progress.ShowStageText(kTextProgressCalculatingContaminantTransport);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (run.StopPressed(observer)) return false;
        CalcTransport(run, model, r, observer);
    }
    return true;
}

// One thread, or one realisation, is the serial run.
bool CalcRealisations(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                      bool transport) {
    const int threads = RunThreads();
    if (threads <= 1 || run.m_storedRealisations <= 1) return CalcSerially(run, model, observer, progress, transport);
    return CalcRealisationsSideBySide(run, model, observer, progress, transport, threads);
}

// The statistics now held are of this run, whatever the settings say later.
void KeepResultsRun(const CRunContext& run, CLandfillModel& model) {
    model.m_resultsRun.m_realisations = run.m_storedRealisations;
    model.m_resultsRun.m_deterministic = model.m_deterministicRun != 0;
}

// The statistics are written over the model's records of the run before; a failure on the way
// to the run's end, its warnings shown, puts those back whole.
template <class F>
void MakeStatistics(CLandfillModel& model, F make) {
    KeptResults earlier(model);
    try {
        make();
    } catch (...) {
        earlier.PutBack(model);
        throw;
    }
}

void ShowWarnings(const CRunContext& run, RunObserver& observer) {
    std::string text;
    if (BuildRunWarnings(run, text)) observer.ShowMessage(text, RunObserver::BoxOk);
}

}  // namespace

RunOutcome RunMonteCarlo(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    const RunOutcome setUp = Initialise(run, model, observer);
    if (setUp != RunOutcome::Completed) return setUp;
    CStageProgress progress(observer);
    progress.BeginStage(kTextProgressCalculatingHydraulics);
    if (!CalcRealisations(run, model, observer, progress, true)) return Stopped(run);
    // STOP pressed during the last realisation.
    if (run.StopPressed(observer)) return Stopped(run);
    progress.BeginStage(kTextProgressCalculatingStatistics);
    CheckSpoolFiles(run, model);
    MakeStatistics(model, [&] {
        RunStatistics(run, model);
        KeepResultsRun(run, model);
        run.m_spoolFiles.Remove();
        ShowWarnings(run, observer);
    });
    return RunOutcome::Completed;
}

RunOutcome RunHydraulics(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    const RunOutcome setUp = Initialise(run, model, observer);
    if (setUp != RunOutcome::Completed) return setUp;
    CStageProgress progress(observer);
    progress.BeginStage(kTextProgressCalculatingHydraulics);
    if (!CalcRealisations(run, model, observer, progress, false)) return Stopped(run);
    if (run.StopPressed(observer)) return Stopped(run);
    progress.BeginStage(kTextProgressCalculatingStatistics);
    CheckSpoolFiles(run, model);
    MakeStatistics(model, [&] {
        HydraulicStatistics(run, model);
        KeepResultsRun(run, model);
        run.m_spoolFiles.Remove();
        ShowWarnings(run, observer);
    });
    return RunOutcome::Completed;
}
