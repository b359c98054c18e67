#include "engine/PlumeGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "base/TempFile.h"
#include "engine/Hydraulics.h"
#include "engine/OutputTimes.h"
#include "engine/PlumePoints.h"
#include "engine/ResultStorage.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunProgress.h"
#include "engine/RunSetup.h"
#include "engine/RunThreads.h"
#include "engine/SpoolFiles.h"
#include "engine/Transport.h"
#include "language/LanguageTable.h"
#include "language/TextIds.h"
#include "model/LandfillModel.h"
#include "model/PhasePlacement.h"
#include "model/SeriesStats.h"

namespace {

constexpr int kClassOffset = 13;

// Everything the plume run changes besides the grid it computes, put back on every exit.
class PlumeRunState {
public:
    PlumeRunState(CRunContext& run, CLandfillModel& model)
        : m_run(run),
          m_model(model),
          m_deterministic(model.m_deterministicRun),
          m_plumeState(model.m_plumeState),
          m_origin(model.m_plumeOrigin) {
        std::swap(m_grid, model.m_plumeGrid);
    }
    PlumeRunState(const PlumeRunState&) = delete;
    PlumeRunState& operator=(const PlumeRunState&) = delete;

    ~PlumeRunState() {
        m_model.m_deterministicRun = m_deterministic;
        if (!m_finished) {
            // A failed run leaves the plume of before.
            m_model.m_plumeState = m_plumeState;
            m_model.m_plumeOrigin = m_origin;
            std::swap(m_grid, m_model.m_plumeGrid);
        }
        try {
            AllocateUntreated();
            RestoreResults();
        } catch (...) {
            // Nothing may leave a destructor; the results file goes in any case.
        }
        m_saved.Remove();
    }

    // Keeps the results of the last run aside; false when they could not be written.
    bool SaveResults() {
        if (m_model.PhaseListSize() == 0 || m_model.PhaseStats(0)[SeriesId::SourceConc].m_table.empty()) return true;
        if (!m_saved.Create("KEL")) return false;
        // Its own failure message would name the file; the run's names the folder.
        ModelHost& host = m_model.Host();
        m_model.SetHost(nullptr);
        m_hasSaved = m_model.SaveResults(m_saved);
        m_model.SetHost(&host);
        if (!m_hasSaved) m_saved.Remove();
        return m_hasSaved;
    }
    // The results of the last run are back; false when they could not be read.
    bool RestoreResults() {
        if (!m_hasSaved) return true;
        m_hasSaved = false;
        return m_model.LoadResults(m_saved);
    }
    void Finished() { m_finished = true; }
    // The set-up sized the tables for the plume's contaminant only.
    void PartlySized() { m_partlySized = true; }
    // The rest of the tables, as an ordinary run leaves them.
    void AllocateUntreated() {
        if (!m_partlySized) return;
        m_partlySized = false;
        // A set-up that failed before it sized the run's tables left nothing to complete.
        if (m_run.m_phaseTables.size() < m_model.PhaseListSize()) return;
        AllocateUntreatedResults(m_run, m_model);
    }

private:
    CRunContext& m_run;
    CLandfillModel& m_model;
    int m_deterministic;
    PlumeState m_plumeState;
    std::array<double, 2> m_origin;
    std::vector<std::vector<int>> m_grid;
    CTempFile m_saved;
    bool m_hasSaved = false;
    bool m_finished = false;
    bool m_partlySized = false;
};

// Grid cells along one side from start to the world's end; 0 for none.
int CellsFrom(double start, double end, double cell) {
    const double n = std::floor((end - start) / cell) + 1;
    if (!(n >= 1)) return 0;
    if (n > INT_MAX) throw std::bad_alloc();
    return static_cast<int>(n);
}

RunOutcome Refuse(RunObserver& observer, const std::string& text) {
    observer.ShowMessage(text, RunObserver::BoxOk);
    return RunOutcome::Failed;
}

RunOutcome Refuse(RunObserver& observer, int textId) { return Refuse(observer, theLanguageTable.Lookup(textId)); }

}  // namespace

int PlumeClass(double c) {
    if (!(c > 0)) return -1;
    const double k = std::floor(std::log10(c)) + kClassOffset;
    return static_cast<int>(std::clamp(k, 0.0, CLandfillModel::kPlumeClassCount - 1.0));
}

int PlumeSettingsProblem(const CLandfillModel& model) {
    if (model.m_plumeCellSize < 1) return kTextRunPlumeCellSize;
    const int c = model.m_plumeContaminant;
    if (c < 0 || static_cast<size_t>(c) >= model.m_contaminants.size() ||
        !model.m_contaminants[static_cast<size_t>(c)].m_included)
        return kTextRunPlumeContaminant;
    if (model.m_plumeYear < 0 || model.m_plumeYear > kLastYear) return kTextRunPlumeYear;
    const auto& slices = model.m_timeSlices;
    if (PlumeYearsAreSlices(model) && std::find(slices.begin(), slices.end(), model.m_plumeYear) == slices.end())
        return kTextRunPlumeYearNotSlice;
    return 0;
}

// Without the detailed grid the output times are the time slices as they stand.
bool PlumeYearsAreSlices(const CLandfillModel& model) { return !model.m_detailedTimeGrid && model.m_useKappa == 0; }

RunOutcome RunPlumeGrid(CRunContext& run, CLandfillModel& model, RunObserver& observer) {
    if (const int problem = PlumeSettingsProblem(model)) return Refuse(observer, problem);

    PlumeRunState kept(run, model);
    if (!kept.SaveResults()) return Refuse(observer, SpoolSink::FolderFailure());

    double x0 = model.m_worldWidth;
    for (size_t i = 0; i < model.PhaseListSize(); ++i) x0 = std::min(x0, model.PhasePlacement(i).m_x);
    const int cell = model.m_plumeCellSize;
    x0 += cell;
    const double y0 = 0;
    const int nx = CellsFrom(x0, model.m_worldWidth, cell);
    const int ny = CellsFrom(0, model.m_worldHeight, cell);
    const long long points = static_cast<long long>(nx) * ny;
    if (points > INT_MAX) throw std::bad_alloc();
    model.m_plumeGrid.assign(static_cast<size_t>(nx), std::vector<int>(static_cast<size_t>(ny), -1));
    model.m_plumeOrigin = {x0, y0};

    model.m_deterministicRun = 1;
    model.m_plumeState = PlumeState::FirstPoint;
    kept.PartlySized();
    // The passes are not spooled: nothing reads them back.
    if (!InitialiseRun(run, model, observer, [](CSpoolFiles&, const CLandfillModel&) { return true; }))
        return RunOutcome::Failed;
    const auto& times = run.m_outputTimes;
    const auto at = std::find(times.begin(), times.end(), model.m_plumeYear);
    if (at == times.end()) return Refuse(observer, kTextRunPlumeYearNotSlice);
    model.m_plumeTimeIndex = static_cast<int>(at - times.begin());

    CalcHydraulics(run, model, 0, observer);
    CStageProgress progress(observer);
    progress.BeginStage(kTextProgressCalculatingContaminantPlume);
    const PlumeGridShape grid{x0, y0, cell, nx, ny};
    // The tables the plume leaves alone are sized while the workers calculate.
    const size_t contaminant = static_cast<size_t>(model.m_plumeContaminant);
    const bool stopped = !CalcPlumePoints(run, model, observer, progress, grid, contaminant, RunThreads(),
                                          [&kept] { kept.AllocateUntreated(); });
    kept.AllocateUntreated();
    // The results of before come back first: a run that cannot bring them back leaves the
    // plume of before too.
    if (!kept.RestoreResults()) return RunOutcome::Failed;
    model.m_plumeState = PlumeState::Done;
    kept.Finished();
    run.m_spoolFiles.Remove();
    return stopped ? RunOutcome::Stopped : RunOutcome::Completed;
}
