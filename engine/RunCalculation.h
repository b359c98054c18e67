#pragma once
// The one entry of a whole calculation. It runs without any window: everything it needs of
// the outside goes through the observer.
class CLandfillModel;
class RunObserver;

enum class RunKind {
    MonteCarlo,      // the model's realisation count of realisations
    Deterministic,   // one realisation at the best estimates
    HydraulicsOnly,  // the water balance only, deterministic when the model says so
    HeadOnly,        // the empirical leachate head only
    PlumeGrid,       // the plume of one contaminant in one year over a grid of the site
};

enum class RunOutcome { Completed, Stopped, Failed };

// Runs the calculation of that kind on a model that passed its check before a run. The kind
// is written into the model's run options as the main frame would set them (the plume grid
// leaves them as they were). Stopped: STOP, or No to going on; no statistics are computed.
// Failed: an input problem, a result that is not finite, a spool file that could not take
// its values (before any statistics are computed) or a memory failure, reported through the
// observer. Every spool file is gone when it returns, whatever the outcome. Clearing the
// plume before a plume run and the menu states after it are left to the caller.
RunOutcome RunCalculation(CLandfillModel& model, RunKind kind, RunObserver& observer);
