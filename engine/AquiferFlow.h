#pragma once
// Flow in the aquifer below the phases and the dilution of their leakage in it.
struct CAquiferRecord;
class CLandfillModel;
class CPhase;
class CPhaseRun;
class CPhaseTables;
class CRunContext;

// Darcy flux of the aquifer (m/s), given or from gradient and conductivity.
double AquiferDarcyFlux(const CAquiferRecord& aquifer);

// Mixing depth below the phase for a path of that length through the aquifer; with store also
// the pore velocity, the flow through the mixing cross-section and the dilution of the
// leakage at every output time. A leakage of a tenth of that flow or more is added to it and
// raises the aquifer-flow warning. Without a path (length 0 or less) a call without store
// changes nothing, and one with store mixes nothing: depth 0, the undisturbed aquifer
// velocity, no flow and the dilution of no leakage.
void AquiferDilution(CRunContext& run, const CPhase& phase, CPhaseRun& state, CPhaseTables& tables,
                     const CAquiferRecord& aquifer, double length, bool store);

// Width of the site across the flow: the span of the phases' aquifer path strips.
double OverallWidth(const CLandfillModel& model);

// Turns the mass summed at plan point 0 for contaminant c into concentrations: each output
// interval's mass over the water that passes in that interval, the aquifer flow through area
// (m2) and the leakage of every phase (the first interval runs from year 0).
void CompliancePointScale(CRunContext& run, const CLandfillModel& model, int c, double area);
