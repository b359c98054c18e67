// Thread scaling: a long run on one thread and on several, each iteration taking both one right
// after the other so that the ratio comes from one machine state; the same work on copies that
// share nothing, for the bound the machine sets; and the plume pass. The load average is noted
// beside them, as the machine may be shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/ProgramFolder.h"
#include "engine/HeadlessObserver.h"
#include "engine/Hydraulics.h"
#include "engine/PlumeGrid.h"
#include "engine/PlumePoints.h"
#include "engine/RealisationCopy.h"
#include "engine/RunCalculation.h"
#include "engine/RunContext.h"
#include "engine/RunProgress.h"
#include "engine/RunSetup.h"
#include "engine/RunThreads.h"
#include "engine/Transport.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"
#include "model/PhasePlacement.h"
#include "model/Random.h"
#include "model/RunState.h"

namespace {

bool LoadModel(CLandfillModel& model, const char* file) {
    static const bool language = [] {
        SetProgramFolder(GetProgramFolder() + "/..");
        return theLanguageTable.Load("English");
    }();
    return language && model.Load((GetProgramFolder() + "/" + file).c_str(), false);
}

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

template <class F>
double Seconds(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A Monte Carlo run of 1001 realisations on 1 thread and on range(0) threads, alternately.
void RunScaling(benchmark::State& state, const char* file) {
    CLandfillModel model;
    if (!LoadModel(model, file)) {
        state.SkipWithError("the model could not be loaded");
        return;
    }
    model.m_realisationCount = 1001;
    const int threads = static_cast<int>(state.range(0));
    double one = 0, many = 0, loadBefore = LoadAverage();
    bool failed = false;
    auto run = [&](int n) {
        SetRunThreads(n);
        SetRandomState(1);
        HeadlessObserver observer;
        return Seconds(
            [&] { failed |= RunCalculation(model, RunKind::MonteCarlo, observer) != RunOutcome::Completed; });
    };
    for (auto _ : state) {
        one += run(1);
        many += run(threads);
        state.SetIterationTime(many);
    }
    if (failed) state.SkipWithError("a run did not complete");
    const double n = static_cast<double>(state.iterations());
    state.counters["one_thread_s"] = one / n;
    state.counters["threads_s"] = many / n;
    state.counters["speedup"] = one / many;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
    SetRunThreads(0);
}
void BM_DemoMonteCarlo1001Scaling(benchmark::State& state) { RunScaling(state, "demo.kmr"); }
void BM_BenchModelMonteCarlo1001Scaling(benchmark::State& state) { RunScaling(state, "bench.kmr"); }

class NoSpool : public SpoolSink {
public:
    void Put(CTempFile&, double) override {}
};

// The bound the machine itself sets: range(1) realisations on each of range(0) threads at
// once, every thread on its own copy of the set-up run with nothing shared, against one such
// thread alone: how much slower each core calculates when all calculate at once, as the slowest
// thread and on average.
void IndependentCopies(benchmark::State& state, const char* file) {
    CLandfillModel model;
    if (!LoadModel(model, file)) {
        state.SkipWithError("the model could not be loaded");
        return;
    }
    model.m_realisationCount = static_cast<int>(state.range(1));
    model.m_deterministicRun = 0;
    CRunContext run;
    if (!InitialiseRun(run, model, RunObserver::Silent(), [](CSpoolFiles&, const CLandfillModel&) { return true; })) {
        state.SkipWithError("the set-up failed");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    const int each = run.m_storedRealisations;
    std::vector<std::unique_ptr<RealisationCopy>> copies;
    for (int t = 0; t < threads; ++t) copies.push_back(std::make_unique<RealisationCopy>(run, model));
    const CRunState runState = CurrentRunState();
    auto work = [&](RealisationCopy& copy) {
        copy.Run().m_state = runState;
        CRunStateScope scope(copy.Run().m_state);
        NoSpool none;
        uint32_t start = 1;
        for (int r = 0; r < each; ++r) start = copy.Calculate(r, start, true, none);
    };
    const double loadBefore = LoadAverage();
    double alone = 0, together = 0, mean = 0;
    for (auto _ : state) {
        const double one = Seconds([&] { std::thread([&] { work(*copies[0]); }).join(); });
        std::vector<double> seconds(copies.size());
        together += Seconds([&] {
            std::vector<std::thread> running;
            for (size_t t = 0; t < copies.size(); ++t)
                running.emplace_back([&, t] { seconds[t] = Seconds([&] { work(*copies[t]); }); });
            for (std::thread& t : running) t.join();
        });
        for (double s : seconds) mean += s / static_cast<double>(seconds.size());
        alone += one;
        state.SetIterationTime(together);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["alone_s"] = alone / n;
    state.counters["together_s"] = together / n;
    state.counters["mean_thread_s"] = mean / n;
    state.counters["slowest_over_alone"] = together / alone;
    state.counters["mean_over_alone"] = mean / alone;
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
}
void BM_DemoIndependentCopies(benchmark::State& state) { IndependentCopies(state, "demo.kmr"); }
void BM_BenchModelIndependentCopies(benchmark::State& state) { IndependentCopies(state, "bench.kmr"); }

// The demo's plume of its first included contaminant in the third time slice, set up as the
// plume run sets it up, up to its points.
class PlumeSetUp {
public:
    explicit PlumeSetUp(int cell) {
        m_ok = LoadModel(m_model, "demo.kmr");
        if (!m_ok) return;
        size_t c = 0;
        while (c + 1 < m_model.m_contaminants.size() && !m_model.m_contaminants[c].m_included) ++c;
        m_model.m_plumeContaminant = static_cast<int>(c);
        m_model.m_plumeCellSize = cell;
        m_model.m_plumeYear = m_model.m_timeSlices[2];
        double x0 = m_model.m_worldWidth;
        for (size_t i = 0; i < m_model.PhaseListSize(); ++i) x0 = std::min(x0, m_model.PhasePlacement(i).m_x);
        x0 += cell;
        const int nx = static_cast<int>(std::floor((m_model.m_worldWidth - x0) / cell)) + 1;
        const int ny = static_cast<int>(std::floor(m_model.m_worldHeight / cell)) + 1;
        m_grid = PlumeGridShape{x0, 0, cell, nx, ny};
    }
    ~PlumeSetUp() { CurrentRunState().m_useBestEstimates = false; }
    PlumeSetUp(const PlumeSetUp&) = delete;
    PlumeSetUp& operator=(const PlumeSetUp&) = delete;

    // A fresh run up to its first point; false when it failed.
    bool Prepare(CRunContext& run) {
        m_model.m_plumeGrid.assign(static_cast<size_t>(m_grid.m_columns),
                                   std::vector<int>(static_cast<size_t>(m_grid.m_rows), -1));
        m_model.m_plumeOrigin = {m_grid.m_x0, m_grid.m_y0};
        m_model.m_deterministicRun = 1;
        m_model.m_plumeState = PlumeState::FirstPoint;
        if (!InitialiseRun(run, m_model, RunObserver::Silent(),
                           [](CSpoolFiles&, const CLandfillModel&) { return true; }))
            return false;
        const auto& times = run.m_outputTimes;
        const auto at = std::find(times.begin(), times.end(), m_model.m_plumeYear);
        if (at == times.end()) return false;
        m_model.m_plumeTimeIndex = static_cast<int>(at - times.begin());
        CalcHydraulics(run, m_model, 0, RunObserver::Silent());
        return true;
    }

    // The points on that many threads: their seconds, the grid into grid.
    double Points(int threads, std::vector<std::vector<int>>& grid) {
        CRunContext run;
        if (!Prepare(run)) return -1;
        HeadlessObserver observer;
        CStageProgress progress(observer);
        const size_t c = static_cast<size_t>(m_model.m_plumeContaminant);
        const double s = Seconds([&] { CalcPlumePoints(run, m_model, observer, progress, m_grid, c, threads, {}); });
        grid = m_model.m_plumeGrid;
        return s;
    }

    bool m_ok = false;
    CLandfillModel m_model;
    PlumeGridShape m_grid;
};

// The demo's 10 m plume points on range(0) threads, the points of a column sharing its aquifer
// solve.
void BM_DemoPlume10m(benchmark::State& state) {
    PlumeSetUp plume(10);
    if (!plume.m_ok) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    const double loadBefore = LoadAverage();
    for (auto _ : state) {
        std::vector<std::vector<int>> grid;
        state.SetIterationTime(plume.Points(threads, grid));
    }
    state.counters["columns"] = plume.m_grid.m_columns;
    state.counters["points"] = plume.m_grid.Count();
    state.counters["load_before"] = loadBefore;
    state.counters["load_after"] = LoadAverage();
}

// Every value of the demo's 10 m plume, from a whole pass at each point and from its column's
// shared solve: the largest relative difference.
void BM_DemoPlume10mValues(benchmark::State& state) {
    PlumeSetUp plume(10);
    if (!plume.m_ok) {
        state.SkipWithError("demo.kmr could not be loaded");
        return;
    }
    CLandfillModel& model = plume.m_model;
    const size_t c = static_cast<size_t>(model.m_plumeContaminant);
    double largest = 0;
    int nonZero = 0;
    for (auto _ : state) {
        CRunContext run;
        if (!plume.Prepare(run)) {
            state.SkipWithError("the set-up failed");
            break;
        }
        std::vector<double> whole;
        for (int k = 0; k < plume.m_grid.Count(); ++k) {
            run.Workspace().m_plumePoint = plume.m_grid.Point(k);
            CalcTransport(run, model, 0, RunObserver::Silent());
            model.m_plumeState = PlumeState::LaterPoints;
            whole.push_back(ComplianceValue(run, c));
        }
        PlumeColumn column;
        for (int k = 0; k < plume.m_grid.Count(); ++k) {
            run.Workspace().m_plumePoint = plume.m_grid.Point(k);
            if (k % plume.m_grid.m_rows == 0) CalcPlumeColumn(run, model, column, RunObserver::Silent());
            CalcPlumePoint(run, model, column, RunObserver::Silent());
            const double a = whole[static_cast<size_t>(k)], b = ComplianceValue(run, c);
            if (a != b) largest = std::max(largest, std::abs(a - b) / std::max(std::abs(a), std::abs(b)));
            nonZero += a > 0;
        }
    }
    state.counters["largest_relative_difference"] = largest;
    state.counters["points_above_0"] = nonZero;
}

}  // namespace

// Not for CI: minutes each. Wall time is what counts.
BENCHMARK(BM_DemoMonteCarlo1001Scaling)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BenchModelMonteCarlo1001Scaling)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DemoIndependentCopies)->Args({8, 125})->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_BenchModelIndependentCopies)->Args({8, 125})->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DemoPlume10m)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_DemoPlume10mValues)->Unit(benchmark::kSecond)->Iterations(1);
