#pragma once
// The calculation that the run dialog drives. The dialog knows only this entry and the
// observer it hands to it; tests put a run of their own in the program's place.
#include <functional>

#include "engine/RunCalculation.h"

using RunFunction = std::function<RunOutcome(CLandfillModel&, RunKind, RunObserver&)>;

const RunFunction& CurrentRunFunction();
// An empty function restores the program's calculation.
void SetRunFunction(RunFunction run);

// The kind of run for the model's run options: the plume grid when asked for, else the
// hydraulics, the leachate head, one deterministic or the Monte Carlo realisations.
RunKind RunKindFor(const CLandfillModel& model, bool plumeRun);
