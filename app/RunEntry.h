#pragma once
// The calculation that the run dialog drives. The dialog knows only this entry and the
// observer it hands to it; tests put a run of their own in the program's place.
#include <functional>

class CLandfillModel;
class RunObserver;

enum class RunMode {
    MonteCarlo,  // also the deterministic and the head-only run
    Hydraulics,
    PlumeGrid,
};

// Runs the calculation on the model; true when it completed, false when it was stopped or
// could not start. Throws _Exception when an input makes it fail.
using RunFunction = std::function<bool(CLandfillModel&, RunMode, RunObserver&)>;

const RunFunction& CurrentRunFunction();
// An empty function restores the program's calculation.
void SetRunFunction(RunFunction run);
