#pragma once
// Realisations calculated side by side, with the results of the serial run.
class CLandfillModel;
class CRunContext;
class CStageProgress;
class RunObserver;

// Realisations 0 .. count - 1 of a run whose set-up is done, on the given number of threads
// besides the calling one. The calling thread first takes each realisation's random draws
// without solving the layers or the defects' leakage, and records the generator's state at its
// start; workers then calculate the realisations from those states on private copies of the
// model, each writing its own spool records. A realisation that does not end where the next
// was recorded to start sends the rest side by side again, their starts now recorded from the
// whole hydraulics. The generator ends as after the serial run. Pumping, progress and STOP stay
// on the calling thread; STOP is honoured before a worker starts a realisation. False when
// STOP was pressed: the run's stop signal is then raised and no worker runs any more.
// transport false: the hydraulics only.
bool CalcRealisationsSideBySide(CRunContext& run, CLandfillModel& model, RunObserver& observer,
                                CStageProgress& progress, bool transport, int threads);
