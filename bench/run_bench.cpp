#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessObserver.h"
#include "Hydraulics.h"
#include "LandfillModel.h"
#include "LanguageTable.h"
#include "ProgramFolder.h"
#include "Random.h"
#include "RunCalculation.h"
#include "RunContext.h"
#include "RunSetup.h"
#include "Transport.h"

namespace {

// The start-up model that the build writes beside the program.
bool LoadDemo(CLandfillModel& model) {
    static const bool language = [] {
        SetProgramFolder(GetProgramFolder() + "/..");
        return theLanguageTable.Load("English");
    }();
    return language && model.Load((GetProgramFolder() + "/demo.kmr").c_str(), false);
}

void Run(benchmark::State& state, RunKind kind, int realisations) {
    CLandfillModel model;
    if (!LoadDemo(model)) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    g_realisationCount = realisations;
    for (auto _ : state) {
        SetRandomState(1);
        HeadlessObserver observer;
        if (RunCalculation(model, kind, observer) != RunOutcome::Completed) {
            state.SkipWithError("the run did not complete");
            break;
        }
        benchmark::DoNotOptimize(model.m_planPoints[0].m_concStats[0].back().GetMean());
    }
    g_realisationCount = 100;
    state.counters["realisations"] = realisations;
}

// A whole deterministic run: set-up, spool files, one realisation and the statistics.
void BM_DemoDeterministicRun(benchmark::State& state) { Run(state, RunKind::Deterministic, 1); }
// A Monte Carlo run of 100 realisations, as the start-up model is set.
void BM_DemoMonteCarlo100(benchmark::State& state) { Run(state, RunKind::MonteCarlo, 100); }

// The transport of one realisation alone, after its hydraulics.
void BM_DemoTransport(benchmark::State& state) {
    CRunContext run;
    CLandfillModel model;
    if (!LoadDemo(model)) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    model.m_deterministicRun = 1;
    if (!InitialiseRun(run, model, RunObserver::Silent(), [](CLandfillModel&) { return true; })) {
        state.SkipWithError("the set-up failed");
        return;
    }
    CalcHydraulics(run, model, 0, RunObserver::Silent());
    for (auto _ : state) {
        CalcTransport(run, model, 0, RunObserver::Silent());
        benchmark::DoNotOptimize(model.m_planPoints[0].m_concStats[0].back().m_value);
    }
    g_useBestEstimates = false;
}

}  // namespace

BENCHMARK(BM_DemoDeterministicRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoTransport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoMonteCarlo100)->Unit(benchmark::kSecond)->Iterations(1);
