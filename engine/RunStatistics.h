#pragma once
// Statistics of a run from its spool files, after the last realisation.
#include <vector>

class CLandfillModel;
class CRunContext;
class CTempFile;

// Ends the run with the spool failure unless every open spool file flushes and holds all it
// should: checked before any statistics, so that a failure leaves the earlier ones as they were.
void CheckSpoolFiles(CRunContext& run, const CLandfillModel& model);

// Rewinds the file and reads realisation after realisation, one value per output time, into
// table[output time][realisation]. A file that runs out early ends the run with the spool
// failure.
void ReadRealisationSeries(const CRunContext& run, CTempFile& file, std::vector<std::vector<double>>& table);

// Statistics of every phase's hydraulic series (its largest head only, after a head-only run).
void HydraulicStatistics(CRunContext& run, CLandfillModel& model);

// The hydraulic statistics, then those of every included contaminant's concentrations with
// their peak times; a head-only run has only the former.
void RunStatistics(CRunContext& run, CLandfillModel& model);
