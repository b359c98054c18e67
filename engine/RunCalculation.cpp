#include "engine/RunCalculation.h"

#include <exception>
#include <memory>
#include <new>

#include "base/Exception.h"
#include "base/TempFile.h"
#include "engine/PlumeGrid.h"
#include "engine/RunContext.h"
#include "engine/RunDrivers.h"
#include "engine/RunObserver.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/Parameter.h"

namespace {

// For the length of a run the model's messages go to the run's window; everything else goes
// to the host the model had.
class RunHost : public ModelHost {
public:
    RunHost(CLandfillModel& model, RunObserver& observer)
        : m_model(model), m_previous(model.Host()), m_observer(observer) {
        model.SetHost(this);
    }
    RunHost(const RunHost&) = delete;
    RunHost& operator=(const RunHost&) = delete;
    ~RunHost() override { m_model.SetHost(&m_previous); }

    int MessageBox(const std::string& text, int type) override {
        if ((type & 0xF) == BoxYesNo) return m_observer.AskYesNo(text, type) ? AnswerYes : AnswerNo;
        m_observer.ShowMessage(text, type);
        return AnswerOk;
    }
    CSize MainClientSize() override { return m_previous.MainClientSize(); }
    void RefreshPhaseTabs() override { m_previous.RefreshPhaseTabs(); }
    void RedrawPlan() override { m_previous.RedrawPlan(); }
    void EnableMenuCommand(int id, bool enable) override { m_previous.EnableMenuCommand(id, enable); }
    void UpdateResultMenus(bool available) override { m_previous.UpdateResultMenus(available); }

private:
    CLandfillModel& m_model;
    ModelHost& m_previous;
    RunObserver& m_observer;
};

RunOutcome Run(CRunContext& run, CLandfillModel& model, RunKind kind, RunObserver& observer) {
    CTempFile::CatchEndingSignals();
    // Files of runs killed outright would otherwise pile up in the folder.
    CTempFile::RemoveLeftovers();
    // The run's own state, so that a run beside it, or a model read meanwhile, cannot change it.
    CRunStateScope state(run.m_state);
    if (kind == RunKind::PlumeGrid) return RunPlumeGrid(run, model, observer);
    // An ordinary run replaces whatever plume there was.
    model.m_plumeState = PlumeState::None;
    if (kind == RunKind::MonteCarlo) model.m_deterministicRun = 0;
    if (kind == RunKind::Deterministic) model.m_deterministicRun = 1;
    if (kind == RunKind::HydraulicsOnly) return RunHydraulics(run, model, observer);
    return RunMonteCarlo(run, model, observer);
}

}  // namespace

RunOutcome RunCalculation(CLandfillModel& model, RunKind kind, RunObserver& observer) {
    std::unique_ptr<CRunContext> run;
    try {
        run = std::make_unique<CRunContext>();
    } catch (const std::bad_alloc&) {
        // No room even for the run's own state: the run fails as any run out of memory does.
        model.m_runKind = kind;
        observer.ShowMessage(theLanguageTable.Lookup(kTextRunIncomplete), RunObserver::BoxOk);
        return RunOutcome::Failed;
    }
    return RunCalculationIn(model, kind, observer, *run);
}

RunOutcome RunCalculationIn(CLandfillModel& model, RunKind kind, RunObserver& observer, CRunContext& run) {
    // Before anything can fail, so that the menus follow the run that was asked for.
    model.m_runKind = kind;
    RunHost host(model, observer);
    // The calling thread solves layers too: it asks the window for STOP while it does.
    run.m_stop.Clear();
    CStopPoll poll(observer, run.m_stop);
    struct Unpolled {
        CPathwaySolver& solver;
        ~Unpolled() { solver.SetPoll(nullptr); }
    } unpolled{run.Workspace().m_solver};
    run.Workspace().m_solver.SetPoll(observer.AskedWithinLayers() ? &poll : nullptr);
    try {
        return Run(run, model, kind, observer);
    } catch (const _Exception& e) {
        if (e.show) observer.ShowMessage(e.message, RunObserver::BoxOk);
    } catch (const std::exception&) {
        // Out of memory, say, on a huge grid or a very long run.
        observer.ShowMessage(theLanguageTable.Lookup(kTextRunIncomplete), RunObserver::BoxOk);
    }
    run.m_spoolFiles.Remove();
    return RunOutcome::Failed;
}
