#pragma once
// Module state of the engine for one run, and the scratch of the realisation in progress.
#include <array>
#include <map>
#include <vector>

#include "base/Units.h"
#include "engine/PathwaySolver.h"
#include "engine/PhaseRun.h"
#include "engine/PhaseTables.h"
#include "engine/RunWarnings.h"
#include "engine/SpoolFiles.h"
#include "engine/StopSignal.h"
#include "model/LandfillModel.h"
#include "model/Parameter.h"
#include "model/RunState.h"

// Scratch of one realisation. Realisations calculated side by side each get their own.
class CRunWorkspace {
public:
    explicit CRunWorkspace(const std::vector<int>& outputTimes) : m_solver(outputTimes), m_outputTimes(outputTimes) {}
    CRunWorkspace(const CRunWorkspace&) = delete;
    CRunWorkspace& operator=(const CRunWorkspace&) = delete;

    // The run's output times (years).
    const std::vector<int>& OutputTimes() const { return m_outputTimes; }

    int m_realisation = 0;  // 0-based index of the realisation
    // Lag, in output intervals, between a layer's output and the leakage it is divided by.
    int m_seriesOffset = 0;
    // Partition coefficients of the realisation, by contaminant id.
    std::map<int, double> m_aquiferKd;
    std::map<int, double> m_verticalKd;
    // Series between the five sub-layers of the unsaturated zone, [contaminant][output time].
    std::array<std::vector<std::vector<double>>, 4> m_unsaturatedTable;
    // Internal random factors; their distributions are set before each use.
    CParameter m_drainCountParam;
    CParameter m_headFactorParam;
    CParameter m_linerFactorParam;
    // Velocity series of the layer being solved, one entry per output time.
    std::vector<double> m_velocity;
    // Every layer runs through this one solver; Apply starts it afresh each time.
    CPathwaySolver m_solver;
    // Layers pass nothing on: the realisation only takes its random draws, every value after
    // the layers is 0, and nothing goes to the spool.
    bool m_drawOnly = false;
    // With m_drawOnly: the geomembrane defects leak nothing either. The draws then come out as
    // the realisation's own wherever no draw hangs on the defects' leakage, which is a
    // forecast that the realisation itself has to confirm.
    bool m_quickDraws = false;
    // The point of the plume grid a plume pass calculates (metres, as the plan's).
    std::array<double, 2> m_plumePoint = {0, 0};
    // Where the realisation's spool values go; the run's own files when null.
    SpoolSink* m_spool = nullptr;

private:
    const std::vector<int>& m_outputTimes;
};

class CRunContext {
public:
    CRunContext() : m_workspace(m_outputTimes) { m_workspace.m_solver.SetStop(&m_stop); }
    CRunContext(const CRunContext&) = delete;
    CRunContext& operator=(const CRunContext&) = delete;

    CRunWorkspace& Workspace() { return m_workspace; }
    const CRunWorkspace& Workspace() const { return m_workspace; }
    // The state of the model's phase of that index.
    CPhaseRun& PhaseRun(size_t phase) { return m_phaseRuns[phase]; }
    // The series of the model's phase of that index.
    CPhaseTables& Tables(size_t phase) { return m_phaseTables[phase]; }
    const CPhaseTables& Tables(size_t phase) const { return m_phaseTables[phase]; }

    double m_perYear = 1 / kSecondsPerYear;  // per second to per year
    std::vector<int> m_years;                // 0 .. 20001, indexed by year
    std::vector<int> m_outputTimes;          // years at which every result series holds a value
    // The model's realisation count when the run started, and the realisations the run
    // stores: 1 in a deterministic run, else the count.
    int m_realisationCount = 1;
    int m_storedRealisations = 1;
    bool m_resampleInternals = false;  // fresh draws of the internal random factors
    std::array<bool, kRunWarningCount> m_runWarnings{};
    // How parameters evaluate in this run; the run installs it for each thread it calculates on.
    CRunState m_state;
    // One per phase of the model, in its order; the run's set-up sizes it.
    std::vector<CPhaseRun> m_phaseRuns;
    // Beside them, one per phase; AllocateResults sizes them.
    std::vector<CPhaseTables> m_phaseTables;
    // Opened by the run's set-up, read back by the statistics; removed when the run ends, and
    // with the context at the latest.
    CSpoolFiles m_spoolFiles;
    // [point][c][t]: the plan points' concentrations of the realisation in progress, shaped as
    // their statistics; AllocateResults sizes them.
    std::vector<ValueTable> m_pointConc;
    // Raised on STOP; the solvers of the run and of its copies on other threads read it.
    CStopSignal m_stop;
    // STOP was pressed, as the observer tells or the signal already holds. Raises the signal,
    // so that a solver inside a long layer on any thread ends it at once.
    bool StopPressed(RunObserver& observer) {
        if (!observer.StopRequested() && !m_stop.Raised()) return false;
        m_stop.Raise();
        return true;
    }

private:
    // Last, so that it is built after the output times it refers to.
    CRunWorkspace m_workspace;
};
