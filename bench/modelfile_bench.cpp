#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/ProgramFolder.h"
#include "language/LanguageTable.h"
#include "model/LandfillModel.h"

namespace {

// The comparison with the file after every accepted edit loads the model file again, so a load
// of the start-up model is what one edit costs.
void BM_LoadDemoModel(benchmark::State& state) {
    // The build folder, above the benchmark's own; other benchmarks may have moved the
    // program folder already.
    const std::string build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
    SetProgramFolder(build);
    static const bool ready = theLanguageTable.Load("English");
    const std::string path = build + "/demo.kmr";
    if (!ready) {
        state.SkipWithError("no language file");
        return;
    }
    for (auto _ : state) {
        CLandfillModel model;
        if (!model.Load(path.c_str(), false)) {
            state.SkipWithError("demo.kmr could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(model.m_phases.data());
    }
}

}  // namespace

BENCHMARK(BM_LoadDemoModel)->Unit(benchmark::kMillisecond);
