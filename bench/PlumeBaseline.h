#pragma once
// The plume pass as it was before the points of a column shared their aquifer solve: every
// point runs the whole transport after the first on its own, the reference the benchmarks
// measure the shared pass against.
#include <functional>

#include "engine/PlumePoints.h"

bool CalcPlumePointsOneByOne(CRunContext& run, CLandfillModel& model, RunObserver& observer, CStageProgress& progress,
                             const PlumeGridShape& grid, size_t contaminant, int threads,
                             const std::function<void()>& whileWaiting = {});
