#include <benchmark/benchmark.h>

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
void BM_ParameterValueCached(benchmark::State& state) {
    CParameter p;
    p.m_distribution.Parse("LOGNORMAL(10, 2)");
    SetSamplingStamp(0);
    for (auto _ : state) benchmark::DoNotOptimize(p.Value());
}
BENCHMARK(BM_ParameterValueCached);

}  // namespace
