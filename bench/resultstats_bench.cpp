#include <benchmark/benchmark.h>

#include <vector>

#include "model/Random.h"
#include "model/ResultStats.h"

namespace {

// One result series after a run: one sample per realisation, in drawing order.
void BM_ResultStatsFromSamples(benchmark::State& state) {
    std::vector<double> samples(static_cast<size_t>(state.range(0)));
    for (double& s : samples) s = UniformRandom() * 1e-3;
    CResultStats stats;
    for (auto _ : state) {
        stats.ComputeFromSamples(samples, false);
        benchmark::DoNotOptimize(stats.m_mean);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResultStatsFromSamples)->Arg(100)->Arg(1001)->Arg(100000);

}  // namespace
