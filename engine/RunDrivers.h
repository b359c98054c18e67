#pragma once
// The run modes behind RunCalculation. Each ends the run itself (spool files closed) when it
// returns; an exception leaves closing them to the caller.
#include "engine/RunCalculation.h"

class CLandfillModel;
class CRunContext;
class RunObserver;

// Realisation after realisation, hydraulics then transport (hydraulics only in a head-only
// run), then the statistics and the warnings. Also the deterministic run.
RunOutcome RunMonteCarlo(CRunContext& run, CLandfillModel& model, RunObserver& observer);
// The water balance of every realisation and its statistics.
RunOutcome RunHydraulics(CRunContext& run, CLandfillModel& model, RunObserver& observer);
