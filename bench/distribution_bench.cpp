#include <benchmark/benchmark.h>

#include <vector>

#include "model/Distribution.h"
#include "model/Parameter.h"

namespace {

void BM_DistributionParse(benchmark::State& state) {
    CDistribution d;
    for (auto _ : state) benchmark::DoNotOptimize(d.Parse("TRIANGULAR(0.001, 0.25, 12.5)"));
}
BENCHMARK(BM_DistributionParse);

void BM_DistributionFormat(benchmark::State& state) {
    CDistribution d;
    d.Parse("TRIANGULAR(0.001, 0.25, 12.5)");
    for (auto _ : state) benchmark::DoNotOptimize(d.Format());
}
BENCHMARK(BM_DistributionFormat);

void BM_DistributionSample(benchmark::State& state, const char* text) {
    CDistribution d;
    d.Parse(text);
    for (auto _ : state) benchmark::DoNotOptimize(d.Sample(false));
}
BENCHMARK_CAPTURE(BM_DistributionSample, triangular, "TRIANGULAR(0, 0.1, 2)");
BENCHMARK_CAPTURE(BM_DistributionSample, normal, "NORMAL(10, 2)");
BENCHMARK_CAPTURE(BM_DistributionSample, lognormal, "LOGNORMAL(10, 2)");
BENCHMARK_CAPTURE(BM_DistributionSample, poisson, "POISSON(20)");

// A realisation reads each input many times; all but the first read hit the cache.
// Both under a run's state, as in a run.
void BM_ParameterValueCached(benchmark::State& state) {
    CRunState run;
    CRunStateScope scope(run);
    CParameter p;
    p.m_distribution.Parse("LOGNORMAL(10, 2)");
    SetSamplingStamp(0);
    for (auto _ : state) benchmark::DoNotOptimize(p.Value());
}
BENCHMARK(BM_ParameterValueCached);

// A realisation of a model of several hundred inputs: each is drawn once and read again seven
// times, so the reads find their draws among all the others.
void BM_ParameterValueRealisation(benchmark::State& state) {
    CRunState run;
    CRunStateScope scope(run);
    std::vector<CParameter> inputs(static_cast<size_t>(state.range(0)));
    for (CParameter& p : inputs) p.m_distribution.Parse("UNIFORM(1, 3)");
    int realisation = 0;
    for (auto _ : state) {
        SetSamplingStamp(++realisation);
        for (int k = 0; k < 8; ++k)
            for (const CParameter& p : inputs) benchmark::DoNotOptimize(p.Value());
    }
    state.SetItemsProcessed(state.iterations() * 8 * state.range(0));
}
BENCHMARK(BM_ParameterValueRealisation)->Arg(50)->Arg(800);

}  // namespace
