#pragma once
// The calculation that the run dialog drives. The dialog knows only this entry and the
// observer it hands to it; tests put a run of their own in the program's place.
#include <functional>

#include "engine/RunCalculation.h"

using RunFunction = std::function<RunOutcome(CLandfillModel&, RunKind, RunObserver&)>;

const RunFunction& CurrentRunFunction();
// An empty function restores the program's calculation.
void SetRunFunction(RunFunction run);
