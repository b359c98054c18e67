#include "RunDrivers.h"

#include "Hydraulics.h"
#include "LandfillModel.h"
#include "RunContext.h"
#include "RunObserver.h"
#include "RunProgress.h"
#include "RunSetup.h"
#include "RunStatistics.h"
#include "RunWarnings.h"
#include "Transport.h"

namespace {

// The set-up; Failed when the spool files could not be opened, Stopped when the user chose
// not to go on, Completed when the run can start.
RunOutcome Initialise(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    bool opened = true;
    auto open = [&opened](CLandfillModel& m) { return opened = m.OpenResultFiles(); };
    if (InitialiseRun(run, model, observer, open)) return RunOutcome::Completed;
    model.CloseResultFiles();
    return opened ? RunOutcome::Stopped : RunOutcome::Failed;
}

bool StopPressed(CLandfillModel& model, RunObserver& observer) {
    if (!observer.StopRequested()) return false;
    model.m_stopRequested = true;
    model.CloseResultFiles();
    return true;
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
    const int count = run.m_storedRealisations;
    progress.BeginStage(211002);
    for (int r = 0; r < count; ++r) {
        progress.ShowStageText(211002);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (StopPressed(model, observer)) return RunOutcome::Stopped;
        CalcHydraulics(run, model, r, observer);
        if (model.m_calcHeadOnly) continue;
        progress.ShowStageText(211005);
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (StopPressed(model, observer)) return RunOutcome::Stopped;
        CalcTransport(run, model, r, observer);
    }
    // STOP pressed during the last realisation.
    if (StopPressed(model, observer)) return RunOutcome::Stopped;
    progress.BeginStage(211006);
    RunStatistics(run, model);
    model.CloseResultFiles();
    ShowWarnings(run, observer);
    return RunOutcome::Completed;
}

RunOutcome RunHydraulics(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    const RunOutcome setUp = Initialise(run, model, observer);
    if (setUp != RunOutcome::Completed) return setUp;
    CStageProgress progress(observer);
    const int count = run.m_storedRealisations;
    progress.BeginStage(211002);
    for (int r = 0; r < count; ++r) {
        progress.ShowRealisation(r, count);
        observer.PumpMessages();
        if (StopPressed(model, observer)) return RunOutcome::Stopped;
        CalcHydraulics(run, model, r, observer);
    }
    if (StopPressed(model, observer)) return RunOutcome::Stopped;
    progress.BeginStage(211006);
    HydraulicStatistics(run, model);
    model.CloseResultFiles();
    ShowWarnings(run, observer);
    return RunOutcome::Completed;
}
