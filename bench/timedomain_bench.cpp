#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Units.h"
#include "engine/SolverLayer.h"
#include "engine/TimeDomainLayer.h"

namespace {

// One layer solved in time whose front is sharp (L / aL = 1000: 30 m, aL 0.03 m, 9.5e-10 m/s),
// under a steady source and a velocity that changes by about 1 % every interval, over the
// default output times.
void BM_TimeDomainLayerSharpFront(benchmark::State& state) {
    std::vector<int> years;
    for (int i = 0; i < 100; ++i) years.push_back(static_cast<int>(std::pow(20000.0, i / 100.0)));
    for (int t : {30, 100, 300, 1000, 20000, 0}) years.push_back(t);
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    const size_t n = years.size();
    std::vector<double> input(n, 0.0), velocity(n), ends(n), output(n);
    for (size_t i = 0; i < n; ++i) {
        ends[i] = years[i] * kSecondsPerYear;
        input[i] = i > 0 ? ends[i] - ends[i - 1] : 0;
        velocity[i] = 9.5e-10 * (1 + 0.01 * std::sin(static_cast<double>(i)));
    }
    const SolverLayer layer{.m_length = 30, .m_dispersivity = 0.03, .m_decay = 0, .m_retardation = 1};
    CTimeDomainLayer solver;
    for (auto _ : state) {
        solver.Apply(input, output, velocity, ends, n, layer);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_TimeDomainLayerSharpFront)->Unit(benchmark::kMillisecond);

}  // namespace
