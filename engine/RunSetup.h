#pragma once
// Everything a run prepares before its first realisation.
#include <functional>

class CLandfillModel;
class CRunContext;
class CSpoolFiles;
class RunObserver;

// Opens the run's spool files; false when any could not be opened (it reports that itself).
// Without one the set-up opens a file for every series of the model's run kind.
using ResultFileOpener = std::function<bool(CSpoolFiles&, const CLandfillModel&)>;

// Run flags, warnings, output times, result containers, spool files and the per-phase
// quantities. False ends the run before its first realisation: the spool files could not be
// opened, or the user chose not to go on with a phase downstream of the compliance point.
bool InitialiseRun(CRunContext& run, CLandfillModel& model, RunObserver& observer,
                   const ResultFileOpener& openResultFiles = {});

// Plan areas, resultant drainage slopes and the test that every phase lies upstream of the
// compliance point (plan point 0); false when the user answers No to going on.
bool PrepareSiteGeometry(CLandfillModel& model, RunObserver& observer);
