/*
 * Times writing and reading a run of doubles through CompFile, using a real file in the temp
 * folder. Both benchmarks use the same file name and remove the file when done.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "base/TempFile.h"
#include "model/CompFile.h"

namespace {

std::string BenchFile() { return CTempFile::TempFolder() + "/KELbench.cmp"; }

void BM_CompFileWriteDoubles(benchmark::State& state) {
    const std::string name = BenchFile();
    for (auto _ : state) {
        CompFile f;
        f.Open(name.c_str(), "wb");
        // The values cycle from 0 to 24 in steps of 0.25.
        for (int i = 0; i < state.range(0); ++i) f << static_cast<double>(i % 97) * 0.25;
        f.Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(name.c_str());
}
BENCHMARK(BM_CompFileWriteDoubles)->Arg(100000);

void BM_CompFileReadDoubles(benchmark::State& state) {
    const std::string name = BenchFile();
    {
        // Written once before the timed loop, so only reading is measured.
        CompFile f;
        f.Open(name.c_str(), "wb");
        for (int i = 0; i < state.range(0); ++i) f << static_cast<double>(i % 97) * 0.25;
        f.Close();
    }
    for (auto _ : state) {
        // Opening anew in each iteration starts the reads at the first value; the opening is timed
        // too.
        CompFile f;
        f.Open(name.c_str(), "rb");
        double sum = 0, v;
        for (int i = 0; i < state.range(0); ++i) {
            f >> v;
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::remove(name.c_str());
}
BENCHMARK(BM_CompFileReadDoubles)->Arg(100000);

}  // namespace
