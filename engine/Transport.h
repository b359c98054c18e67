#pragma once
// Contaminant transport of one realisation, from the source of every phase to the compliance
// point (or the plume point of a plume pass).
class CLandfillModel;
class CRunContext;
class RunObserver;

// Runs after the realisation's hydraulics: source concentrations, the pathway layers and
// their base concentrations, the aquifer flow and dilution below every phase, and the
// concentrations at the phases' own plan points and at plan point 0. An ordinary run appends
// them to the spool files; a plume pass leaves the plume point's value in the plume year at
// plan point 0's output-time index 0.
void CalcTransport(CRunContext& run, CLandfillModel& model, int realisation, RunObserver& observer);
