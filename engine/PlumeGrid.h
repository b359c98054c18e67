#pragma once
// The plume of one contaminant in one year over a grid of the site.
#include "engine/RunCalculation.h"

class CLandfillModel;
class CRunContext;
class RunObserver;

// Concentration class of the plume map: floor(log10 c) + 13 within 0..15, -1 for no
// concentration (c <= 0 or not a number).
int PlumeClass(double c);

// The text id of the first plume setting that cannot be run (cell size, contaminant, year,
// or a year the output times will not hold), or 0 when they can.
int PlumeSettingsProblem(const CLandfillModel& model);
// True when a plume's year must be one of the time slices; else any year from 0 to kLastYear
// joins the output times of the plume run.
bool PlumeYearsAreSlices(const CLandfillModel& model);

// One deterministic realisation: the hydraulics once, then the transport with the receptor
// at every grid point, each point's class into the model's plume grid. The results of the
// last run are kept in a temporary results file and are back when it returns, and so are the
// run options; the plume state ends as 3 after a completed or stopped run, as it was before
// after a failure.
RunOutcome RunPlumeGrid(CRunContext& run, CLandfillModel& model, RunObserver& observer);
