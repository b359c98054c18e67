#pragma once
// The yearly water balance of every phase for one realisation.
class CLandfillModel;
class CRunContext;
class RunObserver;

// Steps every started phase through the years up to the last output time, records its
// hydraulic results at the output times, works out the unsaturated-zone velocities and the
// vertical-pathway partition, and appends the realisation's values to the spool files.
void CalcHydraulics(CRunContext& run, const CLandfillModel& model, int realisation, RunObserver& observer);

// Cumulative leakage, breakout and treatment flow (litres) of every phase up to output time ti.
void AccumulateLeakage(CRunContext& run, const CLandfillModel& model, int outputTimeIndex);
