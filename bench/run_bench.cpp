#include <benchmark/benchmark.h>

#include <string>

#include "base/ProgramFolder.h"
#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunSetup.h"
#include "engine/RunThreads.h"
#include "engine/Transport.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/Random.h"

namespace {

// A model that the build writes beside the program: demo.kmr (the start-up model) or
// bench.kmr (four phases, ten contaminants).
bool LoadModel(CLandfillModel& model, const char* file = "demo.kmr") {
    static const bool language = [] {
        SetProgramFolder(GetProgramFolder() + "/..");
        return theLanguageTable.Load("English");
    }();
    return language && model.Load((GetProgramFolder() + "/" + file).c_str(), false);
}
bool LoadDemo(CLandfillModel& model) { return LoadModel(model); }

void Run(benchmark::State& state, RunKind kind, int realisations, int threads = 1, const char* file = "demo.kmr") {
    CLandfillModel model;
    if (!LoadModel(model, file)) {
        state.SkipWithError("the model could not be loaded");
        return;
    }
    model.m_realisationCount = realisations;
    SetRunThreads(threads);
    state.counters["threads"] = RunThreads();
    for (auto _ : state) {
        SetRandomState(1);
        HeadlessObserver observer;
        if (RunCalculation(model, kind, observer) != RunOutcome::Completed) {
            state.SkipWithError("the run did not complete");
            break;
        }
        benchmark::DoNotOptimize(model.m_planPoints[0].m_concStats[0].back().GetMean());
    }
    SetRunThreads(0);
    state.counters["realisations"] = realisations;
}

// A whole deterministic run: set-up, spool files, one realisation and the statistics.
void BM_DemoDeterministicRun(benchmark::State& state) { Run(state, RunKind::Deterministic, 1); }
// A Monte Carlo run of 100 realisations, as the start-up model is set.
void BM_DemoMonteCarlo100(benchmark::State& state) { Run(state, RunKind::MonteCarlo, 100); }
// The same runs with a thread per core, and the 1001 realisations of a long run.
void BM_DemoMonteCarlo100AllCores(benchmark::State& state) { Run(state, RunKind::MonteCarlo, 100, 0); }
void BM_DemoMonteCarlo1001(benchmark::State& state) { Run(state, RunKind::MonteCarlo, 1001); }
void BM_DemoMonteCarlo1001AllCores(benchmark::State& state) { Run(state, RunKind::MonteCarlo, 1001, 0); }
// Long runs on the number of threads given as the argument, not the machine's cores.
void BM_DemoMonteCarlo1001Threads(benchmark::State& state) {
    Run(state, RunKind::MonteCarlo, 1001, static_cast<int>(state.range(0)));
}
void BM_BenchModelMonteCarlo1001Threads(benchmark::State& state) {
    Run(state, RunKind::MonteCarlo, 1001, static_cast<int>(state.range(0)), "bench.kmr");
}
void BM_BenchModelDeterministicRun(benchmark::State& state) { Run(state, RunKind::Deterministic, 1, 1, "bench.kmr"); }

// The plume of the first included contaminant in the third time slice, on a 50 m grid.
void Plume(benchmark::State& state, int threads) {
    CLandfillModel model;
    if (!LoadDemo(model)) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    model.m_plumeContaminant = 0;
    while (static_cast<size_t>(model.m_plumeContaminant) + 1 < model.m_contaminants.size() &&
           !model.m_contaminants[static_cast<size_t>(model.m_plumeContaminant)].m_included)
        ++model.m_plumeContaminant;
    model.m_plumeCellSize = 50;
    model.m_plumeYear = model.m_timeSlices[2];
    SetRunThreads(threads);
    state.counters["threads"] = RunThreads();
    for (auto _ : state) {
        HeadlessObserver observer;
        model.m_plumeState = PlumeState::None;
        if (RunCalculation(model, RunKind::PlumeGrid, observer) != RunOutcome::Completed) {
            state.SkipWithError("the plume run did not complete");
            break;
        }
    }
    size_t points = 0;
    for (const auto& column : model.m_plumeGrid) points += column.size();
    state.counters["points"] = static_cast<double>(points);
    SetRunThreads(0);
}
void BM_DemoPlumeGrid(benchmark::State& state) { Plume(state, 1); }
void BM_DemoPlumeGridAllCores(benchmark::State& state) { Plume(state, 0); }
void BM_DemoPlumeGridThreads(benchmark::State& state) { Plume(state, static_cast<int>(state.range(0))); }

// The transport of one realisation alone, after its hydraulics.
void BM_DemoTransport(benchmark::State& state) {
    CRunContext run;
    CLandfillModel model;
    if (!LoadDemo(model)) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    model.m_deterministicRun = 1;
    if (!InitialiseRun(run, model, RunObserver::Silent(), [](CSpoolFiles&, const CLandfillModel&) { return true; })) {
        state.SkipWithError("the set-up failed");
        return;
    }
    CalcHydraulics(run, model, 0, RunObserver::Silent());
    for (auto _ : state) {
        CalcTransport(run, model, 0, RunObserver::Silent());
        benchmark::DoNotOptimize(run.m_pointConc[0][0].back());
    }
    CurrentRunState().m_useBestEstimates = false;
}

}  // namespace

BENCHMARK(BM_DemoDeterministicRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoTransport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoPlumeGrid)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DemoPlumeGridAllCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DemoMonteCarlo100)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DemoMonteCarlo100AllCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_DemoMonteCarlo1001)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DemoMonteCarlo1001AllCores)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// Not for CI: minutes each on one thread. Wall time is what counts on several threads.
BENCHMARK(BM_BenchModelDeterministicRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoPlumeGridThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_DemoMonteCarlo1001Threads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_BenchModelMonteCarlo1001Threads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
