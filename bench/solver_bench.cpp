#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/Units.h"
#include "engine/PathwaySolver.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts allocations, so that the solver benchmark can show that Apply makes none.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// GCC pairs the inlined replacements wrongly and warns of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// The default output times: the detailed grid with the slices 30, 100, 300, 1000, 20000 and 0.
std::vector<int> DefaultOutputTimes() {
    std::vector<int> times;
    for (int i = 0; i < 100; ++i) times.push_back(static_cast<int>(std::pow(20000.0, i / 100.0)));
    for (int t : {30, 100, 300, 1000, 20000, 0}) times.push_back(t);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// One layer over the 91 output times with a source whose rate changes every interval;
// range(0) = 1: the velocity changes every interval too, 0: it stays constant.
void BM_PathwaySolverApply(benchmark::State& state) {
    const std::vector<int> times = DefaultOutputTimes();
    const size_t n = times.size();
    const double velocity = 10.0 / (100 * kSecondsPerYear);
    std::vector<double> input(n, 0.0), v(n, velocity), output(n);
    for (size_t i = 1; i < n; ++i) {
        input[i] = 1e-3 * std::exp(-times[i] / 500.0) * (times[i] - times[i - 1]) * kSecondsPerYear;
        if (state.range(0)) v[i] = velocity * (1 + 0.3 * std::sin(0.7 * static_cast<double>(i)));
    }
    // Two layers in turn, so that no Apply finds the transfer functions of the one before.
    const SolverLayer params[2] = {{.m_length = 10,
                                    .m_dispersivity = 0.5,
                                    .m_decay = 0.6931471806 / (1000 * kSecondsPerYear),
                                    .m_retardation = 1.5},
                                   {.m_length = 12,
                                    .m_dispersivity = 0.5,
                                    .m_decay = 0.6931471806 / (1000 * kSecondsPerYear),
                                    .m_retardation = 1.5}};
    CPathwaySolver solver(times);
    const long before = g_allocations;
    size_t turn = 0;
    for (auto _ : state) {
        solver.Apply(input, output, v, params[turn++ % 2]);
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_PathwaySolverApply)->ArgName("varyingVelocity")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The common case of a layer fed by a steady source: one change, then inversions only.
void BM_PathwaySolverApplyStep(benchmark::State& state) {
    const std::vector<int> times = DefaultOutputTimes();
    const size_t n = times.size();
    const double velocity = 10.0 / (100 * kSecondsPerYear);
    std::vector<double> input(n, 0.0), v(n, velocity), output(n);
    for (size_t i = 1; i < n; ++i) input[i] = (times[i] - times[i - 1]) * kSecondsPerYear;
    const SolverLayer params{.m_length = 10, .m_dispersivity = 0.5, .m_decay = 0, .m_retardation = 1};
    CPathwaySolver solver(times);
    for (auto _ : state) {
        solver.Apply(input, output, v, params);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_PathwaySolverApplyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
