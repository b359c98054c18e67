/*
 * Times CalcHydraulics by itself on the start-up model, once with the deterministic setting and
 * once without it. Both benchmarks go through one helper, which builds a DemoRun, checks its ok
 * flag and then repeats the calculation on that same run context. Loading and set-up therefore
 * stay outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "base/ProgramFolder.h"
#include "engine/Hydraulics.h"
#include "engine/RunContext.h"
#include "engine/RunObserver.h"
#include "engine/RunSetup.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"

namespace {

// The start-up model that the build writes beside the program, prepared for a run without
// spool files.
struct DemoRun {
    CRunContext run;
    CLandfillModel model;
    bool ok = false;

    explicit DemoRun(bool deterministic) {
        // The function-local static runs once, so the second benchmark does not append another
        // "/.." to the program folder.
        static const bool loaded = [] {
            SetProgramFolder(GetProgramFolder() + "/..");
            return theLanguageTable.Load("English");
        }();
        if (!loaded || !model.Load((GetProgramFolder() + "/demo.kmr").c_str(), false)) return;
        model.m_deterministicRun = deterministic ? 1 : 0;
        ok = InitialiseRun(run, model, RunObserver::Silent(), [](CSpoolFiles&, const CLandfillModel&) { return true; });
    }
    // The flag sits in the current run state rather than in this object, so it is cleared here
    // even after a failed load.
    ~DemoRun() { CurrentRunState().m_useBestEstimates = false; }
};

void Hydraulics(benchmark::State& state, bool deterministic) {
    DemoRun demo(deterministic);
    if (!demo.ok) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    int r = 0;
    for (auto _ : state) {
        CalcHydraulics(demo.run, demo.model, r, RunObserver::Silent());
        benchmark::DoNotOptimize(demo.run.Tables(0).m_values.Over(SeriesId::EbsLeakage).back());
        // The wrap keeps r below m_storedRealisations however many iterations are run: with 100
        // stored, 99 is followed by 0.
        if (!deterministic) r = (r + 1) % demo.run.m_storedRealisations;
    }
    state.counters["phases"] = static_cast<double>(demo.model.PhaseListSize());
    state.counters["outputTimes"] = static_cast<double>(demo.run.m_outputTimes.size());
}

// One realisation of every phase of the start-up model, year by year to the last output time.
void BM_CalcHydraulicsDeterministic(benchmark::State& state) { Hydraulics(state, true); }
void BM_CalcHydraulicsMonteCarlo(benchmark::State& state) { Hydraulics(state, false); }

}  // namespace

BENCHMARK(BM_CalcHydraulicsDeterministic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalcHydraulicsMonteCarlo)->Unit(benchmark::kMillisecond);
