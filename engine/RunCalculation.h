#pragma once
// The one entry of a whole calculation. It runs without any window: everything it needs of
// the outside goes through the observer.
#include "model/RunKind.h"

class CLandfillModel;
class CRunContext;
class RunObserver;

enum class RunOutcome { Completed, Stopped, Failed };

// Runs the calculation of that kind on a model that passed its check before a run. The model
// remembers the kind as that of its last run; a Monte Carlo or deterministic kind also sets
// the model's deterministic switch to match. Stopped: STOP, or No to going on; no statistics
// are computed. Failed: an input problem, a result that is not finite, a spool file that could not take
// its values (before any statistics are computed) or a memory failure, reported through the
// observer. Every spool file is gone when it returns, whatever the outcome. Clearing the
// plume before a plume run and the menu states after it are left to the caller.
RunOutcome RunCalculation(CLandfillModel& model, RunKind kind, RunObserver& observer);
// The same in a run context of the caller's, fresh for each run, which keeps the phases' series
// of the run for reading afterwards.
RunOutcome RunCalculationIn(CLandfillModel& model, RunKind kind, RunObserver& observer, CRunContext& run);
