// Peak memory of Monte Carlo runs on 1, 3 and 8 threads: a model of many phases and one of many
// contaminants, grown from the start-up model. The peak is the process's resident high-water
// mark, reset before each run (Linux: clear_refs 5), so each run counts on its own.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "base/ProgramFolder.h"
#include "engine/HeadlessObserver.h"
#include "engine/RunCalculation.h"
#include "engine/RunThreads.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Phase.h"
#include "model/Random.h"

namespace {

bool LoadStartModel(CLandfillModel& model) {
    static const bool language = [] {
        SetProgramFolder(GetProgramFolder() + "/..");
        return theLanguageTable.Load("English");
    }();
    return language && model.Load((GetProgramFolder() + "/demo.kmr").c_str(), false);
}

// Field of /proc/self/status in MiB, e.g. "VmHWM:".
double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key(field);
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return -1;
}

// Gives freed memory back first, so that the mark starts from what the process really holds.
void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Phase 1 copied until there are count phases, each with its own plan point.
void GrowPhases(CLandfillModel& model, int count) {
    const CPhase first = model.m_phases.front();
    while (static_cast<int>(model.m_phases.size()) < count) {
        CPhase phase = first;
        phase.m_id = model.m_phaseCount++;
        phase.m_name = "Phase " + std::to_string(model.m_phases.size() + 1);
        phase.m_planPointIndex = -1;
        model.m_phases.push_back(phase);
    }
}

// The list grown to count contaminants, as from a large database: copies under new ids that the
// model does not include, which still size every run's records.
void GrowContaminants(CLandfillModel& model, int count) {
    int nextId = 0;
    for (const CContaminant& c : model.m_contaminants) nextId = std::max(nextId, c.m_id + 1);
    const size_t listed = model.m_contaminants.size();
    for (size_t i = 0; static_cast<int>(model.m_contaminants.size()) < count; ++i) {
        CContaminant c = model.m_contaminants[i % listed];
        const int from = c.m_id;
        c.m_id = nextId++;
        c.m_name += " " + std::to_string(c.m_id);
        c.m_included = false;
        for (CPhase& phase : model.m_phases) {
            phase.m_sourceConcentrations[c.m_id] = phase.m_sourceConcentrations[from];
            phase.m_unsaturatedKd[c.m_id] = phase.m_unsaturatedKd[from];
        }
        model.m_contaminants.push_back(c);
    }
}

void PeakOfRun(benchmark::State& state, CLandfillModel& model) {
    model.m_realisationCount = 20;
    SetRunThreads(static_cast<int>(state.range(0)));
    double peak = 0, before = 0;
    for (auto _ : state) {
        SetRandomState(1);
        ResetPeak();
        before = StatusMiB("VmRSS:");
        HeadlessObserver observer;
        if (RunCalculation(model, RunKind::MonteCarlo, observer) != RunOutcome::Completed) {
            state.SkipWithError("the run did not complete");
            break;
        }
        peak = StatusMiB("VmHWM:");
    }
    SetRunThreads(0);
    state.counters["peak_MiB"] = peak;
    state.counters["run_MiB"] = peak - before;
    state.counters["phases"] = static_cast<double>(model.m_phases.size());
    state.counters["contaminants"] = static_cast<double>(model.m_contaminants.size());
}

void BM_PeakMemory100Phases(benchmark::State& state) {
    CLandfillModel model;
    if (!LoadStartModel(model)) return state.SkipWithError("demo.kmr could not be loaded");
    GrowPhases(model, 100);
    PeakOfRun(state, model);
}

void BM_PeakMemory1000Contaminants(benchmark::State& state) {
    CLandfillModel model;
    if (!LoadStartModel(model)) return state.SkipWithError("demo.kmr could not be loaded");
    GrowContaminants(model, 1000);
    PeakOfRun(state, model);
}

}  // namespace

BENCHMARK(BM_PeakMemory100Phases)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PeakMemory1000Contaminants)
    ->Arg(1)
    ->Arg(3)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
